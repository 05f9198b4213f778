// The offscreen platform warns each time a window's size hints change, which every window the
// library shows does; the warning says only that the platform has no window manager to tell.
#include "platform/com/PlatformMessageFilter.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == u"This plugin does not support propagateSizeHints()")
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void PlatformMessageFilter::install()
{
    previousHandler = qInstallMessageHandler(filterMessage);
}
