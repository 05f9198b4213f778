// Files the library writes move to the write-ahead log while open, so a recordset left open never
// holds up another connection, yet each write is in the file itself at once and the file is back
// in its rollback journal at rest; files it only reads stay as they are; where the log cannot be
// used a file stays in its rollback journal and keeps working.
#include "tests/platform/dao/DaoFixture.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/WriteProtected.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace {

// What the file's header says about its journal.
QString journalOf(const QString& path)
{
    switch (DatabaseFile::journalVersions(path).first) {
    case 1: return QStringLiteral("rollback");
    case 2: return QStringLiteral("wal");
    default: return QStringLiteral("unreadable");
    }
}

qint64 valueIn(const QString& path, const char* sql)
{
    return DatabaseFile::select(path, sql).value(0).toLongLong();
}

bool hasCompanions(const QString& path)
{
    return QFile::exists(path + QStringLiteral("-wal")) || QFile::exists(path + QStringLiteral("-shm"));
}

// While it lives, files open through a file layer that has no shared memory, as on file
// systems that cannot map it: SQLite then refuses the write-ahead log.
class NoSharedMemory
{
public:
    NoSharedMemory()
    {
        sReal = sqlite3_vfs_find(nullptr);
        mVfs = *sReal;
        mVfs.zName = "pevrolog-no-shm";
        mVfs.xOpen = &NoSharedMemory::open;
        sqlite3_vfs_register(&mVfs, 1);
    }
    ~NoSharedMemory()
    {
        sqlite3_vfs_unregister(&mVfs);
        sqlite3_vfs_register(sReal, 1);
    }

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = sReal->xOpen(sReal, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) {
            sMethods = *file->pMethods;
            sMethods.iVersion = 1;
            file->pMethods = &sMethods;
        }
        return rc;
    }

    static inline sqlite3_vfs* sReal = nullptr;
    static inline sqlite3_io_methods sMethods = {};
    sqlite3_vfs mVfs;
};

} // namespace

