// Reading 200,000 TrainResult rows through a Recordset, every field by name, against a plain
// sqlite3_step loop that reads the same columns into the same kinds of values. Prints the ratio
// of the two times and fails when the Recordset takes more than twice as long.
#include "bench/BenchRatio.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "samples/SampleData.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int practices = 2000;
constexpr int resultsPerPractice = 100;

QString clientMdb;

// As the library names fields: literals, whose length is known when compiled.
const QStringView columns[] = {
    u"TrainID", u"QuestionType", u"DataCode", u"QuestionRecNo", u"QuestionNo", u"QuestionScore", u"AnswerScore",
    u"Answer", u"StudentAnswer", u"ErrInfo", u"ErrInfoXml", u"Distin", u"Difficult",
};

void recordsetByName(benchmark::State& state)
{
    for (auto _ : state) {
        auto db = DBEngine::instance().OpenDatabase(clientMdb);
        auto rs = db->OpenRecordset(QStringLiteral("Select * From TrainResult"));
        qint64 rows = 0;
        for (; !rs->isEOF(); rs->MoveNext()) {
            for (QStringView name : columns)
                benchmark::DoNotOptimize(rs->Fields(name).Value());
            ++rows;
        }
        if (rows != practices * resultsPerPractice)
            state.SkipWithError("wrong row count");
    }
}

// What the Recordset loop does, by hand: the same query, each column read by its type.
void plainStep(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(clientMdb).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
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
        if (rows != practices * resultsPerPractice)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK(recordsetByName)->Unit(benchmark::kMillisecond);
BENCHMARK(plainStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    clientMdb = SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 1000).clientMdb;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    return reporter.reportRatio("recordsetByName", "plainStep", "Recordset / sqlite3_step", 2.0);
}
