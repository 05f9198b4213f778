// Reading one knowledge-point row by column position.
#include "records/KnowCountRow.h"

#include "platform/com/ComError.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbConvert.h"

namespace {

QVariant valueAt(const Recordset& rows, int position)
{
    QVariant value = rows.Fields(position).Value();
    if (IsNull(value))
        throw ComError::runtime(94);
    return value;
}

} // namespace

KnowCountRow KnowCountRow::read(const Recordset& rows)
{
    KnowCountRow row;
    row.id = valueAt(rows, 0);
    row.knowDot = valueAt(rows, 1);
    row.singleChoice = valueAt(rows, 2);
    row.fillIn = valueAt(rows, 3);
    return row;
}
