// Windows need the host's QApplication. A host without one (a plain automation client) gets
// one made on the first window the library shows; it lives as long as the process.
#pragma once

class QWidget;

// Makes sure a QApplication exists. A host that runs a non-window application object cannot
// show windows: runtime error 429 (cannot create object).
void ensureWindowApplication();

// Moves a top-level window so that its centre is the centre of the primary screen.
void centreOnScreen(QWidget& window);
