// The single-row statements of an updatable list.
#include "platform/dao/TableRowSql.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetSql.h"

#include <sqlite3.h>

namespace {

const QString recordsetSource = QStringLiteral("DAO.Recordset");

QString bracketed(const QString& name)
{
    return JetSql::bracketed(name);
}

} // namespace

TableRowSql::TableRowSql(QString table, QStringList key, QStringList origins)
    : mTable(std::move(table)), mKey(std::move(key)), mOrigins(std::move(origins))
{}

qint64 TableRowSql::rowid(const RecordsetRows& rows, qsizetype row) const
{
    return rows.value(row, int(mOrigins.size())).toLongLong();
}

sqlite3_stmt* TableRowSql::readByKey(sqlite3* db, const RecordsetRows& rows, qsizetype row)
{
    sqlite3_stmt* stmt = cached(mKeyedRead, db, keyCondition());
    bindKey(stmt, rows, row, 1);
    return stepToRow(db, stmt);
}

sqlite3_stmt* TableRowSql::readByRowid(sqlite3* db, qint64 rowid)
{
    sqlite3_stmt* stmt = cached(mRowidRead, db, QStringLiteral("rowid=?"));
    sqlite3_bind_int64(stmt, 1, rowid);
    return stepToRow(db, stmt);
}

void TableRowSql::update(sqlite3* db, const RecordsetRows& rows, qsizetype row, const std::vector<int>& columns,
                         const std::vector<QVariant>& values)
{
    QStringList sets;
    for (int i : columns)
        sets.append(bracketed(mOrigins.at(i)) + QStringLiteral("=?"));
    const Statement stmt = prepare(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(bracketed(mTable), sets.join(u','), keyCondition()));
    int parameter = 1;
    for (int i : columns)
        JetType::bind(stmt.get(), parameter++, values[std::size_t(i)]);
    bindKey(stmt.get(), rows, row, parameter);
    run(db, stmt.get());
}

qint64 TableRowSql::insert(sqlite3* db, const std::vector<int>& columns, const std::vector<QVariant>& values)
{
    QStringList names;
    for (int i : columns)
        names.append(bracketed(mOrigins.at(i)));
    const Statement stmt = prepare(db, columns.empty()
                                           ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(bracketed(mTable))
                                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(bracketed(mTable), names.join(u','),
                                                      QStringList(names.size(), QStringLiteral("?")).join(u',')));
    int parameter = 1;
    for (int i : columns)
        JetType::bind(stmt.get(), parameter++, values[std::size_t(i)]);
    run(db, stmt.get());
    return sqlite3_last_insert_rowid(db);
}

void TableRowSql::remove(sqlite3* db, const RecordsetRows& rows, qsizetype row)
{
    const Statement stmt = prepare(db,
                                   QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracketed(mTable), keyCondition()));
    bindKey(stmt.get(), rows, row, 1);
    run(db, stmt.get());
}

// The list's columns of the row that `condition` names, then its rowid and primary key.
QString TableRowSql::rowSelect(const QString& condition) const
{
    QStringList columns;
    for (const QString& origin : mOrigins)
        columns.append(bracketed(origin));
    columns.append(QStringLiteral("rowid"));
    for (const QString& key : mKey)
        columns.append(bracketed(key));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(u','), bracketed(mTable), condition);
}

QString TableRowSql::keyCondition() const
{
    if (mKey.isEmpty())
        return QStringLiteral("rowid=?");
    QStringList terms;
    for (const QString& key : mKey)
        terms.append(bracketed(key) + QStringLiteral(" IS ?"));
    return terms.join(QStringLiteral(" AND "));
}

int TableRowSql::bindKey(sqlite3_stmt* stmt, const RecordsetRows& rows, qsizetype row, int parameter) const
{
    const int rowidColumn = int(mOrigins.size());
    if (mKey.isEmpty()) {
        JetType::bind(stmt, parameter++, rows.value(row, rowidColumn));
        return parameter;
    }
    for (int i = 0; i < int(mKey.size()); ++i)
        JetType::bind(stmt, parameter++, rows.value(row, rowidColumn + 1 + i));
    return parameter;
}

sqlite3_stmt* TableRowSql::cached(CachedRead& cache, sqlite3* db, const QString& condition) const
{
    if (!cache.stmt || cache.db != db) {
        cache.stmt = prepare(db, rowSelect(condition));
        cache.db = db;
    }
    return cache.stmt.get();
}

sqlite3_stmt* TableRowSql::stepToRow(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return stmt;
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE)
        return nullptr;
    throw DaoError::fromSqlite(db, rc, recordsetSource);
}

TableRowSql::Statement TableRowSql::prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw DaoError::fromSqlite(db, rc, recordsetSource);
    }
    return Statement(stmt);
}

void TableRowSql::run(sqlite3* db, sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        throw DaoError::fromSqlite(db, rc, recordsetSource);
}

void TableRowSql::Finalize::operator()(sqlite3_stmt* stmt) const
{
    sqlite3_finalize(stmt);
}
