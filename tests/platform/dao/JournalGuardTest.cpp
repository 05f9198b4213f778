// The journal beside a database file after a crash, as the next opening through the layer meets
// it: a hot journal is rolled back only into the file it was written for, one written for another
// file is moved aside and logged, a journal with no transaction in it is removed under SQLite's
// lock, and each failure to write says which cause it is. Paths reach the system's limit.
#include "platform/dao/JournalGuardVfs.h"
#include "tests/platform/dao/DaoFixture.h"
#include "tests/platform/dao/InterruptedWrite.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/LongFolder.h"
#include "tests/support/WriteProtected.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

QStringList loggedEntries;

void keepLogEntry(const QString& procedure, const QString& text)
{
    loggedEntries.append(procedure + QStringLiteral(": ") + text);
}

const QString journalSuffix = QStringLiteral("-journal");

class JournalGuardTest : public DaoTest
{
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        loggedEntries.clear();
        JournalGuardVfs::setLog(&keepLogEntry);
    }
    void TearDown() override { JournalGuardVfs::setLog(nullptr); }

    // A copy of the sample client database in a folder of its own, or at `folder` when given.
    QString copyOfClient(const QString& name, const QString& folder = {}) const
    {
        const QString at = folder.isEmpty() ? temp.file(name) : folder;
        EXPECT_TRUE(QDir().mkpath(at));
        const QString path = SampleData::clientMdbIn(at);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(paths.clientMdb, path));
        return path;
    }

    // Opens the file through the layer, reads it, and ends the call; the number of notes read.
    int notesThroughTheLayer(const QString& path, bool readOnly = false)
    {
        auto db = DBEngine::instance().OpenDatabase(path, readOnly);
        const Rows rows = query(*db, "Select Count(*) As N From Notes");
        db->Close();
        DBEngine::endOfCall();
        return rows.at(0).at(0).toInt();
    }

    // The file itself, or a copy at a short path where its own path is too long for SQLite's
    // own file layer, which the inspecting tools use.
    QString inspectable(const QString& path) const
    {
        if (QFile::encodeName(path).size() < 500)
            return path;
        const QString copy = temp.file(QStringLiteral("inspected.mdb"));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(path, copy));
        return copy;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Runs `call` and expects it to raise error `number` with exactly `description`.
void expectRaises(const std::function<void()>& call, int number, const QString& description)
{
    const std::optional<ComError> error = ComError::raisedBy(call);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), number);
    EXPECT_EQ(error->description(), description);
}

// Fills the notes with enough text that rewriting it spills pages into the file before the
// write reaches the file's first page.
void fillNotes(const QString& path)
{
    OtherConnection db(path);
    ASSERT_EQ(db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "INSERT INTO Notes (Name, Content) SELECT 'filled', printf('%.400c', 'a') FROM n"),
              SQLITE_OK);
}

const char* const smallWrite = "INSERT INTO Notes (Name) VALUES ('interrupted')";
const char* const largeWrite = "PRAGMA cache_size=10; UPDATE Notes SET Content = replace(Content, 'a', 'b')";

// The header's page count is taken as valid only where offset 92 repeats the change counter.
void withoutValidPageCount(QByteArray& file)
{
    file[95] = char(file[95] ^ 0x55);
}

} // namespace

