// Acting on a modal window the way a person does: a watch started before the modal call finds
// the window once it is shown and runs the test's action on it (clicks, typing, closing).
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ModalWatch
{
public:
    // Runs `act` on the next modal window that is shown; the watch ends with this object.
    void whenShown(std::function<void(QWidget*)> act)
    {
        // A watch may be started from inside another's action, so each has a timer of its own.
        QTimer* watch = mTimers.emplace_back(std::make_unique<QTimer>()).get();
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [watch, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            watch->stop();
            act(modal);
        });
        watch->start();
    }

private:
    std::vector<std::unique_ptr<QTimer>> mTimers;
};
