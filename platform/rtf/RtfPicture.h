// A picture of an RTF text: the control words of its \pict group and its data, kept byte for
// byte so that writing the document back loses nothing, and the image a box shows for it.
// In a QTextDocument a picture is an image format carrying both as properties.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextFormat>

class QTextDocument;

class RtfPicture
{
public:
    enum Kind { Png, Jpeg, Dib, Wmf, Emf, Other };

    // Properties of a picture's image format.
    static constexpr int HeaderProperty = QTextFormat::UserProperty + 0x5246;
    static constexpr int DataProperty = HeaderProperty + 1;
    // The scheme of the image names: a name is made from the picture's bytes, so equal pictures
    // share one image and a picture pasted into another document keeps its name. Pictures above
    // a megabyte are numbered instead (see name()).
    static constexpr QLatin1StringView Scheme{"rtfpict"};

    RtfPicture() = default;
    // `header` holds the picture's control words as written ("\picw20\pich20\pngblip").
    RtfPicture(QString header, QByteArray data);
    // A PNG picture made from an image that came from no RTF text.
    static RtfPicture fromImage(const QImage& image, QSizeF size);
    // The picture of an image format; null when the format holds none.
    static RtfPicture fromFormat(const QTextFormat& format);

    bool isNull() const { return mHeader.isEmpty() && mData.isEmpty(); }
    const QString& header() const { return mHeader; }
    const QByteArray& data() const { return mData; }
    Kind kind() const;
    // The size it is shown at in pixels (15 twips each); invalid when the picture's own pixels decide.
    QSizeF displaySize() const;

    // The image format that shows this picture: its name, its size and the kept bytes.
    QTextImageFormat toFormat() const;
    // The image a box shows: the decoded picture, or a framed placeholder of the display size for
    // the kinds this platform cannot draw and for data that does not decode.
    QImage image() const;
    // The image for a picture name of `document`, or a null image when no picture has that name.
    static QImage imageNamed(const QTextDocument* document, const QString& name);

    // Largest side of an image drawn for a placeholder or a metafile.
    static constexpr int MaxDrawnSide = 2048;

private:
    // The image name toFormat gives: from the header and bytes, or a number for a large picture.
    QString name() const;
    // The value of control word `word` in the header, `fallback` when it is missing.
    int word(QStringView word, int fallback) const;
    QImage decodeRaster(const QByteArray& bytes, const char* format) const;
    QImage decodeDib() const;
    QImage placeholder() const;
    QSize drawnSize() const;

    QString mHeader;
    QByteArray mData;
};
