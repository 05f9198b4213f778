// Utilities: the component log and the text and answer helpers.
#include "records/Utilities.h"

#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbPaths.h"
#include "platform/vb/VbStrings.h"

#include <algorithm>
#include <limits>

namespace {

// Cuts the first occurrence of `mark`, compared without regard to case, out of `text`.
QString cutFirst(const QString& text, const QString& mark)
{
    const int p = InStr(1, text, mark, 1);
    if (p == 0)
        return text;
    return Left(text, p - 1) + Mid(text, p + int(mark.size()));
}

// "^p" (lower-case p only) stands for a line break in find and replacement texts.
QString lineBreakFor(const QString& text)
{
    return text == QLatin1String("^p") ? QStringLiteral("\r\n") : text;
}

} // namespace

DispatchTable& Utilities::table()
{
    using CloseObject = void (Utilities::*)(DispatchPtr&) const;
    static DispatchTable table(u"Pevrolog.Utilities",
                               {
                                   disp::method("CreateLog", &Utilities::CreateLog, {QString()}),
                                   disp::method("CloseAdoObject", static_cast<CloseObject>(&Utilities::CloseAdoObject)),
                                   disp::method("DeleteRtfTxtColorMark", &Utilities::DeleteRtfTxtColorMark),
                                   disp::method("GetChoiceAnswerString", &Utilities::GetChoiceAnswerString),
                                   disp::method("InStrRevVb5", &Utilities::InStrRevVb5, {-1, 0}),
                                   disp::method("SplitVB5", &Utilities::SplitVB5, {-1, 0}),
                                   disp::method("LTrimStr", &Utilities::LTrimStr),
                                   disp::method("RTrimStr", &Utilities::RTrimStr),
                                   disp::method("ReplaceStr", &Utilities::ReplaceStr),
                               });
    return table;
}

void Utilities::CreateLog(int nLogType, const QString& strMsg, const QString& strFunName) const
{
    try {
        // The separator is added even when the folder already ends with one.
        const QString path = libraryFolder() + QStringLiteral("/Pevrolog.Log");
        const QDateTime now = Now();
        QString line1 = QStringLiteral("[") + shortDateText(now) + QLatin1Char(' ') + timeText(now)
                        + QStringLiteral("]");
        if (!strFunName.isEmpty())
            line1 += QStringLiteral(" 函数名:[") + strFunName + QStringLiteral("]");
        // One write per entry: line 1, CR LF, line 2 and the final CR LF that appendLine adds.
        appendLine(path, line1 + QStringLiteral("\r\n") + QString::number(nLogType) + QLatin1Char(' ') + strMsg);
    } catch (...) {
        // A log entry that cannot be written is lost; the caller carries on.
    }
}

void Utilities::CloseAdoObject(DispatchPtr& objAdoObject) const
{
    if (!objAdoObject)
        return;
    // Close by name serves databases and recordsets alike.
    callMethod(objAdoObject.get(), QStringLiteral("Close"));
    objAdoObject = nullptr;
}

QString Utilities::DeleteRtfTxtColorMark(const QString& strSource) const
{
    const QString withBlank = cutFirst(strSource, QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;}"));
    return cutFirst(withBlank, QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}"));
}

QVariant Utilities::GetChoiceAnswerString(int nAnswer) const
{
    if (nAnswer < 1)
        return {};
    QString letters;
    int bit = 1;
    for (int k = 0; bit <= nAnswer; ++k) {
        if (nAnswer & bit)
            letters += QChar(u'A' + k);
        // The bit value is a 32-bit whole number: stepping past 2^30 overflows.
        if (bit > std::numeric_limits<int>::max() / 2)
            throw ComError::runtime(6);
        bit *= 2;
    }
    return letters;
}

