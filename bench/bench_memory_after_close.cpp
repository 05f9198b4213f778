// The memory a process keeps once a large list or a large window has closed: the resident set
// after closing a recordset of 1,000,000 TrainResult rows (handed over as a host holds it after
// the call that opened it, every field of every row read, the last row's values kept), with the
// bytes it held per row while open; and after closing the practice log of a candidate with
// 100,000 practices (UITrain.ShowUI, closed at its first paint). Each is measured in a process of
// its own, from the resident set after a small list or a small practice log of the same kind (so
// the first use's connection, fonts and pictures are not counted), settled, to the one right
// after closing: nothing is released by hand in between. Prints the figures against their limits
// and aims; fails when a figure is above its limit.
// Run: build/bench/bench_memory_after_close
#include "bench/CloseAtFirstPaint.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/com/runtime/ComPtr.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Fields.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/FreedMemory.h"
#include "platform/vb/VbPaths.h"
#include "practice_log/UITrain.h"
#include "records/ClientFolder.h"
#include "samples/SampleData.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr double MB = 1024.0 * 1024.0;
// The recordsets' block pool keeps up to 64 MB for the next list by design.
constexpr double ListAimMB = 64 + 10;
constexpr double ListLimitMB = 100;
constexpr double RowBytesAim = 160;
constexpr double RowBytesLimit = 300;
constexpr double PracticeLogAimMB = 30;
constexpr double PracticeLogLimitMB = 30;

// The sample generator gives every other practice to user 1.
constexpr int LargeLog = 200'000;
constexpr int SmallLog = 12;
constexpr int ResultsPerPractice = 2;
constexpr int ListPractices = 10'000;
constexpr int ListResults = 100;

QTemporaryDir* folder = nullptr;

QString clientFolder(const QString& name, int practices, int results)
{
    const QString path = folder->filePath(name);
    QDir().mkpath(path);
    return SampleData::buildLarge(path, practices, results, 0).clientPath;
}

// The resident set once the C library has given back all it holds free.
qint64 settledResident()
{
    malloc_trim(0);
    return residentBytes();
}

// Opens the list, hands it over, reads it to its last row; gives its rows and the resident set
// while it was open.
std::pair<int, qint64> openAndClose(const QString& clientMdb, const QString& statement, QVariantList& kept)
{
    auto db = DBEngine::instance().OpenDatabase(clientMdb);
    auto rs = db->OpenRecordset(statement);
    DBEngine::endOfCall();
    const int columns = rs->Fields().Count();
    int rows = 0;
    for (; !rs->isEOF(); rs->MoveNext(), ++rows) {
        kept.clear();
        for (int i = 0; i < columns; ++i)
            kept.push_back(rs->Fields(i).Value());
    }
    const qint64 open = residentBytes();
    rs->Close();
    rs.reset();
    db->Close();
    db.reset();
    DBEngine::endOfCall();
    return {rows, open};
}

int listKept()
{
    const QString clientMdb = ClientFolder::databasePath(
        clientFolder(QStringLiteral("list"), ListPractices, ListResults));
    QVariantList lastRow;
    openAndClose(clientMdb, QStringLiteral("Select * From TrainResult Where TrainID = 1"), lastRow);
    const qint64 before = settledResident();
    const auto [rows, open] = openAndClose(clientMdb, QStringLiteral("Select * From TrainResult"), lastRow);
    const qint64 after = residentBytes();

    const double perRow = rows > 0 ? double(open - before) / rows : 0;
    const double keptMB = double(after - before) / MB;
    std::printf("a list of %d TrainResult rows: %.0f MB while open, %.0f bytes a row (limit %.0f, aim %.0f)\n", rows,
                double(open - before) / MB, perRow, RowBytesLimit, RowBytesAim);
    std::printf("  kept after it closed: %.1f MB (limit %.0f MB, aim %.0f MB: the block pool's 64 MB and 10 MB)\n",
                keptMB, ListLimitMB, ListAimMB);
    return rows == ListPractices * ListResults && perRow <= RowBytesLimit && keptMB <= ListLimitMB ? 0 : 1;
}

// Shows the practice log of user 1 and closes it; gives the resident set while it was shown.
qint64 showAndClose(const QString& clientPath)
{
    qint64 shown = 0;
    CloseAtFirstPaint close([&] { shown = residentBytes(); });
    qApp->installEventFilter(&close);
    auto train = ComPtr<UITrain>::make();
    train->setClientPath(clientPath);
    train->setUserId(1);
    train->setSubjectCode(1);
    train->ShowUI();
    qApp->removeEventFilter(&close);
    return shown;
}

int practiceLogKept()
{
    const QString small = clientFolder(QStringLiteral("small"), SmallLog, ResultsPerPractice);
    const QString large = clientFolder(QStringLiteral("large"), LargeLog, ResultsPerPractice);
    showAndClose(small);
    const qint64 before = settledResident();
    const qint64 shown = showAndClose(large);
    const qint64 after = residentBytes();

    const double keptMB = double(after - before) / MB;
    std::printf("the practice log of %d practices: %.0f MB while shown\n", LargeLog / 2, double(shown - before) / MB);
    std::printf("  kept after it closed: %.1f MB (limit %.0f MB, aim %.0f MB)\n", keptMB, PracticeLogLimitMB,
                PracticeLogAimMB);
    return shown > 0 && keptMB <= PracticeLogLimitMB ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    // The trace log and any failure are written beside the library: keep them in the folder.
    setLibraryFolder(temporary.path());
    return runApart(listKept) | runApart(practiceLogKept);
}
