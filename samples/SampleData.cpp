#include "samples/SampleData.h"

#include "records/ClientFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>

// Resources of a static library are registered by hand.
static void initSampleResources()
{
    Q_INIT_RESOURCE(samples);
}

namespace {

std::runtime_error failure(const QString& what)
{
    return std::runtime_error(what.toStdString());
}

// A database file being written; closed when it goes.
class Writer
{
public:
    explicit Writer(const QString& path) : mPath(path)
    {
        QFile::remove(path);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK)
            throw failure(QStringLiteral("cannot create %1").arg(path));
        // A sample file is written once and either whole or thrown away: no need to sync each step.
        exec(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    ~Writer() { sqlite3_close_v2(mDb); }

    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(mDb, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            throw failure(QStringLiteral("%1: %2").arg(mPath, text));
        }
    }

    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw failure(QString::fromUtf8(sqlite3_errmsg(mDb)));
        return stmt;
    }

    void run(sqlite3_stmt* stmt)
    {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            throw failure(QString::fromUtf8(sqlite3_errmsg(mDb)));
        sqlite3_reset(stmt);
    }

private:
    QString mPath;
    sqlite3* mDb = nullptr;
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QString dateText(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw failure(QStringLiteral("cannot write %1").arg(path));
}

// Everything but Client.mdb.
SampleData::Paths buildBanks(const QString& folder)
{
    const SampleData::Paths paths = SampleData::layout(folder);
    for (const QString& dir : {paths.clientPath, QFileInfo(paths.picture).path(), paths.bankPath, paths.kzPath}) {
        if (!QDir().mkpath(dir))
            throw failure(QStringLiteral("cannot create %1").arg(dir));
    }
    QFile picture(QStringLiteral(":/samples/picture/knowdot.png"));
    picture.open(QIODevice::ReadOnly);
    writeFile(paths.picture, picture.readAll());

    const QString bankSchema = QStringLiteral("bank-schema.sql");
    const QString bankTables = QStringLiteral("bank-information-rows.sql");
    SampleData::createDatabase(paths.totalMdb, {QStringLiteral("total-schema.sql"), QStringLiteral("total-rows.sql")});
    SampleData::createDatabase(paths.bankPath + QStringLiteral("/JC01.mdb"),
                               {bankSchema, bankTables, QStringLiteral("bank-jc01-rows.sql")});
    SampleData::createDatabase(paths.bankPath + QStringLiteral("/CZ01.mdb"),
                               {bankSchema, bankTables, QStringLiteral("bank-cz01-rows.sql")});
    SampleData::createDatabase(paths.kzPath + QStringLiteral("/total.mdb"),
                               {QStringLiteral("total-schema.sql"), QStringLiteral("kz-total-rows.sql")});
    SampleData::createDatabase(paths.kzPath + QStringLiteral("/JC01KZ.mdb"),
                               {bankSchema, bankTables, QStringLiteral("kz-bank-jc01-rows.sql")});
    SampleData::createDatabase(paths.localPaperMdb,
                               {QStringLiteral("localpaper-schema.sql"), QStringLiteral("localpaper-rows.sql")});
    return paths;
}

void generatePractices(Writer& db, int practices, int resultsPerPractice, int notes)
{
    struct Question
    {
        int type;
        const char* bank;
        const char* recNo;
        const char* answer;
    };
    static const Question questions[] = {
        {1, "JC01", "1101001", "1"},
        {1, "JC01", "1101002", "2"},
        {11, "JC01", "1102001", "11"},
        {27, "JC01", "1103001", "-1"},
        {26, "JC01", "1104002", "运算器#ALU@控制器"},
        {28, "JC01", "1105001", "传染性"},
        {41, "CZ01", "2106001", ""},
        {42, "CZ01", "2106002", ""},
    };
    const int questionCount = int(std::size(questions));
    const QDateTime first(QDate(2011, 1, 1), QTime(8, 0));

    sqlite3_stmt* info = db.prepare("INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, EndDate, UseTime, "
                                    "TheoryNo, OperationNo, Score)"
                                    " VALUES (?, ?, 1, ?, ?, 1800, 6, ?, ?)");
    sqlite3_stmt* result = db.prepare(
        "INSERT INTO TrainResult (TrainID, QuestionType, DataCode, QuestionRecNo, QuestionNo, QuestionScore,"
        " AnswerScore, Answer, StudentAnswer, ErrInfo, ErrInfoXml, Distin, Difficult)"
        " VALUES (?, ?, ?, ?, ?, 2.0, ?, ?, ?, ?, '', ?, ?)");
    for (int p = 1; p <= practices; ++p) {
        const QDateTime start = first.addSecs(qint64(p) * 3600);
        sqlite3_bind_int(info, 1, p);
        sqlite3_bind_int(info, 2, p % 2 + 1);
        bindText(info, 3, dateText(start));
        bindText(info, 4, dateText(start.addSecs(1800)));
        sqlite3_bind_int(info, 5, p % 4 == 0 ? 1 : 0);
        sqlite3_bind_double(info, 6, double(p % 20));
        db.run(info);
        for (int r = 0; r < resultsPerPractice; ++r) {
            const Question& q = questions[(p + r) % questionCount];
            const bool right = (p + r) % 3 != 0;
            sqlite3_bind_int(result, 1, p);
            sqlite3_bind_int(result, 2, q.type);
            sqlite3_bind_text(result, 3, q.bank, -1, SQLITE_STATIC);
            sqlite3_bind_text(result, 4, q.recNo, -1, SQLITE_STATIC);
            sqlite3_bind_int(result, 5, r + 1);
            sqlite3_bind_double(result, 6, right ? 2.0 : 0.0);
            sqlite3_bind_text(result, 7, q.answer, -1, SQLITE_STATIC);
            sqlite3_bind_text(result, 8, right ? q.answer : "0", -1, SQLITE_STATIC);
            sqlite3_bind_text(result, 9, right ? "" : "答案错误", -1, SQLITE_STATIC);
            sqlite3_bind_int(result, 10, r % 3 + 1);
            sqlite3_bind_int(result, 11, r % 5 + 1);
            db.run(result);
        }
    }
    sqlite3_finalize(info);
    sqlite3_finalize(result);

    sqlite3_stmt* note = db.prepare(
        "INSERT INTO Notes (DataCode, QuestionRecNo, Name, Content, CreateUserID, CreateDate, ViewTimes, IsShared,"
        " SubjectCode, boolkz) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, 0)");
    for (int n = 1; n <= notes; ++n) {
        const Question& q = questions[n % questionCount];
        sqlite3_bind_text(note, 1, q.bank, -1, SQLITE_STATIC);
        sqlite3_bind_text(note, 2, q.recNo, -1, SQLITE_STATIC);
        bindText(note, 3, QStringLiteral("笔记%1").arg(n));
        bindText(note, 4, QStringLiteral("第%1条笔记的内容。").arg(n));
        sqlite3_bind_int(note, 5, n % 2 + 1);
        bindText(note, 6, dateText(first.addSecs(qint64(n) * 60)));
        sqlite3_bind_int(note, 7, n % 7);
        db.run(note);
    }
    sqlite3_finalize(note);
}

} // namespace

