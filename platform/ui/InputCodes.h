// Mouse and keyboard input as the classic control events carry it: button and shift masks
// (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt) and the window system's key codes.
#pragma once

#include <Qt>
#include <QtGlobal>

// The code of one button; 0 for a button the events do not name.
qint16 buttonCode(Qt::MouseButton button);
// The mask of the buttons held.
qint16 buttonsCode(Qt::MouseButtons buttons);
qint16 shiftCode(Qt::KeyboardModifiers modifiers);
// The window system's key code of a Qt key; 0 for a key without one.
qint16 virtualKey(int key);
