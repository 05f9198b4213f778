// The window's own size and its client area, with the window system's refusals.
#include "platform/ui/TwipsForm.h"

#include "platform/ui/TwipsPane.h"

#include <algorithm>

int TwipsForm::ScaleWidth() const
{
    return mMinimized ? 0 : std::max(0, mWidth - mNonClientWidth);
}

int TwipsForm::ScaleHeight() const
{
    return mMinimized ? 0 : std::max(0, mHeight - mNonClientHeight);
}

void TwipsForm::setNonClientSize(int width, int height)
{
    mNonClientWidth = width;
    mNonClientHeight = height;
}

bool TwipsForm::setWidth(int width)
{
    if (mMinimized || width < 0)
        return false;
    if (width != mWidth) {
        mWidth = width;
        changed();
    }
    return true;
}

bool TwipsForm::setHeight(int height)
{
    if (mMinimized || height < 0)
        return false;
    if (height != mHeight) {
        mHeight = height;
        changed();
    }
    return true;
}

void TwipsForm::resize(int width, int height)
{
    if (mShown && width == mWidth && height == mHeight)
        return;
    mWidth = std::max(0, width);
    mHeight = std::max(0, height);
    if (mShown) {
        changed();
        return;
    }
    // A pane whose design size is already the one its rule gives would otherwise never lay out
    // its children.
    mShown = true;
    const TwipsPane::EveryRule showing;
    changed();
}

void TwipsForm::setMinimized(bool minimized)
{
    if (minimized == mMinimized)
        return;
    mMinimized = minimized;
    changed();
}

void TwipsForm::changed()
{
    if (onResize)
        onResize();
}
