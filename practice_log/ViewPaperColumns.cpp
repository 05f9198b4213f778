// The review grid's format string and cell texts, from its column table.
#include "practice_log/ViewPaperColumns.h"

#include "platform/vb/VbConvert.h"

#include <QStringList>

QVariant ViewPaperColumns::orEmpty(const std::optional<float>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QString ViewPaperColumns::formatString()
{
    QStringList pieces;
    for (const Column& column : columns)
        pieces.append(u'<' + column.widthTemplate.toString());
    return pieces.join(u'|');
}

QString ViewPaperColumns::text(const PaperQuestionRow& row, int id)
{
    return CStr(columns[id].value(row));
}
