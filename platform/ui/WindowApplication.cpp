// The application object made here is never destroyed: windows and pictures made by the
// library may live until the host unloads it, and Qt allows one application per process.
#include "platform/ui/WindowApplication.h"

#include "platform/com/ComError.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void ensureWindowApplication()
{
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

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
