// The client database as installations handle it, through the built library with host processes
// of their own: they copy, back up and restore Client.mdb alone, carry it on read-only media,
// keep it behind a symbolic link, replace it while a host is idle, run out of disk, and have
// hosts killed. Between calls the file alone holds every finished practice and nothing lies
// beside it; a restored backup reads as the backup plus what the next host writes.
#include "tests/server/ClientDatabaseFixture.h"
#include "tests/server/RecordingHost.h"
#include "tests/support/SyncCounter.h"
#include "tests/support/WriteProtected.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int practicesRecorded = RecordingHost::practicesRecorded;

class ClientDatabaseAtRest : public ClientDatabaseFixture
{};

} // namespace

// A copy of the file alone, taken while a host is idle with a practice list open, lists every
// practice from a read-only folder.
TEST_F(ClientDatabaseAtRest, ACopyTakenWhileAHostIsIdleOpensFromAReadOnlyFolder)
{
    RecordingHost host(samples.clientPath, "list");
    ASSERT_TRUE(host.waitUntilHolding());
    const QString medium = copyAlone(QStringLiteral("medium"));
    ASSERT_TRUE(host.end());

    const QList<int> recorded = host.practices();
    ASSERT_EQ(recorded.size(), practicesRecorded);
    expectPlainAndWhole(SampleData::clientMdbIn(medium));
    const WriteProtected readOnly(QStringList{medium, SampleData::clientMdbIn(medium)});
    const QList<int> listed = listedPractices(medium);
    EXPECT_EQ(missing(recorded, listed), QList<int>());
    EXPECT_EQ(listed, storedPractices(samples.clientMdb));
}

