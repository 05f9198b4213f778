// Yielding to the event loop (without an application object there is no loop to yield to, which
// happens only in code that runs before any window exists), and design rectangles in pixels.
#include "platform/ui/VbWindowing.h"

#include <QCoreApplication>

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QRect twipsToWholePixels(const QRect& twips)
{
    const int left = twipsToWholePixels(twips.x());
    const int top = twipsToWholePixels(twips.y());
    const QRect pixels(left, top, twipsToWholePixels(twips.x() + twips.width()) - left,
                       twipsToWholePixels(twips.y() + twips.height()) - top);
    // Rounding is monotonic, so a rectangle of no negative size keeps no negative size.
    Q_ASSERT(twips.width() < 0 || pixels.width() >= 0);
    Q_ASSERT(twips.height() < 0 || pixels.height() >= 0);
    return pixels;
}

QSize twipsToWholePixels(const QSize& twips)
{
    return QSize(twipsToWholePixels(twips.width()), twipsToWholePixels(twips.height()));
}
