// The practice list's column table. "得分" and "得分率(%)" sort by hidden zero-padded copies, so
// that text order is number order; "总分" sorts by its own text.
#include "practice_log/PracticeLogColumns.h"

#include "platform/ui/ColumnTable.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

#include <algorithm>

namespace {

using Row = PracticeRow;
using enum PracticeLogColumns::Id;

// clang-format off
constexpr std::array<PracticeLogColumns::Column, Count> columns{{
    // id           header        width of           +twips sorted by  value                                                   format
    {Date,          u"日期",      u"05-04-12 12:00", 660,   Date,      [](const Row& r) { return QVariant(r.startDate); },     u"yy/mm/dd hh:mm"},
    {Kind,          u"类型",      u"类型",           660,   Kind,      [](const Row& r) { return QVariant(r.kind()); },        {}},
    {Time,          u"练习时间",  u"练习时间",       460,   Time,      [](const Row& r) { return QVariant(r.useTimeText()); }, {}},
    {FullMarks,     u"总分",      u"总分",           460,   FullMarks, [](const Row& r) { return QVariant(r.paperScore); },    {}},
    {Marks,         u"得分",      u"得分",           460,   MarksCopy, [](const Row& r) { return QVariant(r.getScore); },      {}},
    {Rate,          u"得分率(%)", u"得分率(%)",      460,   RateCopy,  [](const Row& r) { return QVariant(r.rate()); },        u"#0.0"},
    {FullMarksCopy, u"总分",      {},                0,     -1,        [](const Row& r) { return QVariant(r.paperScore); },    u"0000"},
    {MarksCopy,     u"得分",      {},                0,     -1,        [](const Row& r) { return QVariant(r.getScore); },      u"0000"},
    {RateCopy,      u"得分率",    {},                0,     -1,        [](const Row& r) { return QVariant(r.rate()); },        u"000.0"},
}};
// clang-format on
static_assert(ColumnTable::inStep(columns), "each column of PracticeLogColumns::Id has its entry, in enum order");
static_assert(std::ranges::all_of(columns, [](const auto& column) { return column.sortKey < Count; }),
              "a header sorts by a column of the list");

} // namespace

const std::array<PracticeLogColumns::Column, PracticeLogColumns::Count>& PracticeLogColumns::all()
{
    return columns;
}

QString PracticeLogColumns::text(const PracticeRow& row, int id)
{
    const Column& column = columns[id];
    const QVariant value = column.value(row);
    return column.format.isEmpty() ? CStr(value) : Format(value, column.format.toString());
}

QStringList PracticeLogColumns::texts(const PracticeRow& row)
{
    QStringList result;
    result.reserve(Count);
    for (int id = 0; id < Count; ++id)
        result.append(text(row, id));
    return result;
}
