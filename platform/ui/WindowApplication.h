// Windows need the host's QApplication. A host without one (a plain automation client) gets
// one made on the first window the library shows; it lives as long as the process. Windows
// belong to the thread that owns it, and a modal window waits without the library's lock.
#pragma once

class QDialog;
class QWidget;

// The standard error of a call made on a thread that may not make it.
inline constexpr int wrongThreadError = int(0x8001010Eu);

// Makes sure a QApplication exists, with Qt's Chinese translations installed on it. A host that
// runs a non-window application object cannot show windows: runtime error 429 (cannot create
// object). Raises wrongThreadError (see
// checkWindowThread) when another thread owns the application object.
void ensureWindowApplication();

// Raises wrongThreadError when an application object exists and the calling thread is not
// the one that owns it: windows are built and run on that thread only. The check comes
// first in each member that shows a window, so a refused call has done nothing.
void checkWindowThread();

// Shows `window` modally and returns its result once it closes. While it waits for the
// candidate the library's lock is open, so other threads' calls run; each of the window's
// handlers takes the lock for its own run.
int execModal(QDialog& window);

// Moves a top-level window so that its centre is the centre of the primary screen.
void centreOnScreen(QWidget& window);
