// The review grid's columns, each named once: its header (row 1 of the grid), the template whose
// width it takes (its piece of the format string, left-aligned), whether it is hidden, and how its
// value is read from a question's row. The hidden columns keep the question's bank number, bank
// code and type in the grid as the design has them; the window reads them from the rows' values.
#pragma once

#include "practice_log/PaperQuestionRow.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>

class ViewPaperColumns
{
public:
    enum Id {
        RecNo,
        DataCode,
        Type,
        Number,
        QuestionScore,
        AnswerScore,
        TypeName,
        StandardAnswer,
        StudentAnswer,
        Count
    };

    struct Column
    {
        Id id;
        QStringView header;
        QStringView widthTemplate;
        bool hidden = false;
        // Its text is the value's general text; a value the row lacks is Empty, shown as "".
        QVariant (*value)(const PaperQuestionRow&) = nullptr;
    };

    // The columns in grid order, entry i of column i.
    static const std::array<Column, Count>& all();
    // The grid's format string, made of the columns' templates.
    static QString formatString();
    // The text column `id` shows of `row`.
    static QString text(const PaperQuestionRow& row, int id);
};
