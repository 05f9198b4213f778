// Rounded rectangles row by row: each row of the box is one span, narrowed near the corners.
// A pixel belongs to a corner when its centre lies inside the corner's ellipse.
#include "platform/ui/RoundRectShape.h"

#include <algorithm>
#include <cmath>

RoundRectShape::RoundRectShape(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
    : mLeft(left), mTop(top), mRight(std::max(left, right)), mBottom(std::max(top, bottom)),
      // A corner never takes more than the box has.
      mEllipseWidth(std::clamp(ellipseWidth, 0, mRight - mLeft)),
      mEllipseHeight(std::clamp(ellipseHeight, 0, mBottom - mTop))
{}

int RoundRectShape::cornerInset(int row) const
{
    const double radiusX = mEllipseWidth / 2.0;
    const double radiusY = mEllipseHeight / 2.0;
    const double fromCentre = radiusY - (row + 0.5);
    if (radiusX <= 0 || fromCentre <= 0)
        return 0;
    const double ratio = fromCentre / radiusY;
    const double edge = radiusX - radiusX * std::sqrt(1.0 - ratio * ratio);
    return std::max(0, int(std::ceil(edge - 0.5)));
}

std::pair<int, int> RoundRectShape::span(int y) const
{
    if (y < mTop || y >= mBottom)
        return {0, 0};
    const int inset = cornerInset(std::min(y - mTop, mBottom - 1 - y));
    if (mLeft + inset >= mRight - inset)
        return {0, 0};
    return {mLeft + inset, mRight - inset};
}

QRegion RoundRectShape::region() const
{
    QRegion shape;
    int bandTop = mTop;
    for (int y = mTop; y <= mBottom; ++y) {
        // Rows with the same span join into one rectangle, which keeps the region small.
        if (y < mBottom && span(y) == span(bandTop))
            continue;
        const auto [first, end] = span(bandTop);
        if (end > first)
            shape += QRect(first, bandTop, end - first, y - bandTop);
        bandTop = y;
    }
    return shape;
}

void RoundRectShape::drawOutline(DrawingContext& context, quint32 colour) const
{
    for (int y = mTop; y < mBottom; ++y) {
        const auto [first, end] = span(y);
        if (end <= first)
            continue;
        const auto above = span(y - 1);
        const auto below = span(y + 1);
        // Inside the row, a pixel is interior when the rows above and below cover it too.
        const int innerFirst = std::max({first + 1, above.first, below.first});
        const int innerEnd = std::min({end - 1, above.second, below.second});
        if (innerFirst >= innerEnd || above.second <= above.first || below.second <= below.first) {
            context.fillRect(first, y, end, y + 1, colour);
            continue;
        }
        context.fillRect(first, y, innerFirst, y + 1, colour);
        context.fillRect(innerEnd, y, end, y + 1, colour);
    }
}
