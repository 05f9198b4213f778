// Opening database files, running statements on them, parameters, and sharing a file with
// another connection that holds a lock.
#include "tests/platform/dao/DaoFixture.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

// Returns the message of the ComError that call raises, or an empty string when it raises none;
// the companion of errorOf.
QString descriptionOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.description();
    }
    return {};
}

} // namespace

// A missing file, a folder and an empty path all raise 3024, and the message quotes the path
// exactly as given.
TEST_F(DaoTest, MissingFilesAreError3024WithThePath)
{
    const QString missing = SampleData::clientMdbIn(temp.file("nowhere"));
    for (const QString& path : {missing, temp.path(), QString()}) {
        EXPECT_EQ(errorOf([&] { DBEngine::instance().OpenDatabase(path); }), 3024) << path.toStdString();
        EXPECT_EQ(descriptionOf([&] { DBEngine::instance().OpenDatabase(path); }),
                  QStringLiteral("Could not find file '%1'.").arg(path));
    }
    // A failed open must create neither the file nor the folder it would sit in.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QDir(temp.file("nowhere")).exists());
}

// Plain text, an empty file, and a file that starts with the database signature followed by filler
// bytes all raise 3343.
TEST_F(DaoTest, FilesThatAreNotDatabasesFailToOpen)
{
    const QString text = temp.write("notes.mdb", "This is a text file, not a database.\r\n");
    const QString empty = temp.write("empty.mdb", "");
    const QString header = temp.write("header.mdb", QByteArray("SQLite format 3") + QByteArray(100, '\x7f'));
    for (const QString& path : {text, empty, header}) {
        EXPECT_EQ(errorOf([&] { DBEngine::instance().OpenDatabase(path); }), 3343) << path.toStdString();
        EXPECT_EQ(descriptionOf([&] { DBEngine::instance().OpenDatabase(path); }),
                  QStringLiteral("Unrecognized database format '%1'.").arg(path));
    }
    // The empty file stays at zero bytes, so a failed open never initialises it as a new database.
    EXPECT_EQ(QFile(empty).size(), 0);
}

// Every spelling must reach the same file and find its single JC01 row.
TEST_F(DaoTest, FileNamesMatchWithoutRegardToCase)
{
    const QString spellings[] = {
        paths.bankPath + QStringLiteral("/total.mdb"),
        paths.bankPath + QStringLiteral("/TOTAL.MDB"),
        paths.root + QStringLiteral("/bank/Total.mdb"),
        paths.root + QStringLiteral("/BANKkz/TOTAL.mdb"),
    };
    for (const QString& path : spellings) {
        auto db = DBEngine::instance().OpenDatabase(path);
        EXPECT_EQ(query(*db, "Select Count(*) As N From tbl_totalinfo Where C_DataCode='JC01'"), (Rows{{1}}))
            << path.toStdString();
    }
    // Name is checked against paths.totalMdb rather than against the spelling used to open the
    // file.
    EXPECT_EQ(DBEngine::instance().OpenDatabase(spellings[0])->Name(), paths.totalMdb);
}

// OpenRecordset accepts exactly one Select statement. Action statements, and a Select followed by
// another statement, raise 3219.
TEST_F(DaoTest, OpenRecordsetTakesOnlyOneSelect)
{
    auto db = client();
    const QByteArray before = fileHash(paths.clientMdb);
    const char* statements[] = {
        "Delete From Notes",
        "Update Notes Set ViewTimes=0",
        "Insert Into Notes (Name) Values ('x')",
        "Select * From Notes; Delete From Notes",
        "Select * From Notes;Select * From TrainInfo",
        "Create Table Other (A LONG)",
    };
    for (const char* statement : statements)
        EXPECT_EQ(errorOf([&] { db->OpenRecordset(QString::fromUtf8(statement)); }), 3219) << statement;
    // A single Select with a trailing semicolon is still accepted, and all 8 notes remain.
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes;"), (Rows{{8}}));
    // Compared while open: closing returns the file to its rollback journal, which rewrites its header.
    EXPECT_EQ(fileHash(paths.clientMdb), before);
    db->Close();
}

TEST_F(DaoTest, ExecuteTakesOneActionStatement)
{
    auto db = client();
    const QByteArray before = fileHash(paths.clientMdb);
    // Each refusal has its own number: a Select (3065), two statements (3142), an unknown table
    // (3078), a value of the wrong type (3464), and an unbound parameter (3061).
    EXPECT_EQ(errorOf([&] { db->Execute("Select * From Notes"); }), 3065);
    EXPECT_EQ(errorOf([&] { db->Execute("Delete From Notes Where NoteId=1; Delete From Notes"); }), 3142);
    EXPECT_EQ(errorOf([&] { db->Execute("Delete From NoSuchTable"); }), 3078);
    EXPECT_EQ(errorOf([&] { db->Execute("Update TrainInfo Set UseTime='abc' Where TrainID=1"); }), 3464);
    EXPECT_EQ(errorOf([&] { db->Execute("Delete From Notes Where NoteId=?"); }), 3061);
    // There are two placeholders and one value, so the message reports the one still missing.
    EXPECT_EQ(descriptionOf([&] { db->Execute("Delete From Notes Where NoteId=? Or NoteId=?", {1}); }),
              QStringLiteral("Too few parameters. Expected 1."));
    // Compared while open: closing returns the file to its rollback journal, which rewrites its header.
    EXPECT_EQ(fileHash(paths.clientMdb), before);
    db->Close();

    // A fresh connection accepts a single action statement with a trailing semicolon and reports
    // the one row it deleted.
    db = client();
    db->Execute("Delete From Notes Where NoteId=1;");
    EXPECT_EQ(db->RecordsAffected(), 1);
}

