// The client database after a host was killed inside a commit, through the built library with
// host processes: the journal the host leaves is rolled back into the file it was written for,
// never into a file restored over it since (that journal is moved aside, kept and logged), and a
// host killed as it made its journal leaves nothing beside the file once another host has read it.
#include "tests/server/ClientDatabaseFixture.h"
#include "tests/server/RecordingHost.h"
#include "tests/support/LongFolder.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

const QString journalSuffix = QStringLiteral("-journal");

// The name of the journal of the database at `path`, as it lies beside the file.
QString journalOf(const QString& path)
{
    return QFileInfo(path).fileName() + journalSuffix;
}

class ClientDatabaseAfterACrash : public ClientDatabaseFixture
{
protected:
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A copy of `path` taken as an installation takes its backup: the file alone.
    QString backupOf(const QString& path, const QString& name) const
    {
        return temp.write(SampleData::clientMdbIn(name), bytesOf(path));
    }

    static int rowCount(const QString& path, const char* table)
    {
        return DatabaseFile::select(path, QByteArray("SELECT count(*) FROM ") + table).value(0).toInt();
    }
};

// The lines of `lines` that `other` lacks, each counted as often as it appears.
QStringList lacking(const QStringList& lines, QStringList other)
{
    QStringList missing;
    for (const QString& line : lines) {
        if (!other.removeOne(line))
            missing.append(line);
    }
    return missing;
}

