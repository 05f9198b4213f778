// The timer polls rather than waiting for a signal: a modal window is shown from inside the
// library's call, and the only thing the host can watch is which window is modal and active.
// The window that was active before the call is never the one the timer takes, so a window
// opened from a driven window is told apart from its opener.
#include "host/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <stdexcept>

ModalDriver::ModalDriver(const QString& pictureFolder, QTextStream& out) : mFolder(pictureFolder), mOut(out)
{}

bool ModalDriver::drivesWindows() const
{
    return QGuiApplication::platformName() == u"offscreen";
}

bool ModalDriver::whileShown(const std::function<void()>& show, const std::function<void(QWidget&)>& drive)
{
    if (!drivesWindows()) {
        show();
        return false;
    }
    const QPointer<QWidget> opener = QApplication::activeModalWidget();
    bool driven = false;
    std::exception_ptr failure;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!window || window == opener || !window->isVisible())
            return;
        poll.stop();
        driven = true;
        try {
            QApplication::processEvents();
            drive(*window);
        } catch (...) {
            failure = std::current_exception();
        }
        // A window that closed itself (a re-do request) is left as it is.
        if (window && window->isVisible())
            window->close();
        // A close the window refuses must not leave the host waiting.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    poll.start(10);
    show();
    poll.stop();
    if (failure)
        std::rethrow_exception(failure);
    return driven;
}

QString ModalDriver::snap(QWidget& window, const QString& name)
{
    QApplication::processEvents();
    QDir().mkpath(mFolder);
    const QString path = QDir(mFolder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path, "PNG"))
        throw std::runtime_error(QStringLiteral("cannot save the picture %1").arg(path).toStdString());
    mPictures.append(path);
    mOut << "  picture of the window \"" << window.windowTitle() << "\": " << path << Qt::endl;
    return path;
}
