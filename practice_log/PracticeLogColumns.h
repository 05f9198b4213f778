// The practice list's columns, each named once, beside their enum: its header, its width, the
// column whose text orders the list when its header is clicked, how its value is read from a
// practice and the format its text takes. Column i is the list item's sub-item i; column 0 is the
// item's own text. "得分" and "得分率(%)" sort by hidden zero-padded copies, so that text order is
// number order; "总分" sorts by its own text.
#pragma once

#include "platform/ui/ColumnTable.h"
#include "practice_log/PracticeRow.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <algorithm>
#include <array>

class PracticeLogColumns
{
public:
    enum Id { Date, Kind, Time, FullMarks, Marks, Rate, FullMarksCopy, MarksCopy, RateCopy, Count };

    struct Column
    {
        Id id;
        QStringView header;
        // The width is that of this text in the window's font plus `extraTwips`; a hidden column
        // has no text to measure and no extra.
        QStringView measured;
        int extraTwips;
        // The column whose text orders the list at a click on this header; -1 for a header that
        // does not sort (a hidden one).
        int sortKey;
        QVariant (*value)(const PracticeRow&);
        // The value's Format pattern; empty for its general text.
        QStringView format;
    };

private:
    using Row = PracticeRow;
    // clang-format off
    static constexpr std::array<Column, Count> columns{{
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

public:
    // The columns in list order.
    static constexpr const std::array<Column, Count>& all() { return columns; }
    // The text column `id` shows of `row`.
    static QString text(const PracticeRow& row, int id);
    // The texts of `row` in list order: the item's own text, then its sub-items.
    static QStringList texts(const PracticeRow& row);
};

static_assert(ColumnTable::inStep(PracticeLogColumns::all()),
              "each column of PracticeLogColumns::Id has its entry, in enum order");
static_assert(std::ranges::all_of(PracticeLogColumns::all(),
                                  [](const auto& column) { return column.sortKey < PracticeLogColumns::Count; }),
              "a header sorts by a column of the list");
