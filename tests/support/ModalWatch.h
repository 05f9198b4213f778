// Acting on a modal window the way a person does: a watch started before the modal call finds
// the window once it is shown and runs the test's action on it (clicks, typing, closing).
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ModalWatch
{
public:
    // Runs `act` on the next modal window that is shown; the watch ends with this object.
    void whenShown(std::function<void(QWidget*)> act) { whenShown(QString(), std::move(act)); }

    // The same for the next modal window named `name` (any window when empty), for a window
    // opened from another modal window, whose loading may let the watch see the other first.
    void whenShown(const QString& name, std::function<void(QWidget*)> act)
    {
        // A watch may be started from inside another's action, so each has a timer of its own.
        QTimer* watch = mTimers.emplace_back(std::make_unique<QTimer>()).get();
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [watch, name, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || (!name.isEmpty() && modal->objectName() != name))
                return;
            watch->stop();
            act(modal);
        });
        watch->start();
    }

private:
    std::vector<std::unique_ptr<QTimer>> mTimers;
};