// A write interrupted in its commit leaves a hot journal; the next opening rolls it back into the
// file it was written for, whether the write had reached the file's first page or not, and
// whether the journal holds that page or not (a large write spills before it changes it). Put
// beside another file (a backup restored over the file, another installation's file), the journal
// is never played back: the file reads as it is, the journal is kept under a name that says so,
// and the component log says what happened. Where nothing tells, it is played back and logged.
TEST_F(JournalGuardTest, AHotJournalIsPlayedBackOnlyIntoTheFileItWasWrittenFor)
{
    enum class Restore { Nothing, OtherInstallation, OlderBackup, OwnFileWithoutPageCount };
    enum class Outcome { RolledBack, MovedAside, RolledBackUntold };
    struct Case
    {
        const char* name;
        const char* write;
        int nth; // the write into the file it is interrupted before
        bool large;
        Restore restore;
        Outcome outcome;
        bool longPath;
    };
    // clang-format off
    const Case cases[] = {
        {"before the first page",          smallWrite, 1, false, Restore::Nothing,                 Outcome::RolledBack,       false},
        {"after the first page",           smallWrite, 2, false, Restore::Nothing,                 Outcome::RolledBack,       false},
        {"spilled, no first page saved",   largeWrite, 1, true,  Restore::Nothing,                 Outcome::RolledBack,       false},
        {"at a path of 4000 bytes",        smallWrite, 2, false, Restore::Nothing,                 Outcome::RolledBack,       true},
        {"another installation's file",    smallWrite, 1, false, Restore::OtherInstallation,       Outcome::MovedAside,       false},
        {"an older backup",                smallWrite, 2, false, Restore::OlderBackup,             Outcome::MovedAside,       false},
        {"spilled, another file",          largeWrite, 1, true,  Restore::OtherInstallation,       Outcome::MovedAside,       false},
        {"spilled, an older backup",       largeWrite, 1, true,  Restore::OlderBackup,             Outcome::MovedAside,       false},
        {"spilled, no page count to match", largeWrite, 1, true, Restore::OwnFileWithoutPageCount, Outcome::RolledBackUntold, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loggedEntries.clear();
        const QString name = QString::fromLatin1(c.name);
        const QString work = copyOfClient(name + QStringLiteral(" work"));
        if (c.large)
            fillNotes(work);
        const QByteArray olderBackup = bytesOf(work);
        {
            // Written after the backup, so that the file grows past it.
            OtherConnection later(work);
            ASSERT_EQ(later.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                 "INSERT INTO Notes (Name, Content) SELECT 'after the backup', printf('%.400c', 'c') "
                                 "FROM n"),
                      SQLITE_OK);
        }
        const QStringList before = DatabaseFile::content(work);
        InterruptedWrite crash = InterruptedWrite::at(work, c.write, c.nth);
        ASSERT_FALSE(crash.journal.isEmpty());
        const std::vector<quint32> saved = crash.savedPages();
        ASSERT_EQ(std::count(saved.begin(), saved.end(), 1u), c.large ? 0 : 1);

        const QString target = c.longPath ? SampleData::clientMdbIn(
                                   makeLongFolder(temp.file(QStringLiteral("long")), 4000 - 11))
                                          : SampleData::clientMdbIn(temp.file(name + QStringLiteral(" target")));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        if (c.longPath) {
            ASSERT_EQ(QFile::encodeName(target).size(), 4000);
        }
        crash.leaveAt(target);
        QStringList expected = before;
        switch (c.restore) {
        case Restore::Nothing: break;
        case Restore::OtherInstallation: {
            const QString other = SampleData::buildLarge(temp.file(name + QStringLiteral(" other")), 5, 3, 2).clientMdb;
            InterruptedWrite::writeFile(target, bytesOf(other));
            expected = DatabaseFile::content(other);
            break;
        }
        case Restore::OlderBackup: {
            InterruptedWrite::writeFile(target, olderBackup);
            const QString backup = temp.write(SampleData::clientMdbIn(name + QStringLiteral(" backup")), olderBackup);
            expected = DatabaseFile::content(backup);
            break;
        }
        case Restore::OwnFileWithoutPageCount:
            withoutValidPageCount(crash.file);
            InterruptedWrite::writeFile(target, crash.file);
            break;
        }

        notesThroughTheLayer(target);
        const QString inspected = inspectable(target);
        EXPECT_EQ(DatabaseFile::integrity(inspected), QStringLiteral("ok"));
        EXPECT_EQ(DatabaseFile::content(inspected), expected);
        const QStringList beside = DatabaseFile::beside(target);
        if (c.outcome == Outcome::MovedAside) {
            ASSERT_EQ(beside.size(), 1);
            EXPECT_TRUE(
                beside[0].startsWith(QFileInfo(target).fileName() + QStringLiteral("-journal.not-for-this-file-")))
                << beside[0].toStdString();
            EXPECT_EQ(bytesOf(QFileInfo(target).path() + QLatin1Char('/') + beside[0]), crash.journal);
            ASSERT_EQ(loggedEntries.size(), 1);
            EXPECT_EQ(loggedEntries[0],
                      QStringLiteral("DAO.DBEngine: The journal of an unfinished write beside '%1' was written for "
                                     "another file (this one was replaced or restored since); it is not played "
                                     "back, it is kept as '%2', and the file is opened as it is.")
                          .arg(target, QFileInfo(target).path() + QLatin1Char('/') + beside[0]));
        } else {
            EXPECT_EQ(beside, QStringList());
            const QStringList untold = {
                QStringLiteral("DAO.DBEngine: Whether the journal of an unfinished write beside '%1' was written "
                               "for this file cannot be told; it is played back.")
                    .arg(target)};
            EXPECT_EQ(loggedEntries, c.outcome == Outcome::RolledBackUntold ? untold : QStringList());
        }
    }
}

