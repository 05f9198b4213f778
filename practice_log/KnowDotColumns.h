// The knowledge-point grid's columns, each named once: its alignment mark and header (its piece
// of the grid's format string, which puts the headers in the fixed row), its width, and how its
// value is read from a row of the table "knowcount". Column i of the grid is entry i.
#pragma once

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
        int widthTwips = 0;
        QVariant (*value)(const KnowCountRow&) = nullptr;
    };

    // The columns in grid order, entry i of column i.
    static const std::array<Column, Count>& all();
    // The grid's format string, made of the columns' alignments and headers.
    static QString formatString();
    // The text column `id` shows of `row`: its value's general text.
    static QString text(const KnowCountRow& row, int id);
};
