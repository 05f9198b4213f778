// The practice join: every practice that has results, with the sums of its results' full marks
// (PaperScore) and marks obtained (GetScore). TrainInfo.GetRecordset runs its plain form; the
// practice-log window asks for its filtered and ordered forms here and hands them to GetRecordset.
#pragma once

#include <QString>
#include <QtGlobal>

// The orders the practice log lists and charts the practices in, by start.
enum class PracticeOrder { None, NewestFirst, OldestFirst };

// The join's statement. A user or subject of -1 leaves its condition out (every user, every
// subject). With the defaults the statement has neither filter nor order.
QString practiceJoin(qint32 userId = -1, qint32 subjectCode = -1, PracticeOrder order = PracticeOrder::None);
