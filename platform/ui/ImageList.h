// The image list: pictures of one size, numbered from 1 in the order they were added, which
// lists and headers name by their number.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

class ImageList
{
public:
    // Every image takes this size (pixels); a picture of another size is scaled to it.
    explicit ImageList(QSize imageSize);

    int ImageWidth() const { return mSize.width(); }
    int ImageHeight() const { return mSize.height(); }
    // Adds a picture and returns its number.
    int add(const QPixmap& picture);
    int count() const { return int(mImages.size()); }
    // Image `index` (1 to count); a number outside that range is error 35600.
    const QPixmap& picture(int index) const;
    QIcon icon(int index) const { return QIcon(picture(index)); }

private:
    QSize mSize;
    QList<QPixmap> mImages;
};
