// The frame's rectangles. Sides never get a negative height: a control shorter than the caption
// bar and the bottom strip together shows the two overlapping and no side strips.
#include "controls/CanvasGeometry.h"

#include "platform/ui/VbWindowing.h"

#include <algorithm>

namespace {

// Grip 4, in the bottom strip's corner; it is taller than the strip and sticks out above it.
constexpr QSize bottomRightGrip{13, 11};

} // namespace

CanvasGeometry CanvasGeometry::forSize(QSize control, QSize glyphSize)
{
    const int width = control.width();
    const int height = control.height();
    const int sideHeight = std::max(0, height - captionHeight - borderWidth);
    CanvasGeometry g;
    g.pictop = QRect(0, 0, width, captionHeight);
    g.PicBottom = QRect(0, height - borderWidth, width, borderWidth);
    g.PicLeft = QRect(0, captionHeight, borderWidth, sideHeight);
    g.PicRight = QRect(width - borderWidth, captionHeight, borderWidth, sideHeight);
    g.glyph = QRect(QPoint(width - glyphSize.width() - 10, 5), glyphSize);
    g.imgresize2 = QRect(gripSize, 0, width - 2 * gripSize, gripSize);
    g.imgresize6 = QRect(width - gripSize, 0, gripSize, gripSize);
    g.imgresize4 = QRect(QPoint(width - bottomRightGrip.width(), borderWidth - bottomRightGrip.height()),
                         bottomRightGrip);
    return g;
}

std::optional<QRect> CanvasGeometry::resized(const QRect& window, QPoint travel, int edge)
{
    // How each edge's travel changes left, top, width and height.
    struct Change
    {
        double left, top, width, height;
    };
    static constexpr Change changes[8] = {
        {1, 0, -1, 0}, {0, 0, 1, 0},  {0, 1, 0, -1}, {0, 0, 0, 1},
        {0, 0, 1, 1},  {1, 0, -1, 1}, {0, 1, 1, -1}, {1, 1, -1, -1},
    };
    if (edge < 0 || edge > 7)
        return std::nullopt;
    const double dX = pixelsToTwips(travel.x());
    const double dY = pixelsToTwips(travel.y());
    const Change& c = changes[edge];
    const double left = pixelsToTwips(window.x()) + c.left * dX;
    const double top = pixelsToTwips(window.y()) + c.top * dY;
    const double width = pixelsToTwips(window.width()) + c.width * dX;
    const double height = pixelsToTwips(window.height()) + c.height * dY;
    if (width < 0 || height < 0)
        return std::nullopt;
    return QRect(twipsToWholePixels(left), twipsToWholePixels(top), twipsToWholePixels(width),
                 twipsToWholePixels(height));
}
