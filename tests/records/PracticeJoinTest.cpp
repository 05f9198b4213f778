// The practice join: its statement text (which the practice-log window runs), which practices
// its filters keep, the totals it sums from the results, its two orders, and the row reader.
#include "records/PracticeJoin.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbDates.h"
#include "records/PracticeJoinRow.h"
#include "records/TrainInfo.h"
#include "tests/records/PracticeTest.h"

#include <QSet>
#include <algorithm>

class PracticeJoin : public PracticeTest
{
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        info->setClientPath(samples().clientPath);
        QString message;
        ASSERT_TRUE(info->Init(message));
    }

    // The TrainIDs of the rows of `sql`, in the order read.
    QList<int> trainIds(const QString& sql)
    {
        QList<int> ids;
        auto rows = info->GetRecordset(sql);
        EXPECT_TRUE(rows) << sql.toStdString();
        for (; rows && !rows->isEOF(); rows->MoveNext())
            ids.append(rows->Fields(u"TrainID").Value().toInt());
        return ids;
    }

    ComPtr<TrainInfo> info = ComPtr<TrainInfo>::make();
};
INSTANTIATE_FOR_EVERY_VARIANT(PracticeJoin);

// The statement is compared byte for byte, so spacing is part of it: the double space before From
// and the trailing space after the join condition must appear exactly as written below.
TEST_P(PracticeJoin, StatementsAreThePiecesJoinedAsTheyAre)
{
    // The trailing space after the join condition lets every filter piece begin with " And".
    const QString head = "SELECT TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,TI.UseTime,TI.TheoryNo,TI.OperationNo,"
                         " Sum(TR.QuestionScore) As PaperScore, Sum(TR.AnswerScore) As GetScore  From TrainInfo TI,"
                         "TrainResult TR Where TI.TrainID = TR.TrainID ";
    // Group By names every TI column of the select list, so the two Sum columns total the results
    // of one practice each.
    const QString group
        = " Group By TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,TI.UseTime,TI.TheoryNo,TI.OperationNo";
    struct Case
    {
        int user, subject;
        PracticeOrder order;
        QString filter, orderText;
    };
    // Only -1 drops a filter; user 0 and subject -2 still add their clauses. Filters go before the
    // Group By and the order after it. For example, user 2, subject 5 and NewestFirst give head +
    // " And TI.UserID=2 And TI.SubjectCode=5" + group + " Order By TI.StartDate Desc".
    const Case cases[] = {
        {-1, -1, PracticeOrder::None, "", ""},
        {1, -1, PracticeOrder::None, " And TI.UserID=1", ""},
        {-1, 3, PracticeOrder::OldestFirst, " And TI.SubjectCode=3", " Order By TI.StartDate"},
        {2, 5, PracticeOrder::NewestFirst, " And TI.UserID=2 And TI.SubjectCode=5", " Order By TI.StartDate Desc"},
        {0, -2, PracticeOrder::None, " And TI.UserID=0 And TI.SubjectCode=-2", ""},
    };
    // With no arguments there is no filter and no order, the same text as user -1, subject -1 and
    // None.
    EXPECT_EQ(practiceJoin(), head + group);
    for (const Case& c : cases)
        EXPECT_EQ(practiceJoin(c.user, c.subject, c.order), head + c.filter + group + c.orderText)
            << c.user << c.subject;
}

