// The knowledge-point grid's format string and cell texts, from its column table.
#include "practice_log/KnowDotColumns.h"

#include "platform/vb/VbConvert.h"

#include <QStringList>

QString KnowDotColumns::formatString()
{
    QStringList pieces;
    for (const Column& column : columns)
        pieces.append(column.alignment.toString() + column.header.toString());
    return pieces.join(u'|');
}

QString KnowDotColumns::text(const KnowCountRow& row, int id)
{
    return CStr(columns[id].value(row));
}
