// The window and RTF benchmarks draw on Qt's offscreen platform unless the caller names another
// in QT_QPA_PLATFORM: they run alike with a display, without one, and under CI, and a window
// shown to be timed never appears on a desktop. Where no login session gave the program a runtime
// folder, it gets a private one, so Qt prints no warning about it.
#pragma once

#include "platform/com/RuntimeFolder.h"

#include <QByteArray>
#include <QtGlobal>

// Call before the application object is made.
inline void useOffscreenPlatform()
{
    RuntimeFolder::provide();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}
