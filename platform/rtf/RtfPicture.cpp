// Pictures of RTF texts. Sizes: goal sizes are twips, \picw and \pich are pixels for bitmaps
// and hundredths of a millimetre for metafiles; a box shows 15 twips to the pixel.
#include "platform/rtf/RtfPicture.h"

#include "platform/rtf/RtfMetafile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <algorithm>
#include <atomic>

namespace {

// Calls `visit(letters, value, hasValue)` for each control word of a picture header.
template<typename Visit>
void forEachWord(QStringView header, Visit visit)
{
    // Scans for backslashes only, so braces, spaces and picture text between words are passed
    // over. A control word's letters are ASCII letters only. A minus counts only when a digit
    // follows it. For example, "\picscalex-50" visits ("picscalex", -50, true). A control symbol
    // such as "\*" has no letters and is not visited.
    qsizetype at = 0;
    const qsizetype size = header.size();
    while (at < size) {
        if (header[at] != u'\\') {
            ++at;
            continue;
        }
        const qsizetype start = ++at;
        while (at < size && header[at].isLetter() && header[at].unicode() < 0x80)
            ++at;
        const QStringView letters = header.mid(start, at - start);
        bool negative = false;
        if (at + 1 < size && header[at] == u'-' && header[at + 1].isDigit()) {
            negative = true;
            ++at;
        }
        qint64 value = 0;
        bool hasValue = false;
        while (at < size && header[at].isDigit() && header[at].unicode() < 0x80) {
            // The value is capped at one billion after each digit, so value * 10 stays far inside
            // qint64 and the later cast to int cannot overflow. Any further digits are consumed
            // but leave the value unchanged.
            value = std::min<qint64>(value * 10 + header[at].digitValue(), 1'000'000'000);
            hasValue = true;
            ++at;
        }
        if (!letters.isEmpty())
            visit(letters, int(negative ? -value : value), hasValue);
    }
}

// Both sides of a display size are clamped to this by boundedSize.
constexpr int MaxShownSide = 16384;
// Seeds the hash of the header, whose result in turn seeds the hash of the data in name().
constexpr size_t NameSeed = 0x5246;
// Pictures up to this size are named by their bytes. A larger one gets a name of its own (its
// number among them, which no hash looks like), so naming never passes over many megabytes and
// two large pictures never share a name, however alike; an equal one read twice is decoded twice.
constexpr qsizetype NamedByContent = 1024 * 1024;
// Atomic, so pictures named on different threads never draw the same number. The pre-increment in
// name() makes the first number 1.
std::atomic<quint64> largeNames{0};

QSizeF boundedSize(double width, double height)
{
    // Each side is clamped on its own, so a clamped size can lose its aspect ratio. For example,
    // 20000 by 100 becomes 16384 by 100.
    return QSizeF(std::clamp(width, 1.0, double(MaxShownSide)), std::clamp(height, 1.0, double(MaxShownSide)));
}

} // namespace

RtfPicture::RtfPicture(QString header, QByteArray data) : mHeader(std::move(header)), mData(std::move(data))
{}

RtfPicture RtfPicture::fromImage(const QImage& image, QSizeF size)
{
    // For a 100 by 50 image given an invalid size, the header reads
    // \picw100\pich50\picwgoal1500\pichgoal750, since each display pixel is 15 twips.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (!size.isValid() || size.isEmpty())
        size = image.size();
    const QString header = QStringLiteral("\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\\pngblip")
                               .arg(image.width())
                               .arg(image.height())
                               .arg(qRound(size.width() * 15))
                               .arg(qRound(size.height() * 15));
    return RtfPicture(header, png);
}

RtfPicture RtfPicture::fromFormat(const QTextFormat& format)
{
    // Either property alone is enough; the missing one is read as empty.
    if (!format.hasProperty(HeaderProperty) && !format.hasProperty(DataProperty))
        return {};
    return RtfPicture(format.stringProperty(HeaderProperty), format.property(DataProperty).toByteArray());
}

int RtfPicture::word(QStringView name, int fallback) const
{
    // The last occurrence wins, and one without a value resets the result to `fallback`. For
    // example, "\picw20\picw" gives the fallback.
    int result = fallback;
    forEachWord(mHeader, [&](QStringView letters, int value, bool hasValue) {
        if (letters == name)
            result = hasValue ? value : fallback;
    });
    return result;
}

RtfPicture::Kind RtfPicture::kind() const
{
    // The last kind word in the header decides the kind; a header with none is Other.
    Kind result = Other;
    forEachWord(mHeader, [&](QStringView letters, int, bool) {
        if (letters == u"pngblip")
            result = Png;
        else if (letters == u"jpegblip")
            result = Jpeg;
        else if (letters == u"dibitmap")
            result = Dib;
        else if (letters == u"wmetafile")
            result = Wmf;
        else if (letters == u"emfblip")
            result = Emf;
    });
    return result;
}

QSizeF RtfPicture::displaySize() const
{
    // Scales are percentages clamped to 1..10000, so a \picscalex0 still shows the picture at 1
    // percent.
    const double scaleX = std::clamp(word(u"picscalex", 100), 1, 10000) / 100.0;
    const double scaleY = std::clamp(word(u"picscaley", 100), 1, 10000) / 100.0;
    const int goalWidth = word(u"picwgoal", 0);
    const int goalHeight = word(u"pichgoal", 0);
    // Goal sizes take precedence. For example, \picwgoal1500 with \picscalex50 gives 1500 / 15 *
    // 0.5 = 50 pixels.
    if (goalWidth > 0 && goalHeight > 0)
        return boundedSize(goalWidth / 15.0 * scaleX, goalHeight / 15.0 * scaleY);

    const int width = word(u"picw", 0);
    const int height = word(u"pich", 0);
    if (width <= 0 || height <= 0)
        return {};
    const Kind k = kind();
    // Without goal sizes, PNG and JPEG get an invalid size so that their decoded pixels decide.
    if (k == Png || k == Jpeg)
        return {};
    const bool pixels = k == Dib || word(u"wbitmap", -1) >= 0;
    // A metafile's hundredths of a millimetre become pixels at 96 per inch of 2540 hundredths. For
    // example, \picw2540 gives 96.
    const double perUnit = pixels ? 1.0 : 96.0 / 2540.0;
    return boundedSize(width * perUnit * scaleX, height * perUnit * scaleY);
}

QString RtfPicture::name() const
{
    const QByteArray header = mHeader.toUtf8();
    // The size counts the header's UTF-8 bytes, one separator and the data.
    const qsizetype size = header.size() + 1 + mData.size();
    if (mData.size() > NamedByContent)
        return QStringLiteral("%1:p%2-%3").arg(Scheme).arg(++largeNames).arg(size);
    // Hashed where they lie. A seed lets Qt hash with the processor's AES instructions, several
    // times faster than without; the names then differ from one process to the next, and no name
    // is ever stored.
    return QStringLiteral("%1:%2-%3")
        .arg(Scheme)
        .arg(quint64(qHash(mData, qHash(header, NameSeed))), 16, 16, QLatin1Char('0'))
        .arg(size);
}

QTextImageFormat RtfPicture::toFormat() const
{
    QTextImageFormat format;
    format.setName(name());
    const QSizeF size = displaySize();
    // Width and height are left unset when displaySize is invalid, so the image's own size
    // applies.
    if (size.isValid()) {
        format.setWidth(size.width());
        format.setHeight(size.height());
    }
    // Both properties are kept so that fromFormat can rebuild the picture from the document.
    format.setProperty(HeaderProperty, mHeader);
    format.setProperty(DataProperty, mData);
    return format;
}

QImage RtfPicture::image() const
{
    QImage result;
    switch (kind()) {
    case Png: result = decodeRaster(mData, "png"); break;
    case Jpeg: result = decodeRaster(mData, "jpeg"); break;
    case Dib: result = decodeDib(); break;
    case Wmf: result = RtfMetafile::render(mData, drawnSize()); break;
    case Emf:
    case Other: break;
    }
    return result.isNull() ? placeholder() : result;
}

QImage RtfPicture::imageNamed(const QTextDocument* document, const QString& name)
{
    // Every fragment is scanned in order. The first image with that name is decoded anew on each
    // call.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().name() == name)
                return fromFormat(format).image();
        }
    }
    return {};
}

