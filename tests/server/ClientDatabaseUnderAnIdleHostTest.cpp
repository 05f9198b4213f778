// Client.mdb changed under a host that holds it open between calls, through the built library
// with host processes: a copy written over the file in place, made to look like the file in
// every way another program can arrange, and the file's write permission taken away. The host's
// next call sees the file as it is now.
#include "tests/server/ClientDatabaseFixture.h"
#include "tests/server/RecordingHost.h"
#include "tests/server/UnprivilegedHost.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

class ClientDatabaseUnderAnIdleHost : public ClientDatabaseFixture
{
protected:
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void run(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

// Another program writes a copy over Client.mdb in place (the same inode) while a host idles: the
// copy lacks the newest practice and renames three notes, and it has the file's size, change
// counter and, set afterwards, modification time. Only the change time tells it apart. The
// host's next read sees the copy, and its next write keeps the copy's rows.
TEST_F(ClientDatabaseUnderAnIdleHost, ACopyWrittenInPlaceIsSeenAndItsRowsKept)
{
    RecordingHost host(samples.clientPath, "hold", 3);
    ASSERT_TRUE(host.waitUntilHolding()) << host.errors().toStdString();
    const QList<int> stored = storedPractices(samples.clientMdb);
    ASSERT_EQ(host.countPractices(), stored.size());

    const QString copy = temp.file(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(samples.clientMdb, copy));
    run(copy, "DELETE FROM TrainInfo WHERE TrainID = (SELECT max(TrainID) FROM TrainInfo);"
              "UPDATE Notes SET Name = 'copy ' || NoteId WHERE NoteId <= 3");
    const QByteArray original = bytesOf(samples.clientMdb);
    QByteArray bytes = bytesOf(copy);
    bytes.replace(24, 4, original.mid(24, 4)); // the change counter
    bytes.replace(92, 4, original.mid(92, 4)); // and the counter its page count is valid for
    ASSERT_EQ(bytes.size(), original.size());
    // SQLite takes the file for unchanged while these header bytes are (counter, size, free list).
    ASSERT_EQ(bytes.mid(24, 16), original.mid(24, 16));
    ASSERT_NE(bytes, original);

    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(samples.clientMdb).constData(), &before), 0);
    {
        QFile file(samples.clientMdb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(samples.clientMdb).constData(), times, 0), 0);
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(samples.clientMdb).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_EQ(host.countPractices(), stored.size() - 1);
    const int next = host.recordOne();
    ASSERT_GT(next, 0);
    EXPECT_EQ(storedPractices(samples.clientMdb), stored.mid(0, stored.size() - 1) + QList<int>{next});
    EXPECT_EQ(DatabaseFile::select(samples.clientMdb, "SELECT Name FROM Notes WHERE NoteId <= 3 ORDER BY NoteId"),
              (QStringList{QStringLiteral("copy 1"), QStringLiteral("copy 2"), QStringLiteral("copy 3")}));
    expectStoredWhole(samples.clientMdb, {next});
    ASSERT_TRUE(host.end());
    expectPlainAndWhole(samples.clientMdb);
}

// Client.mdb made read-only (chmod 444) while a host idles: its next practice fails at once as a
// new host's would, clearly in the library's log, and nothing is written. The hosts run as an
// unprivileged user, for whom the permission holds.
TEST_F(ClientDatabaseUnderAnIdleHost, AFileMadeReadOnlyFailsTheIdleHostsNextWrite)
{
    const UnprivilegedHost as(temp);
    if (!as.unavailable().isEmpty())
        GTEST_SKIP() << "skipped: " << as.unavailable().toStdString();
    RecordingHost host(samples.clientPath, "hold", 3, as.launch());
    ASSERT_TRUE(host.waitUntilHolding()) << host.errors().toStdString();
    const QByteArray before = bytesOf(samples.clientMdb);
    ASSERT_TRUE(QFile::setPermissions(samples.clientMdb, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(host.recordOne(), -1);
    EXPECT_FALSE(host.end());
    EXPECT_TRUE(host.errors().contains(QStringLiteral("AddNewTrain failed")));
    EXPECT_TRUE(bytesOf(samples.clientMdb) == before) << "the file was written";
    EXPECT_EQ(DatabaseFile::beside(samples.clientMdb), QStringList());
    EXPECT_TRUE(libraryLog().contains(QStringLiteral("attempt to write a readonly database")))
        << libraryLog().toStdString();

    RecordingHost fresh(samples.clientPath, nullptr, 1, as.launch());
    EXPECT_FALSE(fresh.end());
    EXPECT_TRUE(bytesOf(samples.clientMdb) == before) << "the file was written";
}
