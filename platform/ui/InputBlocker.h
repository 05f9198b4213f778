// Keeps a window from taking the user's input while the blocker lives: presses, clicks, keys,
// the wheel and close requests meant for the window or any control in it are dropped. The
// window keeps its look, as an owner window does while a modal window of its own is up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class InputBlocker : public QObject
{
public:
    explicit InputBlocker(QWidget* window);
    ~InputBlocker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> mWindow;
};