TEST_F(DaoTest, FilesOpenedForWritingMoveToTheLogAndReadOnlyOpensLeaveFilesAsTheyAre)
{
    struct Case {
        QString file;
        bool readOnly;
        QString journal;
    };
    const Case cases[] = {
        {paths.clientMdb, false, QStringLiteral("wal")},
        {paths.totalMdb, true, QStringLiteral("rollback")},
        {paths.bankPath + QStringLiteral("/JC01.mdb"), true, QStringLiteral("rollback")},
        {paths.localPaperMdb, true, QStringLiteral("rollback")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = fileHash(c.file);
        auto db = DBEngine::instance().OpenDatabase(c.file, c.readOnly);
        EXPECT_FALSE(query(*db, "Select * From sqlite_master").empty());
        EXPECT_EQ(journalOf(c.file), c.journal);
        if (c.readOnly) {
            EXPECT_FALSE(hasCompanions(c.file));
            EXPECT_EQ(errorOf([&] { db->Execute("Create Table Other (A LONG)"); }), 3000);
        }
        db->Close();
        if (c.readOnly) {
            EXPECT_EQ(fileHash(c.file), before);
        }
    }
}

// A recordset walked half-way while another connection inserts, changes and deletes rows. The
// writer never waits. The recordset reads the file as it stood when it was opened until its
// statement is done; after that an updatable recordset reads its rows afresh by rowid (others'
// changes show, their deletions read as deleted), a read-only one keeps the rows it read.
TEST_F(DaoTest, AnOpenRecordsetNeverHoldsUpAnotherConnectionsWrites)
{
    struct Case {
        const char* statement;
        bool updatable;
    };
    const Case cases[] = {
        {"Select TrainID, UseTime From TrainInfo Order By TrainID", true},
        {"Select TrainID, UseTime From TrainInfo Group By TrainID, UseTime Order By TrainID", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // Each case on a fresh copy of the samples.
        paths = SampleData::build(temp.file(QString::number(c.updatable)));
        auto reader = client();
        const Rows before = query(*reader, QString::fromUtf8(c.statement));
        ASSERT_GT(before.size(), 7u);
        ASSERT_EQ(before[6][0], QVariant(7));
        auto rs = reader->OpenRecordset(QString::fromUtf8(c.statement));
        ASSERT_EQ(rs->Updatable(), c.updatable);
        rs->MoveNext();

        auto writer = client();
        int waits = 0;
        writer->setBusyObserver([&](int) { ++waits; });
        writer->Execute("Insert Into TrainInfo (UserId, SubjectCode) Values (1, 1)");
        writer->Execute("Update TrainInfo Set UseTime=UseTime+1 Where TrainID=1 Or TrainID=5");
        writer->Execute("Delete From TrainInfo Where TrainID=7");
        EXPECT_EQ(waits, 0);
        const Rows after = query(*writer, QString::fromUtf8(c.statement));
        EXPECT_EQ(after.size(), before.size());

        EXPECT_EQ(readAll(*rs), Rows(before.begin() + 1, before.end()));
        EXPECT_EQ(rs->RecordCount(), int(before.size()));

        rs->MoveFirst();
        const QVariant first = rs->Fields("UseTime").Value();
        for (int i = 0; i < 6; ++i)
            rs->MoveNext();
        const int seventh = errorOf([&] { rs->Fields("UseTime").Value(); });
        if (c.updatable) {
            EXPECT_EQ(first, QVariant(before[0][1].toInt() + 1));
            EXPECT_EQ(seventh, 3167);
        } else {
            EXPECT_EQ(first, before[0][1]);
            EXPECT_EQ(seventh, 0);
        }
        rs->Close();
        EXPECT_EQ(DatabaseFile::integrity(paths.clientMdb), QStringLiteral("ok"));
    }
}

// Where the log cannot be used the file opens as before, stays in its rollback journal, and
// reads (and, where the file can be written, writes) as before.
TEST_F(DaoTest, WhereTheLogCannotBeUsedTheFileStaysInItsRollbackJournal)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> arrange;
        bool writable;
    };
    const QString clientFolder = paths.clientPath;
    const QString clientFile = paths.clientMdb;
    const Case cases[] = {
        {"read-only folder", [&] { return std::make_shared<WriteProtected>(QStringList{clientFolder}); }, false},
        {"read-only file", [&] { return std::make_shared<WriteProtected>(QStringList{clientFile}); }, false},
        {"no shared memory", [] { return std::make_shared<NoSharedMemory>(); }, true},
        {"another connection reading", [&] {
             auto other = std::make_shared<OtherConnection>(clientFile);
             other->exec("BEGIN; SELECT count(*) FROM Notes;");
             return other;
         }, false},
    };
    DBEngine engine;
    engine.setBusyTimeout(60000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const std::shared_ptr<void> arranged = c.arrange();
            QElapsedTimer timer;
            timer.start();
            auto db = engine.OpenDatabase(clientFile);
            // The switch is never waited for.
            EXPECT_LT(timer.elapsed(), 30000);
            EXPECT_EQ(query(*db, "Select Count(*) As N From TrainInfo"), (Rows{{12}}));
            if (c.writable) {
                db->Execute("Update Notes Set ViewTimes=ViewTimes Where NoteId=1");
                EXPECT_EQ(db->RecordsAffected(), 1);
            }
            EXPECT_EQ(journalOf(clientFile), QStringLiteral("rollback"));
            EXPECT_FALSE(hasCompanions(clientFile));
        }
    }
    // Once nothing stands in the way, the next open moves the file to the log.
    auto db = engine.OpenDatabase(clientFile);
    EXPECT_EQ(journalOf(clientFile), QStringLiteral("wal"));
}

