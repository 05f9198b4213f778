// The trace log writer.
#include "records/WriteCreatePaperLog.h"

#include "platform/vb/VbDates.h"
#include "platform/vb/VbPaths.h"
#include "records/Build.h"

void WriteCreatePaperLog(qint32 n, const QString& msg, const QString& tag)
{
    if (!build().hasTraceLog)
        return;
    try {
        const QString path = joinPath(libraryFolder(), QStringLiteral("CreatePaper.Log"));
        const QDateTime now = Now();
        QString line1 = shortDateText(now) + QStringLiteral("  ") + timeText(now) + QStringLiteral("\t\t");
        if (!tag.isEmpty())
            line1 += QStringLiteral("函数：[") + tag + QStringLiteral("]");
        appendLine(path, line1 + QStringLiteral("\r\n") + QString::number(n) + QLatin1Char('\t') + msg);
    } catch (...) {
        // A trace entry that cannot be written is lost; the traced step goes on.
    }
}
