// Metafiles through libwmf's SVG device. A metafile inside RTF has no placeable header; libwmf
// then takes the picture's extent from the records themselves.
#include "platform/rtf/RtfMetafile.h"

#include <QDirIterator>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>
#include <iterator>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace {

// libwmf measures text with the thirteen standard PostScript fonts and refuses to play without
// them; any outline font of the system serves, since the SVG names the fonts and QtSvg draws them.
QByteArray fontFile()
{
    static const QByteArray file = [] {
        QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
        folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
        QString found;
        for (const QString& folder : folders) {
            QDirIterator it(
                folder,
                {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc"), QStringLiteral("*.pfb")},
                QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (found.isEmpty() || path.endsWith(QLatin1String("/DejaVuSans.ttf")))
                    found = path;
            }
            if (!found.isEmpty())
                break;
        }
        return QFile::encodeName(found);
    }();
    return file;
}

void putWord(QByteArray& bytes, int value)
{
    char word[2];
    qToLittleEndian<quint16>(quint16(value), word);
    bytes.append(word, 2);
}

void putRecord(QByteArray& bytes, int function, std::initializer_list<int> parameters)
{
    char size[4];
    qToLittleEndian<quint32>(quint32(3 + parameters.size()), size);
    bytes.append(size, 4);
    putWord(bytes, function);
    for (int parameter : parameters)
        putWord(bytes, parameter);
}

// Records that only set up the drawing state; the frame goes in after the last of them.
bool isSetup(int function)
{
    switch (function) {
    case 0x0102: // background mode
    case 0x0103: // map mode
    case 0x0104: // raster operation
    case 0x0106: // fill mode
    case 0x0107: // stretch mode
    case 0x012E: // text alignment
    case 0x0201: // background colour
    case 0x0209: // text colour
    case 0x020B: // window origin
    case 0x020C: // window extent
    case 0x020D: // viewport origin
    case 0x020E: // viewport extent
        return true;
    default: return false;
    }
}

} // namespace

qsizetype RtfMetafile::headerAt(const QByteArray& metafile)
{
    // A placeable header of 22 bytes may stand before the metafile's own header of 18.
    const auto* bytes = reinterpret_cast<const uchar*>(metafile.constData());
    const qsizetype size = metafile.size();
    const qsizetype header = size >= 22 && qFromLittleEndian<quint32>(bytes) == 0x9AC6CDD7u ? 22 : 0;
    if (size < header + 18 || qFromLittleEndian<quint16>(bytes + header + 2) != 9)
        return -1;
    const int type = qFromLittleEndian<quint16>(bytes + header);
    return type == 1 || type == 2 ? header : -1;
}

bool RtfMetafile::isWellFormed(const QByteArray& metafile)
{
    const auto* bytes = reinterpret_cast<const uchar*>(metafile.constData());
    const qsizetype size = metafile.size();
    const qsizetype header = headerAt(metafile);
    if (header < 0)
        return false;
    qsizetype at = header + 18;
    while (at + 6 <= size) {
        const quint32 words = qFromLittleEndian<quint32>(bytes + at);
        if (words < 3 || qsizetype(words) * 2 > size - at)
            return false;
        if (qFromLittleEndian<quint16>(bytes + at + 4) == 0)
            return true; // the end record
        at += qsizetype(words) * 2;
    }
    return false;
}

