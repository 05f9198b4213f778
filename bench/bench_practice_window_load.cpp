// Loading the practice-log window (list, panels and chart, as FrmTrain's loading does) for a
// candidate with 10,000 practices of 50 results each, against the two statements it runs (the
// list's, newest first, and the chart's, oldest first) read to the end straight in SQLite.
// Prints each side's time, then the median ratio of interleaved runs; fails above 2 (the aim
// is 1.5).
// Run: build-*/bench/bench_practice_window_load [--benchmark_* options]
#include "bench/InterleavedRatio.h"
#include "bench/SqliteRows.h"
#include "platform/ui/ListView.h"
#include "platform/vb/VbPaths.h"
#include "practice_log/FrmTrain.h"
#include "records/PracticeJoin.h"
#include "samples/SampleData.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The sample generator gives every other practice to user 1.
constexpr int practices = 20000;
constexpr int resultsPerPractice = 50;
constexpr int listed = practices / 2;

QString clientPath;

int loadWindow()
{
    FrmTrain window;
    window.settings().ClientPath = clientPath;
    window.settings().UserId = 1;
    window.settings().SubjectCode = 1;
    window.Form_Load();
    return window.LvTrainInfo->itemCount();
}

int twoStatements()
{
    static const QByteArray newest = practiceJoin(1, 1, PracticeOrder::NewestFirst).toUtf8();
    static const QByteArray oldest = practiceJoin(1, 1, PracticeOrder::OldestFirst).toUtf8();
    const QByteArray path = QFile::encodeName(clientPath + QStringLiteral("/Client.mdb"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const int rows = readEveryRow(db, newest) + readEveryRow(db, oldest);
    sqlite3_close(db);
    return rows / 2;
}

void timeSide(benchmark::State& state, int (*side)())
{
    for (auto _ : state) {
        if (side() != listed)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK_CAPTURE(timeSide, loadWindow, loadWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, twoStatements, twoStatements)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The trace log and any failure are written beside the library: keep them in the folder.
    setLibraryFolder(folder.path());
    clientPath = QFileInfo(SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 0).clientMdb).path();

    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(consoleOptions());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio ratio([] { loadWindow(); }, [] { twoStatements(); });
    ratio.run(9);
    return ratio.report("FrmTrain loading / the two statements", 2.0, 1.5);
}
