// One row of the practice join as the practice log reads it, column by column: a column that is
// Null, missing or does not convert reads as its default (the date 0, -1 for the counts and the
// time, 0 for the number and the two score sums) and the others are still read.
#pragma once

#include <QDateTime>

class Recordset;

struct PracticeJoinRow
{
    int trainId = 0;
    QDateTime startDate;
    int theoryNo = -1;
    int operationNo = -1;
    int useTime = -1;
    float paperScore = 0;
    float getScore = 0;
    // How StartDate was read: a date, or (read as the date 0) Null or a value that does not convert.
    enum class Start : quint8 { Read, Null, Unreadable };
    Start start = Start::Read;

    // Whether the join's order by start ties the two practices, so that a statement ordered by
    // start gives them in the order it reads them: equal dates as read, or both Null. A start that
    // cannot be read ties with nothing.
    bool startTiesWith(const PracticeJoinRow& other) const;

    // Reads the rows of one practice-join recordset; it finds the columns once, for all rows.
    class Reader
    {
    public:
        explicit Reader(const Recordset& rows);
        // The row the recordset stands on.
        PracticeJoinRow current() const;

    private:
        const Recordset& mRows;
        int mTrainId, mStartDate, mTheoryNo, mOperationNo, mUseTime, mPaperScore, mGetScore;
    };
};
