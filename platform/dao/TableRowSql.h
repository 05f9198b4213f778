// The statements an updatable list runs on single rows of its table: a row read again by its
// key or by its rowid, and the UPDATE, INSERT and DELETE of one row. A row's key is the table's
// primary key, or without one its rowid (whose values the list compares itself). The list keeps
// each row's rowid and then its primary key's columns behind the row's values; the key values
// are read from there. Names are quoted as Jet SQL quotes them, so a column another writer
// renamed fails rather than reading as a text. The two reads are prepared once per handle.
#pragma once

#include "platform/dao/RecordsetRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TableRowSql
{
public:
    TableRowSql() = default;
    // `origins`: the table column each of the list's columns reads.
    TableRowSql(QString table, QStringList key, QStringList origins);

    bool hasPrimaryKey() const { return !mKey.isEmpty(); }
    // How many values the list keeps behind each row's columns: the rowid and the primary key.
    int hiddenCount() const { return 1 + int(mKey.size()); }
    // The rowid that the list keeps for row `row` of `rows`.
    qint64 rowid(const RecordsetRows& rows, qsizetype row) const;

    // The reads step their statement onto the row and leave it there, for the caller to take
    // and then reset; nullptr when the file holds no such row.
    sqlite3_stmt* readByKey(sqlite3* db, const RecordsetRows& rows, qsizetype row);
    sqlite3_stmt* readByRowid(sqlite3* db, qint64 rowid);

    // Sets the list's `columns` of row `row` to their `values` (one value per list column).
    void update(sqlite3* db, const RecordsetRows& rows, qsizetype row, const std::vector<int>& columns,
                const std::vector<QVariant>& values);
    // Inserts a row with the list's `columns` set to their `values`; the new row's rowid.
    qint64 insert(sqlite3* db, const std::vector<int>& columns, const std::vector<QVariant>& values);
    void remove(sqlite3* db, const RecordsetRows& rows, qsizetype row);

private:
    struct Finalize
    {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
    // A read kept with the handle it was prepared on.
    struct CachedRead
    {
        Statement stmt;
        sqlite3* db = nullptr;
    };

    QString rowSelect(const QString& condition) const;
    QString keyCondition() const;
    int bindKey(sqlite3_stmt* stmt, const RecordsetRows& rows, qsizetype row, int parameter) const;
    sqlite3_stmt* cached(CachedRead& cache, sqlite3* db, const QString& condition) const;
    static sqlite3_stmt* stepToRow(sqlite3* db, sqlite3_stmt* stmt);
    static Statement prepare(sqlite3* db, const QString& sql);
    static void run(sqlite3* db, sqlite3_stmt* stmt);

    QString mTable;
    QStringList mKey;
    QStringList mOrigins;
    CachedRead mKeyedRead;
    CachedRead mRowidRead;
};
