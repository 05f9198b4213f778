// The client database as installations handle it, through the built library: they copy, back up
// and restore Client.mdb alone, and carry it on read-only media. A copy taken while a host runs
// is complete; a backup restored after a killed host reads as the backup; at rest the file is
// one plain file that a read-only folder can open.
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteProtected.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int practicesRecorded = 35;
const std::pair<int, int> rollbackJournal{1, 1};

// A second host process recording practices (the shared-database writer): it reports each
// practice it recorded and, told to hold, keeps the database open until its input ends.
class RecordingHost
{
public:
    RecordingHost(const QString& clientPath, bool hold, int practices = practicesRecorded)
    {
        QStringList arguments{clientPath, QString::number(practices), QStringLiteral("1")};
        if (hold)
            arguments.append(QStringLiteral("hold"));
        mProcess.start(QStringLiteral(PRACTICE_WRITER_PATH), arguments);
    }

    // Waits until the host has recorded its practices and holds the database open between calls.
    bool waitUntilHolding()
    {
        while (!mOutput.contains("holding\n")) {
            if (!mProcess.waitForReadyRead(60000))
                return false;
            mOutput += mProcess.readAllStandardOutput();
        }
        return true;
    }

    // The host ends as a host ends normally, releasing what it holds; true when it ended that way.
    bool end()
    {
        mProcess.closeWriteChannel();
        const bool finished = mProcess.waitForFinished(110000);
        mOutput += mProcess.readAllStandardOutput();
        return finished && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
    }

    // The host is killed, as by a power cut or the task manager: nothing it holds is released.
    void kill()
    {
        mProcess.kill();
        mProcess.waitForFinished();
    }

