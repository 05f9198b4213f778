// The library's windows run in the host's QApplication; a host without one (a console host
// driving the library through automation) gets one made on the first use of a window. Windows
// open in the centre of the screen.
#pragma once

// Makes a QApplication when the process has no application object yet. Raises runtime error
// 5 when the process already runs a QCoreApplication, which cannot show windows.
void ensureWidgetApplication();

class QWidget;

// Moves a top-level window so that its centre is the centre of the primary screen.
void centreOnScreen(QWidget& window);
