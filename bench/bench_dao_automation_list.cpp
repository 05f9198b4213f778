// A host reading a list through automation, as a script does: EOF, then rs("Name") for every
// field of the row (the list's default member gives the Field, whose default member gives its
// value), then MoveNext, each one call on an IDispatch, so each ends a call of the library. Two
// lists of the same 50,000 TrainResult rows: updatable (the table itself) and read-only (the
// same rows through UNION ALL). Prints each side's time, each list's median ratio to a plain
// sqlite3_step loop over the rows (limit 10 each), and the updatable list's ratio to the
// read-only one (limit 2, aim 1.2). The updatable list's one extra cost is its file check: one
// `stat` at the first read of each row, each row's reads being calls of their own.
// Run: build/bench/bench_dao_automation_list [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/SqliteRows.h"
#include "platform/com/ApartmentLock.h"
#include "platform/com/runtime/ComApi.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/RecordsetDispatch.h"
#include "samples/SampleData.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int practices = 500;
constexpr int resultsPerPractice = 100;
constexpr int rowsRead = practices * resultsPerPractice;

QString clientMdb;

const char16_t* const columns[] = {
    u"TrainID", u"QuestionType",  u"DataCode", u"QuestionRecNo", u"QuestionNo", u"QuestionScore", u"AnswerScore",
    u"Answer",  u"StudentAnswer", u"ErrInfo",  u"ErrInfoXml",    u"Distin",     u"Difficult",
};

const QString updatable = QStringLiteral("Select * From TrainResult");
const QString readOnly = QStringLiteral("Select * From TrainResult Union All Select * From TrainResult Where 0");

DISPID idOf(IDispatch* object, const char16_t* name)
{
    auto* text = const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name));
    DISPID id = DISPID_UNKNOWN;
    object->GetIDsOfNames(IID_NULL, &text, 1, 0, &id);
    return id;
}

// Opens the list and reads it to its end as a host does; gives the number of rows read.
qint64 hostReads(const QString& statement)
{
    auto db = DBEngine::instance().OpenDatabase(clientMdb);
    ComPtr<RecordsetDispatch> list = ComPtr<RecordsetDispatch>::make(db->OpenRecordset(statement));
    const DISPID eof = idOf(list.get(), u"EOF");
    const DISPID moveNext = idOf(list.get(), u"MoveNext");
    std::vector<BSTR> names;
    for (const char16_t* column : columns)
        names.push_back(SysAllocString(reinterpret_cast<const OLECHAR*>(column)));
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    qint64 rows = 0;
    for (;; ++rows) {
        VARIANT atEnd;
        VariantInit(&atEnd);
        list->Invoke(eof, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &atEnd, nullptr, nullptr);
        if (atEnd.vt != VT_BOOL || atEnd.boolVal)
            break;
        for (BSTR name : names) {
            VARIANT argument;
            VariantInit(&argument);
            argument.vt = VT_BSTR;
            argument.bstrVal = name;
            DISPPARAMS byName{&argument, nullptr, 1, 0};
            VARIANT field;
            VariantInit(&field);
            list->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &byName, &field, nullptr,
                         nullptr);
            VARIANT value;
            VariantInit(&value);
            if (field.vt == VT_DISPATCH)
                field.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                       nullptr);
            benchmark::DoNotOptimize(value);
            VariantClear(&value);
            VariantClear(&field);
        }
        list->Invoke(moveNext, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    }
    for (BSTR name : names)
        SysFreeString(name);
    return rows;
}

qint64 plainStep()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(clientMdb).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    const qint64 rows = readEveryRow(db, "SELECT * FROM TrainResult");
    sqlite3_close(db);
    return rows;
}

void timeSide(benchmark::State& state, const QString* statement)
{
    for (auto _ : state) {
        if ((statement ? hostReads(*statement) : plainStep()) != rowsRead)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK_CAPTURE(timeSide, updatableList, &updatable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, readOnlyList, &readOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeSide, plainStep, nullptr)->Unit(benchmark::kMillisecond);

int compare(const char* title, const QString* measured, const QString* baseline, double limit, double aim)
{
    InterleavedRatio ratio([=] { measured ? hostReads(*measured) : plainStep(); },
                           [=] { baseline ? hostReads(*baseline) : plainStep(); }, InterleavedRatio::Clock::Wall);
    ratio.run(11);
    return ratio.report(title, limit, aim);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    clientMdb = SampleData::buildLarge(folder.path(), practices, resultsPerPractice, 1000).clientMdb;
    // As the library does at start-up: every call through the automation boundary ends a call.
    ApartmentLock::setEndOfCallHook(&DBEngine::endOfCall);

    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const int updatableStatus = compare("updatable list through automation / sqlite3_step", &updatable, nullptr, 10, 0);
    const int readOnlyStatus = compare("read-only list through automation / sqlite3_step", &readOnly, nullptr, 10, 0);
    return updatableStatus | readOnlyStatus
           | compare("updatable list / read-only list, through automation", &updatable, &readOnly, 2.0, 1.2);
}