// Another installation's client database holding what `from` holds, its tables made in the
// reverse order, so every table lies on other pages.
QString copyWithTablesReversed(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(to).constData(), &db);
    auto run = [&](const QString& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(db);
    };
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS source", -1, &attach, nullptr);
    const QByteArray source = QFile::encodeName(from);
    sqlite3_bind_text(attach, 1, source.constData(), int(source.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(attach), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(attach);
    const QStringList tables = DatabaseFile::select(
        from, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid DESC");
    for (const QString& table : tables) {
        const QString create = DatabaseFile::select(from, "SELECT sql FROM sqlite_master WHERE name = '"
                                                              + table.toUtf8() + "'")
                                   .value(0);
        run(create);
        run(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM source.\"%1\"").arg(table));
    }
    for (const QString& index :
         DatabaseFile::select(from, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        run(index);
    run(QStringLiteral("DETACH DATABASE source"));
    sqlite3_close(db);
    return to;
}

} // namespace

// A host is killed inside a commit (each practice is four commits: the practice, then its three
// results), leaving its journal beside Client.mdb. Without a restore, the next host rolls the
// interrupted commit back: every practice acknowledged stays whole, and the commits before the
// interrupted one stay. With a file restored over Client.mdb (another installation's, one with its
// tables made in another order, a large one, this installation's older backup, or its backup taken
// just before the killed practice began), the journal is never played into it: the file reads as
// the backup plus the next host's practice, is sound, and the journal is kept beside it under a
// name that says so, as the component log tells.
TEST_F(ClientDatabaseAfterACrash, AJournalLeftInACommitIsRolledBackOnlyIntoTheFileItWasWrittenFor)
{
    enum class Restore { Nothing, OtherInstallation, TablesInAnotherOrder, LargeFile, OlderBackup, BackupJustBefore };
    struct Case
    {
        const char* name;
        Restore restore;
        int commit; // of the killed practice
        int write;  // into the file within that commit
    };
    // clang-format off
    const Case cases[] = {
        {"no restore, killed before the first page",      Restore::Nothing,              1, 1},
        {"no restore, killed after the first page",       Restore::Nothing,              4, 2},
        {"another installation's file",                   Restore::OtherInstallation,    2, 1},
        {"another installation's, tables in other order", Restore::TablesInAnotherOrder, 3, 2},
        {"a large file",                                  Restore::LargeFile,            4, 1},
        {"this installation's older backup",              Restore::OlderBackup,          1, 2},
        {"its backup from just before",                   Restore::BackupJustBefore,     4, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        samples = SampleData::build(temp.file(name));
        const QString olderBackup = backupOf(samples.clientMdb, name + QStringLiteral(" older"));
        RecordingHost killed(samples.clientPath, "hold", 5);
        ASSERT_TRUE(killed.waitUntilHolding()) << killed.errors().toStdString();
        const QString justBefore = backupOf(samples.clientMdb, name + QStringLiteral(" just before"));
        const int practicesBefore = rowCount(samples.clientMdb, "TrainInfo");
        const int resultsBefore = rowCount(samples.clientMdb, "TrainResult");
        ASSERT_TRUE(killed.dieWhileRecording("file", c.commit, c.write));
        ASSERT_EQ(DatabaseFile::beside(samples.clientMdb), QStringList{journalOf(samples.clientMdb)});
        const QByteArray journal = bytesOf(samples.clientMdb + journalSuffix);
        ASSERT_TRUE(!journal.isEmpty() && journal[0] != 0) << "the journal is not hot";

        QString restored;
        switch (c.restore) {
        case Restore::Nothing: break;
        case Restore::OtherInstallation:
            restored = SampleData::buildLarge(temp.file(name + QStringLiteral(" other")), 5, 3, 2).clientMdb;
            break;
        case Restore::TablesInAnotherOrder:
            restored = copyWithTablesReversed(olderBackup,
                                              SampleData::clientMdbIn(temp.file(name + QStringLiteral(" reordered"))));
            break;
        case Restore::LargeFile:
            restored = SampleData::buildLarge(temp.file(name + QStringLiteral(" large")), 400, 3, 2000).clientMdb;
            break;
        case Restore::OlderBackup: restored = olderBackup; break;
        case Restore::BackupJustBefore: restored = justBefore; break;
        }
        if (!restored.isEmpty()) {
            ASSERT_TRUE(QFile::remove(samples.clientMdb));
            ASSERT_TRUE(QFile::copy(restored, samples.clientMdb));
        }

        RecordingHost next(samples.clientPath, nullptr, 1);
        ASSERT_TRUE(next.end()) << next.errors().toStdString();
        ASSERT_EQ(next.practices().size(), 1);
        EXPECT_EQ(DatabaseFile::integrity(samples.clientMdb), QStringLiteral("ok"));
        expectStoredWhole(samples.clientMdb, next.practices());
        const QStringList beside = DatabaseFile::beside(samples.clientMdb);
        if (restored.isEmpty()) {
            expectStoredWhole(samples.clientMdb, killed.practices());
            // The killed practice keeps the commits before the interrupted one: its row from the
            // second commit on, and one result for each commit after the second.
            EXPECT_EQ(rowCount(samples.clientMdb, "TrainInfo"), practicesBefore + (c.commit > 1 ? 1 : 0) + 1);
            EXPECT_EQ(rowCount(samples.clientMdb, "TrainResult"), resultsBefore + std::max(c.commit - 2, 0) + 3);
            EXPECT_EQ(beside, QStringList());
            EXPECT_FALSE(libraryLog().contains(QStringLiteral("journal"))) << libraryLog().toStdString();
            continue;
        }
        EXPECT_EQ(storedPractices(samples.clientMdb), storedPractices(restored) + next.practices());
        // Next to the backup's content the file holds the next practice, its three results and
        // the practice counter moved on; nothing of the backup is gone but the old counter.
        const QStringList backedUp = DatabaseFile::content(restored);
        const QStringList now = DatabaseFile::content(samples.clientMdb);
        EXPECT_EQ(lacking(backedUp, now),
                  DatabaseFile::select(restored, "SELECT name, seq FROM sqlite_sequence WHERE name = 'TrainInfo'"));
        EXPECT_EQ(lacking(now, backedUp).size(), 1 + 3 + 1);
        ASSERT_EQ(beside.size(), 1);
        EXPECT_TRUE(beside[0].startsWith(journalOf(samples.clientMdb) + QStringLiteral(".not-for-this-file-")))
            << beside[0].toStdString();
        const QString aside = samples.clientPath + QLatin1Char('/') + beside[0];
        EXPECT_EQ(bytesOf(aside), journal);
        EXPECT_TRUE(libraryLog().contains(
            QStringLiteral("The journal of an unfinished write beside '%1' was written for another file (this one was "
                           "replaced or restored since); it is not played back, it is kept as '%2', and the file is "
                           "opened as it is.")
                .arg(samples.clientMdb, aside)))
            << libraryLog().toStdString();
    }
}

// A host killed as it made its journal, before anything of its commit reached the journal (it is
// empty) or before its first saved page (its header is still zeros): the file is whole, and once
// a host has only read the practices, nothing lies beside the file.
TEST_F(ClientDatabaseAfterACrash, AJournalOfAHostKilledAsItMadeItIsGoneOnceAHostHasRead)
{
    struct Case
    {
        const char* name;
        int write; // into the journal of the killed practice's first commit
    };
    const Case cases[] = {{"empty", 1}, {"header still zeros", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples = SampleData::build(temp.file(QString::fromLatin1(c.name)));
        RecordingHost killed(samples.clientPath, "hold", 3);
        ASSERT_TRUE(killed.waitUntilHolding()) << killed.errors().toStdString();
        ASSERT_TRUE(killed.dieWhileRecording("journal", 1, c.write));
        ASSERT_EQ(DatabaseFile::beside(samples.clientMdb), QStringList{journalOf(samples.clientMdb)});
        const QByteArray journal = bytesOf(samples.clientMdb + journalSuffix);
        ASSERT_TRUE(journal.isEmpty() || journal[0] == 0);

        const QList<int> listed = listedPractices(samples.clientPath);
        EXPECT_EQ(missing(killed.practices(), listed), QList<int>());
        expectPlainAndWhole(samples.clientMdb);
        expectStoredWhole(samples.clientMdb, killed.practices());
    }
}

// Client.mdb at a path of 4,000 bytes: a host records a practice into it and another lists it.
TEST_F(ClientDatabaseAfterACrash, AClientDatabaseAtAPathOf4000BytesTakesPractices)
{
    const QString folder = makeLongFolder(temp.file(QStringLiteral("long")), 4000 - 11);
    const QString clientMdb = SampleData::clientMdbIn(folder);
    ASSERT_EQ(QFile::encodeName(clientMdb).size(), 4000);
    ASSERT_TRUE(QFile::copy(samples.clientMdb, clientMdb));

    RecordingHost host(folder, nullptr, 1);
    ASSERT_TRUE(host.end()) << host.errors().toStdString();
    ASSERT_EQ(host.practices().size(), 1);
    EXPECT_EQ(listedPractices(folder), storedPractices(samples.clientMdb) + host.practices());
    EXPECT_EQ(DatabaseFile::beside(clientMdb), QStringList());
}
