// Code pages of RTF text: which code page a font's character set or a document's \ansicpg names,
// and the decoders and encoders for them. Bytes written as \'hh are text in one of these.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <map>

class RtfCodePage
{
public:
    static constexpr int Ansi = 1252;
    static constexpr int Chinese = 936;

    // The code page of a font character set (\fcharset), or 0 when the set names none of its
    // own (1, the default set, and 2, the symbol set) and the document's code page applies.
    static int forCharset(int charset);
    // The character set a font needs for its text to be in `codePage` (936 gives 134).
    static int charsetFor(int codePage);
    // Whether `byte` starts a two-byte character in `codePage`.
    static bool isLeadByte(int codePage, uchar byte);

    // Decodes `bytes` of `codePage` (a code page the platform does not know reads as 1252).
    QString decode(int codePage, QByteArrayView bytes);
    // The bytes of one UTF-16 code unit in `codePage`; empty when the code page cannot write it.
    QByteArray encode(int codePage, char16_t unit);

private:
    static const char* encodingName(int codePage);

    std::map<int, QStringDecoder> mDecoders;
    std::map<int, QStringEncoder> mEncoders;
    std::map<std::pair<int, char16_t>, QByteArray> mEncoded;
};
