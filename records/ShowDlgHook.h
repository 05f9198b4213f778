// How TrainInfo.ShowDlg reaches the practice-log window, which lives in a folder above this one:
// that folder registers a function at start-up that shows the window's single instance.
#pragma once

// Shows the practice-log window modally and returns when it closes; an error raised while the
// window loads reaches the caller.
using ShowDlgHook = void (*)();

// Registers the function (null removes it).
void setShowDlgHook(ShowDlgHook hook);
// The registered function, or null while no window has registered one.
ShowDlgHook showDlgHook();
