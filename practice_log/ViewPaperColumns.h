// The review grid's columns, each named once, beside their enum: its header (row 1 of the grid),
// the template whose width it takes (its piece of the format string, left-aligned), whether it is
// hidden, and how its value is read from a question's row. The hidden columns keep the question's
// bank number, bank code and type in the grid as the design has them; the window reads them from
// the rows' values. A value the row lacks (Null, or one that does not convert) is Empty and shows
// as an empty cell of its own.
#pragma once

#include "platform/ui/ColumnTable.h"
#include "practice_log/PaperQuestionRow.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <optional>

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
        bool hidden;
        // The cell shows the value's general text.
        QVariant (*value)(const PaperQuestionRow&);
    };

private:
    using Row = PaperQuestionRow;
    static QVariant orEmpty(const std::optional<float>& value);
    // clang-format off
    static constexpr std::array<Column, Count> columns{{
        // id            header       width of      hidden value
        {RecNo,          u"题号",     u"#####",     true,  [](const Row& r) { return QVariant(r.recNo); }},
        {DataCode,       u"题库号",   u"#####",     true,  [](const Row& r) { return QVariant(r.dataCode); }},
        {Type,           u"总题号",   u"#####",     true,  [](const Row& r) { return r.type == -1 ? QVariant() : QVariant(r.type); }},
        {Number,         u"题号",     u"#####",     false, [](const Row& r) { return QVariant(r.number); }},
        {QuestionScore,  u"分值",     u"#########", false, [](const Row& r) { return orEmpty(r.questionScore); }},
        {AnswerScore,    u"考生得分", u"#########", false, [](const Row& r) { return orEmpty(r.answerScore); }},
        {TypeName,       u"试题类型", u"#########", false, [](const Row& r) { return QVariant(r.typeName); }},
        {StandardAnswer, u"标准答案", u"#########", false, [](const Row& r) { return QVariant(r.standardAnswerText()); }},
        {StudentAnswer,  u"考生答案", u"########",  false, [](const Row& r) { return QVariant(r.studentAnswerText()); }},
    }};
    // clang-format on

public:
    // The columns in grid order.
    static constexpr const std::array<Column, Count>& all() { return columns; }
    // The grid's format string, made of the columns' templates.
    static QString formatString();
    // The text column `id` shows of `row`.
    static QString text(const PaperQuestionRow& row, int id);
};

static_assert(ColumnTable::inStep(ViewPaperColumns::all()),
              "each column of ViewPaperColumns::Id has its entry, in enum order");