// A host holds its database open between calls; a copy of the file alone, taken between two
// calls, holds every write made so far, and the log beside the open file is empty.
TEST_F(DaoTest, EachWriteIsInTheFileItselfWhenTheCallReturns)
{
    struct Case {
        const char* name;
        std::function<void(Database&)> write;
        const char* check;
        qint64 expected;
    };
    const Case cases[] = {
        {"Execute insert", [](Database& db) { db.Execute("Insert Into Notes (Name) Values ('written')"); },
         "SELECT count(*) FROM Notes WHERE Name='written'", 1},
        {"Execute delete", [](Database& db) { db.Execute("Delete From Notes Where NoteId=1"); },
         "SELECT count(*) FROM Notes WHERE NoteId=1", 0},
        {"AddNew", [](Database& db) {
             auto rs = db.OpenRecordset("Select * From Notes");
             rs->AddNew();
             rs->Fields("Name").setValue(QStringLiteral("added"));
             rs->Update();
         }, "SELECT count(*) FROM Notes WHERE Name='added'", 1},
        {"Edit", [](Database& db) {
             auto rs = db.OpenRecordset("Select * From Notes Where NoteId=2");
             rs->Edit();
             rs->Fields("ViewTimes").setValue(4711);
             rs->Update();
         }, "SELECT ViewTimes FROM Notes WHERE NoteId=2", 4711},
        {"Delete", [](Database& db) {
             auto rs = db.OpenRecordset("Select * From Notes Where NoteId=3");
             rs->Delete();
         }, "SELECT count(*) FROM Notes WHERE NoteId=3", 0},
    };
    auto db = client();
    int copies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(*db);
        const QString copy = temp.file(QStringLiteral("copy%1.mdb").arg(++copies));
        ASSERT_TRUE(QFile::copy(paths.clientMdb, copy));
        EXPECT_EQ(valueIn(copy, c.check), c.expected);
        EXPECT_EQ(DatabaseFile::integrity(copy), QStringLiteral("ok"));
        EXPECT_EQ(DatabaseFile::logSize(paths.clientMdb), 0);
    }
}

// A list opened before a write reads the file as it was, so the write cannot be folded into the
// file while the list reads; it is folded as soon as the list is done with, however that ends.
TEST_F(DaoTest, AWriteAnOpenListHoldsInTheLogIsFoldedWhenTheListEnds)
{
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<Database>&, std::shared_ptr<Recordset>&)> end;
    };
    const Case cases[] = {
        {"read to its end", [](auto&, auto& rs) { readAll(*rs); }},
        {"closed", [](auto&, auto& rs) { rs->Close(); }},
        {"released", [](auto&, auto& rs) { rs.reset(); }},
        {"its database closed", [](auto& db, auto&) { db->Close(); }},
    };
    auto writer = client();
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reader = client();
        auto rs = reader->OpenRecordset("Select TrainID From TrainInfo");
        rs->MoveNext();
        writer->Execute("Insert Into Notes (Name) Values ('held')");
        ++written;
        EXPECT_GT(DatabaseFile::logSize(paths.clientMdb), 0);

        c.end(reader, rs);
        EXPECT_EQ(DatabaseFile::logSize(paths.clientMdb), 0);
        const QString copy = temp.file(QStringLiteral("copy-%1.mdb").arg(written));
        ASSERT_TRUE(QFile::copy(paths.clientMdb, copy));
        EXPECT_EQ(valueIn(copy, "SELECT count(*) FROM Notes WHERE Name='held'"), written);
    }
}

// A read elsewhere can put off the fold after a write; the next read of the library's that ends,
// however short, folds it, so the file alone holds the write again between calls.
TEST_F(DaoTest, AFoldPutOffByAReadElsewhereIsDoneWhenTheNextReadEnds)
{
    struct Case {
        const char* name;
        // The read; what it returns stays open until the file has been checked.
        std::function<std::shared_ptr<Database>(Database&, Recordset&)> read;
    };
    const Case cases[] = {
        {"a database opened", [this](Database&, Recordset&) { return client(); }},
        {"a row read again by its key", [](Database&, Recordset& rs) {
             rs.MovePrevious();
             rs.Fields("Name").Value();
             return std::shared_ptr<Database>();
         }},
        {"a list read to its end", [](Database& db, Recordset&) {
             readAll(*db.OpenRecordset("Select * From Notes"));
             return std::shared_ptr<Database>();
         }},
    };
    auto db = client();
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = db->OpenRecordset("Select * From Notes");
        rs->MoveLast();
        {
            OtherConnection reading(paths.clientMdb);
            reading.exec("BEGIN; SELECT count(*) FROM Notes;");
            db->Execute("Insert Into Notes (Name) Values ('put off')");
            ++written;
            reading.exec("COMMIT");
        }
        ASSERT_GT(DatabaseFile::logSize(paths.clientMdb), 0);

        const auto stillOpen = c.read(*db, *rs);
        EXPECT_EQ(DatabaseFile::logSize(paths.clientMdb), 0);
        const QString copy = temp.file(QStringLiteral("put-off-%1.mdb").arg(written));
        ASSERT_TRUE(QFile::copy(paths.clientMdb, copy));
        EXPECT_EQ(valueIn(copy, "SELECT count(*) FROM Notes WHERE Name='put off'"), written);
    }
}

