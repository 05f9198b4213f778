// Sizes go through HIMETRIC and back exactly as a host measures a picture, so a picture drawn
// at its reported size covers the pixels it holds.
#include "platform/ui/StdPicture.h"

#include "platform/com/ComError.h"
#include "platform/ui/DrawingContext.h"
#include "platform/vb/VbPaths.h"

#include <QImageReader>

#include <cmath>

namespace {

constexpr double himetricPerInch = 2540.0;

} // namespace

StdPicture::StdPicture(QImage image)
    : mImage(std::move(image)), mWidth(pixelsToHimetric(mImage.width())), mHeight(pixelsToHimetric(mImage.height()))
{}

int StdPicture::himetricToPixels(int himetric)
{
    return int(std::lround(himetric * DrawingContext::dotsPerInch / himetricPerInch));
}

int StdPicture::pixelsToHimetric(int pixels)
{
    return int(std::lround(pixels * himetricPerInch / DrawingContext::dotsPerInch));
}

std::shared_ptr<const StdPicture> StdPicture::LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    if (!fileExists(path))
        throw ComError::runtime(53);
    QImageReader reader(resolvePath(path));
    QImage image = reader.read();
    if (image.isNull())
        throw ComError::runtime(481, QStringLiteral("Invalid picture"));
    return std::make_shared<const StdPicture>(std::move(image));
}
