// The press state machine for mouse and keyboard.
#include "controls/XpbnInput.h"

#include "controls/xpbn.h"
#include "platform/ui/InputCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
    mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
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
    const bool used = key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
                      || key == Qt::Key_Down;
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
