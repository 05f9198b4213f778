// The practice list's columns, each named once: its header, its width, the column whose text
// orders the list when its header is clicked, how its value is read from a practice and the
// format its text takes. Column i is the list item's sub-item i; column 0 is the item's own text.
#pragma once

#include "practice_log/PracticeRow.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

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
        int extraTwips = 0;
        // The column whose text orders the list at a click on this header; -1 for a header that
        // does not sort (a hidden one).
        int sortKey = -1;
        QVariant (*value)(const PracticeRow&) = nullptr;
        // The value's Format pattern; empty for its general text.
        QStringView format;
    };

    // The columns in list order, entry i of column i.
    static const std::array<Column, Count>& all();
    // The text column `id` shows of `row`.
    static QString text(const PracticeRow& row, int id);
    // The texts of `row` in list order: the item's own text, then its sub-items.
    static QStringList texts(const PracticeRow& row);
};
