// The press state machine for mouse and keyboard.
#include "controls/XpbnInput.h"

#include "controls/xpbn.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

qint16 buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

qint16 buttonsCode(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                  | (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

// The window system's key codes, which the control's events carry.
qint16 virtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return qint16(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

} // namespace

bool XpbnInput::mousePress(QMouseEvent* e)
{
    const qint16 button = buttonCode(e->button());
    if (button == 0)
        return false;
    mPressed = e->button();
    mouseDown(button, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
    return true;
}

void XpbnInput::mouseMove(QMouseEvent* e)
{
    mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(e->position().x()),
              float(e->position().y()));
}

bool XpbnInput::mouseRelease(QMouseEvent* e)
{
    const qint16 button = buttonCode(e->button());
    if (button == 0)
        return false;
    mouseUp(button, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
    // A press and release of one button over the control is a click.
    if (e->button() != mPressed)
        return true;
    mPressed = Qt::NoButton;
    if (mButton.rect().contains(e->position().toPoint()))
        clickRoutine();
    return true;
}

void XpbnInput::mouseDoubleClick()
{
    // Qt reports the second press of a double click only as this event; as no press was
    // recorded for it, its release makes no click.
    doubleClick();
}

void XpbnInput::keyPress(QKeyEvent* e)
{
    keyDown(virtualKey(e->key()), shiftCode(e->modifiers()));
    if (!e->text().isEmpty() && !(e->modifiers() & Qt::AltModifier)) {
        qint16 keyAscii = qint16(e->text().at(0).unicode());
        emit mButton.KeyPress(keyAscii);
    }
    // Keys the control has no use for go on to the window (Escape, Enter for a dialog).
    const int key = e->key();
    const bool used = key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right
                      || key == Qt::Key_Up || key == Qt::Key_Down;
    e->setAccepted(used);
}

void XpbnInput::keyRelease(QKeyEvent* e)
{
    // A held key repeats its key-down alone; the releases Qt reports between repeats are not
    // real ones.
    if (e->isAutoRepeat())
        return;
    keyUp(virtualKey(e->key()), shiftCode(e->modifiers()));
}

void XpbnInput::accessKeyPressed()
{
    mLastButton = 1;
    clickRoutine();
}

void XpbnInput::clickRoutine()
{
    if (mLastButton != 1 || !mButton.isEnabled())
        return;
    mButton.Redraw(xpbn::stateUp, true);
    // The released look must be on the screen before the container's handler runs.
    mButton.repaint();
    emit mButton.Click();
}

void XpbnInput::doubleClick()
{
    if (mLastButton == 1)
        mouseDown(1, 1, 1, 1);
}

void XpbnInput::keyDown(qint16 keyCode, qint16 shift)
{
    emit mButton.KeyDown(keyCode, shift);
    // The handler may have changed the key: what follows uses its value. A code that does
    // not fit the one-byte key store is kept as no key rather than raising an overflow
    // inside a key handler.
    mLastKey = keyCode >= 0 && keyCode <= 255 ? quint8(keyCode) : 0;
    if (keyCode == 32)
        mouseDown(1, 1, 1, 1);
    else if (keyCode == 39 || keyCode == 40)
        mButton.focusNextPrevChild(true);
    else if (keyCode == 37 || keyCode == 38)
        mButton.focusNextPrevChild(false);
}

void XpbnInput::keyUp(qint16 keyCode, qint16 shift)
{
    emit mButton.KeyUp(keyCode, shift);
    if (mLastKey == 32 && keyCode == 32) {
        mouseUp(1, 1, 1, 1);
        mLastButton = 1;
        clickRoutine();
    }
}

void XpbnInput::mouseDown(qint16 button, qint16 shift, float x, float y)
{
    mLastButton = quint8(button);
    if (button != 2)
        mButton.Redraw(xpbn::stateDown, false);
    emit mButton.MouseDown(button, shift, x, y);
}

void XpbnInput::mouseMove(qint16 button, qint16 shift, float x, float y)
{
    if (button < 2) {
        const bool inside = x >= 0 && x <= mButton.mWidth && y >= 0 && y <= mButton.mHeight;
        if (!inside)
            mButton.Redraw(xpbn::stateUp, false);
        else if (button == 1)
            mButton.Redraw(xpbn::stateDown, false);
    }
    emit mButton.MouseMove(button, shift, x, y);
}

void XpbnInput::mouseUp(qint16 button, qint16 shift, float x, float y)
{
    if (button != 2)
        mButton.Redraw(xpbn::stateUp, false);
    emit mButton.MouseUp(button, shift, x, y);
}
