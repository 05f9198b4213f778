// The table is read in one pass after a move to its last row and back, so the row count is
// known before the first row is used, as the grid that shows it needs.
#include "records/KnowCountTable.h"

#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "records/DataAccess.h"

QList<QStringList> KnowCountTable::read(const QString& databasePath)
{
    constexpr int columns = 4;
    const std::shared_ptr<Database> database = openDatabase(databasePath);
    const std::shared_ptr<Recordset> rows = database->OpenRecordset(
        QStringLiteral("Select * from knowcount order by [id]"));
    rows->MoveLast();
    rows->MoveFirst();
    QList<QStringList> table;
    table.reserve(rows->RecordCount());
    for (int i = 0; i < rows->RecordCount(); ++i) {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts.append(CStr(rows->Fields(column).Value()));
        table.append(texts);
        rows->MoveNext();
    }
    rows->Close();
    database->Close();
    return table;
}
