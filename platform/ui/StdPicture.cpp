// Sizes go through HIMETRIC and back exactly as a host measures a picture, so a picture drawn
// at its reported size covers the pixels it holds.
#include "platform/ui/StdPicture.h"

#include "platform/ui/DrawingContext.h"

#include <cmath>

namespace {

constexpr double himetricPerInch = 2540.0;

} // namespace

StdPicture::StdPicture(QImage image)
    : mImage(std::move(image))
    , mWidth(pixelsToHimetric(mImage.width()))
    , mHeight(pixelsToHimetric(mImage.height()))
{
}

int StdPicture::himetricToPixels(int himetric)
{
    return int(std::lround(himetric * DrawingContext::dotsPerInch / himetricPerInch));
}

int StdPicture::pixelsToHimetric(int pixels)
{
    return int(std::lround(pixels * himetricPerInch / DrawingContext::dotsPerInch));
}
