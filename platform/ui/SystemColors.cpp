// The classic grey scheme's system colours, indexed as the window system numbers them
// (0 scroll bar ... 30 menu bar), written as 0xBBGGRR.
#include "platform/ui/SystemColors.h"

#include <array>

namespace {

constexpr std::array<quint32, 31> classicScheme = {
    0xC8D0D4, //  0 scroll bar
    0xA56E3A, //  1 desktop
    0x6A240A, //  2 active caption
    0x808080, //  3 inactive caption
    0xC8D0D4, //  4 menu
    0xFFFFFF, //  5 window
    0x000000, //  6 window frame
    0x000000, //  7 menu text
    0x000000, //  8 window text
    0xFFFFFF, //  9 caption text
    0xC8D0D4, // 10 active border
    0xC8D0D4, // 11 inactive border
    0x808080, // 12 application workspace
    0x6A240A, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xC8D0D4, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC8D0D4, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x404040, // 21 3-D dark shadow
    0xC8D0D4, // 22 3-D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background
    0x000000, // 25 (unused)
    0x800000, // 26 hot-tracked item
    0xF0CAA6, // 27 active caption gradient
    0xC0C0C0, // 28 inactive caption gradient
    0x6A240A, // 29 menu highlight
    0xC8D0D4, // 30 menu bar
};

} // namespace

quint32 SystemColors::sysColor(int index)
{
    if (index < 0 || index >= int(classicScheme.size()))
        return 0;
    return classicScheme[std::size_t(index)];
}

quint32 SystemColors::resolve(quint32 colour)
{
    if ((colour & 0xFF000000u) == systemFlag)
        return sysColor(int(colour & 0xFFu));
    return colour & 0xFFFFFFu;
}

QRgb SystemColors::toRgb(quint32 colour)
{
    const quint32 c = resolve(colour);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 SystemColors::fromRgb(QRgb rgb)
{
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}
