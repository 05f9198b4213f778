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
{
}

PracticeJoinRow PracticeJoinRow::Reader::current() const
{
    PracticeJoinRow row;
    row.trainId = tryReadLong(mRows, mTrainId).value_or(row.trainId);
    row.startDate = tryReadDate(mRows, mStartDate).value_or(vbDateZero());
    row.theoryNo = tryReadLong(mRows, mTheoryNo).value_or(row.theoryNo);
    row.operationNo = tryReadLong(mRows, mOperationNo).value_or(row.operationNo);
    row.useTime = tryReadLong(mRows, mUseTime).value_or(row.useTime);
    row.paperScore = tryReadSingle(mRows, mPaperScore).value_or(row.paperScore);
    row.getScore = tryReadSingle(mRows, mGetScore).value_or(row.getScore);
    return row;
}
