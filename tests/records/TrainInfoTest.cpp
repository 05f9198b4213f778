// TrainInfo over the sample client database: opening, counting, inserting and closing a
// practice, loading it back with its user and subject, its score, the caller's statements,
// the failures each member logs, the stored paper title, the dispatch slots and ShowDlg.
#include "records/TrainInfo.h"
#include "platform/com/LateBinding.h"
#include "platform/com/VariantConversion.h"
#include "platform/dao/Field.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Settings.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"
#include "records/PracticeJoin.h"
#include "records/QuestionType.h"
#include "records/ShowDlgHook.h"
#include "records/TrainResult.h"
#include "tests/records/PracticeTest.h"
#include "tests/support/DispatchCaller.h"

#include <QLocale>
#include <functional>

namespace {

// The value of a field of a host's recordset, read as a host reads it.
QVariant field(const DispatchPtr& recordset, const QString& name)
{
    // Fields and then Value are both reached by late binding, so the helper reads a recordset
    // through the same dispatch path a host uses, not through the C++ Recordset API.
    const DispatchPtr object = callMethod(recordset.get(), "Fields", {name}).value<DispatchPtr>();
    return getProperty(object.get(), "Value");
}

// Hours, minutes and seconds default to zero, so a date given alone means its midnight.
QDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

} // namespace

// Fixture for TrainInfo on copies of the sample client database; INSTANTIATE_FOR_EVERY_VARIANT
// runs each test once per build.
class Practice : public PracticeTest
{
protected:
    // The reduced build writes start dates in the locale's form: one the engine reads.
    void SetUp() override
    {
        // The base setup runs first; the default locale in force is then kept in mLocale before US
        // English replaces it, so TearDown can put it back.
        PracticeTest::SetUp();
        mLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The locale is restored before the base teardown, so no later test inherits the US
        // English default.
        QLocale::setDefault(mLocale);
        PracticeTest::TearDown();
    }

    // A TrainInfo on `folder`, opened with Init.
    ComPtr<TrainInfo> opened(const QString& folder)
    {
        // ClientPath must be set before Init, because Init opens the Client.mdb found under it.
        auto info = ComPtr<TrainInfo>::make();
        info->setClientPath(folder);
        QString message;
        // EXPECT, not ASSERT, since a helper that returns a value cannot use ASSERT; a failed Init
        // prints its message and the object is still returned.
        EXPECT_TRUE(info->Init(message)) << message.toStdString();
        return info;
    }

    // Every row of TrainInfo as stored, for checks that nothing was written.
    QList<QVariantList> practices(const QString& folder)
    {
        // Ordering by TrainID lets two snapshots be compared row for row.
        return storedRows(folder, "SELECT * FROM TrainInfo ORDER BY TrainID");
    }

private:
    // The default locale from before SetUp, put back in TearDown.
    QLocale mLocale;
};
INSTANTIATE_FOR_EVERY_VARIANT(Practice);

