// A database file looked at from outside the library, as an installation's own tools see it:
// its header, what lies beside it, its integrity and its whole content, read straight through
// SQLite without going through the library.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <utility>

class DatabaseFile
{
public:
    // Bytes 18 and 19 of the header, where SQLite records the journal: 1 and 1 for the rollback
    // journal, 2 and 2 for the write-ahead log; -1 when the file has no header.
    static std::pair<int, int> journalVersions(const QString& path)
    {
        QFile file(path);
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
        return header.size() == 20 ? std::pair<int, int>(header[18], header[19]) : std::pair<int, int>(-1, -1);
    }

    // What lies beside the file under its name (a journal "-journal", a log "-wal", "-shm").
    static QStringList beside(const QString& path)
    {
        const QFileInfo info(path);
        return QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
    }

    // A copy of the file in `folder` as the next opening finds it after a crash: the journal of an
    // unfinished write that lies beside the file is copied too and rolled back into the copy. The
    // file itself is not touched.
    static QString recoveredCopy(const QString& path, const QString& folder)
    {
        QDir().mkpath(folder);
        const QString copy = folder + QLatin1Char('/') + QFileInfo(path).fileName();
        const QString journal = QStringLiteral("-journal");
        QFile::remove(copy);
        QFile::remove(copy + journal);
        QFile::copy(path, copy);
        QFile::copy(path + journal, copy + journal);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return copy;
    }

    static QString integrity(const QString& path)
    {
        const QStringList rows = select(path, "PRAGMA integrity_check");
        return rows.value(0);
    }

    // Every row of `sql`, its columns joined by '|'.
    static QStringList select(const QString& path, const QByteArray& sql)
    {
        QStringList rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    QStringList columns;
                    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                        columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
                    rows.append(columns.join(u'|'));
                }
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    // The whole content: each table's name, then its rows in storage order.
    static QStringList content(const QString& path)
    {
        QStringList lines;
        for (const QString& table : select(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")) {
            lines.append(QStringLiteral("table ") + table);
            lines += select(path, "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid");
        }
        return lines;
    }
};
