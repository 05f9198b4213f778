// The busy cursor is the application's override cursor; without a window application there is
// no cursor to show.
#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    mShown = true;
}

BusyCursor::~BusyCursor()
{
    if (mShown)
        QGuiApplication::restoreOverrideCursor();
}
