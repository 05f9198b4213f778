// WidgetApplication: the application object made for a host that has none; it lives until the
// process ends, since windows may be shown again at any time.
#include "platform/ui/WidgetApplication.h"

#include "platform/com/ComError.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void ensureWidgetApplication()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (QCoreApplication::instance())
        throw ComError::runtime(5, QStringLiteral("The host's application object cannot show windows"));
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