// A writer killed as it made its journal leaves it empty or with its header still zeros: no
// transaction. The next opening removes it, also one that only reads, and the file is untouched.
TEST_F(JournalGuardTest, AJournalWithNoTransactionIsRemovedByTheNextOpening)
{
    QByteArray zeroHeader;
    {
        // A writer between making its journal and its commit: the header is still zeros.
        const QString live = copyOfClient(QStringLiteral("live"));
        OtherConnection writer(live);
        ASSERT_EQ(writer.exec("BEGIN; INSERT INTO Notes (Name) VALUES ('never committed')"), SQLITE_OK);
        zeroHeader = bytesOf(live + journalSuffix);
        ASSERT_GT(zeroHeader.size(), 0);
        ASSERT_EQ(zeroHeader[0], 0);
        writer.exec("ROLLBACK");
    }
    struct Case
    {
        const char* name;
        QByteArray journal;
        bool readOnly;
    };
    const Case cases[] = {
        {"empty, opened for writing", QByteArray(), false},
        {"empty, opened for reading", QByteArray(), true},
        {"zero header, opened for writing", zeroHeader, false},
        {"zero header, opened for reading", zeroHeader, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copyOfClient(QString::fromLatin1(c.name));
        InterruptedWrite::writeFile(path + journalSuffix, c.journal);
        const QByteArray before = fileHash(path);
        EXPECT_EQ(notesThroughTheLayer(path, c.readOnly), 8);
        EXPECT_EQ(DatabaseFile::beside(path), QStringList());
        EXPECT_EQ(fileHash(path), before);
    }
    EXPECT_EQ(loggedEntries, QStringList());
}

// A live writer's journal has no transaction in it yet either, until its commit: a reader that
// opens the file meanwhile leaves it alone, and the writer's commit goes through whole.
TEST_F(JournalGuardTest, ALiveWritersJournalIsLeftAlone)
{
    OtherConnection writer(paths.clientMdb);
    ASSERT_EQ(writer.exec("BEGIN; INSERT INTO Notes (Name) VALUES ('committed later')"), SQLITE_OK);
    const QStringList journal{QFileInfo(paths.clientMdb).fileName() + QStringLiteral("-journal")};
    ASSERT_EQ(DatabaseFile::beside(paths.clientMdb), journal);
    for (bool readOnly : {false, true}) {
        EXPECT_EQ(notesThroughTheLayer(paths.clientMdb, readOnly), 8);
        EXPECT_EQ(DatabaseFile::beside(paths.clientMdb), journal);
    }
    ASSERT_EQ(writer.exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(notesThroughTheLayer(paths.clientMdb), 9);
    EXPECT_EQ(DatabaseFile::integrity(paths.clientMdb), QStringLiteral("ok"));
}

// A hot journal beside a file that cannot be written here (opened only for reading, or in a
// read-only folder) is neither played back nor moved: the read fails, saying so, and nothing is
// written. Opened where it can be written, the file is rolled back.
TEST_F(JournalGuardTest, AHotJournalWhereTheFileCannotBeWrittenFailsTheReadAndWritesNothing)
{
    struct Case
    {
        const char* name;
        bool readOnlyOpening;
        bool readOnlyFolder;
    };
    const Case cases[] = {
        {"opened only for reading", true, false},
        {"in a read-only folder", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copyOfClient(QString::fromLatin1(c.name));
        const QStringList before = DatabaseFile::content(path);
        InterruptedWrite::at(path, smallWrite, 2).leaveAt(path);
        const QByteArray file = bytesOf(path);
        const QByteArray journal = bytesOf(path + journalSuffix);
        {
            const WriteProtected folder(c.readOnlyFolder ? QStringList{QFileInfo(path).path()} : QStringList());
            expectRaises([&] { notesThroughTheLayer(path, c.readOnlyOpening); }, 3027,
                         QStringLiteral("Cannot read '%1': the journal of an unfinished write lies beside it, and the "
                                        "file cannot be written here to undo that write. Open it once where it can be "
                                        "written.")
                             .arg(path));
        }
        EXPECT_EQ(bytesOf(path), file);
        EXPECT_EQ(bytesOf(path + journalSuffix), journal);
        EXPECT_EQ(notesThroughTheLayer(path), 8);
        EXPECT_EQ(DatabaseFile::content(path), before);
        EXPECT_EQ(DatabaseFile::beside(path), QStringList());
    }
}

// A write into a file in a read-only folder cannot make its journal there, and says so.
TEST_F(JournalGuardTest, AWriteInAReadOnlyFolderSaysTheJournalCannotBeMade)
{
    auto db = client();
    const WriteProtected folder(QStringList{QFileInfo(paths.clientMdb).path()});
    expectRaises([&] { db->Execute("Insert Into Notes (Name) Values ('not written')"); }, 3027,
                 QStringLiteral("Cannot update '%1': its folder is read-only, so the journal of "
                                "the write cannot be made there.")
                     .arg(paths.clientMdb));
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
}

// A file replaced while a write waits for another writer's lock: the write fails, saying so, and
// writes nothing into either file.
TEST_F(JournalGuardTest, AFileReplacedWhileAWriteWaitedSaysNothingWasWritten)
{
    auto db = client();
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
    auto other = std::make_unique<OtherConnection>(paths.clientMdb);
    ASSERT_EQ(other->exec("BEGIN IMMEDIATE"), SQLITE_OK);
    const QString movedAway = paths.clientMdb + QStringLiteral(".moved");
    db->setBusyObserver([&](int) {
        if (!other)
            return;
        other.reset();
        ASSERT_TRUE(QFile::rename(paths.clientMdb, movedAway));
        ASSERT_TRUE(QFile::copy(movedAway, paths.clientMdb));
    });
    expectRaises([&] { db->Execute("Insert Into Notes (Name) Values ('not written')"); }, 3024,
                 QStringLiteral("The file '%1' was replaced or deleted while the write waited for "
                                "it; nothing was written.")
                     .arg(paths.clientMdb));
    for (const QString& file : {paths.clientMdb, movedAway})
        EXPECT_EQ(DatabaseFile::select(file, "SELECT count(*) FROM Notes"), QStringList{QStringLiteral("8")});
}

// A client database at a path of 4,000 bytes (SQLite's own file layer stops at 512) opens, reads
// and writes, and leaves nothing beside it.
TEST_F(JournalGuardTest, AFileAtAPathOf4000BytesOpensReadsAndWrites)
{
    const QString path = copyOfClient(QString(), makeLongFolder(temp.file(QStringLiteral("long")), 4000 - 11));
    ASSERT_EQ(QFile::encodeName(path).size(), 4000);
    auto db = DBEngine::instance().OpenDatabase(path);
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
    db->Execute("Insert Into Notes (Name) Values ('far away')");
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{9}}));
    db->Close();
    DBEngine::endOfCall();
    EXPECT_EQ(DatabaseFile::beside(path), QStringList());
    EXPECT_EQ(DatabaseFile::select(inspectable(path), "SELECT count(*) FROM Notes WHERE Name='far away'"),
              QStringList{QStringLiteral("1")});
}