TEST_P(PracticeJoin, FiltersKeepThePracticesThatHaveResults)
{
    struct Case
    {
        int user, subject;
        QList<int> ids;
    };
    // The join condition keeps only practices with at least one TrainResult row, so the first list
    // is every such practice. Each filter narrows it: user 1 with subject 1 would keep only ids
    // found in both lists, while 0 and -2 match nobody.
    const Case cases[] = {
        {-1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        {1, -1, {1, 2, 3, 4, 5, 6, 12}},
        {-1, 1, {1, 2, 3, 4, 7, 8, 12}},
        {2, 1, {7, 8}},
        {1, 5, {6}},
        {0, -1, {}},
        {-1, -2, {}},
    };
    for (const Case& c : cases) {
        QList<int> ids = trainIds(practiceJoin(c.user, c.subject));
        // Sorted because, without an order, the rows come in whatever order the engine returns
        // them.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << c.user << " " << c.subject;
    }
    // The plain form, as GetRecordset runs it for an empty statement, in the engine's order.
    const QList<int> plain = trainIds(QString());
    // Compared as a set because the order is the engine's; the size check on the next line catches
    // a practice counted twice, which the set would hide.
    EXPECT_EQ(QSet<int>(plain.begin(), plain.end()), QSet<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    EXPECT_EQ(plain.size(), 11);
    // None of these statements failed, so the component log stays empty.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(PracticeJoin, RowsCarryThePracticeAndTheSumsOfItsResults)
{
    QHash<int, QVariantList> sums;
    for (const QVariantList& row :
         storedRows(samples().clientPath, "SELECT TrainID, Sum(QuestionScore), "
                                          "Sum(AnswerScore) FROM TrainResult GROUP BY TrainID"))
        sums.insert(row[0].toInt(), {row[1], row[2]});

    auto rows = info->GetRecordset();
    ASSERT_TRUE(rows);
    int seen = 0;
    // `seen` counts the rows. Since every row's id must be in `sums`, the final count shows that
    // no group was lost or added.
    for (; !rows->isEOF(); rows->MoveNext(), ++seen) {
        const int id = rows->Fields(u"TrainID").Value().toInt();
        ASSERT_TRUE(sums.contains(id)) << id;
        EXPECT_DOUBLE_EQ(rows->Fields(u"PaperScore").Value().toDouble(), sums[id][0].toDouble()) << id;
        EXPECT_DOUBLE_EQ(rows->Fields(u"GetScore").Value().toDouble(), sums[id][1].toDouble()) << id;
        // One practice is checked column by column. Its UseTime of 4200 equals the 70 minutes from
        // 8:03:07 to 9:13:07 counted in seconds.
        if (id == 4) {
            EXPECT_EQ(rows->Fields(u"UserID").Value(), QVariant(1));
            EXPECT_EQ(rows->Fields(u"StartDate").Value(), QVariant(QDateTime(QDate(2011, 4, 1), QTime(8, 3, 7))));
            EXPECT_EQ(rows->Fields(u"EndDate").Value(), QVariant(QDateTime(QDate(2011, 4, 1), QTime(9, 13, 7))));
            EXPECT_EQ(rows->Fields(u"UseTime").Value(), QVariant(4200));
            EXPECT_EQ(rows->Fields(u"TheoryNo").Value(), QVariant(4));
            EXPECT_EQ(rows->Fields(u"OperationNo").Value(), QVariant(1));
            EXPECT_DOUBLE_EQ(rows->Fields(u"PaperScore").Value().toDouble(), 28.0);
            EXPECT_DOUBLE_EQ(rows->Fields(u"GetScore").Value().toDouble(), 22.0);
        }
    }
    EXPECT_EQ(seen, sums.size());
}

TEST_P(PracticeJoin, OrdersFollowTheStart)
{
    // User 1 with subject 1 keeps 1, 2, 3, 4 and 12, the ids the user-1 and subject-1 lists of the
    // filter test share. Newest first is exactly the reverse of oldest first.
    EXPECT_EQ(trainIds(practiceJoin(1, 1, PracticeOrder::NewestFirst)), QList<int>({12, 4, 3, 2, 1}));
    EXPECT_EQ(trainIds(practiceJoin(1, 1, PracticeOrder::OldestFirst)), QList<int>({1, 2, 3, 4, 12}));
}

TEST_P(PracticeJoin, TheReaderReadsEachColumnOnItsOwn)
{
    auto rows = info->GetRecordset(practiceJoin(1, 1, PracticeOrder::OldestFirst));
    ASSERT_TRUE(rows);
    // In oldest-first order (1, 2, 3, 4, 12), three moves land on the fourth row, practice 4.
    for (int skipped = 0; skipped < 3; ++skipped)
        rows->MoveNext();
    ASSERT_FALSE(rows->isEOF());
    // These are the values the plain join gave for practice 4 above, now read into typed fields,
    // with the scores as floats.
    const PracticeJoinRow practice = PracticeJoinRow::Reader(*rows).current();
    EXPECT_EQ(practice.trainId, 4);
    EXPECT_EQ(practice.startDate, QDateTime(QDate(2011, 4, 1), QTime(8, 3, 7)));
    EXPECT_EQ(practice.useTime, 4200);
    EXPECT_EQ(practice.theoryNo, 4);
    EXPECT_EQ(practice.operationNo, 1);
    EXPECT_FLOAT_EQ(practice.paperScore, 28.0f);
    EXPECT_FLOAT_EQ(practice.getScore, 22.0f);
}

// Nulls, a column the statement lacks and a value that does not convert each keep their own
// default; the other columns are still read.
TEST_P(PracticeJoin, TheReaderKeepsTheDefaultOfEachColumnItCannotRead)
{
    // A statement with no table, where each column is a literal. TrainID and GetScore are
    // readable; the others are text that is no date or number, Null, or absent (OperationNo).
    auto rows = info->GetRecordset("SELECT 7 As TrainID, 'never' As StartDate, Null As TheoryNo, 'x' As UseTime,"
                                   " Null As PaperScore, 2.5 As GetScore");
    ASSERT_TRUE(rows);
    const PracticeJoinRow practice = PracticeJoinRow::Reader(*rows).current();
    EXPECT_EQ(practice.trainId, 7);
    // The date falls back to vbDateZero, the whole numbers to -1 and the scores to 0.
    EXPECT_EQ(practice.startDate, vbDateZero());
    EXPECT_EQ(practice.theoryNo, -1);
    EXPECT_EQ(practice.operationNo, -1) << "a missing column";
    EXPECT_EQ(practice.useTime, -1);
    EXPECT_EQ(practice.paperScore, 0.0f);
    EXPECT_EQ(practice.getScore, 2.5f);
}
