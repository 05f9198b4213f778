// AnswerText. The fill-in separators go in only once the text built so far is not empty, so an
// empty first piece leaves no leading separator while an empty later one keeps its own.
#include "question_text/AnswerText.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbConvert.h"
#include "question_text/QuestionText.h"
#include "records/FillAnswer.h"
#include "records/QuestionTypeCode.h"
#include "records/Utilities.h"

#include <QStringList>
#include <cmath>
#include <limits>

QString AnswerText::AnswerLetters(const QString& answer)
{
    if (!IsNumeric(answer))
        return {};
    const double value = CDbl(answer);
    // The negated test also turns away NaN. The upper bound keeps CLng within 32 bits.
    if (!(value >= 1) || value > std::numeric_limits<qint32>::max())
        return {};
    try {
        // A numeric mask accepted by these tests still gives empty text if the letter lookup
        // raises ComError.
        return Utilities().GetChoiceAnswerString(CLng(value)).toString();
    } catch (const ComError&) {
        // A mask with bits beyond the runtime's 32-bit steps names no letters we can show.
        return {};
    }
}

QString AnswerText::ChoiceLetters(const QString& answer)
{
    QStringList joined;
    for (const QChar letter : AnswerLetters(answer))
        joined << QString(letter);
    return joined.join(QStringLiteral("、"));
}

QString AnswerText::FormatAnswerText(int nType, const QString& strAnswer)
{
    if (strAnswer.isEmpty())
        return {};
    switch (nType) {
    case QuestionTypeCode::SingleChoice:
    case QuestionTypeCode::MultipleChoice: return ChoiceLetters(strAnswer);
    case QuestionTypeCode::FillIn: {
        QString text = strAnswer;
        // Each mark is removed ignoring case (compare 1).
        for (const char* mark : {"[YN]", "[NN]", "[YY]", "[NN]"})
            text = QuestionText::ReplaceText(text, QString::fromLatin1(mark), QString(), 1);
        const Utilities utilities;
        QStringList blanks;
        utilities.SplitVB5(text, QStringLiteral("@"), blanks);
        QString shown;
        for (qsizetype b = 0; b < blanks.size(); ++b) {
            // Example: if the split gives blanks "甲#乙" and "丙", the result is "甲 或 乙 与 丙".
            if (b > 0 && !shown.isEmpty())
                shown += QStringLiteral(" 与 ");
            QStringList alternatives;
            utilities.SplitVB5(blanks[b], QStringLiteral("#"), alternatives);
            for (qsizetype a = 0; a < alternatives.size(); ++a) {
                if (a > 0 && !shown.isEmpty())
                    shown += QStringLiteral(" 或 ");
                shown += alternatives[a];
            }
        }
        return shown;
    }
    case QuestionTypeCode::TrueOrFalse:
        // Only the exact text "-1" counts as true; "0", "True" and any other text all show 错.
        return strAnswer == QLatin1String("-1") ? QStringLiteral("对") : QStringLiteral("错");
    default: return {};
    }
}

QString AnswerText::AnswerMessage(const QString& typeText, const QString& answer)
{
    if (typeText == u"单选题" || typeText == u"多选题") {
        // A number that names no letters still passes this test and shows "答案为:[]".
        if (!IsNumeric(answer))
            return QStringLiteral("答案为空!");
        return QStringLiteral("答案为:[") + ChoiceLetters(answer) + QStringLiteral("]");
    }
    if (typeText == u"填空题") {
        FillAnswer fill;
        // Fill-in answers are shown by FillAnswer's own formatting here, not by FormatAnswerText.
        fill.InitClass(answer);
        return fill.ToString();
    }
    if (typeText == u"是非题")
        return QStringLiteral("答案为：") + (CBool(answer) ? QStringLiteral("[正确]") : QStringLiteral("[错误]"));
    return {};
}
