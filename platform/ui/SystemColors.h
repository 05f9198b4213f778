// The fixed table of system colours (the classic grey desktop scheme) and the resolution of
// colour values: 0xBBGGRR, or 0x8000000n naming system colour n. A fixed table keeps every
// painted pixel the same on every machine, so skinned controls can be tested exactly.
#pragma once

#include <QRgb>
#include <QtGlobal>

class SystemColors
{
public:
    // The colour of system colour `index` as 0xBBGGRR; 0 for an index the table lacks.
    static quint32 sysColor(int index);

    // A colour value as 0xBBGGRR: system colour references are looked up, and anything else
    // keeps its low three bytes.
    static quint32 resolve(quint32 colour);

    // A colour value as Qt's 0xAARRGGBB, opaque.
    static QRgb toRgb(quint32 colour);

    // The reverse of toRgb, for reading pixels back: 0xBBGGRR.
    static quint32 fromRgb(QRgb rgb);

    static constexpr quint32 systemFlag = 0x80000000u;
};