QVariant Utilities::InStrRevVb5(const QString& strCheck, const QString& strMatch, int nStart, int nCompare) const
{
    const qint64 matchLen = strMatch.size();
    if (strCheck.isEmpty())
        return 0;
    if (nStart >= 1 && nStart < matchLen)
        return 0;
    if (matchLen > strCheck.size())
        return 0;
    const bool upper = nCompare == 1;
    const QString match = upper ? UCase(strMatch) : strMatch;
    for (qint64 p = nStart == -1 ? strCheck.size() : nStart; p >= matchLen; --p) {
        // Beyond the end of the text the candidate is shorter and cannot match.
        const QString candidate = strCheck.mid(p - matchLen, matchLen);
        if ((upper ? UCase(candidate) : candidate) == match)
            return static_cast<int>(p - matchLen + 1);
    }
    return 0;
}

QVariant Utilities::SplitVB5(const QString& strSrc, const QString& strDelimit, QStringList& strItem, int nCount,
                             int nCompare) const
{
    // Calls `piece(index, from, length)` for the piece before each delimiter found (at most
    // `nCount` of them once a further one is found); each search starts where the last piece
    // ended, in the text as given. An empty delimiter would match at every position; the whole
    // text is one piece.
    struct Cuts
    {
        qsizetype delimiters = 0;
        bool cutShort = false;
        qsizetype rest = 0; // where the piece after the last delimiter starts
    };
    const auto cut = [&](auto piece) {
        Cuts cuts;
        int p = strDelimit.isEmpty() ? 0 : InStr(1, strSrc, strDelimit, nCompare);
        while (p > 0) {
            if (nCount != -1 && cuts.delimiters + 1 > nCount) {
                cuts.cutShort = true;
                break;
            }
            piece(cuts.delimiters++, cuts.rest, p - 1 - cuts.rest);
            cuts.rest = p - 1 + strDelimit.size();
            if (cuts.rest >= strSrc.size())
                break;
            p = InStr(int(cuts.rest) + 1, strSrc, strDelimit, nCompare);
        }
        return cuts;
    };
    // The delimiters are found twice, once to count the pieces and once to cut them, so that the
    // list is sized once and nothing but the pieces and their list is allocated: a list of
    // positions, or a list grown a piece at a time, is memory taken and given back around every
    // call, and for a long text the allocator hands it back to the system each time.
    const Cuts counted = cut([](qsizetype, qsizetype, qsizetype) {});
    // Cut short, the list holds the pieces before the last delimiter found (at least one, empty).
    strItem.clear();
    strItem.resize(std::max<qsizetype>(counted.delimiters + (counted.cutShort ? 0 : 1), 1));
    const Cuts cuts = cut(
        [&](qsizetype index, qsizetype from, qsizetype length) { strItem[index] = strSrc.mid(from, length); });
    if (!cuts.cutShort)
        strItem.last() = strSrc.mid(cuts.rest);
    return {};
}

QString Utilities::LTrimStr(const QString& strSrc, const QString& strDel) const
{
    if (strSrc.isEmpty() || strDel.isEmpty())
        return strSrc;
    QString rest = strSrc;
    while (rest.startsWith(strDel, Qt::CaseInsensitive))
        rest.remove(0, strDel.size());
    return rest;
}

QString Utilities::RTrimStr(const QString& strSource, const QString& strDel) const
{
    if (strSource.isEmpty() || strDel.isEmpty())
        return strSource;
    QString rest = strSource;
    while (rest.size() >= strDel.size() && rest.endsWith(strDel, Qt::CaseSensitive))
        rest.chop(strDel.size());
    return rest;
}

QString Utilities::ReplaceStr(const QString& strSrc, const QString& strFind, const QString& strRepl, qint16 nType) const
{
    const QString find = lineBreakFor(strFind);
    const QString repl = lineBreakFor(strRepl);
    // An empty find text matches everywhere and would never end.
    if (find.isEmpty())
        return strSrc;
    QString text = strSrc;
    int p = InStr(1, text, find, nType);
    while (p > 0) {
        // Positions are 16-bit whole numbers: an occurrence past 32767 overflows.
        if (p > std::numeric_limits<qint16>::max())
            throw ComError::runtime(6);
        text = Left(text, p - 1) + repl + Mid(text, p + int(find.size()));
        p = InStr(p + int(repl.size()), text, find, nType);
    }
    return text;
}