TEST_F(DaoTest, ParametersAreValuesNeverStatementText)
{
    auto db = client();
    const QString hostile[] = {
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("JC01' OR '1'='1"),
        QStringLiteral("JC01' --"),
        QStringLiteral("'; Delete From Notes; --"),
        QStringLiteral("JC01\" OR \"1\"=\"1"),
        QStringLiteral("#1/1/2011# [Notes] True"),
    };
    // Each value is bound as data: it matches no row and updates none, even when it contains
    // quotes or statement text.
    for (const QString& value : hostile) {
        EXPECT_EQ(query(*db, "Select * From Notes Where DataCode=?", {value}), Rows{}) << value.toStdString();
        db->Execute("Update Notes Set ViewTimes=ViewTimes+1 Where Name=?", {value});
        EXPECT_EQ(db->RecordsAffected(), 0);
    }
    // The totals of 8 notes and a ViewTimes sum of 12 show that no hostile value deleted or
    // changed anything.
    EXPECT_EQ(query(*db, "Select Count(*) As N, Sum(ViewTimes) As V From Notes"), (Rows{{8, 12}}));

    // A value with quotes of both kinds is stored and found as it is.
    const QString quoted = QStringLiteral("it's \"quoted\" ' OR '1'='1");
    db->Execute("Update Notes Set Name=? Where NoteId=2", {quoted});
    EXPECT_EQ(query(*db, "Select NoteId From Notes Where Name=?", {quoted}), (Rows{{2}}));
    EXPECT_EQ(query(*db, "Select Name From Notes Where NoteId=2"), (Rows{{quoted}}));
}

TEST_F(DaoTest, AWriteWaitsForAnotherConnectionsLockThenSucceeds)
{
    OtherConnection other(paths.clientMdb);
    // BEGIN IMMEDIATE takes the write lock and keeps it until COMMIT.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO knowcount (id, 知识点) VALUES (6, 'other')"), SQLITE_OK);

    auto db = client();
    int waits = 0;
    // The other connection lets go while this one waits for it.
    db->setBusyObserver([&](int) {
        if (++waits == 1) {
            EXPECT_EQ(other.exec("COMMIT"), SQLITE_OK);
        }
    });
    db->Execute("Insert Into knowcount (id, 知识点) Values (7, 'this')");
    EXPECT_GE(waits, 1);
    EXPECT_EQ(db->RecordsAffected(), 1);
    // Both inserts are kept: the other connection's row 6 and this one's row 7.
    EXPECT_EQ(query(*db, "Select id From knowcount Where id > 5 Order By id"), (Rows{{6}, {7}}));
}

TEST_F(DaoTest, AWriteGivesUpWhenTheLockOutlastsTheTimeout)
{
    OtherConnection other(paths.clientMdb);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; DELETE FROM knowcount"), SQLITE_OK);
    // A separate engine with a 50 ms busy timeout, so that giving up comes quickly.
    DBEngine engine;
    engine.setBusyTimeout(50);
    auto db = engine.OpenDatabase(paths.clientMdb);
    // While the other connection still holds the lock after the timeout, the write fails with
    // 3218.
    EXPECT_EQ(errorOf([&] { db->Execute("Delete From Notes"); }), 3218);
    // Reading is not blocked by the other connection's pending write.
    EXPECT_EQ(query(*db, "Select Count(*) As N From knowcount"), (Rows{{5}}));
    other.exec("ROLLBACK");
    // All 8 notes are still there after the rollback, so the refused delete never ran.
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
}

TEST_F(DaoTest, ParametersOfEveryTypeMatchTheStoredForm)
{
    struct Case
    {
        const char* statement;
        QVariant parameter;
        Rows rows;
    };
    // Each parameter type must match its stored value. The text "1815" matches the number 1815,
    // and a Null parameter matches no row, so the count is 0.
    const Case cases[] = {
        {"Select TrainID From TrainInfo Where StartDate=?", QDateTime(QDate(2011, 4, 1), QTime(8, 3, 7)), {{4}}},
        {"Select TrainID From TrainInfo Where StartDate>=? Order By TrainID", QDate(2011, 5, 1), {{11}, {12}}},
        {"Select NoteId From Notes Where IsShared=? Order By NoteId", true, {{3}, {7}}},
        {"Select TrainID From TrainInfo Where UseTime=?", 1815, {{1}}},
        {"Select TrainID From TrainInfo Where UseTime=?", QStringLiteral("1815"), {{1}}},
        {"Select TrainID From TrainInfo Where Score=?", 25.5f, {{4}}},
        {"Select TrainID From TrainInfo Where EndDate Is Null And UserId=?", qint16(2), {{11}}},
        {"Select Count(*) As N From TrainInfo Where EndDate=?", null(), {{0}}},
    };
    auto db = client();
    for (const Case& c : cases)
        EXPECT_EQ(query(*db, QString::fromUtf8(c.statement), {c.parameter}), c.rows) << c.statement;
}
