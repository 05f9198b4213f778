// Small pictures in the forms RTF carries them (PNG, JPEG, device-independent bitmap, Windows
// metafile) and RTF picture groups around them, made in code so tests know every pixel.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <initializer_list>

namespace rtftest {

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A bitmap as \dibitmap holds it: the bitmap file without its 14-byte file header.
inline QByteArray dib(const QImage& image)
{
    return encoded(image, "BMP").mid(14);
}

// A metafile without placeable header: window 200 x 100, a red rectangle from (20,20) to (180,80).
inline QByteArray metafile()
{
    auto word = [](QByteArray& bytes, int value) {
        char raw[2];
        qToLittleEndian<quint16>(quint16(value), raw);
        bytes.append(raw, 2);
    };
    auto record = [&](QByteArray& bytes, int function, std::initializer_list<int> parameters) {
        char size[4];
        qToLittleEndian<quint32>(quint32(3 + parameters.size()), size);
        bytes.append(size, 4);
        word(bytes, function);
        for (int parameter : parameters)
            word(bytes, parameter);
    };
    QByteArray body;
    record(body, 0x0103, {8});                    // anisotropic mapping
    record(body, 0x020B, {0, 0});                 // window origin
    record(body, 0x020C, {100, 200});             // window extent (height, width)
    record(body, 0x02FC, {0, 0x00FF, 0x0000, 0}); // solid red brush
    record(body, 0x012D, {0});
    record(body, 0x041B, {80, 180, 20, 20}); // rectangle (bottom, right, top, left)
    record(body, 0x0000, {});
    QByteArray file;
    word(file, 1);
    word(file, 9);
    word(file, 0x0300);
    char size[4];
    qToLittleEndian<quint32>(quint32((18 + body.size()) / 2), size);
    file.append(size, 4);
    word(file, 1);
    qToLittleEndian<quint32>(7, size);
    file.append(size, 4);
    word(file, 0);
    return file + body;
}

inline QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// "{\pict<words> <hex>}"
inline QString pict(const QString& words, const QByteArray& data)
{
    return "{\\pict" + words + " " + hex(data) + "}";
}

} // namespace rtftest
