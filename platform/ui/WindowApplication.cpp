// The application object made here is never destroyed: windows and pictures made by the
// library may live until the host unloads it, and Qt allows one application per process.
#include "platform/ui/WindowApplication.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QThread>
#include <QWidget>

void ensureWindowApplication()
{
    checkWindowThread();
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw ComError::runtime(429, QStringLiteral("The host's application object cannot show windows"));
        return;
    }
    static int argc = 1;
    static char name[] = "pevrolog";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void checkWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() != QThread::currentThread())
        throw ComError(wrongThreadError, QStringLiteral("Pevrolog"),
                       QStringLiteral("The application called an interface that was marshalled for a different "
                                      "thread: windows are shown only on the thread that owns the application "
                                      "object"));
}

int execModal(QDialog& window)
{
    const ApartmentLock::Released whileWaiting;
    return window.exec();
}

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
