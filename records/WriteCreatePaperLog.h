// The trace log "CreatePaper.Log" beside the library, where the practice-log entry and the
// windows record numbered steps. Library-internal: no host reaches it.
#pragma once

#include <QString>

// Appends one step to the trace log: the date, two blanks, the time, two TABs and, when `tag`
// is not empty, "函数：[tag]"; then the step number, a TAB and the message. Never raises;
// a variant without the trace log writes nothing.
void WriteCreatePaperLog(qint32 n, const QString& msg, const QString& tag);
