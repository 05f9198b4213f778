// The result columns by name, found once per recordset and read with the tolerant reads, and the
// fixed names of the on-computer parts by subject.
#include "records/TrainResultRow.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "records/DataAccess.h"
#include "records/QuestionTypeCode.h"

namespace {

// The fixed names of the on-computer parts by subject; empty where the type's own name stands.
QString partName(int subject, int distin)
{
    switch (subject) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12: {
        const char16_t* names[] = {u"基本操作题", u"简单应用题", u"综合应用题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 8: {
        const char16_t* names[] = {u"程序填空题", u"程序修改题", u"程序设计题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 4:
    case 5:
    case 6:
    case 7: return QStringLiteral("程序设计题");
    default: return {};
    }
}

} // namespace

TrainResultRow::Reader::Reader(const Recordset& results)
    : mResults(results), mRecNo(results.fieldIndex(u"QuestionRecNo")), mDataCode(results.fieldIndex(u"DataCode")),
      mType(results.fieldIndex(u"QuestionType")), mQuestionScore(results.fieldIndex(u"QuestionScore")),
      mAnswerScore(results.fieldIndex(u"AnswerScore")), mAnswer(results.fieldIndex(u"Answer")),
      mStudentAnswer(results.fieldIndex(u"StudentAnswer")), mTestStyle(results.fieldIndex(u"C_TestStyle")),
      mSubjectCode(results.fieldIndex(u"SubjectCode")), mDistin(results.fieldIndex(u"Distin"))
{}

TrainResultRow TrainResultRow::Reader::current() const
{
    TrainResultRow row;
    row.recNo = text(mRecNo);
    row.dataCode = text(mDataCode);
    row.type = tryReadLong(mResults, mType, -1).value_or(-1);
    row.questionScore = tryReadSingle(mResults, mQuestionScore);
    row.answerScore = tryReadSingle(mResults, mAnswerScore);
    row.answer = text(mAnswer);
    row.studentAnswer = text(mStudentAnswer);
    row.typeName = typeName();
    return row;
}

QString TrainResultRow::Reader::text(int column) const
{
    return tryReadText(mResults, column, QString()).value_or(QString());
}

QString TrainResultRow::Reader::typeName() const
{
    const std::optional<qint32> type = tryReadLong(mResults, mType, 0);
    if (!type)
        return {};
    const std::optional<QString> name = tryReadText(mResults, mTestStyle, QString());
    if (!name || QuestionTypeCode::isWritten(*type))
        return name.value_or(QString());
    const std::optional<QString> subjectText = tryReadText(mResults, mSubjectCode, QStringLiteral("0"));
    if (!subjectText || !IsNumeric(*subjectText))
        return *name;
    const std::optional<qint32> subject = tryReadLong(mResults, mSubjectCode, 0);
    const std::optional<qint32> distin = tryReadLong(mResults, mDistin, 1);
    if (!subject || !distin)
        return *name;
    const QString part = partName(*subject, *distin);
    return part.isEmpty() ? *name : part;
}
