// The application object made here is never destroyed: windows and pictures made by the
// library may live until the host unloads it, and Qt allows one application per process.
#include "platform/ui/WindowApplication.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTranslator>
#include <QWidget>

namespace {

// The windows speak Chinese whatever the system's locale, and so do the texts Qt draws in them
// (the text boxes' menus, the message boxes' buttons): its Chinese translations are installed
// once on the application object. Without Qt's translations package they stay in English.
void installChineseTranslations()
{
    static QPointer<QTranslator> installed;
    if (installed)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

void makeApplication()
{
    static int argc = 1;
    static char name[] = "pevrolog";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace

void ensureWindowApplication()
{
    checkWindowThread();
    if (!QCoreApplication::instance())
        makeApplication();
    else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw ComError::runtime(429, QStringLiteral("The host's application object cannot show windows"));
    installChineseTranslations();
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
