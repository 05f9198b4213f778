// Preparing and running statements on an open database: Jet text is translated first, every
// value is bound as a parameter, and a closed database fails each call with an error instead of
// touching a freed handle.
#include "platform/dao/Database.h"

#include "platform/dao/ConnectionLease.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/JetType.h"
#include "platform/dao/Recordset.h"

#include <sqlite3.h>
#include <utility>

namespace {

const QString databaseSource = QStringLiteral("DAO.Database");

struct Prepared
{
    sqlite3_stmt* stmt = nullptr;
    ~Prepared() { sqlite3_finalize(stmt); }
    sqlite3_stmt* release() { return std::exchange(stmt, nullptr); }
};

int prepare(sqlite3* db, const QString& sql, Prepared& prepared)
{
    return sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &prepared.stmt, nullptr);
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& parameters)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (parameters.size() < expected)
        throw DaoError::make(DaoError::TooFewParameters, databaseSource, QString::number(expected - parameters.size()));
    if (parameters.size() > expected)
        throw DaoError::make(DaoError::InvalidArgument, databaseSource);
    for (int i = 0; i < expected; ++i) {
        const int rc = JetType::bind(stmt, i + 1, parameters[i]);
        if (rc != SQLITE_OK)
            throw DaoError::fromSqlite(db, rc, databaseSource);
    }
}

// The columns of `table`'s primary key in order; empty when it has none.
QStringList primaryKey(sqlite3* db, const QString& table)
{
    Prepared prepared;
    QStringList key;
    if (prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk>0 ORDER BY pk"), prepared)
        != SQLITE_OK)
        return key;
    sqlite3_bind_text16(prepared.stmt, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
    while (sqlite3_step(prepared.stmt) == SQLITE_ROW)
        key.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(prepared.stmt, 0))));
    return key;
}

} // namespace

Database::Database(std::shared_ptr<ConnectionLease> lease) : mLease(std::move(lease))
{}

Database::~Database()
{
    mLease->close();
}

void Database::checkOpen() const
{
    if (!mLease->isOpen())
        throw DaoError::make(DaoError::ObjectInvalid, databaseSource);
}

bool Database::isOpen() const
{
    return mLease->isOpen();
}

QString Database::Name() const
{
    return mLease->path();
}

void Database::Close()
{
    checkOpen();
    mLease->close();
}

int Database::RecordsAffected() const
{
    checkOpen();
    return mRecordsAffected;
}

void Database::setBusyObserver(std::function<void(int)> observer)
{
    mLease->setBusyObserver(std::move(observer));
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& statement, const QVariantList& parameters)
{
    checkOpen();
    const JetSql::Statement jet = JetSql::translate(statement, databaseSource);
    if (jet.several || !jet.select)
        throw DaoError::make(DaoError::InvalidOperation, databaseSource);
    sqlite3* db = mLease->handle();
    Prepared prepared;
    // A one-table SELECT also reads each row's rowid and primary key, by which its rows are read
    // again and written; a statement that cannot take those columns (a view) is read-only.
    Recordset::Table table;
    if (!jet.table.isEmpty()) {
        table = {jet.table, primaryKey(db, jet.table)};
        if (prepare(db, jet.sqlWithKey(table.key), prepared) != SQLITE_OK)
            table = {};
    }
    if (table.name.isEmpty()) {
        sqlite3_finalize(prepared.release());
        const int rc = prepare(db, jet.sql, prepared);
        if (rc != SQLITE_OK)
            throw DaoError::fromSqlite(db, rc, databaseSource);
    }
    if (!sqlite3_stmt_readonly(prepared.stmt))
        throw DaoError::make(DaoError::InvalidOperation, databaseSource);
    bindAll(db, prepared.stmt, parameters);
    // From here the recordset owns the statement, also when taking its rows fails.
    return std::shared_ptr<Recordset>(new Recordset(mLease, prepared.release(), table));
}

void Database::Execute(const QString& statement, const QVariantList& parameters)
{
    checkOpen();
    const JetSql::Statement jet = JetSql::translate(statement, databaseSource);
    if (jet.several)
        throw DaoError::make(DaoError::CharactersAfterEnd, databaseSource);
    if (jet.select)
        throw DaoError::make(DaoError::CannotExecuteSelect, databaseSource);
    mRecordsAffected = 0;
    sqlite3* db = mLease->handle();
    Prepared prepared;
    int rc = prepare(db, jet.sql, prepared);
    if (rc != SQLITE_OK)
        throw DaoError::fromSqlite(db, rc, databaseSource);
    if (!prepared.stmt)
        return;
    bindAll(db, prepared.stmt, parameters);
    const qint64 before = sqlite3_total_changes64(db);
    while ((rc = sqlite3_step(prepared.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw DaoError::fromSqlite(db, rc, databaseSource);
    mLease->afterWrite();
    mRecordsAffected = int(sqlite3_total_changes64(db) - before);
}
