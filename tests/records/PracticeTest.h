// Fixture of the practice-record tests (TrainInfo, TrainResult, QuestionType, the practice
// join): the component log read back entry by entry, client databases copied or altered for a
// case, and stored values read straight from the file, past the database layer.
#pragma once

#include "tests/records/RecordsTest.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QVariant>
#include <sqlite3.h>

struct LogEntry
{
    QString procedure;
    int type = 0;
    QString message;
};

class PracticeTest : public VariantTest
{
protected:
    // The entries of "Pevrolog.Log", oldest first.
    QList<LogEntry> logEntries() const
    {
        static const QRegularExpression entry(
            QStringLiteral("\\[[^\\]\\r\\n]*\\](?: 函数名:\\[([^\\r\\n]*)\\])?\\r\\n(\\d+) ([^\\r\\n]*)\\r\\n"));
        QList<LogEntry> entries;
        const QString text = QString::fromUtf8(libraryFile(QStringLiteral("Pevrolog.Log")));
        for (auto match = entry.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            entries.append({m.captured(1), m.captured(2).toInt(), m.captured(3)});
        }
        return entries;
    }

    // A copy of the sample Client.mdb in its own folder `name`; returns the folder.
    QString clientCopy(const QString& name)
    {
        const QString folder = temp.file(name);
        SampleData::copyClientMdb(samples(), folder);
        return folder;
    }

    // Runs `sql` on the database file straight through SQLite.
    static void execSql(const QString& folder, const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(SampleData::clientMdbIn(folder)).constData(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << " in " << sql.toStdString();
        sqlite3_free(message);
        sqlite3_close(db);
    }

    // The rows of `sql`, each value as SQLite stores it: Null as a null QVariant, text as
    // QString, whole numbers as qint64, other numbers as double.
    static QList<QVariantList> storedRows(const QString& folder, const QString& sql)
    {
        QList<QVariantList> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(SampleData::clientMdbIn(folder)).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_NULL: row.append(QVariant()); break;
                case SQLITE_INTEGER: row.append(qint64(sqlite3_column_int64(stmt, i))); break;
                case SQLITE_FLOAT: row.append(sqlite3_column_double(stmt, i)); break;
                default: row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
                }
            }
            rows.append(row);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    static QVariant storedValue(const QString& folder, const QString& sql)
    {
        const QList<QVariantList> rows = storedRows(folder, sql);
        return rows.isEmpty() || rows[0].isEmpty() ? QVariant() : rows[0][0];
    }

    // Checks that the log holds one entry, a failure (type 4) of `procedure` with `message` (any
    // text when none is given), then empties the log for the next case.
    void expectOneFailure(const QString& procedure, const QString& message = {}) const
    {
        const QList<LogEntry> entries = logEntries();
        QFile::remove(temp.file(QStringLiteral("Pevrolog.Log")));
        ASSERT_EQ(entries.size(), 1) << procedure.toStdString();
        EXPECT_EQ(entries[0].procedure, procedure);
        EXPECT_EQ(entries[0].type, 4) << procedure.toStdString();
        if (message.isNull())
            EXPECT_FALSE(entries[0].message.isEmpty()) << procedure.toStdString();
        else
            EXPECT_EQ(entries[0].message, message) << procedure.toStdString();
    }

    // What the runtime says when a member runs on a database never opened.
    static QString notSetDescription() { return ComError::runtime(91).description(); }
};
