// The table is read in one pass after a move to its last row and back, so the row count is
// known before the first row is used, as the grid that shows it needs.
#include "records/KnowCountTable.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/DataAccess.h"

QList<KnowCountRow> KnowCountTable::read(const QString& databasePath)
{
    const std::shared_ptr<Database> database = openDatabase(databasePath);
    const std::shared_ptr<Recordset> rows = database->OpenRecordset(
        QStringLiteral("Select * from knowcount order by [id]"));
    rows->MoveLast();
    rows->MoveFirst();
    QList<KnowCountRow> table;
    table.reserve(rows->RecordCount());
    for (int i = 0; i < rows->RecordCount(); ++i) {
        table.append(KnowCountRow::read(*rows));
        rows->MoveNext();
    }
    rows->Close();
    database->Close();
    return table;
}
