// How the host meets the library's modal windows. With a display they are shown for a person
// to use. Without one the host drives each window itself: a timer started before the modal
// call waits for the window, runs the host's script on it (which saves pictures of it as PNG
// files), then closes it, so the modal call returns.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class QWidget;

class ModalDriver
{
public:
    // Pictures go to `pictureFolder`; what they are is printed to `out`.
    ModalDriver(const QString& pictureFolder, QTextStream& out);

    // False on a display, where a person uses the windows.
    bool drivesWindows() const;

    // Runs `show`, which shows a modal window and returns once it has closed. When the host
    // drives windows, `drive` runs on that window once it is the active one, and the host
    // closes it after. `show` may be called from inside another window's `drive`, for a
    // window that one opens. An error of `drive` is the error of this call, raised after
    // `show` has returned. False when no window showed to be driven.
    bool whileShown(const std::function<void()>& show, const std::function<void(QWidget&)>& drive);

    // Saves `window` as it is drawn now to <pictureFolder>/<name>.png and prints the path.
    QString snap(QWidget& window, const QString& name);
    const QStringList& pictures() const { return mPictures; }

private:
    QString mFolder;
    QTextStream& mOut;
    QStringList mPictures;
};