// TrainInfo, TrainResult and QuestionType are driven only through IDispatch, as a host drives
// them: one new practice with a six-question paper is added, marked, scored and read back.
TEST_P(Practice, AHostRecordsAPaperAndReadsItBack)
{
    const QString folder = clientCopy("host");
    auto info = ComPtr<TrainInfo>::make();
    IDispatch* practice = info->asDispatch();
    setProperty(practice, "ClientPath", folder);
    ASSERT_EQ(callMethod(practice, "Init", {QString()}), QVariant(true));

    const QDateTime start = at(2011, 4, 5, 10, 0, 0);
    // The samples hold practices 1 to 12, so the first new row is 13. The arguments are start,
    // user, theory number, operation number and subject code.
    const int id = callMethod(practice, "AddNewTrain", {start, 1, 4, 1, 1}).toInt();
    ASSERT_EQ(id, 13);
    // Whatever form the build writes, the engine stores the start as padded ISO text.
    EXPECT_EQ(storedValue(folder, "SELECT StartDate FROM TrainInfo WHERE TrainID=13"), "2011-04-05 10:00:00");

    auto results = ComPtr<TrainResult>::make();
    IDispatch* result = results->asDispatch();
    setProperty(result, "ClientPath", folder);
    struct Question
    {
        int type;
        QString bank, recNo;
        float full;
        QString answer;
        int distin, no;
        float got;
        QString given, errInfo, xml;
    };
    // Four written questions of types 1, 11, 26 and 27 and two operation questions, with type 42
    // entered before 41 so the review order below cannot come from insertion order. Full marks add
    // up to 2+3+2+1+10+10 = 28.
    const Question paper[] = {
        {1, "JC01", "1101001", 2, "1", 1, 1, 2, "1", "", ""},
        {11, "JC01", "1102001", 3, "11", 1, 2, 0, "9", "", ""},
        {26, "JC01", "1104002", 2, "运算器#ALU@控制器", 1, 3, 2, "ALU@控制器", "", ""},
        {27, "JC01", "1103001", 1, "-1", 1, 4, 1, "-1", "", ""},
        {42, "CZ01", "2106002", 10, "", 2, 5, 4, "", "{\\rtf1 标题字体不是黑体。}", "<ErrInfo/>"},
        {41, "CZ01", "2106001", 10, "", 1, 6, 10, "", "{\\rtf1 全部正确。}", "<ErrInfo/>"},
    };
    // Add stores each question with 0 marks got, empty error texts, difficulty 2 and its question
    // number as the last argument.
    for (const Question& q : paper)
        EXPECT_EQ(
            callMethod(result, "Add",
                       {id, q.type, q.bank, q.recNo, q.full, 0.0f, q.answer, QString(), QString(), q.distin, 2, q.no}),
            QVariant(true))
            << q.recNo.toStdString();
    // Update finds each question by practice, bank code and record number and writes the mark got,
    // the answer given and the two error texts.
    for (const Question& q : paper)
        EXPECT_EQ(callMethod(result, "Update", {id, q.bank, q.recNo, q.got, q.given, q.errInfo, q.xml}), QVariant(true))
            << q.recNo.toStdString();

    // The end, 10:30:15, is later than the 10:00:00 start, so the practice's time is counted. The
    // score 19 is written as passed; it is not derived from the results.
    ASSERT_EQ(callMethod(practice, "Update", {id, at(2011, 4, 5, 10, 30, 15), 19.0f}), QVariant(true));
    EXPECT_EQ(storedValue(folder, "SELECT Score FROM TrainInfo WHERE TrainID=13"), QVariant(19.0));

    callMethod(practice, "LoadFromID", {id});
    EXPECT_EQ(getProperty(practice, "TrainID"), QVariant(id));
    // From 10:00:00 to 10:30:15 is 30 × 60 + 15 = 1815 seconds.
    EXPECT_EQ(getProperty(practice, "UserTime"), QVariant(1815));
    EXPECT_EQ(getProperty(practice, "startDate"), QVariant(start));
    EXPECT_EQ(getProperty(practice, "endDate"), QVariant(at(2011, 4, 5, 10, 30, 15)));
    EXPECT_EQ(getProperty(practice, "TheoryNo"), QVariant(4));
    EXPECT_EQ(getProperty(practice, "OperationNo"), QVariant(1));
    const DispatchPtr user = getProperty(practice, "TrainUser").value<DispatchPtr>();
    EXPECT_EQ(getProperty(user.get(), "UserName"), QVariant("张三"));
    const DispatchPtr subject = getProperty(practice, "TrainSubject").value<DispatchPtr>();
    EXPECT_EQ(getProperty(subject.get(), "Brief"), QVariant("一级计算机基础及MS Office应用"));
    // TrainScore sums the full marks of the practice's results, 28, while the 19 marks got are
    // only the stored Score.
    EXPECT_EQ(getProperty(practice, "TrainScore"), QVariant(28.0f));

    // UserId and SubjectCode are count filters and are not loaded from the practice. User 1 had 5
    // practices in subject 1 in the samples, so the new one makes 6.
    setProperty(practice, "UserId", 1);
    setProperty(practice, "SubjectCode", 1);
    EXPECT_EQ(callMethod(practice, "GetTrainTimes"), QVariant(6));

    // The new practice in the filtered and ordered list, newest first, with its totals.
    const DispatchPtr list
        = callMethod(practice, "GetRecordset", {practiceJoin(1, 1, PracticeOrder::NewestFirst)}).value<DispatchPtr>();
    ASSERT_TRUE(list);
    QList<int> order;
    // The late-bound recordset is walked through its EOF property and MoveNext method.
    for (; !getProperty(list.get(), "EOF").toBool(); callMethod(list.get(), "MoveNext")) {
        order.append(field(list, "TrainID").toInt());
        // Only the new practice's totals are checked: PaperScore is its full marks and GetScore
        // its stored Score.
        if (order.last() == id) {
            EXPECT_EQ(field(list, "PaperScore").toDouble(), 28.0);
            EXPECT_EQ(field(list, "GetScore").toDouble(), 19.0);
        }
    }
    // Only user 1's practices in subject 1 are listed, latest start first. The new start falls
    // between those of practice 12 and practice 4.
    EXPECT_EQ(order, (QList<int>{12, id, 4, 3, 2, 1}));
    callMethod(list.get(), "Close");

    // Without a statement: every practice that has results, the new one among them.
    const DispatchPtr all = callMethod(practice, "GetRecordset").value<DispatchPtr>();
    ASSERT_TRUE(all);
    int listed = 0;
    for (; !getProperty(all.get(), "EOF").toBool(); callMethod(all.get(), "MoveNext"))
        listed += field(all, "TrainID").toInt() == id ? 100 : 1;
    // Each listed practice counts 1 and the new one 100, so 111 means the new practice is listed
    // exactly once beside 11 others. Of the 12 samples, practice 11 is the one without results, as
    // its TrainScore case below shows.
    EXPECT_EQ(listed, 111);

    // Its paper in review order: type by type, the operation questions by part.
    const DispatchPtr rows = callMethod(result, "GetRecordset", {id}).value<DispatchPtr>();
    ASSERT_TRUE(rows);
    QStringList review;
    for (; !getProperty(rows.get(), "EOF").toBool(); callMethod(rows.get(), "MoveNext"))
        review.append(field(rows, "QuestionRecNo").toString() + ":" + field(rows, "StudentAnswer").toString());
    // Types come in ascending order, 1, 11, 26, 27, then 41 before 42 although 42 was added first.
    // The operation rows show an empty answer because none was given.
    EXPECT_EQ(review,
              (QStringList{"1101001:1", "1102001:9", "1104002:ALU@控制器", "1103001:-1", "2106001:", "2106002:"}));
    callMethod(rows.get(), "Close");

    // Nothing for a statement that fails and for a practice that does not exist.
    EXPECT_FALSE(callMethod(practice, "GetRecordset", {"Delete From TrainInfo"}).value<DispatchPtr>());
    EXPECT_FALSE(callMethod(result, "GetRecordset", {99}).value<DispatchPtr>());
    // Only TrainInfo's refused statement is logged. TrainResult returns nothing for practice 99
    // without an entry.
    expectOneFailure("GetRecordset");

    // A QuestionType on the same folder reads type 41's description through the host path.
    auto types = ComPtr<QuestionType>::make();
    setProperty(types->asDispatch(), "ClientPath", folder);
    callMethod(types->asDispatch(), "Init", {41});
    EXPECT_EQ(getProperty(types->asDispatch(), "Description"), QVariant("Windows操作"));
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, GetTrainTimesCountsByUserAndSubjectWithMinusOneForAll)
{
    // Counting only reads, so the sample folder is used directly instead of a copy.
    auto info = opened(samples().clientPath);
    // Never set, the filters are user 0 and subject 0.
    EXPECT_EQ(info->GetTrainTimes(), 0);
    struct Case
    {
        int user, subject, count;
    };
    // A filter of -1 matches everything; any other value, 0 and -2 included, must match exactly,
    // and no sample row has such a value. The samples hold 12 practices in all, 7 for user 1, 8 in
    // subject 1 and 5 for both.
    const Case cases[] = {
        {-1, -1, 12}, {1, -1, 7}, {-1, 1, 8}, {1, 1, 5}, {2, 1, 3}, {2, 5, 1}, {0, -1, 0}, {-1, -2, 0}, {-2, 1, 0},
    };
    for (const Case& c : cases) {
        info->setUserId(c.user);
        info->setSubjectCode(c.subject);
        EXPECT_EQ(info->GetTrainTimes(), c.count) << c.user << " " << c.subject;
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, AddNewTrainStoresTheStartAndLeavesTheObjectAlone)
{
    // Dates the locale form of the reduced build also writes faithfully.
    setBuild(Build::v92());
    const QString folder = clientCopy("add");
    auto info = opened(folder);
    struct Case
    {
        QDateTime start;
        QString text, stored;
    };
    const Case cases[] = {
        {at(2011, 4, 5, 8, 3, 7), "2011-4-5 8:3:7", "2011-04-05 08:03:07"},
        {at(2010, 12, 31, 23, 59, 5), "2010-12-31 23:59:5", "2010-12-31 23:59:05"},
        {at(2011, 2, 1), "2011-2-1 0:0:0", "2011-02-01 00:00:00"},
    };
    // The samples end at TrainID 12, so the three inserts get 13, 14 and 15 in turn.
    int expected = 13;
    for (const Case& c : cases) {
        // This build writes unpadded text, so 8:03:07 becomes "8:3:7", while the engine stores it
        // back padded.
        EXPECT_EQ(TrainInfo::startDateText(c.start), c.text);
        // user is passed as a variable, and the check after the call shows AddNewTrain leaves it
        // at 2.
        int user = 2;
        const int id = info->AddNewTrain(c.start, user, 6, 0, 3);
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(user, 2);
        const QList<QVariantList> row = storedRows(
            folder, QString("SELECT UserId, SubjectCode, StartDate, TheoryNo, OperationNo, EndDate FROM TrainInfo "
                            "WHERE TrainID=%1")
                        .arg(id));
        ASSERT_EQ(row.size(), 1);
        // User 2, subject 3 from the last argument, theory 6 and operation 0 reach their columns.
        // EndDate stays Null until Update writes it.
        EXPECT_EQ(row[0], (QVariantList{qint64(2), qint64(3), c.stored, qint64(6), qint64(0), QVariant()}));
    }
    // AddNewTrain only inserts: the object's own TrainID, UserId and start keep their fresh
    // values.
    EXPECT_EQ(info->TrainID(), 0);
    EXPECT_EQ(info->UserId(), 0);
    EXPECT_EQ(info->startDate(), vbDateZero());
}

TEST_P(Practice, AddNewTrainReturnsItsOwnRowWhenAnotherWriterAddsOneAfterIt)
{
    const QString folder = clientCopy("writers");
    // Another writer's row lands right after each insert, with a larger number.
    execSql(folder,
            "CREATE TRIGGER other_writer AFTER INSERT ON TrainInfo WHEN NEW.UserId <> 99 BEGIN "
            "INSERT INTO TrainInfo (UserId, SubjectCode, StartDate) VALUES (99, 1, '2011-06-01 00:00:00'); END;");
    auto info = opened(folder);
    // Each insert fires the trigger, which adds a user-99 row next, so the rows go 13 (ours), 14
    // (other), 15 (ours), 16 (other). AddNewTrain must return its own row rather than the largest
    // number, and the UserId check confirms the row belongs to user 1.
    for (int expected : {13, 15}) {
        int user = 1;
        const int id = info->AddNewTrain(at(2011, 5, 3, 9), user, 4, 0, 1);
        EXPECT_EQ(id, expected);
        EXPECT_EQ(storedValue(folder, QString("SELECT UserId FROM TrainInfo WHERE TrainID=%1").arg(id)), qint64(1));
    }
    EXPECT_EQ(storedValue(folder, "SELECT Max(TrainID) FROM TrainInfo"), qint64(16));
}

TEST_P(Practice, AddNewTrainFailureIsLoggedAndGivesMinusOne)
{
    struct Case
    {
        const char* name;
        QString arrange;
        int theoryNo;
    };
    // One copy loses its table and another gets a trigger that aborts any negative TheoryNo; both
    // inserts must give -1 and log once.
    const Case cases[] = {
        {"missing table", "DROP TABLE TrainInfo;", 4},
        {"rejected number",
         "CREATE TRIGGER reject BEFORE INSERT ON TrainInfo WHEN NEW.TheoryNo < 0 BEGIN "
         "SELECT RAISE(ABORT, 'TheoryNo out of range'); END;",
         -5},
    };
    for (const Case& c : cases) {
        const QString folder = clientCopy(c.name);
        execSql(folder, c.arrange);
        auto info = opened(folder);
        int user = 1;
        EXPECT_EQ(info->AddNewTrain(at(2011, 5, 3, 9), user, c.theoryNo, 0, 1), -1) << c.name;
        expectOneFailure("AddNewTrain");
    }
    // The aborted insert left the count at the samples' 12.
    EXPECT_EQ(storedValue(temp.file("rejected number"), "SELECT Count(*) FROM TrainInfo"), qint64(12));
}

TEST_P(Practice, UpdateWritesTheEndAndScoreAndCountsTheSecondsOnlyForALaterEnd)
{
    struct Case
    {
        int trainId;
        QDateTime end;
        float score;
        QVariant useTime;
    };
    // For practice 12, an end of 8:30:15 gives 1815 seconds after its 8:00:00 start, while an end
    // equal to or before that start leaves UseTime uncounted. For practice 1, the second end is
    // one day after its start, 86400 seconds; the first end is an hour before that start, so its
    // expected 1815 is not recomputed.
    const Case cases[] = {
        {12, at(2011, 5, 2, 8, 30, 15), 17.5f, qint64(1815)}, {12, at(2011, 5, 2, 8, 0, 0), 3.0f, QVariant()},
        {12, at(2011, 5, 1, 23, 0, 0), 4.0f, QVariant()},     {1, at(2011, 3, 1, 8, 0, 0), 9.0f, qint64(1815)},
        {1, at(2011, 3, 2, 9, 0, 0), 9.5f, qint64(86400)},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh copy, so no case sees a previous case's write.
        const QString folder = clientCopy("update");
        auto info = opened(folder);
        EXPECT_TRUE(info->Update(c.trainId, c.end, c.score));
        const QList<QVariantList> row = storedRows(
            folder, QString("SELECT EndDate, Score, UseTime FROM TrainInfo WHERE TrainID=%1").arg(c.trainId));
        ASSERT_EQ(row.size(), 1);
        // The end is expected in JetDate's storage text, and the score as a double because the
        // column holds one.
        EXPECT_EQ(row[0], (QVariantList{JetDate::toStorageText(c.end), double(c.score), c.useTime}))
            << c.trainId << " " << c.end.toString().toStdString();
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, UpdateOfAMissingPracticeReturnsFalseAndWritesNothing)
{
    const QString folder = clientCopy("missing");
    const auto before = practices(folder);
    auto info = opened(folder);
    // For a practice that does not exist, Update returns false and writes nothing, and the empty
    // log shows this is not treated as a failure.
    EXPECT_FALSE(info->Update(99, at(2011, 5, 2, 9), 10.0f));
    EXPECT_EQ(practices(folder), before);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, UpdateOfAPracticeWithoutAStartFailsWithoutWriting)
{
    // From the date 0 the seconds overflow a whole number: the edit fails before the write.
    const QString folder = clientCopy("nullstart");
    execSql(folder, "UPDATE TrainInfo SET StartDate = NULL WHERE TrainID = 12");
    const auto before = practices(folder);
    auto info = opened(folder);
    EXPECT_FALSE(info->Update(12, at(2011, 5, 2, 9), 10.0f));
    EXPECT_EQ(practices(folder), before);
    // Run-time error 6 is logged under TrainInfo.Update, and the table still equals its snapshot.
    expectOneFailure("TrainInfo.Update", ComError::runtime(6).description());
}

TEST_P(Practice, LoadFromIDReadsThePracticeWithNewUserAndSubjectObjects)
{
    auto info = opened(samples().clientPath);
    // UserId is set to 7 before loading to show that the load does not overwrite it.
    info->setUserId(7);
    info->LoadFromID(4);
    EXPECT_EQ(info->TrainID(), 4);
    EXPECT_EQ(info->SubjectCode(), 1);
    EXPECT_EQ(info->startDate(), at(2011, 4, 1, 8, 3, 7));
    EXPECT_EQ(info->endDate(), at(2011, 4, 1, 9, 13, 7));
    // From 8:03:07 to 9:13:07 is 70 minutes, 4200 seconds.
    EXPECT_EQ(info->UserTime(), 4200);
    EXPECT_EQ(info->TheoryNo(), 4);
    EXPECT_EQ(info->OperationNo(), 1);
    EXPECT_EQ(info->AnswerScore(), 88.5f);
    // The practice's user goes to TrainUser; UserId stays the count filter.
    EXPECT_EQ(info->UserId(), 7);
    ASSERT_TRUE(info->TrainUser());
    EXPECT_EQ(info->TrainUser()->UserId(), 1);
    EXPECT_EQ(info->TrainUser()->UserName(), "张三");
    EXPECT_EQ(info->TrainUser()->ClientPath(), samples().clientPath);
    ASSERT_TRUE(info->TrainSubject());
    EXPECT_EQ(info->TrainSubject()->Brief(), "一级计算机基础及MS Office应用");

    const VARAUser* firstUser = info->TrainUser().get();
    info->LoadFromID(10);
    // Each load builds a new user object instead of refilling the previous one.
    EXPECT_NE(info->TrainUser().get(), firstUser);
    EXPECT_EQ(info->TrainUser()->UserName(), "李四");
    EXPECT_EQ(info->TrainSubject()->SubjectCode(), "5");
    EXPECT_EQ(info->AnswerScore(), -1.0f);

    // Without a row the object keeps its reset values.
    info->LoadFromID(99);
    // Every field falls back to -1 or the zero date and both objects are dropped, while UserId
    // keeps the filter value 7.
    EXPECT_EQ(info->TrainID(), -1);
    EXPECT_EQ(info->SubjectCode(), -1);
    EXPECT_EQ(info->startDate(), vbDateZero());
    EXPECT_EQ(info->endDate(), vbDateZero());
    EXPECT_EQ(info->UserTime(), -1);
    EXPECT_EQ(info->TheoryNo(), -1);
    EXPECT_EQ(info->OperationNo(), -1);
    EXPECT_EQ(info->AnswerScore(), -1.0f);
    EXPECT_FALSE(info->TrainUser());
    EXPECT_FALSE(info->TrainSubject());
    EXPECT_EQ(info->UserId(), 7);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, LoadFromIDReadsNullColumnsAsTheirDefaults)
{
    const QString folder = clientCopy("nulls");
    // Practice 11's four numeric columns are set to Null.
    execSql(folder, "UPDATE TrainInfo SET UserId = NULL, SubjectCode = NULL, TheoryNo = NULL, OperationNo = NULL "
                    "WHERE TrainID = 11");
    auto info = opened(folder);
    info->LoadFromID(11);
    EXPECT_EQ(info->TrainID(), 11);
    // Null numbers read as -1, the same values a load without a row leaves.
    EXPECT_EQ(info->SubjectCode(), -1);
    EXPECT_EQ(info->endDate(), vbDateZero());
    EXPECT_EQ(info->UserTime(), -1);
    EXPECT_EQ(info->TheoryNo(), -1);
    EXPECT_EQ(info->OperationNo(), -1);
    // There is no user -1: the user object keeps its fresh values.
    ASSERT_TRUE(info->TrainUser());
    EXPECT_EQ(info->TrainUser()->UserId(), 0);
    EXPECT_EQ(info->TrainUser()->UserName(), "");
    EXPECT_EQ(info->TrainUser()->UserExameID(), "");
    ASSERT_TRUE(info->TrainSubject());
    EXPECT_EQ(info->TrainSubject()->Brief(), "");
}

TEST_P(Practice, LoadFromIDKeepsWhatItReadWhenTheUserCannotBeLoaded)
{
    const QString folder = clientCopy("nousers");
    // Without the user table, loading the user fails after the practice row has been read.
    execSql(folder, "DROP TABLE Tbl_SetUser;");
    auto info = opened(folder);
    info->LoadFromID(4);
    EXPECT_EQ(info->TrainID(), 4);
    EXPECT_EQ(info->AnswerScore(), 88.5f);
    ASSERT_TRUE(info->TrainUser());
    EXPECT_EQ(info->TrainUser()->UserName(), "");
    // No subject object is made: the user failure ends the load before the subject is loaded.
    EXPECT_FALSE(info->TrainSubject());
    expectOneFailure("TrainInfo.LoadFromID");
}

TEST_P(Practice, TrainScoreSumsTheFullMarksAndIsZeroWithoutResults)
{
    auto info = opened(samples().clientPath);
    struct Case
    {
        int trainId;
        float score;
    };
    // Practices 1, 4 and 5 have full marks adding up to 20, 28 and 40; practice 11 has no results.
    const Case cases[] = {{1, 20.0f}, {4, 28.0f}, {5, 40.0f}, {11, 0.0f}};
    for (const Case& c : cases) {
        // setTrainID alone selects the practice that TrainScore sums; no LoadFromID is needed.
        info->setTrainID(c.trainId);
        EXPECT_EQ(info->TrainScore(), c.score) << c.trainId;
    }
    // Only the practice without results leaves an entry: its Null sum does not convert.
    expectOneFailure("GetTrainScore", ComError::runtime(94).description());
}

TEST_P(Practice, GetRecordsetRunsTheCallersSelect)
{
    auto info = opened(samples().clientPath);
    // The caller's SELECT runs as given, so user 2's five practices come back latest start first.
    auto rows = info->GetRecordset("Select TrainID, StartDate From TrainInfo Where UserId=2 Order By StartDate Desc");
    ASSERT_TRUE(rows);
    QList<int> ids;
    for (; !rows->isEOF(); rows->MoveNext())
        ids.append(rows->Fields(u"TrainID").Value().toInt());
    EXPECT_EQ(ids, (QList<int>{11, 10, 9, 8, 7}));
    rows->Close();

    // Releasing the object closes its database: a recordset the host still holds fails, safely.
    const DispatchPtr held = callMethod(info->asDispatch(), "GetRecordset").value<DispatchPtr>();
    ASSERT_TRUE(held);
    // This drops the last reference to the TrainInfo while the host still holds a recordset from
    // it.
    info = nullptr;
    // errorOf returns the number raised by reading EOF on the held recordset.
    EXPECT_EQ(errorOf([&] { getProperty(held.get(), "EOF"); }), 3420);
}

TEST_P(Practice, GetRecordsetRefusesActionStatementsAndLogsFailingOnes)
{
    const QString folder = clientCopy("refuse");
    const auto before = practices(folder);
    const auto resultsBefore = storedRows(folder, "SELECT * FROM TrainResult ORDER BY rowid");
    auto info = opened(folder);
    // The list holds four action statements, a SELECT followed by a DELETE, a missing table and a
    // malformed statement. Each must give no recordset and exactly one entry under GetRecordset.
    const QString statements[] = {
        "Delete From TrainResult",
        "Update TrainInfo Set Score=0",
        "Insert Into TrainInfo (UserId,SubjectCode) Values(5,5)",
        "Drop Table TrainInfo",
        "Select * From TrainInfo; Delete From TrainInfo",
        "Select * From NoSuchTable",
        "Select Nothing From",
    };
    for (const QString& sql : statements) {
        EXPECT_FALSE(info->GetRecordset(sql)) << sql.toStdString();
        expectOneFailure("GetRecordset");
    }
    // Both tables equal their snapshots, so no part of any statement ran.
    EXPECT_EQ(practices(folder), before);
    EXPECT_EQ(storedRows(folder, "SELECT * FROM TrainResult ORDER BY rowid"), resultsBefore);
}

TEST_P(Practice, MembersCalledBeforeInitLogTheUnsetDatabaseAndReturnTheirDefaults)
{
    // ClientPath is set but Init is never called, so no database is open.
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(samples().clientPath);
    int user = 1;
    struct Case
    {
        const char* procedure;
        std::function<bool()> returnsDefault;
    };
    // Each case names the procedure its entry is logged under: TrainScore logs as GetTrainScore,
    // and LoadFromID and Update carry the TrainInfo prefix.
    const Case cases[] = {
        {"GetTrainTimes", [&] { return info->GetTrainTimes() == 0; }},
        {"GetTrainScore", [&] { return info->TrainScore() == 0.0f; }},
        {"GetRecordset", [&] { return !info->GetRecordset(); }},
        {"TrainInfo.LoadFromID",
         [&] {
             info->LoadFromID(1);
             // A failed load leaves TrainID at -1 and no user object.
             return info->TrainID() == -1 && !info->TrainUser();
         }},
        {"AddNewTrain", [&] { return info->AddNewTrain(at(2011, 5, 1), user, 1, 0, 1) == -1; }},
        {"TrainInfo.Update", [&] { return !info->Update(1, at(2011, 5, 1), 1.0f); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.returnsDefault()) << c.procedure;
        expectOneFailure(c.procedure, notSetDescription());
    }
    // The samples still hold 12 practices, so AddNewTrain wrote nothing.
    EXPECT_EQ(storedValue(samples().clientPath, "SELECT Count(*) FROM TrainInfo"), qint64(12));
}

TEST_P(Practice, InitReportsAMissingDatabaseAndKeepsTheOpenOne)
{
    const QString folder = clientCopy("vanishing");
    // The client path is tried with and without a trailing slash; both must find the same
    // Client.mdb.
    for (const QString& clientPath : {folder, folder + '/'}) {
        auto info = ComPtr<TrainInfo>::make();
        info->setClientPath(clientPath);
        QString message = "untouched";
        ASSERT_TRUE(info->Init(message));
        // A successful Init leaves the message argument as it was.
        EXPECT_EQ(message, "untouched");

        const QString clientMdb = SampleData::clientMdbIn(folder);
        // With the file moved aside, the next Init must fail.
        QFile::rename(clientMdb, clientMdb + ".bak");
        EXPECT_FALSE(info->Init(message));
        // The message is the database path followed by a not-found text, and no entry is logged.
        EXPECT_EQ(message, clientMdb + "数据库不存在!");
        info->setUserId(-1);
        info->setSubjectCode(-1);
        // The database opened by the first Init is still in use: with both filters at -1 it counts
        // all 12 practices.
        EXPECT_EQ(info->GetTrainTimes(), 12);
        // The file is moved back so the next form of the path starts with it in place.
        QFile::rename(clientMdb + ".bak", clientMdb);
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Practice, InitOfAFileThatIsNoDatabaseLogsAndDropsTheOpenOne)
{
    const QString folder = clientCopy("damaged");
    auto info = opened(folder);
    QFile::remove(SampleData::clientMdbIn(folder));
    // Client.mdb is replaced by 4096 bytes of 'x', a file that is not a database.
    temp.write(SampleData::clientMdbIn("damaged"), QByteArray(4096, 'x'));
    // openFailure gives the engine's description for that file, which Init must both return and
    // log.
    const QString description = openFailure(SampleData::clientMdbIn(folder));
    ASSERT_FALSE(description.isEmpty());

    QString message;
    EXPECT_FALSE(info->Init(message));
    EXPECT_EQ(message, description);
    expectOneFailure("TrainInfo.Init", description);
    // A missing file keeps the open database, but a damaged one drops it, so counting logs the
    // not-set description and gives 0.
    EXPECT_EQ(info->GetTrainTimes(), 0);
    expectOneFailure("GetTrainTimes", notSetDescription());
}

TEST_P(Practice, PaperTitleIsStoredInTheUserSettingsWhereTheBuildHasIt)
{
    auto info = ComPtr<TrainInfo>::make();
    IDispatch* practice = info->asDispatch();
    const QStringList titles = {"全国计算机等级考试一级模拟试卷", "第二套"};
    // Two titles in turn, so the second must overwrite the first.
    for (const QString& title : titles) {
        const auto error = errorOf([&] { setProperty(practice, "PaperTitle", title); });
        // Builds with PaperTitle store it in the user settings under VARA, Log, PaperTitle. Other
        // builds raise 438 and store nothing, which the "none" default shows.
        if (build().hasPaperTitle) {
            EXPECT_FALSE(error.has_value());
            EXPECT_EQ(GetSetting("VARA", "Log", "PaperTitle"), title);
        } else {
            EXPECT_EQ(error, 438);
            EXPECT_EQ(GetSetting("VARA", "Log", "PaperTitle", "none"), "none");
        }
    }
    // Write only.
    EXPECT_EQ(errorOf([&] { getProperty(practice, "PaperTitle"); }), 438);
}

TEST_P(Practice, MembersTakeTheSlotsOfTheBuild)
{
    auto info = ComPtr<TrainInfo>::make();
    const DispatchCaller caller(info->asDispatch());
    const QStringList members = {
        "UserId",     "GetTrainTimes", "SubjectCode", "TrainSubject", "startDate", "endDate",    "UserTime",
        "TheoryNo",   "OperationNo",   "AnswerScore", "TrainScore",   "TrainID",   "PaperTitle", "GetRecordset",
        "LoadFromID", "TrainUser",     "AddNewTrain", "ClientPath",   "Init",      "ShowDlg",    "Update"};
    // Without PaperTitle every member after it moves up one slot (GetRecordset is 13, not 14).
    DISPID slot = 1;
    // Slots count from 1 in the list's order, so Update is 21 where the build has PaperTitle and
    // 20 where it does not.
    for (const QString& member : members) {
        // Names are looked up in lower case, so the lookup must ignore case.
        const DISPID id = caller.idOf(member.toLower());
        if (member == "PaperTitle" && !build().hasPaperTitle) {
            EXPECT_EQ(id, DISPID_UNKNOWN);
            continue;
        }
        EXPECT_EQ(id, slot++) << member.toStdString();
    }
    // Names that are not dispatch members give DISPID_UNKNOWN.
    EXPECT_EQ(caller.idOf("GetTrainScore"), DISPID_UNKNOWN);
    EXPECT_EQ(caller.idOf("ClearTrainInfo"), DISPID_UNKNOWN);
}

namespace {

// Counts the calls of countShowing. It outlives each test, so it is reset before use.
int shown = 0;
void countShowing()
{
    ++shown;
}
void failLoading()
{
    // Raises a DAO-style error 3024, as loading the window could; ShowDlg must pass it on.
    throw ComError(3024, "DAO.DBEngine", "Could not find file 'Client.mdb'.");
}

} // namespace

TEST_P(Practice, ShowDlgShowsTheRegisteredWindowAndRaisesWithoutOne)
{
    auto info = ComPtr<TrainInfo>::make();
    DispatchCaller caller(info->asDispatch());
    // The hook is process-wide, so clearing it first removes any hook another test left.
    setShowDlgHook(nullptr);
    // With no hook, the dispatch call fails with DISP_E_EXCEPTION, and its exception info carries
    // E_NOTIMPL and a description naming the missing window.
    ASSERT_EQ(caller.call("ShowDlg", DISPATCH_METHOD), DISP_E_EXCEPTION);
    EXPECT_EQ(caller.exception().scode, SCODE(0x80004001u));
    EXPECT_TRUE(fromBstr(caller.exception().bstrDescription).contains("No practice-log window"));

    shown = 0;
    setShowDlgHook(countShowing);
    EXPECT_EQ(caller.call("ShowDlg", DISPATCH_METHOD), S_OK);
    EXPECT_EQ(shown, 1);

    // A failure while the window loads reaches the caller.
    setShowDlgHook(failLoading);
    // When called directly, the hook's ComError reaches the caller with its number unchanged.
    EXPECT_EQ(errorOf([&] { info->ShowDlg(); }), 3024);
    // Cleared again so the throwing hook does not stay registered for later tests.
    setShowDlgHook(nullptr);
}

// The reduced build writes the start as the locale's date and time text.
class PracticeStartText : public Practice
{};
// Only the v7 build runs here, because its startDateText is the locale's text.
INSTANTIATE_TEST_SUITE_P(Reduced, PracticeStartText, testing::Values(Build::v7()), variantName);

TEST_P(PracticeStartText, AddNewTrainWritesTheLocaleFormThatTheEngineReadsBack)
{
    const QString folder = clientCopy("locale");
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(folder);
    QString message;
    ASSERT_TRUE(info->Init(message));
    struct Case
    {
        QDateTime start;
        QString stored;
    };
    const Case cases[] = {
        {at(2011, 4, 5, 8, 3, 7), "2011-04-05 08:03:07"},
        {at(2010, 12, 31, 23, 59, 5), "2010-12-31 23:59:05"},
        {at(2011, 2, 1), "2011-02-01 00:00:00"},
    };
    for (const Case& c : cases) {
        // startDateText must equal CStr of the date, which follows the US English locale set in
        // SetUp.
        EXPECT_EQ(TrainInfo::startDateText(c.start), CStr(QVariant(c.start)));
        int user = 1;
        const int id = info->AddNewTrain(c.start, user, 4, 0, 1);
        // Any row number above the samples' 12 will do; what is checked is the stored text.
        ASSERT_GT(id, 12);
        EXPECT_EQ(storedValue(folder, QString("SELECT StartDate FROM TrainInfo WHERE TrainID=%1").arg(id)), c.stored);
    }
    EXPECT_TRUE(logEntries().isEmpty());

    // A locale form the engine cannot read fails the insert.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    int user = 1;
    EXPECT_EQ(info->AddNewTrain(at(2011, 4, 5, 8, 3, 7), user, 4, 0, 1), -1);
    expectOneFailure("AddNewTrain");
}
