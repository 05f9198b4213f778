// The conventions the data classes share: Null-aware column reads, the first-row test,
// CloseAdoObject on engine objects, and guarded(): clean up, log type 4, return the default.
#include "records/DataAccess.h"
#include "platform/vb/VbDates.h"
#include "records/Utilities.h"
#include "tests/records/RecordsTest.h"

#include <stdexcept>

class DataAccess : public RecordsTest
{
protected:
    std::shared_ptr<Database> clientDatabase() { return openDatabase(samples().clientMdb); }

    // The log's second line of the only entry, or the whole log when there is not one entry.
    QString onlyEntry()
    {
        const QString log = QString::fromUtf8(libraryFile("Pevrolog.Log"));
        // An entry spans two CRLF-terminated lines, so one entry splits into three pieces with an
        // empty last one. For example, "[t] 函数名:[X]\r\n4 m\r\n" gives ["[t] 函数名:[X]", "4 m", ""].
        const QStringList lines = log.split(QStringLiteral("\r\n"));
        // Cutting after the first ']' drops the bracketed prefix, and '|' joins the two lines, so
        // the example above becomes " 函数名:[X]|4 m". Any other count of pieces returns the raw log,
        // which makes the caller's startsWith fail and print it.
        return lines.size() == 3 ? lines[0].mid(lines[0].indexOf(u']') + 1) + u'|' + lines[1] : log;
    }
};