// The backup is copied over Client.mdb alone, as a person restoring it does, after a host was
// killed, whether that host held a practice list open or not: the file then reads exactly as the
// backup, whether the backup is this installation's own or another installation's, and the next
// host's practices are added to it.
TEST_F(ClientDatabaseAtRest, ABackupRestoredAfterAKilledHostReadsAsTheBackupPlusTheNextHostsPractices)
{
    struct Case
    {
        const char* name;
        const char* mode;
        bool otherInstallation;
    };
    const Case cases[] = {
        {"own backup, no list", "hold", false},
        {"own backup, list open", "list", false},
        {"other installation's backup, list open", "list", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples = SampleData::build(temp.file(QString::fromLatin1(c.name)));
        const QString backup = c.otherInstallation
                                   ? SampleData::buildLarge(
                                         temp.file(QString::fromLatin1(c.name) + QStringLiteral(" other")), 5, 3, 2)
                                         .clientMdb
                                   : SampleData::copyClientMdb(
                                       samples, temp.file(QString::fromLatin1(c.name) + QStringLiteral(" backup")));
        const QStringList backedUp = DatabaseFile::content(backup);
        ASSERT_FALSE(backedUp.isEmpty());

        RecordingHost killed(samples.clientPath, c.mode, 14);
        ASSERT_TRUE(killed.waitUntilHolding());
        killed.kill();
        EXPECT_EQ(DatabaseFile::beside(samples.clientMdb), QStringList());
        ASSERT_TRUE(QFile::remove(samples.clientMdb));
        ASSERT_TRUE(QFile::copy(backup, samples.clientMdb));
        EXPECT_EQ(listedPractices(samples.clientPath), storedPractices(backup));
        EXPECT_EQ(DatabaseFile::content(samples.clientMdb), backedUp);

        RecordingHost next(samples.clientPath, nullptr, 1);
        ASSERT_TRUE(next.end()) << next.errors().toStdString();
        ASSERT_EQ(next.practices().size(), 1);
        EXPECT_EQ(storedPractices(samples.clientMdb), storedPractices(backup) + next.practices());
        expectStoredWhole(samples.clientMdb, next.practices());
        expectPlainAndWhole(samples.clientMdb);
    }
}

// Hosts that end at the same moment leave the plain file with nothing beside it.
TEST_F(ClientDatabaseAtRest, HostsEndingTogetherLeaveThePlainFileAlone)
{
    for (int hosts : {2, 8, 16}) {
        SCOPED_TRACE(hosts);
        samples = SampleData::build(temp.file(QStringLiteral("together%1").arg(hosts)));
        std::vector<std::unique_ptr<RecordingHost>> running;
        for (int i = 0; i < hosts; ++i)
            running.push_back(std::make_unique<RecordingHost>(samples.clientPath, i % 2 ? "list" : "hold", 1));
        for (auto& host : running)
            ASSERT_TRUE(host->waitUntilHolding());
        for (auto& host : running)
            host->askToEnd();
        QList<int> recorded;
        for (auto& host : running) {
            EXPECT_TRUE(host->end());
            recorded += host->practices();
        }
        EXPECT_EQ(recorded.size(), hosts);
        expectPlainAndWhole(samples.clientMdb);
        expectStoredWhole(samples.clientMdb, recorded);
    }
}

// Eight hosts recording at once, each killed (SIGKILL) after a random number of practices: every
// practice a host acknowledged is stored with all its results, the file is sound as the next
// opening finds it (the last host killed may leave its commit's journal beside it, which that
// opening rolls back), and after one more host ends cleanly the plain file lies alone.
TEST_F(ClientDatabaseAtRest, HostsKilledAtRandomLoseNothingAcknowledged)
{
    constexpr int hosts = 8;
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    std::vector<std::unique_ptr<RecordingHost>> running;
    std::vector<int> killAfter;
    for (int i = 0; i < hosts; ++i) {
        running.push_back(std::make_unique<RecordingHost>(samples.clientPath, i % 2 ? "list" : nullptr, 40));
        killAfter.push_back(random.bounded(1, 30));
    }
    QList<int> acknowledged;
    for (int i = 0; i < hosts; ++i) {
        ASSERT_TRUE(running[i]->waitForPractices(killAfter[i])) << running[i]->errors().toStdString();
        running[i]->kill();
        acknowledged += running[i]->practices();
    }
    const QString recovered = DatabaseFile::recoveredCopy(samples.clientMdb, temp.file(QStringLiteral("recovered")));
    EXPECT_EQ(DatabaseFile::integrity(recovered), QStringLiteral("ok"));
    expectStoredWhole(recovered, acknowledged);

    RecordingHost clean(samples.clientPath, nullptr, 1);
    ASSERT_TRUE(clean.end()) << clean.errors().toStdString();
    expectPlainAndWhole(samples.clientMdb);
    expectStoredWhole(samples.clientMdb, acknowledged + clean.practices());
}

// Client.mdb as a symbolic link to a file elsewhere: between calls the target alone holds every
// practice, and nothing lies beside the link or the target.
TEST_F(ClientDatabaseAtRest, BehindASymbolicLinkTheTargetAloneHoldsEveryPractice)
{
    const QString linked = temp.file(QStringLiteral("linked"));
    ASSERT_TRUE(QDir().mkpath(linked));
    ASSERT_TRUE(QFile::link(samples.clientMdb, SampleData::clientMdbIn(linked)));
    RecordingHost host(linked, "list", 20);
    ASSERT_TRUE(host.waitUntilHolding());
    const int more = host.recordOne();
    ASSERT_GT(more, 0);

    const QString copy = SampleData::copyClientMdb(samples, temp.file(QStringLiteral("target alone")));
    expectStoredWhole(copy, host.practices());
    EXPECT_EQ(DatabaseFile::beside(SampleData::clientMdbIn(linked)), QStringList());
    EXPECT_EQ(DatabaseFile::beside(samples.clientMdb), QStringList());
    ASSERT_TRUE(host.end());
    expectPlainAndWhole(samples.clientMdb);
}

// A backup moved into place while a host is idle: the host's next practice goes into the file the
// folder holds now, never into the one moved away.
TEST_F(ClientDatabaseAtRest, AFileMovedIntoPlaceWhileAHostIsIdleTakesItsNextPractice)
{
    const QString backup = SampleData::copyClientMdb(samples, temp.file(QStringLiteral("backup")));
    RecordingHost host(samples.clientPath, "list", 5);
    ASSERT_TRUE(host.waitUntilHolding());
    const QString movedAway = samples.clientMdb + QStringLiteral(".old");
    ASSERT_TRUE(QFile::rename(samples.clientMdb, movedAway));
    ASSERT_TRUE(QFile::rename(backup, samples.clientMdb));
    const QList<int> restored = storedPractices(samples.clientMdb);
    const QList<int> away = storedPractices(movedAway);

    const int next = host.recordOne();
    ASSERT_GT(next, 0);
    EXPECT_EQ(storedPractices(samples.clientMdb), restored + QList<int>{next});
    expectStoredWhole(samples.clientMdb, {next});
    EXPECT_EQ(storedPractices(movedAway), away);
    ASSERT_TRUE(host.end());
    expectPlainAndWhole(samples.clientMdb);
}

// The disk fills while a host records: the call that cannot be written fails with the engine's
// clear error in the library's log, and the file alone is sound and holds every practice the host
// acknowledged. The disk is a small tmpfs where this test may mount one (as root); elsewhere the
// host runs with its file size limited (RLIMIT_FSIZE) to a little more than the file.
TEST_F(ClientDatabaseAtRest, AFullDiskGivesTheClearErrorAndLeavesTheFileWhole)
{
    const QString disk = temp.file(QStringLiteral("small disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const qint64 size = QFileInfo(samples.clientMdb).size();
    const QByteArray options = "size=" + QByteArray::number((size + 48 * 1024) / 4096 * 4096);
    const bool mounted = ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, options.constData()) == 0;
    ASSERT_TRUE(QFile::copy(samples.clientMdb, SampleData::clientMdbIn(disk)));
    const rlim_t limit = rlim_t(size + 24 * 1024);
    const std::function<void()> limited = [limit] {
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        std::signal(SIGXFSZ, SIG_IGN);
    };
    std::printf("disk full by %s\n", mounted ? "a small tmpfs" : "RLIMIT_FSIZE");

    RecordingHost host(disk, nullptr, 2000, {.inChild = mounted ? std::function<void()>() : limited});
    EXPECT_FALSE(host.end());
    const QString errors = host.errors();
    EXPECT_TRUE(errors.contains(QStringLiteral("failed"))) << errors.toStdString();
    const QList<int> acknowledged = host.practices();
    EXPECT_GT(acknowledged.size(), 0);
    EXPECT_TRUE(libraryLog().contains(QStringLiteral("full"))) << libraryLog().toStdString();

    const QString clientMdb = SampleData::clientMdbIn(disk);
    EXPECT_EQ(DatabaseFile::beside(clientMdb), QStringList());
    const QString moved = SampleData::copyClientMdb(samples, temp.file(QStringLiteral("moved")));
    ASSERT_TRUE(QFile::remove(moved));
    ASSERT_TRUE(QFile::copy(clientMdb, moved));
    if (mounted)
        ::umount(QFile::encodeName(disk).constData());
    EXPECT_EQ(DatabaseFile::integrity(moved), QStringLiteral("ok"));
    expectStoredWhole(moved, acknowledged);
}

// Reading through the library (Init, a practice list walked, every object released) flushes
// nothing to the disk; recording a practice does.
TEST_F(ClientDatabaseAtRest, ReadOnlyCallsMakeNoFsync)
{
    const SyncCounter counter;
    {
        DispatchPtr practice;
        ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.TrainInfo"), practice), S_OK);
        setProperty(practice.get(), QStringLiteral("ClientPath"), samples.clientPath);
        ASSERT_EQ(callMethod(practice.get(), QStringLiteral("Init"), {QString()}), QVariant(true));
        const DispatchPtr list
            = callMethod(practice.get(), QStringLiteral("GetRecordset"), {QString()}).value<DispatchPtr>();
        ASSERT_TRUE(list);
        callMethod(list.get(), QStringLiteral("MoveNext"));
        callMethod(list.get(), QStringLiteral("Fields"), {0});
    }
    EXPECT_EQ(SyncCounter::syncs(), 0);
    EXPECT_EQ(SyncCounter::writes(), 0);

    DispatchPtr practice;
    ASSERT_EQ(CreateObject(QStringLiteral("Pevrolog.TrainInfo"), practice), S_OK);
    setProperty(practice.get(), QStringLiteral("ClientPath"), samples.clientPath);
    ASSERT_EQ(callMethod(practice.get(), QStringLiteral("Init"), {QString()}), QVariant(true));
    EXPECT_GT(callMethod(practice.get(), QStringLiteral("AddNewTrain"),
                         {QDateTime(QDate(2012, 1, 1), QTime(8, 0)), 1, 1, 0, 1})
                  .toInt(),
              0);
    EXPECT_GT(SyncCounter::syncs(), 0);
}
