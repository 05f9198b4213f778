// The image list's store of equally sized pictures.
#include "platform/ui/ImageList.h"

#include "platform/com/ComError.h"

// Every stored picture has this size.
ImageList::ImageList(QSize imageSize) : mSize(imageSize)
{}

int ImageList::add(const QPixmap& picture)
{
    // A picture of any other size is stretched to fit, ignoring its aspect ratio.
    mImages.append(picture.size() == mSize ? picture
                                           : picture.scaled(mSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The returned count is the new picture's 1-based index.
    return count();
}

const QPixmap& ImageList::picture(int index) const
{
    // Indexes start at 1: 0, or anything past the count, raises error 35600.
    if (index < 1 || index > count())
        throw ComError::runtime(35600, QStringLiteral("Index out of bounds"));
    return mImages[index - 1];
}
