// The skinned button's input state machine: turns Qt's mouse and keyboard events into the
// pressed and released looks, the control's own mouse and key events, and Click. A press and
// release of one button over the control, the space bar and the access key click it.
#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;
class QMouseEvent;
class xpbn;

class XpbnInput
{
public:
    explicit XpbnInput(xpbn& button) : mButton(button) {}

    // Press and release answer false for a button the control does not use.
    bool mousePress(QMouseEvent* e);
    void mouseMove(QMouseEvent* e);
    bool mouseRelease(QMouseEvent* e);
    void mouseDoubleClick();
    void keyPress(QKeyEvent* e);
    void keyRelease(QKeyEvent* e);
    void accessKeyPressed();

private:
    void clickRoutine();
    void doubleClick();
    void keyDown(qint16 keyCode, qint16 shift);
    void keyUp(qint16 keyCode, qint16 shift);
    void mouseDown(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    void mouseUp(qint16 button, qint16 shift, float x, float y);

    xpbn& mButton;
    quint8 mLastButton = 1;
    quint8 mLastKey = 0;
    // The button of a press still waiting for its release; the second press of a double
    // click is not one, so its release makes no click.
    Qt::MouseButton mPressed = Qt::NoButton;
};
