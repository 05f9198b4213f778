// Loading the practice-log window (list, panels and chart, as FrmTrain's loading does) for a
// candidate with 10,000 practices, against the two statements of the window's design (the
// list's, newest first, and the chart's, oldest first) read to the end straight in SQLite, and
// beside that against the list's statement alone, the one the window runs. Measured with 50 and
// with 20 results per practice: the fewer the results, the lighter the statements and the more
// the window's own work shows. Both sides read a database file, so the ratios are of wall time
// (processor time printed beside where it differs). Prints each side's time, then the median
// ratio of interleaved runs at each size; fails when the ratio against the two statements is
// above 2 (the aim is 1.3).
// Run: build/bench/bench_practice_window_load [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "bench/SqliteRows.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/ui/ListView.h"
#include "platform/vb/VbPaths.h"
#include "practice_log/FrmTrain.h"
#include "records/ClientFolder.h"
#include "records/PracticeJoin.h"
#include "samples/SampleData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The sample generator gives every other practice to user 1.
constexpr int practices = 20000;
constexpr int listed = practices / 2;
constexpr int resultSizes[] = {50, 20};

// The client folder whose practices have `results` results each.
QMap<int, QString> clientPaths;

int loadWindow(int results)
{
    FrmTrain window;
    window.settings().ClientPath = clientPaths.value(results);
    window.settings().UserId = 1;
    window.settings().SubjectCode = 1;
    window.Form_Load();
    return window.LvTrainInfo->itemCount();
}

// Runs the practice join for the list (and, with `chartToo`, for the chart) straight in SQLite;
// gives the number of practices.
int statements(int results, bool chartToo)
{
    static const QByteArray newest = practiceJoin(1, 1, PracticeOrder::NewestFirst).toUtf8();
    static const QByteArray oldest = practiceJoin(1, 1, PracticeOrder::OldestFirst).toUtf8();
    const QByteArray path = QFile::encodeName(ClientFolder::databasePath(clientPaths.value(results)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const int rows = readEveryRow(db, newest);
    if (chartToo)
        readEveryRow(db, oldest);
    sqlite3_close(db);
    return rows;
}

int twoStatements(int results)
{
    return statements(results, true);
}

int listStatement(int results)
{
    return statements(results, false);
}

void timeSide(benchmark::State& state, int (*side)(int))
{
    for (auto _ : state) {
        if (side(int(state.range(0))) != listed)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK_CAPTURE(timeSide, loadWindow, loadWindow)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(timeSide, twoStatements, twoStatements)
    ->Arg(50)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(timeSide, listStatement, listStatement)
    ->Arg(50)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The trace log and any failure are written beside the library: keep them in the folder.
    setLibraryFolder(folder.path());
    for (const int results : resultSizes) {
        const QString folderOfSize = folder.filePath(QString::number(results));
        QDir().mkpath(folderOfSize);
        clientPaths.insert(results, SampleData::buildLarge(folderOfSize, practices, results, 0).clientPath);
    }

    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int status = 0;
    constexpr auto wall = InterleavedRatio::Clock::Wall;
    for (const int results : resultSizes) {
        InterleavedRatio ratio([=] { loadWindow(results); }, [=] { twoStatements(results); }, wall);
        ratio.run(9);
        const QByteArray label
            = QStringLiteral("FrmTrain loading / the two statements, %1 results per practice").arg(results).toUtf8();
        status |= ratio.report(label.constData(), 2.0, 1.3);
        // Beside it, for the record only: the window against the one statement it runs.
        InterleavedRatio list([=] { loadWindow(results); }, [=] { listStatement(results); }, wall);
        list.run(9);
        const QByteArray listLabel
            = QStringLiteral("  beside it, FrmTrain loading / the list's statement alone, %1 results per practice")
                  .arg(results)
                  .toUtf8();
        list.report(listLabel.constData(), 4.0);
    }
    return status;
}
