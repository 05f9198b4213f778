// The library's windows run in the host's QApplication; a host without one (a console program
// that only uses automation) gets one created when the library first shows a window.
#pragma once

// Creates the application object when none exists; a non-widget one is an error (error 5),
// since windows cannot be shown in it.
void ensureApplication();