    QList<int> practices() const
    {
        QList<int> ids;
        for (const QByteArray& line : mOutput.split('\n')) {
            if (!line.isEmpty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
                ids.append(line.toInt());
        }
        return ids;
    }

private:
    QProcess mProcess;
    QByteArray mOutput;
};

class ClientDatabaseAtRest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(callExport(PEVROLOG92_PATH, "DllRegisterServer"), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    // The practices a host lists through the library from the client database in `clientPath`,
    // in order of number; empty when Init fails.
    static QList<int> listedPractices(const QString& clientPath)
    {
        DispatchPtr practice;
        EXPECT_EQ(CreateObject(QStringLiteral("Pevrolog.TrainInfo"), practice), S_OK);
        setProperty(practice.get(), QStringLiteral("ClientPath"), clientPath);
        if (callMethod(practice.get(), QStringLiteral("Init"), {QString()}) != QVariant(true))
            return {};
        const DispatchPtr list = callMethod(practice.get(), QStringLiteral("GetRecordset"),
                                            {QStringLiteral("Select TrainID From TrainInfo")}).value<DispatchPtr>();
        QList<int> ids;
        for (; list && !getProperty(list.get(), QStringLiteral("EOF")).toBool(); callMethod(list.get(), QStringLiteral("MoveNext"))) {
            const DispatchPtr field = callMethod(list.get(), QStringLiteral("Fields"), {QStringLiteral("TrainID")}).value<DispatchPtr>();
            ids.append(getProperty(field.get(), QStringLiteral("Value")).toInt());
        }
        if (list)
            callMethod(list.get(), QStringLiteral("Close"));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static QList<int> storedPractices(const QString& clientMdb)
    {
        QList<int> ids;
        for (const QString& id : DatabaseFile::select(clientMdb, "SELECT TrainID FROM TrainInfo ORDER BY TrainID"))
            ids.append(id.toInt());
        return ids;
    }

    // The practices of `recorded` that `listed` lacks.
    static QList<int> missing(const QList<int>& recorded, const QList<int>& listed)
    {
        QList<int> lacking;
        std::copy_if(recorded.begin(), recorded.end(), std::back_inserter(lacking), [&](int id) { return !listed.contains(id); });
        return lacking;
    }

    // A copy of the client database alone in a folder of its own; returns that folder.
    QString copyAlone(const QString& name) const
    {
        const QString folder = temp.file(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(samples.clientMdb, folder + QStringLiteral("/Client.mdb")));
        return folder;
    }

    TempFolder temp;
    SampleData::Paths samples;
};

} // namespace

TEST_F(ClientDatabaseAtRest, ACopyOfTheFileAloneTakenWhileAHostRunsHoldsEveryPractice)
{
    RecordingHost host(samples.clientPath, true);
    ASSERT_TRUE(host.waitUntilHolding());
    const QString copy = copyAlone(QStringLiteral("copy"));
    ASSERT_TRUE(host.end());

    const QList<int> recorded = host.practices();
    ASSERT_EQ(recorded.size(), practicesRecorded);
    const QList<int> listed = listedPractices(copy);
    EXPECT_EQ(missing(recorded, listed), QList<int>());
    EXPECT_EQ(listed, storedPractices(samples.clientMdb));
    EXPECT_EQ(DatabaseFile::integrity(copy + QStringLiteral("/Client.mdb")), QStringLiteral("ok"));
}

// The backup is copied over Client.mdb alone, as a person restoring it does, whatever the
// killed host left beside the file: the file then reads exactly as the backup, whether the
// backup is this installation's own or another installation's.
TEST_F(ClientDatabaseAtRest, ABackupRestoredAfterAKilledHostReadsExactlyAsTheBackup)
{
    struct Case {
        const char* name;
        std::function<QString()> backup;
    };
    const Case cases[] = {
        {"this installation's backup", [&] { return copyAlone(QStringLiteral("backup")) + QStringLiteral("/Client.mdb"); }},
        {"another installation's backup", [&] {
             return SampleData::buildLarge(temp.file(QStringLiteral("other")), 5, 3, 2).clientMdb;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples = SampleData::build(temp.file(QString::fromLatin1(c.name)));
        const QString backup = c.backup();
        const QStringList backedUp = DatabaseFile::content(backup);
        ASSERT_FALSE(backedUp.isEmpty());

        RecordingHost host(samples.clientPath, true);
        ASSERT_TRUE(host.waitUntilHolding());
        host.kill();
        EXPECT_EQ(DatabaseFile::logSize(samples.clientMdb), 0);
        ASSERT_TRUE(QFile::remove(samples.clientMdb));
        ASSERT_TRUE(QFile::copy(backup, samples.clientMdb));

        EXPECT_EQ(listedPractices(samples.clientPath), storedPractices(backup));
        EXPECT_EQ(DatabaseFile::content(samples.clientMdb), backedUp);
        EXPECT_EQ(DatabaseFile::integrity(samples.clientMdb), QStringLiteral("ok"));
    }
}

// After a host ends the file needs no log, nothing with content lies beside it, and the
// installation can carry the folder on read-only media, where it opens and lists its practices.
TEST_F(ClientDatabaseAtRest, AfterAHostEndsTheFileIsPlainAndOpensFromReadOnlyMedia)
{
    RecordingHost host(samples.clientPath, false);
    ASSERT_TRUE(host.end());
    ASSERT_EQ(host.practices().size(), practicesRecorded);
    EXPECT_EQ(DatabaseFile::journalVersions(samples.clientMdb), rollbackJournal);
    EXPECT_EQ(DatabaseFile::logSize(samples.clientMdb), 0);
    const QList<int> stored = storedPractices(samples.clientMdb);

    const QString medium = copyAlone(QStringLiteral("medium"));
    const WriteProtected readOnly(QStringList{medium, medium + QStringLiteral("/Client.mdb")});
    const QList<int> listed = listedPractices(medium);
    EXPECT_EQ(listed, stored);
    EXPECT_EQ(missing(host.practices(), listed), QList<int>());
}

// Hosts that end at the same moment each see the others still open; whichever closes last
// returns the file to its rollback journal.
TEST_F(ClientDatabaseAtRest, AfterHostsEndingTogetherTheFileIsPlain)
{
    constexpr int hosts = 8;
    std::vector<std::unique_ptr<RecordingHost>> running;
    for (int i = 0; i < hosts; ++i)
        running.push_back(std::make_unique<RecordingHost>(samples.clientPath, false, 3));
    QList<int> recorded;
    for (auto& host : running) {
        EXPECT_TRUE(host->end());
        recorded += host->practices();
    }
    EXPECT_EQ(recorded.size(), hosts * 3);
    EXPECT_EQ(DatabaseFile::journalVersions(samples.clientMdb), rollbackJournal);
    EXPECT_EQ(DatabaseFile::logSize(samples.clientMdb), 0);
    EXPECT_EQ(missing(recorded, storedPractices(samples.clientMdb)), QList<int>());
}
