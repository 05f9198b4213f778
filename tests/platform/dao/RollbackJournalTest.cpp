// Every file stays in SQLite's rollback journal: a file opened for writing is one plain file with
// nothing beside it between writes, a file an earlier build left in the write-ahead log is put
// back when a connection that may write opens it, and reading (read-write or read-only) neither
// writes nor flushes anything to the disk.
#include "tests/platform/dao/DaoFixture.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/SyncCounter.h"
#include "tests/support/WriteProtected.h"

#include <QDir>

namespace {

const std::pair<int, int> rollbackJournal{1, 1};
const std::pair<int, int> writeAheadLog{2, 2};

// Leaves `path` in the write-ahead log as a host of an earlier build killed in mid-run leaves it:
// the header asking for the log, and a log holding a row the file alone lacks.
void leaveInTheLog(const QString& path, const char* row)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const QByteArray insert = QByteArray("INSERT INTO Notes (Name) VALUES ('") + row + "')";
    ASSERT_EQ(sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

// Opened for writing or only for reading, each file keeps its rollback journal; reading flushes
// nothing to the disk and a file opened read-only is never written.
TEST_F(DaoTest, FilesStayInTheRollbackJournalAndReadingWritesNothing)
{
    struct Case
    {
        QString file;
        bool readOnly;
        bool write;
    };
    const Case cases[] = {
        {paths.clientMdb, false, false},    {paths.clientMdb, false, true},
        {paths.totalMdb, true, false},      {paths.bankPath + QStringLiteral("/JC01.mdb"), true, false},
        {paths.localPaperMdb, true, false},
    };
    const SyncCounter counter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.write ? " written" : " read"));
        const QByteArray before = fileHash(c.file);
        const int syncs = SyncCounter::syncs();
        const int writes = SyncCounter::writes();
        auto db = DBEngine::instance().OpenDatabase(c.file, c.readOnly);
        EXPECT_FALSE(query(*db, "Select * From sqlite_master").empty());
        auto rs = db->OpenRecordset("Select * From sqlite_master");
        rs->MoveLast();
        if (c.write) {
            db->Execute("Insert Into Notes (Name) Values ('written')");
            EXPECT_GT(SyncCounter::syncs(), syncs);
        }
        if (c.readOnly) {
            EXPECT_EQ(errorOf([&] { db->Execute("Create Table Other (A LONG)"); }), 3000);
        }
        endCall();
        EXPECT_EQ(DatabaseFile::journalVersions(c.file), rollbackJournal);
        EXPECT_EQ(DatabaseFile::beside(c.file), QStringList());
        db->Close();
        if (!c.write) {
            EXPECT_EQ(SyncCounter::syncs(), syncs);
            EXPECT_EQ(SyncCounter::writes(), writes);
            EXPECT_EQ(fileHash(c.file), before);
        }
    }
}

// A file an earlier build left in the log, with what a killed host wrote still in the log: an
// opening that may write folds the log into the file and puts it back into the rollback
// journal; on read-only media the file alone is read as it is.
TEST_F(DaoTest, AFileLeftInTheLogIsPutBackIntoTheRollbackJournalByAWritingOpen)
{
    leaveInTheLog(paths.clientMdb, "in the log");
    ASSERT_EQ(DatabaseFile::journalVersions(paths.clientMdb), writeAheadLog);
    ASSERT_FALSE(DatabaseFile::beside(paths.clientMdb).isEmpty());

    // A copy of the file alone, as it was carried to a read-only medium.
    const QString medium = temp.file(QStringLiteral("medium"));
    ASSERT_TRUE(QDir().mkpath(medium));
    ASSERT_TRUE(QFile::copy(paths.clientMdb, SampleData::clientMdbIn(medium)));
    {
        const WriteProtected readOnly(QStringList{medium, SampleData::clientMdbIn(medium)});
        auto db = DBEngine::instance().OpenDatabase(SampleData::clientMdbIn(medium));
        EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
        db->Close();
        EXPECT_EQ(DatabaseFile::journalVersions(SampleData::clientMdbIn(medium)), writeAheadLog);
    }

    auto db = client();
    EXPECT_EQ(DatabaseFile::journalVersions(paths.clientMdb), rollbackJournal);
    EXPECT_EQ(DatabaseFile::beside(paths.clientMdb), QStringList());
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes Where Name='in the log'"), (Rows{{1}}));
    db->Execute("Insert Into Notes (Name) Values ('after')");
    endCall();
    EXPECT_EQ(DatabaseFile::beside(paths.clientMdb), QStringList());
    EXPECT_EQ(DatabaseFile::select(paths.clientMdb, "SELECT count(*) FROM Notes WHERE Name IN ('in the log', 'after')"),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(DatabaseFile::integrity(paths.clientMdb), QStringLiteral("ok"));
}

// While a process of an earlier build still holds the file in the log, the switch to the rollback
// journal fails; that connection is not kept, so the next opening, once the other process has
// let go, puts the file back.
TEST_F(DaoTest, AConnectionThatCouldNotLeaveTheLogIsNotKept)
{
    leaveInTheLog(paths.clientMdb, "in the log");
    sqlite3* earlier = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(paths.clientMdb).constData(), &earlier), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(earlier, "SELECT count(*) FROM Notes", nullptr, nullptr, nullptr), SQLITE_OK);

    auto db = client();
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes Where Name='in the log'"), (Rows{{1}}));
    db->Close();
    EXPECT_EQ(DatabaseFile::journalVersions(paths.clientMdb), writeAheadLog);

    sqlite3_close(earlier);
    endCall();
    db = client();
    EXPECT_EQ(DatabaseFile::journalVersions(paths.clientMdb), rollbackJournal);
    EXPECT_EQ(DatabaseFile::beside(paths.clientMdb), QStringList());
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes Where Name='in the log'"), (Rows{{1}}));
}
