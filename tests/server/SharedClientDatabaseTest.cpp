// One client database shared as hosts share it, through the built library: a host walks a
// practice list and keeps it open while other objects, and other processes, record practices
// and their results. Nobody waits for anybody, nothing is lost, the file stays sound.
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/CreateByProgId.h"
#include "tests/support/TempFolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// What one writer process reported: the practices it recorded and its longest call.
struct WriterReport
{
    int exitCode = -1;
    QList<int> practices;
    qint64 longestMs = -1;
    QString errors;
};

// A list a host holds open: the practice object that handed it out, the recordset, and the
// practice of the row it read first.
struct HeldList
{
    DispatchPtr practice;
    DispatchPtr list;
    int first = -1;
};

// The library's busy timeout: a call that waited for a lock would take at least this long.
constexpr qint64 busyTimeoutMs = 10000;
constexpr int resultsPerPractice = 3; // as the writer process records them

class SharedClientDatabase : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(callExport(PEVROLOG92_PATH, "DllRegisterServer"), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
        before = ids("SELECT TrainID FROM TrainInfo ORDER BY TrainID");
    }

    template<typename Object>
    Object withClientPath(Object object)
    {
        setProperty(object.get(), QStringLiteral("ClientPath"), samples.clientPath);
        return object;
    }

    // The practice list as a host walks it: opened, first row read, moved to the second.
    HeldList openListAtSecondRow()
    {
        HeldList held{withClientPath(createByProgId("Pevrolog.TrainInfo")), {}};
        EXPECT_EQ(callMethod(held.practice.get(), QStringLiteral("Init"), {QString()}), QVariant(true));
        held.list = callMethod(held.practice.get(), QStringLiteral("GetRecordset"),
                               {QStringLiteral("Select * From TrainInfo")})
                        .value<DispatchPtr>();
        EXPECT_TRUE(held.list);
        if (held.list) {
            held.first = trainId(held.list);
            callMethod(held.list.get(), QStringLiteral("MoveNext"));
        }
        return held;
    }

    static int trainId(const DispatchPtr& list)
    {
        const DispatchPtr field
            = callMethod(list.get(), QStringLiteral("Fields"), {QStringLiteral("TrainID")}).value<DispatchPtr>();
        return getProperty(field.get(), QStringLiteral("Value")).toInt();
    }

    // The practice numbers the list reads from its current row to its end, in order of number;
    // the list is closed after.
    static QList<int> readOn(const DispatchPtr& list)
    {
        QList<int> read;
        for (; !getProperty(list.get(), QStringLiteral("EOF")).toBool();
             callMethod(list.get(), QStringLiteral("MoveNext")))
            read.append(trainId(list));
        callMethod(list.get(), QStringLiteral("Close"));
        std::sort(read.begin(), read.end());
        return read;
    }
    // The practices the file held before the test, but the one the list read first.
    QList<int> restOfList(const HeldList& held) const
    {
        QList<int> rest = before;
        rest.removeOne(held.first);
        return rest;
    }

    // Straight from the file, past the library.
    QList<int> ids(const char* sql) const
    {
        QList<int> values;
        withFile([&](sqlite3* db) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                values.append(sqlite3_column_int(stmt, 0));
            sqlite3_finalize(stmt);
        });
        return values;
    }
    int resultsOf(int trainId) const
    {
        const QByteArray sql = "SELECT count(*) FROM TrainResult WHERE TrainID=" + QByteArray::number(trainId);
        return ids(sql.constData()).value(0, -1);
    }
    QString integrity() const
    {
        QString result;
        withFile([&](sqlite3* db) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK
                && sqlite3_step(stmt) == SQLITE_ROW)
                result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        });
        return result;
    }
    template<typename Use>
    void withFile(Use&& use) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(samples.clientMdb).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        use(db);
        sqlite3_close(db);
    }

    std::unique_ptr<QProcess> startWriter(int practices, int userId) const
    {
        auto writer = std::make_unique<QProcess>();
        writer->start(QStringLiteral(PRACTICE_WRITER_PATH),
                      {samples.clientPath, QString::number(practices), QString::number(userId)});
        EXPECT_TRUE(writer->waitForStarted());
        return writer;
    }
    static WriterReport finish(QProcess& writer)
    {
        WriterReport report;
        EXPECT_TRUE(writer.waitForFinished(110000));
        report.exitCode = writer.exitStatus() == QProcess::NormalExit ? writer.exitCode() : -1;
        report.errors = QString::fromLocal8Bit(writer.readAllStandardError());
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (line.startsWith("longest "))
                report.longestMs = line.mid(8).toLongLong();
            else if (!line.isEmpty())
                report.practices.append(line.toInt());
        }
        return report;
    }

    // Every practice is its own row with all of its results; none is missing, none shared.
    void expectRecorded(const QList<int>& practices, int expected)
    {
        EXPECT_EQ(practices.size(), expected);
        EXPECT_EQ(QSet<int>(practices.begin(), practices.end()).size(), practices.size());
        const QList<int> all = ids("SELECT TrainID FROM TrainInfo");
        const QSet<int> stored(all.begin(), all.end());
        for (int id : practices) {
            EXPECT_FALSE(before.contains(id)) << id;
            EXPECT_TRUE(stored.contains(id)) << id;
            EXPECT_EQ(resultsOf(id), resultsPerPractice) << id;
        }
        EXPECT_EQ(all.size(), before.size() + expected);
    }

    TempFolder temp;
    SampleData::Paths samples;
    QList<int> before;
};

} // namespace

