// The result columns by name, read with the tolerant reads, and the fixed names of the
// on-computer parts by subject.
#include "records/TrainResultRow.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "records/DataAccess.h"

namespace {

// Choice, multiple choice, fill-in and true-or-false questions keep their type's own name.
bool keepsItsTypeName(int type)
{
    return type == 1 || type == 11 || type == 26 || type == 27;
}

// The fixed names of the on-computer parts by subject; empty where the type's own name stands.
QString partName(int subject, int distin)
{
    switch (subject) {
    case 1: case 9: case 10: case 11: case 12: {
        const char16_t* names[] = {u"基本操作题", u"简单应用题", u"综合应用题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 8: {
        const char16_t* names[] = {u"程序填空题", u"程序修改题", u"程序设计题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 4: case 5: case 6: case 7:
        return QStringLiteral("程序设计题");
    default:
        return {};
    }
}

QString textOf(const Recordset& results, QAnyStringView column)
{
    return tryReadText(results, results.fieldIndex(column), QString()).value_or(QString());
}

} // namespace

TrainResultRow TrainResultRow::read(const Recordset& results)
{
    TrainResultRow row;
    row.recNo = textOf(results, u"QuestionRecNo");
    row.dataCode = textOf(results, u"DataCode");
    row.type = tryReadLong(results, results.fieldIndex(u"QuestionType"), -1).value_or(-1);
    row.questionScore = tryReadSingle(results, results.fieldIndex(u"QuestionScore"));
    row.answerScore = tryReadSingle(results, results.fieldIndex(u"AnswerScore"));
    row.answer = textOf(results, u"Answer");
    row.studentAnswer = textOf(results, u"StudentAnswer");
    row.typeName = typeNameOf(results);
    return row;
}

QString TrainResultRow::typeNameOf(const Recordset& results)
{
    const std::optional<qint32> type = tryReadLong(results, results.fieldIndex(u"QuestionType"), 0);
    if (!type)
        return {};
    const std::optional<QString> name = tryReadText(results, results.fieldIndex(u"C_TestStyle"), QString());
    if (!name || keepsItsTypeName(*type))
        return name.value_or(QString());
    const int subjectColumn = results.fieldIndex(u"SubjectCode");
    const std::optional<QString> subjectText = tryReadText(results, subjectColumn, QStringLiteral("0"));
    if (!subjectText || !IsNumeric(*subjectText))
        return *name;
    const std::optional<qint32> subject = tryReadLong(results, subjectColumn, 0);
    const std::optional<qint32> distin = tryReadLong(results, results.fieldIndex(u"Distin"), 1);
    if (!subject || !distin)
        return *name;
    const QString part = partName(*subject, *distin);
    return part.isEmpty() ? *name : part;
}
