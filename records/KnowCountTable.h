// The knowledge-point table "knowcount" of a client database: one row per knowledge point
// (KnowCountRow), in the order of its id. Catches nothing: every failure reaches the caller, who
// reports it.
#pragma once

#include "records/KnowCountRow.h"

#include <QList>
#include <QString>

class KnowCountTable
{
public:
    // The rows of the table in the database file `databasePath`. A missing file or table is the
    // engine's error; an empty table is error 3021 (no current record); a row that cannot be
    // read raises KnowCountRow's error.
    static QList<KnowCountRow> read(const QString& databasePath);
};
