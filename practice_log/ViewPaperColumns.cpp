// The review grid's column table. A value missing from the result row (Null, or one that does not
// convert) is Empty and shows as an empty cell of its own; the rest of the row still shows.
#include "practice_log/ViewPaperColumns.h"

#include "platform/ui/ColumnTable.h"
#include "platform/vb/VbConvert.h"

#include <QStringList>

#include <optional>

namespace {

using Row = PaperQuestionRow;
using enum ViewPaperColumns::Id;

QVariant orEmpty(const std::optional<float>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// clang-format off
constexpr std::array<ViewPaperColumns::Column, Count> columns{{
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
static_assert(ColumnTable::inStep(columns), "each column of ViewPaperColumns::Id has its entry, in enum order");

} // namespace

const std::array<ViewPaperColumns::Column, ViewPaperColumns::Count>& ViewPaperColumns::all()
{
    return columns;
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
