// The knowledge-point table "knowcount" of a client database: one row per knowledge point
// (number, name, single-choice count, fill-in count), read by column position in the order of
// its id. Catches nothing: every failure reaches the caller, who reports it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class KnowCountTable
{
public:
    // The rows of the table in the database file `databasePath`, each the texts of its first
    // four columns. A missing file or table is the engine's error; an empty table is error 3021
    // (no current record); a column without a value is runtime error 94 (invalid use of Null).
    static QList<QStringList> read(const QString& databasePath);
};
