// A rectangle with rounded corners in pixels, as the window system shapes a rounded region
// and a rounded outline: the box covers left..right-1 and top..bottom-1, and each corner is
// cut along a quarter of an ellipse of the given width and height.
#pragma once

#include "platform/ui/DrawingContext.h"

#include <QRegion>

#include <utility>

class RoundRectShape
{
public:
    RoundRectShape(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

    // The pixels x of row y that belong to the shape, as [first, end); empty outside.
    std::pair<int, int> span(int y) const;

    // The whole shape, for a window region.
    QRegion region() const;

    // A one-pixel outline in `colour` (0xBBGGRR): every pixel of the shape next to one outside
    // it. The inside is left as it is.
    void drawOutline(DrawingContext& context, quint32 colour) const;

private:
    int cornerInset(int row) const;

    int mLeft;
    int mTop;
    int mRight;
    int mBottom;
    int mEllipseWidth;
    int mEllipseHeight;
};
