// Yielding to the event loop.
#include "platform/vb/VbWindowing.h"

#include <QCoreApplication>

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
