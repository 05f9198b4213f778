// Reading 200,000 TrainResult rows through a Recordset, every field by name, against a plain
// sqlite3_step loop that reads the same columns into the same kinds of values. The list is read
// as a host holds it: opened in one call (which takes its rows), read in the next. Two ways of
// reading by name: each name looked up once for the recordset, as the library's list readers
// do, and rs.Fields("Name") on every row, as hosts write. Prints each side's time, the bytes the
// list keeps per row, then the median ratios of interleaved runs in wall time (the file is
// read), processor time beside; fails above 2.0 (the aims are 1.25 and 1.3).
// Run: build/bench/bench_dao_recordset [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "samples/SampleData.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int practices = 2000;
constexpr int resultsPerPractice = 100;

QString clientMdb;

// As the library names fields: literals, whose length is known when compiled.
const QStringView columns[] = {
    u"TrainID", u"QuestionType",  u"DataCode", u"QuestionRecNo", u"QuestionNo", u"QuestionScore", u"AnswerScore",
    u"Answer",  u"StudentAnswer", u"ErrInfo",  u"ErrInfoXml",    u"Distin",     u"Difficult",
};

// The list as a host holds it: opened in one call, read in the next.
std::shared_ptr<Recordset> heldOpen(const std::shared_ptr<Database>& db)
{
    auto rs = db->OpenRecordset(QStringLiteral("Select * From TrainResult"));
    DBEngine::endOfCall();
    return rs;
}

// Each side reads the whole table once and gives the number of rows it read.
qint64 recordsetByName()
{
    auto db = DBEngine::instance().OpenDatabase(clientMdb);
    auto rs = heldOpen(db);
    std::vector<Field> fields;
    for (QStringView name : columns)
        fields.push_back(rs->Fields(name));
    qint64 rows = 0;
    for (; !rs->isEOF(); rs->MoveNext()) {
        for (const Field& field : fields)
            benchmark::DoNotOptimize(field.Value());
        ++rows;
    }
    return rows;
}

qint64 recordsetByNameEveryRow()
{
    auto db = DBEngine::instance().OpenDatabase(clientMdb);
    auto rs = heldOpen(db);
    qint64 rows = 0;
    for (; !rs->isEOF(); rs->MoveNext()) {
        for (QStringView name : columns)
            benchmark::DoNotOptimize(rs->Fields(name).Value());
        ++rows;
    }
    return rows;
}

// What the Recordset loop does, by hand: the same query, each column read by its type.
qint64 plainStep()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(clientMdb).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM TrainResult", -1, &stmt, nullptr);
    qint64 rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int(stmt, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(float(sqlite3_column_double(stmt, i))); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
            }
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void timeSide(benchmark::State& state, qint64 (*side)())
{
    for (auto _ : state) {
        if (side() != practices * resultsPerPractice)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK_CAPTURE(timeSide, recordsetByName, recordsetByName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, recordsetByNameEveryRow, recordsetByNameEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, plainStep, plainStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    clientMdb = SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 1000).clientMdb;

    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    {
        auto db = DBEngine::instance().OpenDatabase(clientMdb);
        auto rs = db->OpenRecordset(QStringLiteral("Select * From TrainResult"));
        rs->MoveLast();
        std::printf("bytes kept per row of TrainResult: %.1f (aim at most 160)\n",
                    double(rs->keptBytes()) / rs->RecordCount());
    }
    InterleavedRatio once([] { recordsetByName(); }, [] { plainStep(); }, InterleavedRatio::Clock::Wall);
    once.run(15);
    const int onceStatus = once.report("Recordset, names looked up once / sqlite3_step", 2.0, 1.25);
    InterleavedRatio everyRow([] { recordsetByNameEveryRow(); }, [] { plainStep(); }, InterleavedRatio::Clock::Wall);
    everyRow.run(15);
    const int everyRowStatus = everyRow.report("Recordset, Fields(name) on every row / sqlite3_step", 2.0, 1.3);
    return onceStatus | everyRowStatus;
}