TEST_F(DataAccess, ColumnsReadTheirDefaultWhenNull)
{
    auto database = clientDatabase();
    struct Case
    {
        int train;
        qint32 useTime;
        float score;
        QDateTime end;
        QString answerScore;
    };
    // Row 4 has every column filled. Row 12 holds Null in them, so each read falls back: readLong
    // to -1 with no default passed, readSingle and readText to the given default, and readDate to
    // the VB date zero.
    const Case cases[] = {
        {4, 4200, 25.5f, QDateTime(QDate(2011, 4, 1), QTime(9, 13, 7)), "88.5"},
        {12, -1, -1.0f, vbDateZero(), "none"},
    };
    for (const Case& c : cases) {
        auto practice = database->OpenRecordset("Select * From TrainInfo Where TrainID=" + QString::number(c.train));
        // ASSERT rather than EXPECT, because reading columns of a recordset with no current row
        // would fail for a different reason than the one under test.
        ASSERT_TRUE(rowFound(*practice));
        EXPECT_EQ(readLong(*practice, "usetime"), c.useTime);
        EXPECT_EQ(readSingle(*practice, "Score", -1.0f), c.score);
        EXPECT_EQ(readDate(*practice, "EndDate"), c.end);
        EXPECT_EQ(readText(*practice, "AnswerScore", "none"), c.answerScore);
    }
    // The VB date zero is midnight of 1899-12-30, which is day 0 of the serial date scale the
    // engine uses.
    EXPECT_EQ(vbDateZero(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(DataAccess, NoRowFoundAndAMissingColumnFails)
{
    auto database = clientDatabase();
    // No row has a negative TrainID, so the recordset comes back empty rather than failing.
    auto none = database->OpenRecordset("Select * From TrainInfo Where TrainID=-5");
    EXPECT_FALSE(rowFound(*none));
    auto one = database->OpenRecordset("Select * From TrainInfo Where TrainID=1");
    // A strict read of an absent column raises instead of returning its default. errorOf yields
    // the engine error number it carried.
    EXPECT_EQ(errorOf([&] { readLong(*one, "NoSuchColumn"); }), 3265);
}

// The tolerant reads: Null gives the caller's value, a missing column or a value that does not
// convert gives nothing, and no read raises.
TEST_F(DataAccess, TolerantReadsGiveNothingForMissingOrBadColumns)
{
    auto database = clientDatabase();
    auto row = database->OpenRecordset("SELECT 42 As Number, Null As Empty, 'abc' As Word, 1e12 As Huge,"
                                       " '2011-04-01 08:03:07' As Start");
    const int number = row->fieldIndex(u"Number");
    const int nothing = row->fieldIndex(u"Empty");
    const int word = row->fieldIndex(u"Word");
    const int huge = row->fieldIndex(u"Huge");
    // fieldIndex reports an absent column as -1, and the tolerant reads below accept that index
    // instead of raising.
    const int missing = row->fieldIndex(u"NoSuchColumn");
    EXPECT_EQ(missing, -1);

    EXPECT_EQ(tryReadLong(*row, number), 42);
    // Null with no fallback value gives nullopt. With a fallback, as on the next line, it gives
    // the fallback.
    EXPECT_EQ(tryReadLong(*row, nothing), std::nullopt);
    EXPECT_EQ(tryReadLong(*row, nothing, 7), 7);
    EXPECT_EQ(tryReadLong(*row, word, 7), std::nullopt) << "type mismatch";
    // 1e12 is above the 32-bit maximum of 2147483647, so the conversion fails and the fallback is
    // not used.
    EXPECT_EQ(tryReadLong(*row, huge, 7), std::nullopt) << "overflow";
    // An absent column gives nullopt even when a fallback is passed. The fallback stands in only
    // for Null.
    EXPECT_EQ(tryReadLong(*row, missing, 7), std::nullopt);
    // An integer column converts to single, so numeric reads cross types.
    EXPECT_EQ(tryReadSingle(*row, number), 42.0f);
    EXPECT_EQ(tryReadSingle(*row, word, 1.0f), std::nullopt);
    EXPECT_EQ(tryReadText(*row, word), QStringLiteral("abc"));
    EXPECT_EQ(tryReadText(*row, nothing, QStringLiteral("0")), QStringLiteral("0"));
    // QString() as the fallback still leaves the absent column distinguishable from a Null one.
    EXPECT_EQ(tryReadText(*row, missing, QString()), std::nullopt);
    EXPECT_EQ(tryReadDate(*row, row->fieldIndex(u"Start")), QDateTime(QDate(2011, 4, 1), QTime(8, 3, 7)));
    EXPECT_EQ(tryReadDate(*row, word, vbDateZero()), std::nullopt);
}

TEST_F(DataAccess, CloseAdoObjectClosesAndEmptiesTheReference)
{
    const Utilities utilities;
    auto database = clientDatabase();
    std::shared_ptr<Recordset> practices = database->OpenRecordset("Select * From TrainInfo");
    // kept shares the same recordset object, so it can observe the close after practices itself is
    // emptied.
    const std::shared_ptr<Recordset> kept = practices;
    utilities.CloseAdoObject(practices);
    EXPECT_FALSE(practices);
    // Raising on kept shows that the engine object was closed, not merely that the caller's
    // reference was dropped.
    EXPECT_EQ(errorOf([&] { kept->MoveNext(); }), 3420);

    // A second call on an already empty pointer must do nothing. An exception here would fail the
    // test.
    utilities.CloseAdoObject(practices);
    std::shared_ptr<Database> keptDatabase = database;
    utilities.CloseAdoObject(database);
    EXPECT_FALSE(database);
    EXPECT_FALSE(keptDatabase->isOpen());
}

TEST_F(DataAccess, GuardedLogsTheErrorUnderTheProcedureAndReturnsTheDefault)
{
    struct Case
    {
        std::function<int()> body;
        QString entry;
    };
    // Case one returns normally and logs nothing. Cases two and three log a ComError's description
    // or a std::exception's text. Case four fails inside the engine, so only the prefix up to the
    // message is checked.
    const Case cases[] = {
        {[] { return 7; }, ""},
        {[]() -> int { throw ComError::runtime(91); },
         " 函数名:[TrainInfo.GetTrainTimes]|4 " + ComError::runtime(91).description()},
        {[]() -> int { throw std::runtime_error("bad thing"); }, " 函数名:[TrainInfo.GetTrainTimes]|4 bad thing"},
        {[this]() -> int { return readLong(*clientDatabase()->OpenRecordset("Select * From NoSuchTable"), "x"); },
         " 函数名:[TrainInfo.GetTrainTimes]|4 "},
    };
    for (const Case& c : cases) {
        // Removing the log first lets onlyEntry see just this case's entry. libraryFile reads the
        // same file.
        QFile::remove(temp.file("Pevrolog.Log"));
        // The second argument is what guarded returns when the body throws. Here it is -1, chosen
        // to differ from the 7 of the passing case.
        const int result = guarded("TrainInfo.GetTrainTimes", -1, c.body);
        if (c.entry.isEmpty()) {
            EXPECT_EQ(result, 7);
            EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
            continue;
        }
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(onlyEntry().startsWith(c.entry)) << onlyEntry().toStdString();
    }
}

TEST_F(DataAccess, GuardedKeepsAResultSetBeforeTheErrorAndCleansUpFirst)
{
    bool result = false;
    QStringList order;
    // In this three-argument form the third function is the cleanup. It takes no default and
    // returns nothing.
    guarded(
        "Note.Save",
        [&] {
            // Assignments made before the throw stay in effect, because guarded does not roll back
            // the caller's state.
            result = true;
            throw ComError::runtime(5);
        },
        [&] {
            // The cleanup records whether the log already exists, to prove that it runs before the
            // entry is written.
            order << (libraryFileExists("Pevrolog.Log") ? "logged" : "not logged yet");
            // The cleanup's own error is swallowed. The entry below still carries the body's error
            // 5, and guarded returns normally.
            throw ComError::runtime(3420);
        });
    EXPECT_TRUE(result);
    EXPECT_EQ(order, QStringList{"not logged yet"});
    EXPECT_TRUE(onlyEntry().startsWith(" 函数名:[Note.Save]|4 " + ComError::runtime(5).description()));

    // For a pointer result the default is nullptr, so callers test the returned pointer for
    // emptiness.
    auto nothing = guarded("TrainResult.GetRecordset", nullptr,
                           []() -> std::shared_ptr<Recordset> { throw ComError::runtime(91); });
    EXPECT_FALSE(nothing);
}
