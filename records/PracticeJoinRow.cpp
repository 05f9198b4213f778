// The practice join's columns by name, found once per recordset and read with the tolerant reads,
// so a practice whose results carry no scores (their sums are Null) lists with 0, not as a failure.
#include "records/PracticeJoinRow.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/VbDates.h"
#include "records/DataAccess.h"

PracticeJoinRow::Reader::Reader(const Recordset& rows)
    : mRows(rows), mTrainId(rows.fieldIndex(u"TrainID")), mStartDate(rows.fieldIndex(u"StartDate")),
      mTheoryNo(rows.fieldIndex(u"TheoryNo")), mOperationNo(rows.fieldIndex(u"OperationNo")),
      mUseTime(rows.fieldIndex(u"UseTime")), mPaperScore(rows.fieldIndex(u"PaperScore")),
      mGetScore(rows.fieldIndex(u"GetScore"))
{}

PracticeJoinRow PracticeJoinRow::Reader::current() const
{
    PracticeJoinRow row;
    row.trainId = tryReadLong(mRows, mTrainId).value_or(row.trainId);
    // Null reads as an invalid date here, so that it is told apart from a value that fails.
    const std::optional<QDateTime> start = tryReadDate(mRows, mStartDate, QDateTime());
    row.start = !start ? Start::Unreadable : start->isValid() ? Start::Read : Start::Null;
    row.startDate = row.start == Start::Read ? *start : vbDateZero();
    row.theoryNo = tryReadLong(mRows, mTheoryNo).value_or(row.theoryNo);
    row.operationNo = tryReadLong(mRows, mOperationNo).value_or(row.operationNo);
    row.useTime = tryReadLong(mRows, mUseTime).value_or(row.useTime);
    row.paperScore = tryReadSingle(mRows, mPaperScore).value_or(row.paperScore);
    row.getScore = tryReadSingle(mRows, mGetScore).value_or(row.getScore);
    return row;
}

bool PracticeJoinRow::startTiesWith(const PracticeJoinRow& other) const
{
    if (start != other.start || start == Start::Unreadable)
        return false;
    return start == Start::Null || startDate == other.startDate;
}