// Whichever connection closes last returns the file to its rollback journal: a plain file with
// nothing beside it, which a read-only folder can open. A file an earlier build left in the log
// at rest is returned the same way.
TEST_F(DaoTest, TheLastConnectionToCloseReturnsTheFileToItsRollbackJournal)
{
    struct Case {
        const char* name;
        bool leftInLogBefore;
        bool firstClosesFirst;
    };
    const Case cases[] = {
        {"first opened closes first", false, true},
        {"last opened closes first", false, false},
        {"left in the log by an earlier build", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths = SampleData::build(temp.file(QString::fromLatin1(c.name)));
        if (c.leftInLogBefore) {
            OtherConnection(paths.clientMdb).exec("PRAGMA journal_mode=WAL; INSERT INTO Notes (Name) VALUES ('w');");
            ASSERT_EQ(journalOf(paths.clientMdb), QStringLiteral("wal"));
        }
        auto first = client();
        auto second = client();
        first->Execute("Insert Into Notes (Name) Values ('first')");
        second->Execute("Insert Into Notes (Name) Values ('second')");
        (c.firstClosesFirst ? first : second)->Close();
        EXPECT_EQ(journalOf(paths.clientMdb), QStringLiteral("wal"));
        (c.firstClosesFirst ? second : first)->Close();
        EXPECT_EQ(journalOf(paths.clientMdb), QStringLiteral("rollback"));
        EXPECT_FALSE(hasCompanions(paths.clientMdb));

        const WriteProtected readOnly(QStringList{paths.clientPath});
        auto db = client();
        EXPECT_EQ(query(*db, "Select Count(*) As N From Notes Where Name In ('first', 'second')"), (Rows{{2}}));
        db->Close();
        EXPECT_EQ(journalOf(paths.clientMdb), QStringLiteral("rollback"));
    }
}

// A connection opened while another held a lock stays in the rollback journal; once a later
// connection puts the file in the log, the first follows it there. Its writes are folded back
// like any other, and when it closes last it returns the file to its rollback journal.
TEST_F(DaoTest, AConnectionThatFollowedTheFileIntoTheLogFoldsAndLeavesItToo)
{
    std::shared_ptr<Database> follower;
    {
        OtherConnection reading(paths.clientMdb);
        reading.exec("BEGIN; SELECT count(*) FROM Notes;");
        follower = client();
        ASSERT_EQ(journalOf(paths.clientMdb), QStringLiteral("rollback"));
    }
    auto switcher = client();
    ASSERT_EQ(journalOf(paths.clientMdb), QStringLiteral("wal"));

    follower->Execute("Insert Into Notes (Name) Values ('followed')");
    EXPECT_EQ(DatabaseFile::logSize(paths.clientMdb), 0);
    const QString copy = temp.file(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(paths.clientMdb, copy));
    EXPECT_EQ(valueIn(copy, "SELECT count(*) FROM Notes WHERE Name='followed'"), 1);

    switcher->Close();
    follower->Close();
    EXPECT_EQ(journalOf(paths.clientMdb), QStringLiteral("rollback"));
    EXPECT_FALSE(hasCompanions(paths.clientMdb));
}