QByteArray RtfMetafile::framed(const QByteArray& metafile)
{
    // libwmf sizes a picture to what it draws, so blank margins inside the window would be lost:
    // an invisible rectangle over the whole window (null pen, null brush, between a save and a
    // restore of the drawing state, its two objects deleted again) makes the window the extent.
    const auto* bytes = reinterpret_cast<const uchar*>(metafile.constData());
    const qsizetype size = metafile.size();
    const qsizetype header = headerAt(metafile);
    if (header < 0)
        return metafile;

    int originX = 0, originY = 0, extentX = 0, extentY = 0;
    qsizetype at = header + 18;
    while (at + 6 <= size) {
        const quint32 words = qFromLittleEndian<quint32>(bytes + at);
        const int function = qFromLittleEndian<quint16>(bytes + at + 4);
        if (words < 3 || qsizetype(words) * 2 > size - at || !isSetup(function))
            break;
        if ((function == 0x020B || function == 0x020C) && words >= 5) {
            const int y = qFromLittleEndian<qint16>(bytes + at + 6);
            const int x = qFromLittleEndian<qint16>(bytes + at + 8);
            (function == 0x020B ? originX : extentX) = x;
            (function == 0x020B ? originY : extentY) = y;
        }
        at += qsizetype(words) * 2;
    }
    if (extentX == 0 || extentY == 0)
        return metafile;

    QByteArray frame;
    putRecord(frame, 0x001E, {});              // save the drawing state
    putRecord(frame, 0x02FA, {5, 0, 0, 0, 0}); // null pen into slot 0
    putRecord(frame, 0x012D, {0});
    putRecord(frame, 0x02FC, {1, 0, 0, 0}); // null brush into slot 1
    putRecord(frame, 0x012D, {1});
    putRecord(frame, 0x041B, {originY + extentY, originX + extentX, originY, originX});
    putRecord(frame, 0x0127, {0xFFFF}); // restore
    putRecord(frame, 0x01F0, {0});
    putRecord(frame, 0x01F0, {1});

    QByteArray result = metafile.left(at) + frame + metafile.mid(at);
    char* out = result.data() + header;
    qToLittleEndian<quint32>(qFromLittleEndian<quint32>(out + 6) + quint32(frame.size() / 2), out + 6);
    qToLittleEndian<quint16>(std::max<quint16>(qFromLittleEndian<quint16>(out + 10), 2), out + 10);
    qToLittleEndian<quint32>(std::max<quint32>(qFromLittleEndian<quint32>(out + 12), 8), out + 12);
    return result;
}

QByteArray RtfMetafile::bounded(const QByteArray& metafile)
{
    if (!isWellFormed(metafile))
        return metafile;
    const auto* bytes = reinterpret_cast<const uchar*>(metafile.constData());
    const qsizetype header = headerAt(metafile);
    quint32 largest = 0;
    quint32 records = 0;
    for (qsizetype at = header + 18;; ++records) {
        const quint32 words = qFromLittleEndian<quint32>(bytes + at);
        largest = std::max(largest, words);
        if (qFromLittleEndian<quint16>(bytes + at + 4) == 0)
            break;
        at += qsizetype(words) * 2;
    }
    // Each object takes the lowest free slot when a record creates it, so no metafile fills
    // more slots than it has records.
    QByteArray result = metafile;
    char* out = result.data() + header;
    qToLittleEndian<quint16>(quint16(std::min<quint32>(qFromLittleEndian<quint16>(out + 10), records)), out + 10);
    qToLittleEndian<quint32>(largest, out + 12);
    return result;
}

QByteArray RtfMetafile::toSvg(const QByteArray& metafile)
{
    // libwmf trusts the records it is given: only a metafile whose records chain up to its end
    // record within the data is played.
    if (metafile.size() > MaxBytes || !isWellFormed(metafile))
        return {};

    QByteArray font = fontFile();
    if (font.isEmpty())
        return {};
    static const char* const standardFonts[] = {
        "Times-Roman", "Times-Italic",      "Times-Bold",     "Times-BoldItalic",
        "Helvetica",   "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
        "Courier",     "Courier-Oblique",   "Courier-Bold",   "Courier-BoldOblique",
        "Symbol"};
    wmfMapping fonts[std::size(standardFonts) + 1] = {};
    for (size_t i = 0; i < std::size(standardFonts); ++i) {
        fonts[i].name = const_cast<char*>(standardFonts[i]);
        fonts[i].mapping = font.data();
        fonts[i].encoding = FT_ENCODING_NONE;
    }

    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    options.font.ps = fonts;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR
                                | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }

    QByteArray input = bounded(framed(metafile));
    QByteArray svg;
    wmfD_Rect bounds{};
    unsigned int width = 0;
    unsigned int height = 0;
    wmf_svg_t* device = WMF_SVG_GetData(api);
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), input.size()) == wmf_E_None
        && wmf_scan(api, 0, &bounds) == wmf_E_None && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None
        && width > 0 && height > 0) {
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char*>("picture");
        device->bbox = bounds;
        device->width = width;
        device->height = height;
        const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        // The stream's buffer belongs to libwmf and goes with the API below.
        if (played && text)
            svg = QByteArray(text, qsizetype(length));
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

QImage RtfMetafile::render(const QByteArray& metafile, QSize size)
{
    const QByteArray svg = toSvg(metafile);
    if (svg.isEmpty() || size.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
