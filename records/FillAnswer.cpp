// FillAnswer: blanks and accepted answers of a fill-in answer text.
#include "records/FillAnswer.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbStrings.h"
#include "records/Utilities.h"

namespace {

// Pieces of `text` between the separators; as many as the separators plus one.
QStringList piecesOf(const QString& text, const QString& separator)
{
    QStringList pieces;
    Utilities().SplitVB5(text, separator, pieces, -1, vbTextCompare);
    return pieces;
}

} // namespace

DispatchTable& FillAnswer::table()
{
    static DispatchTable table(u"Pevrolog.FillAnswer",
                               {
                                   disp::property("Answer", &FillAnswer::Answer, &FillAnswer::setAnswer),
                                   disp::method("GetFillCount", &FillAnswer::GetFillCount),
                                   disp::method("ToString", &FillAnswer::ToString),
                                   disp::method("GetAnswer", &FillAnswer::GetAnswer),
                                   disp::method("InitClass", &FillAnswer::InitClass),
                               });
    return table;
}

int FillAnswer::GetFillCount() const
{
    int count = 1;
    for (int p = InStr(1, mAnswer, QStringLiteral("@"), vbTextCompare); p > 0;
         p = InStr(p + 1, mAnswer, QStringLiteral("@"), vbTextCompare))
        ++count;
    return count;
}

QString FillAnswer::ToString() const
{
    // The blanks are taken apart once: asking each blank's answers by number would take the
    // whole text apart again for every blank.
    const QStringList blanks = piecesOf(mAnswer, QStringLiteral("@"));
    const qsizetype count = blanks.size();
    QStringList lines;
    for (qsizetype i = 1; i <= count; ++i) {
        const QStringList answers = piecesOf(blanks.at(i - 1), QStringLiteral("#"));
        const QString line = QStringLiteral("[") + answers.join(QStringLiteral("]或[")) + QStringLiteral("]");
        lines.append(count > 1 ? QStringLiteral("第[") + QString::number(i) + QStringLiteral("]空答案：") + line
                               : QStringLiteral("答案：") + line);
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool FillAnswer::GetAnswer(int nIndex, QStringList& strAnswer) const
{
    if (nIndex > GetFillCount())
        return false;
    strAnswer = piecesOf(GetFillPart(nIndex), QStringLiteral("#"));
    return true;
}

QString FillAnswer::GetFillPart(int n) const
{
    const QStringList pieces = piecesOf(mAnswer, QStringLiteral("@"));
    // Blank numbers count from 1 over an array counted from 0: 0 and below name no element.
    if (n < 1)
        throw ComError::runtime(9);
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}
