// Panes in twips with the window system's refusal of negative sizes and its resize events.
#include "platform/ui/TwipsPane.h"

#include "platform/ui/VbWindowing.h"

#include <QtGlobal>

namespace {

// Nesting depth of EveryRule on this thread.
thread_local int everyRuleDepth = 0;

} // namespace

TwipsPane::EveryRule::EveryRule()
{
    ++everyRuleDepth;
}

TwipsPane::EveryRule::~EveryRule()
{
    --everyRuleDepth;
}

bool TwipsPane::everyRule()
{
    return everyRuleDepth > 0;
}

TwipsPane::TwipsPane(int left, int top, int width, int height) : mLeft(left), mTop(top), mWidth(width), mHeight(height)
{
    // A design size is a size the window system accepts.
    Q_ASSERT(width >= 0 && height >= 0);
}

void TwipsPane::setLeft(int left)
{
    if (left == mLeft)
        return;
    mLeft = left;
    changed(false);
}

void TwipsPane::setTop(int top)
{
    if (top == mTop)
        return;
    mTop = top;
    changed(false);
}

bool TwipsPane::setWidth(int width)
{
    if (width < 0)
        return false;
    if (width != mWidth || everyRule()) {
        mWidth = width;
        changed(true);
    }
    return true;
}

bool TwipsPane::setHeight(int height)
{
    if (height < 0)
        return false;
    if (height != mHeight || everyRule()) {
        mHeight = height;
        changed(true);
    }
    return true;
}

bool TwipsPane::move(int left, int top, int width, int height)
{
    if (width < 0 || height < 0)
        return false;
    const bool resized = width != mWidth || height != mHeight || everyRule();
    if (!resized && left == mLeft && top == mTop)
        return true;
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    changed(resized);
    return true;
}

void TwipsPane::setVisible(bool visible)
{
    mVisible = visible;
    if (mWidget)
        mWidget->setVisible(visible);
}

QRect TwipsPane::pixelRect() const
{
    return twipsToWholePixels(rect());
}

void TwipsPane::attach(QWidget* widget)
{
    mWidget = widget;
    if (mWidget)
        mWidget->setGeometry(pixelRect());
}

void TwipsPane::changed(bool resized)
{
    // Every setter refuses a negative size, so a pane never holds one.
    Q_ASSERT(mWidth >= 0 && mHeight >= 0);
    if (mWidget)
        mWidget->setGeometry(pixelRect());
    if (resized && onResize)
        onResize();
}
