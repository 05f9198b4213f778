// The knowledge-point grid's columns, each named once, beside their enum: its alignment mark and
// header (its piece of the grid's format string, which puts the headers in the fixed row), its
// width, and how its value is read from a row of the table "knowcount". Column i of the grid is
// entry i. The knowledge point's header is indented with ideographic spaces, and its three
// characters are spaced by them.
#pragma once

#include "platform/ui/ColumnTable.h"
#include "records/KnowCountRow.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>

class KnowDotColumns
{
public:
    enum Id { Number, Point, SingleChoice, FillIn, Count };

    struct Column
    {
        Id id;
        // "^" centres the column; empty leaves it as the grid aligns it.
        QStringView alignment;
        QStringView header;
        int widthTwips;
        QVariant (*value)(const KnowCountRow&);
    };

private:
    using Row = KnowCountRow;
    // clang-format off
    static constexpr std::array<Column, Count> columns{{
        // id          alignment header                           twips value
        {Number,       u"^",     u"序号",                         500,  [](const Row& r) { return r.id; }},
        {Point,        u"",      u"　　　　　　　　　知　识　点", 4200, [](const Row& r) { return r.knowDot; }},
        {SingleChoice, u"^",     u"单选",                         800,  [](const Row& r) { return r.singleChoice; }},
        {FillIn,       u"^",     u"填空",                         800,  [](const Row& r) { return r.fillIn; }},
    }};
    // clang-format on

public:
    // The columns in grid order.
    static constexpr const std::array<Column, Count>& all() { return columns; }
    // The grid's format string, made of the columns' alignments and headers.
    static QString formatString();
    // The text column `id` shows of `row`: its value's general text.
    static QString text(const KnowCountRow& row, int id);
};

static_assert(ColumnTable::inStep(KnowDotColumns::all()),
              "each column of KnowDotColumns::Id has its entry, in enum order");
