// The practice list's column table. "得分" and "得分率(%)" sort by hidden zero-padded copies, so
// that text order is number order; "总分" sorts by its own text.
#include "practice_log/PracticeLogColumns.h"

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

const QList<PracticeLogColumns::Column>& PracticeLogColumns::all()
{
    static const QList<Column> columns = [] {
        QList<Column> c(Count);
        c[Date] = {QStringLiteral("日期"),
                   QStringLiteral("05-04-12 12:00"),
                   660,
                   Date,
                   [](const PracticeRow& r) { return QVariant(r.startDate); },
                   QStringLiteral("yy/mm/dd hh:mm")};
        c[Kind] = {QStringLiteral("类型"),
                   QStringLiteral("类型"),
                   660,
                   Kind,
                   [](const PracticeRow& r) { return QVariant(r.kind()); },
                   {}};
        c[Time] = {QStringLiteral("练习时间"),
                   QStringLiteral("练习时间"),
                   460,
                   Time,
                   [](const PracticeRow& r) { return QVariant(r.useTimeText()); },
                   {}};
        c[FullMarks] = {QStringLiteral("总分"),
                        QStringLiteral("总分"),
                        460,
                        FullMarks,
                        [](const PracticeRow& r) { return QVariant(r.paperScore); },
                        {}};
        c[Marks] = {QStringLiteral("得分"),
                    QStringLiteral("得分"),
                    460,
                    MarksCopy,
                    [](const PracticeRow& r) { return QVariant(r.getScore); },
                    {}};
        c[Rate] = {QStringLiteral("得分率(%)"),
                   QStringLiteral("得分率(%)"),
                   460,
                   RateCopy,
                   [](const PracticeRow& r) { return QVariant(r.rate()); },
                   QStringLiteral("#0.0")};
        c[FullMarksCopy] = {
            QStringLiteral("总分"), {}, 0, -1, [](const PracticeRow& r) { return QVariant(r.paperScore); },
            QStringLiteral("0000")};
        c[MarksCopy] = {QStringLiteral("得分"), {}, 0, -1, [](const PracticeRow& r) { return QVariant(r.getScore); },
                        QStringLiteral("0000")};
        c[RateCopy] = {QStringLiteral("得分率"), {}, 0, -1, [](const PracticeRow& r) { return QVariant(r.rate()); },
                       QStringLiteral("000.0")};
        for (const Column& column : c)
            Q_ASSERT(column.value && !column.header.isEmpty() && column.sortKey < Count);
        return c;
    }();
    return columns;
}

QString PracticeLogColumns::text(const PracticeRow& row, int id)
{
    const Column& column = all()[id];
    const QVariant value = column.value(row);
    return column.format.isEmpty() ? CStr(value) : Format(value, column.format);
}

QStringList PracticeLogColumns::texts(const PracticeRow& row)
{
    QStringList result;
    result.reserve(Count);
    for (int id = 0; id < Count; ++id)
        result.append(text(row, id));
    return result;
}
