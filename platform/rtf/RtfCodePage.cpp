// Code pages of RTF text. The decoders come from the platform's converters (ICU), opened once
// per code page and kept, because opening one costs far more than decoding a short run.
#include "platform/rtf/RtfCodePage.h"

int RtfCodePage::forCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

int RtfCodePage::charsetFor(int codePage)
{
    switch (codePage) {
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1250: return 238;
    case 1251: return 204;
    default: return 0;
    }
}

bool RtfCodePage::isLeadByte(int codePage, uchar byte)
{
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361: return byte >= 0x84 && byte <= 0xF9;
    default: return false;
    }
}

const char* RtfCodePage::encodingName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 874: return "windows-874";
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 1361: return "johab";
    case 10000: return "macintosh";
    default: return "windows-1252";
    }
}

QString RtfCodePage::decode(int codePage, QByteArrayView bytes)
{
    auto found = mDecoders.find(codePage);
    if (found == mDecoders.end()) {
        QStringDecoder decoder(encodingName(codePage), QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            decoder = QStringDecoder(encodingName(Ansi), QStringConverter::Flag::Stateless);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringConverter::Latin1);
        found = mDecoders.emplace(codePage, std::move(decoder)).first;
    }
    found->second.resetState();
    return found->second.decode(bytes);
}

QByteArray RtfCodePage::encode(int codePage, char16_t unit)
{
    const auto key = std::make_pair(codePage, unit);
    if (auto cached = mEncoded.find(key); cached != mEncoded.end())
        return cached->second;

    auto found = mEncoders.find(codePage);
    if (found == mEncoders.end())
        found = mEncoders.emplace(codePage, QStringEncoder(encodingName(codePage), QStringConverter::Flag::Stateless))
                    .first;
    QStringEncoder& encoder = found->second;
    QByteArray bytes;
    if (encoder.isValid() && !QChar::isSurrogate(unit)) {
        encoder.resetState();
        const QChar character(unit);
        bytes = encoder.encode(QStringView(&character, 1));
        // A character the code page lacks comes back as a substitute, never as an error we can trust.
        if (encoder.hasError() || bytes.isEmpty() || decode(codePage, bytes) != QStringView(&character, 1))
            bytes.clear();
    }
    mEncoded.emplace(key, bytes);
    return bytes;
}
