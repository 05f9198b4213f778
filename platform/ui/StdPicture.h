// The standard picture object: a bitmap that reports its size in HIMETRIC units (hundredths of
// a millimetre), as controls of the classic window system expect. Holders share one picture
// through PicturePtr; a picture never changes after it is made.
#pragma once

#include <QImage>
#include <memory>

class StdPicture
{
public:
    explicit StdPicture(QImage image);

    // Size in HIMETRIC, from the pixels at the screen's resolution.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    const QImage& image() const { return mImage; }

    // The picture in the file `path` (its name resolved without regard to case). An empty path
    // gives no picture; a missing file is runtime error 53 and a file that holds no picture
    // error 481.
    static std::shared_ptr<const StdPicture> LoadPicture(const QString& path);

    // HIMETRIC <-> pixels at 96 dots per inch, rounded to the nearest whole number.
    static int himetricToPixels(int himetric);
    static int pixelsToHimetric(int pixels);

private:
    QImage mImage;
    int mWidth;
    int mHeight;
};

using PicturePtr = std::shared_ptr<const StdPicture>;
