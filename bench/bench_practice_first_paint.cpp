// The practice log's first window: from UITrain.ShowUI to the window's first paint for a
// candidate with 6 practices, beside the time of the window's two statements alone (the list's
// and the chart's, straight in SQLite), with a breakdown of where the time goes: building the
// window, its loading (and, read apart, the list's statement through the library), showing it up to
// the end of its first paint, and the rest (ShowUI's trace and yields). Each step opens or writes
// files, so the figures are wall time, processor time beside. Medians and ranges of 15 runs;
// prints only (no limit).
// Run: build/bench/bench_practice_first_paint
#include "bench/CloseAtFirstPaint.h"
#include "bench/OffscreenPlatform.h"
#include "bench/SqliteRows.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/com/runtime/ComPtr.h"
#include "platform/vb/VbPaths.h"
#include "practice_log/FrmTrain.h"
#include "practice_log/PracticeLogModel.h"
#include "practice_log/UITrain.h"
#include "records/ClientFolder.h"
#include "records/PracticeJoin.h"
#include "samples/SampleData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// The sample generator gives every other practice to user 1.
constexpr int practices = 12;
constexpr int resultsPerPractice = 20;
constexpr int runs = 15;

QString clientPath;

struct Clock
{
    double wall = 0;
    double processor = 0;

    static Clock now()
    {
        timespec wall{}, processor{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processor);
        return {wall.tv_sec + wall.tv_nsec / 1e9, processor.tv_sec + processor.tv_nsec / 1e9};
    }
    Clock operator-(const Clock& other) const { return {wall - other.wall, processor - other.processor}; }
};

Clock showUiToFirstPaint()
{
    Clock paintedAt;
    CloseAtFirstPaint watch([&] { paintedAt = Clock::now(); });
    qApp->installEventFilter(&watch);
    auto train = ComPtr<UITrain>::make();
    train->setClientPath(clientPath);
    train->setUserId(1);
    train->setSubjectCode(1);
    const Clock start = Clock::now();
    train->ShowUI();
    qApp->removeEventFilter(&watch);
    if (!watch.painted())
        std::printf("the window was never painted\n");
    return paintedAt - start;
}

struct Steps
{
    Clock build, load, statement, paint;
};

// The window's own steps, one at a time, as ShowUI takes them.
Steps windowSteps()
{
    Steps steps;
    Clock start = Clock::now();
    {
        PracticeLogModel model;
        model.settings.ClientPath = clientPath;
        model.settings.UserId = 1;
        model.settings.SubjectCode = 1;
        model.loadPractices();
        steps.statement = Clock::now() - start;
    }
    start = Clock::now();
    FrmTrain window;
    steps.build = Clock::now() - start;
    window.settings().ClientPath = clientPath;
    window.settings().UserId = 1;
    window.settings().SubjectCode = 1;
    start = Clock::now();
    window.Form_Load();
    steps.load = Clock::now() - start;
    Clock paintedAt;
    CloseAtFirstPaint watch([&] { paintedAt = Clock::now(); });
    window.installEventFilter(&watch);
    start = Clock::now();
    window.open();
    while (!watch.painted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    steps.paint = paintedAt - start;
    return steps;
}

Clock twoStatements()
{
    static const QByteArray newest = practiceJoin(1, 1, PracticeOrder::NewestFirst).toUtf8();
    static const QByteArray oldest = practiceJoin(1, 1, PracticeOrder::OldestFirst).toUtf8();
    const Clock start = Clock::now();
    const QByteArray path = QFile::encodeName(ClientFolder::databasePath(clientPath));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    readEveryRow(db, newest);
    readEveryRow(db, oldest);
    sqlite3_close(db);
    return Clock::now() - start;
}

Clock medianOf(std::vector<Clock> samples)
{
    Clock median;
    for (double Clock::*part : {&Clock::wall, &Clock::processor}) {
        std::vector<double> values;
        for (const Clock& c : samples)
            values.push_back(c.*part);
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        median.*part = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    return median;
}

// "median (lowest to highest)" of one measure, in milliseconds.
void print(const char* label, std::vector<Clock> samples)
{
    const Clock median = medianOf(samples);
    auto line = [&](double Clock::*part) {
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end(),
                                                     [&](const Clock& a, const Clock& b) { return a.*part < b.*part; });
        std::printf("%.2f ms (%.2f to %.2f)", median.*part * 1000, (*low).*part * 1000, (*high).*part * 1000);
    };
    std::printf("%-58s wall ", label);
    line(&Clock::wall);
    std::printf(", processor ");
    line(&Clock::processor);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The trace log and any failure are written beside the library: keep them in the folder.
    setLibraryFolder(folder.path());
    clientPath = SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 0).clientPath;

    // The first showing in the process stands apart: it draws the pictures and sets up fonts.
    const Clock first = showUiToFirstPaint();
    std::vector<Clock> total, statements, build, load, statement, paint;
    for (int i = 0; i < runs; ++i) {
        total.push_back(showUiToFirstPaint());
        statements.push_back(twoStatements());
        const Steps steps = windowSteps();
        build.push_back(steps.build);
        load.push_back(steps.load);
        statement.push_back(steps.statement);
        paint.push_back(steps.paint);
    }
    std::printf("The practice log's first window, %d practices of %d results, %d runs:\n", practices / 2,
                resultsPerPractice, runs);
    print("UITrain.ShowUI to the first paint, first in the process", {first});
    print("UITrain.ShowUI to the first paint", total);
    print("  beside it, the window's two statements alone (SQLite)", statements);
    print("  building the window", build);
    print("  its loading (Form_Load)", load);
    print("    its list statement through the library, read apart", statement);
    print("  showing it, to the end of its first paint", paint);
    const Clock rest = medianOf(total) - medianOf(build) - medianOf(load) - medianOf(paint);
    std::printf("  the rest, ShowUI's trace and yields: %.2f ms wall, %.2f ms processor (medians less the steps')\n",
                rest.wall * 1000, rest.processor * 1000);
    return 0;
}
