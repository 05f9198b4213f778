// Recording a practice of 20 questions as a host does it (TrainInfo.AddNewTrain, 20 times
// TrainResult.Add, TrainInfo.Update, each call ending with the library's hand-over) against
// plain SQLite making the same statements with the same commits on a connection it keeps open:
// both in the rollback journal with `synchronous` FULL, each side on its own copy of the client
// database. Judged by wall time, since the disk's waits are what a candidate waits for; prints
// the fsync calls of one practice of each side. Fails above 3 (the aim is 1.5).
// Run: build/bench/bench_records_practice_write
#include "bench/InterleavedRatio.h"
#include "platform/dao/DBEngine.h"
#include "platform/vb/VbPaths.h"
#include "records/TrainInfo.h"
#include "records/TrainResult.h"
#include "samples/SampleData.h"
#include "tests/support/SyncCounter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int questions = 20;

QString libraryClientPath;
QString plainClientMdb;
ComPtr<TrainInfo> practice;
ComPtr<TrainResult> results;
sqlite3* plain = nullptr;
int practicesRecorded = 0;

QDateTime startOf(int n)
{
    return QDateTime(QDate(2013, 1, 1), QTime(8, 0)).addSecs(n * 3600);
}

// A host's practice through the library; each call ends as a call through automation ends.
void throughTheLibrary()
{
    const int n = ++practicesRecorded;
    int user = 1;
    const int id = practice->AddNewTrain(startOf(n), user, questions, 0, 1);
    DBEngine::endOfCall();
    for (int q = 1; q <= questions; ++q) {
        results->Add(id, 1, QStringLiteral("JC01"), QStringLiteral("11010%1").arg(q, 2, 10, QLatin1Char('0')), 2.0f,
                     float(q % 2) * 2.0f, QStringLiteral("1"), QString(), QString(), 1, 2, q);
        DBEngine::endOfCall();
    }
    practice->Update(id, startOf(n).addSecs(1800), 20.0f);
    DBEngine::endOfCall();
}

// Runs one statement to its end with text and number parameters; the rowid it inserted.
qint64 run(const char* sql, const QVariantList& parameters = {})
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(plain, sql, -1, &stmt, nullptr);
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant& value = parameters[i];
        if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            sqlite3_bind_double(stmt, i + 1, value.toDouble());
        } else {
            sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        }
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    return sqlite3_last_insert_rowid(plain);
}

// The same statements and commits straight in SQLite.
void plainSqlite()
{
    const int n = ++practicesRecorded;
    const QString start = startOf(n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const qint64 id = run(
        "INSERT INTO TrainInfo (UserId,SubjectCode,StartDate,TheoryNo,OperationNo) VALUES(1,1,?,20,0)", {start});
    run("SELECT last_insert_rowid() AS TrainId");
    for (int q = 1; q <= questions; ++q) {
        run("SELECT * FROM TrainResult LIMIT 1");
        run("INSERT INTO TrainResult (TrainID,QuestionType,DataCode,QuestionRecNo,QuestionScore,Distin,Difficult,"
            "AnswerScore,Answer,ErrInfo,ErrInfoXml,QuestionNo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            {id, 1, QStringLiteral("JC01"), QStringLiteral("11010%1").arg(q, 2, 10, QLatin1Char('0')), 2.0, 1, 2,
             double(q % 2) * 2.0, QStringLiteral("1"), QString(), QString(), q});
    }
    run("SELECT * FROM TrainInfo WHERE TrainId=?", {id});
    run("UPDATE TrainInfo SET EndDate=?,Score=?,UseTime=? WHERE rowid=?",
        {startOf(n).addSecs(1800).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), 20.0, 1800, id});
}

int syncsOf(void (*side)())
{
    const int before = SyncCounter::syncs();
    side();
    return SyncCounter::syncs() - before;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const SyncCounter counter;
    // On the disk the build lies on, where a host's files would be, not in a memory file system.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-write-XXXXXX"));
    setLibraryFolder(folder.path());
    libraryClientPath = QFileInfo(SampleData::build(folder.filePath(QStringLiteral("library"))).clientMdb).path();
    plainClientMdb = SampleData::build(folder.filePath(QStringLiteral("plain"))).clientMdb;

    practice = ComPtr<TrainInfo>::make();
    practice->setClientPath(libraryClientPath);
    QString message;
    practice->Init(message);
    results = ComPtr<TrainResult>::make();
    results->setClientPath(libraryClientPath);
    sqlite3_open_v2(QFile::encodeName(plainClientMdb).constData(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(plain, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);

    std::printf("fsync calls per practice: library %d, plain SQLite %d\n", syncsOf(throughTheLibrary),
                syncsOf(plainSqlite));
    InterleavedRatio ratio(throughTheLibrary, plainSqlite, InterleavedRatio::Clock::Wall);
    ratio.run(15);
    const int status = ratio.report("Practice of 20 questions, library / plain SQLite", 3.0, 1.5);
    sqlite3_close(plain);
    return status;
}
