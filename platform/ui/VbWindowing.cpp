// Yielding to the event loop. Without an application object there is no loop to yield to,
// which happens only in code that runs before any window exists.
#include "platform/ui/VbWindowing.h"

#include <QCoreApplication>

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