QImage RtfPicture::decodeRaster(const QByteArray& bytes, const char* format) const
{
    // QBuffer works on a non-const QByteArray, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Picture data comes from outside: a header claiming a huge image must not exhaust memory.
    reader.setAllocationLimit(64);
    return reader.read();
}

QImage RtfPicture::decodeDib() const
{
    // The data is a bitmap file without its 14-byte file header; put one in front of it.
    if (mData.size() < 12)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(mData.constData());
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes);
    // The first four bytes give the size of the info header, which must lie within the data.
    if (infoSize < 12 || infoSize > quint32(mData.size()))
        return {};
    quint32 paletteBytes = 0;
    // A 12-byte core header has its bit count at offset 10 and 3-byte palette entries. For
    // example, 8 bits gives 256 * 3 = 768 bytes.
    if (infoSize == 12) {
        const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 10);
        paletteBytes = bitCount <= 8 ? (1u << bitCount) * 3 : 0;
    } else if (infoSize >= 40) {
        const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
        const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
        const quint32 used = qFromLittleEndian<quint32>(bytes + 32);
        const quint32 colours = used ? std::min<quint32>(used, 256) : (bitCount <= 8 ? 1u << bitCount : 0);
        paletteBytes = colours * 4 + (infoSize == 40 && compression == 3 ? 12 : 0);
    }
    // For example, a 40-byte header at 8 bits with no used count gives 14 + 40 + 1024 = 1078.
    const quint32 bitsOffset = 14 + infoSize + paletteBytes;
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The file size goes at offset 2 and the pixel offset at 10; the reserved bytes between stay
    // zero.
    qToLittleEndian<quint32>(quint32(14 + mData.size()), file.data() + 2);
    qToLittleEndian<quint32>(bitsOffset, file.data() + 10);
    file += mData;
    return decodeRaster(file, "bmp");
}

QSize RtfPicture::drawnSize() const
{
    QSizeF size = displaySize();
    if (!size.isValid()) {
        const int width = word(u"picw", 0);
        const int height = word(u"pich", 0);
        // Without a display size, \picw and \pich are read as metafile units at 96 per inch;
        // without them, 64 by 64 is used.
        size = width > 0 && height > 0 ? boundedSize(width * 96.0 / 2540.0, height * 96.0 / 2540.0) : QSizeF(64, 64);
    }
    if (size.width() > MaxDrawnSide || size.height() > MaxDrawnSide)
        size.scale(MaxDrawnSide, MaxDrawnSide, Qt::KeepAspectRatio);
    return QSize(std::max(1, qRound(size.width())), std::max(1, qRound(size.height())));
}

QImage RtfPicture::placeholder() const
{
    QImage result(drawnSize(), QImage::Format_RGB32);
    result.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&result);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    // The frame and diagonals end at width - 1 and height - 1 so they lie on the last pixels
    // inside the image.
    painter.drawRect(0, 0, result.width() - 1, result.height() - 1);
    painter.drawLine(0, 0, result.width() - 1, result.height() - 1);
    painter.drawLine(0, result.height() - 1, result.width() - 1, 0);
    return result;
}