TEST_F(SharedClientDatabase, AnOpenListLetsOtherObjectsRecordAPracticeAtOnce)
{
    HeldList held = openListAtSecondRow();
    ASSERT_TRUE(held.list);

    DispatchPtr practice = withClientPath(createByProgId("Pevrolog.TrainInfo"));
    DispatchPtr results = withClientPath(createByProgId("Pevrolog.TrainResult"));
    ASSERT_EQ(callMethod(practice.get(), QStringLiteral("Init"), {QString()}), QVariant(true));
    QElapsedTimer timer;
    timer.start();
    const int id = callMethod(practice.get(), QStringLiteral("AddNewTrain"),
                              {QDateTime(QDate(2012, 1, 1), QTime(8, 0)), 1, 2, 0, 1})
                       .toInt();
    const QVariant added = callMethod(results.get(), QStringLiteral("Add"),
                                      {id, 1, QStringLiteral("JC01"), QStringLiteral("1101001"), 2.0f, 2.0f,
                                       QStringLiteral("1"), QStringLiteral("1"), QString(), 1, 2, 1});
    const qint64 elapsed = timer.elapsed();
    EXPECT_GT(id, 0);
    EXPECT_EQ(added, QVariant(true));
    EXPECT_LT(elapsed, 1000);

    // The list goes on with the rows it was opened on.
    EXPECT_EQ(readOn(held.list), restOfList(held));
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
    EXPECT_TRUE(ids("SELECT TrainID FROM TrainInfo").contains(id));
    EXPECT_EQ(resultsOf(id), 1);
}

TEST_F(SharedClientDatabase, AnotherProcessRecordsPracticesWhileAListIsHeldOpen)
{
    HeldList held = openListAtSecondRow();
    ASSERT_TRUE(held.list);

    auto writer = startWriter(100, 2);
    const WriterReport report = finish(*writer);
    ASSERT_EQ(report.exitCode, 0) << report.errors.toStdString();
    EXPECT_GE(report.longestMs, 0);
    EXPECT_LT(report.longestMs, busyTimeoutMs);
    expectRecorded(report.practices, 100);

    EXPECT_EQ(readOn(held.list), restOfList(held));
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
}

TEST_F(SharedClientDatabase, EightProcessesWritingAtOnceLoseNothing)
{
    constexpr int writers = 8;
    constexpr int practicesEach = 25;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < writers; ++i)
        running.push_back(startWriter(practicesEach, 1 + i % 2));
    QList<int> recorded;
    for (auto& writer : running) {
        const WriterReport report = finish(*writer);
        EXPECT_EQ(report.exitCode, 0) << report.errors.toStdString();
        EXPECT_EQ(report.practices.size(), practicesEach);
        recorded += report.practices;
    }
    expectRecorded(recorded, writers * practicesEach);
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
}
