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
    return QRect(twipsToWholePixels(twips.x()), twipsToWholePixels(twips.y()), twipsToWholePixels(twips.width()),
                 twipsToWholePixels(twips.height()));
}

QSize twipsToWholePixels(const QSize& twips)
{
    return QSize(twipsToWholePixels(twips.width()), twipsToWholePixels(twips.height()));
}
