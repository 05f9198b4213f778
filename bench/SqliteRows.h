// The baseline side of the benchmarks that compare the library with SQLite alone: a statement
// run straight on a connection, every column of every row read by its stored type.
#pragma once

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// Runs `sql` on `db` to its end and returns the number of rows.
inline int readEveryRow(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    int count = 0;
    for (; sqlite3_step(stmt) == SQLITE_ROW; ++count) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int(stmt, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, i)); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
            }
            }
        }
    }
    sqlite3_finalize(stmt);
    return count;
}
