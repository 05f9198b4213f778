// The drag protocol of a splitter bar: down with the left button, moves kept inside the
// owner's limits, and the owner's layout on release.
#include "platform/ui/SplitterBar.h"

#include "platform/vb/VbConvert.h"

namespace {

const QString downTag = QStringLiteral("Down");

} // namespace

SplitterBar::SplitterBar(Axis axis, const TwipsPane& pane) : mAxis(axis), mPane(pane)
{}

void SplitterBar::mouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    mTag = downTag;
    mBackColor = draggingColor;
}

void SplitterBar::mouseMove(double x, double y)
{
    if (mTag != downTag)
        return;
    const bool vertical = mAxis == Axis::Vertical;
    // Whole twips, halves to even, as the window system stores a position.
    const int position = CLng((vertical ? mPane.left() : mPane.top()) + (vertical ? x : y));
    const auto [low, high] = limits ? limits() : std::pair(INT_MIN, INT_MAX);
    if (position <= low || position >= high)
        return;
    if (vertical)
        mPane.setLeft(position);
    else
        mPane.setTop(position);
}

void SplitterBar::mouseUp()
{
    if (mTag != downTag)
        return;
    if (onRelease)
        onRelease();
    mBackColor = releasedColor;
    mTag.clear();
}
