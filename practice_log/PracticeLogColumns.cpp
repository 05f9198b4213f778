// The practice list's cell texts, from its column table.
#include "practice_log/PracticeLogColumns.h"

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

QString PracticeLogColumns::text(const PracticeRow& row, int id)
{
    const Column& column = columns[id];
    const QVariant value = column.value(row);
    // A column without a pattern shows its value's general text; the hidden copies use zero-padded
    // patterns.
    return column.format.isEmpty() ? CStr(value) : Format(value, column.format.toString());
}

QStringList PracticeLogColumns::texts(const PracticeRow& row)
{
    QStringList result;
    result.reserve(Count);
    // Texts follow enum order, which the static assertion ties to the table.
    for (int id = 0; id < Count; ++id)
        result.append(text(row, id));
    return result;
}
