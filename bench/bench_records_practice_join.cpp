// The practice list's statement (one user and subject, newest first) over a client database of
// 10,000 practices with 50 results each, read to the end through TrainInfo.GetRecordset, against
// the same statement run straight in SQLite. Prints each side's time, then the median ratio of
// interleaved runs in wall time (the file is read), processor time beside; fails above 1.5 (the
// aim is 1.15).
// Run: build/bench/bench_records_practice_join [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/SqliteRows.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbPaths.h"
#include "records/ClientFolder.h"
#include "records/PracticeJoin.h"
#include "records/TrainInfo.h"
#include "samples/SampleData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int practices = 10000;
constexpr int resultsPerPractice = 50;
// The sample generator gives every other practice to user 1, all in subject 1.
constexpr int listed = practices / 2;

QString clientPath;
QString statement;

const QStringView columns[] = {u"TrainID",  u"UserID",      u"StartDate",  u"EndDate", u"UseTime",
                               u"TheoryNo", u"OperationNo", u"PaperScore", u"GetScore"};

// As the practice-log window reads its list: every column of every row, by name. Each side
// gives the number of rows it read.
int throughTrainInfo()
{
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(clientPath);
    QString message;
    info->Init(message);
    auto rows = info->GetRecordset(statement);
    int count = 0;
    for (; rows && !rows->isEOF(); rows->MoveNext(), ++count) {
        for (QStringView name : columns)
            benchmark::DoNotOptimize(rows->Fields(name).Value());
    }
    return count;
}

// The same statement by hand, each column read by its stored type.
int straightSqlite()
{
    const QByteArray sql = statement.toUtf8();
    const QByteArray path = QFile::encodeName(ClientFolder::databasePath(clientPath));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const int count = readEveryRow(db, sql);
    sqlite3_close(db);
    return count;
}

void timeSide(benchmark::State& state, int (*side)())
{
    for (auto _ : state) {
        if (side() != listed)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK_CAPTURE(timeSide, throughTrainInfo, throughTrainInfo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, straightSqlite, straightSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // A failure would be logged beside the library: keep the log in the temporary folder.
    setLibraryFolder(folder.path());
    clientPath = SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 0).clientPath;
    statement = practiceJoin(1, 1, PracticeOrder::NewestFirst);

    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio ratio([] { throughTrainInfo(); }, [] { straightSqlite(); }, InterleavedRatio::Clock::Wall);
    ratio.run(15);
    return ratio.report("TrainInfo.GetRecordset / sqlite3_step", 1.5, 1.15);
}