SampleData::Paths SampleData::layout(const QString& folder)
{
    Paths paths;
    paths.root = QDir(folder).absolutePath();
    paths.clientPath = paths.root + u'/' + ClientFolder::underRoot();
    paths.clientMdb = clientMdbIn(paths.clientPath);
    paths.paperArchive = paths.root + u'/' + ClientFolder::archiveUnderRoot();
    paths.picture = paths.root + u'/' + ClientFolder::pictureFolderName() + QStringLiteral("/knowdot.png");
    paths.bankPath = paths.root + QStringLiteral("/Bank");
    paths.totalMdb = paths.bankPath + QStringLiteral("/Total.mdb");
    paths.kzPath = paths.bankPath + QStringLiteral("KZ");
    paths.localPaperMdb = paths.root + QStringLiteral("/LocalPaper.mdb");
    return paths;
}

QString SampleData::clientMdbIn(const QString& clientPath)
{
    return clientPath + u'/' + ClientFolder::databaseName();
}

QString SampleData::copyClientMdb(const Paths& paths, const QString& clientPath)
{
    if (!QDir().mkpath(clientPath))
        throw failure(QStringLiteral("cannot create %1").arg(clientPath));
    const QString copy = clientMdbIn(clientPath);
    QFile::remove(copy);
    if (!QFile::copy(paths.clientMdb, copy))
        throw failure(QStringLiteral("cannot copy %1 to %2").arg(paths.clientMdb, copy));
    return copy;
}

QString SampleData::sqlText(const QString& name)
{
    initSampleResources();
    QFile file(QStringLiteral(":/samples/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("no sample SQL file %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

void SampleData::createDatabase(const QString& path, const QStringList& sqlFiles)
{
    Writer db(path);
    db.exec(QStringLiteral("BEGIN"));
    for (const QString& name : sqlFiles)
        db.exec(sqlText(name));
    db.exec(QStringLiteral("COMMIT"));
}

SampleData::Paths SampleData::build(const QString& folder)
{
    initSampleResources();
    const Paths paths = buildBanks(folder);
    createDatabase(paths.clientMdb, {QStringLiteral("client-schema.sql"), QStringLiteral("client-reference-rows.sql"),
                                     QStringLiteral("client-practice-rows.sql")});
    return paths;
}

SampleData::Paths SampleData::buildLarge(const QString& folder, int practices, int resultsPerPractice, int notes)
{
    initSampleResources();
    const Paths paths = buildBanks(folder);
    Writer db(paths.clientMdb);
    db.exec(QStringLiteral("BEGIN"));
    db.exec(sqlText(QStringLiteral("client-schema.sql")));
    db.exec(sqlText(QStringLiteral("client-reference-rows.sql")));
    generatePractices(db, practices, resultsPerPractice, notes);
    db.exec(QStringLiteral("COMMIT"));
    return paths;
}
