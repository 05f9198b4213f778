// Preparing and running statements on an open database: Jet text is translated first, every
// value is bound as a parameter, and a closed database fails each call with an error instead of
// touching a freed handle.
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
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

} // namespace

Database::Database(std::shared_ptr<Connection> connection) : mConnection(std::move(connection))
{}

Database::~Database()
{
    mConnection->close();
}

void Database::checkOpen() const
{
    if (!mConnection->isOpen())
        throw DaoError::make(DaoError::ObjectInvalid, databaseSource);
}

bool Database::isOpen() const
{
    return mConnection->isOpen();
}

QString Database::Name() const
{
    return mConnection->path();
}

void Database::Close()
{
    checkOpen();
    mConnection->close();
}

int Database::RecordsAffected() const
{
    checkOpen();
    return mRecordsAffected;
}

void Database::setBusyObserver(std::function<void(int)> observer)
{
    mConnection->setBusyObserver(std::move(observer));
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString& statement, const QVariantList& parameters)
{
    checkOpen();
    const JetSql::Statement jet = JetSql::translate(statement, databaseSource);
    if (jet.several || !jet.select)
        throw DaoError::make(DaoError::InvalidOperation, databaseSource);
    sqlite3* db = mConnection->handle();
    Prepared prepared;
    // A one-table SELECT also reads each row's rowid, by which its rows are edited; a statement
    // that cannot take that column (a view) is read-only.
    bool withRowid = !jet.table.isEmpty() && prepare(db, jet.sqlWithRowid(), prepared) == SQLITE_OK;
    if (!withRowid) {
        sqlite3_finalize(prepared.release());
        const int rc = prepare(db, jet.sql, prepared);
        if (rc != SQLITE_OK)
            throw DaoError::fromSqlite(db, rc, databaseSource);
    }
    if (!sqlite3_stmt_readonly(prepared.stmt))
        throw DaoError::make(DaoError::InvalidOperation, databaseSource);
    bindAll(db, prepared.stmt, parameters);
    // From here the recordset owns the statement, also when its first step fails.
    return std::shared_ptr<Recordset>(new Recordset(mConnection, prepared.release(), jet.table, withRowid));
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
    sqlite3* db = mConnection->handle();
    mConnection->beforeWrite();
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
    mConnection->afterWrite();
    mRecordsAffected = int(sqlite3_total_changes64(db) - before);
}
