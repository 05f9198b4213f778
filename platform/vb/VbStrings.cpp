// The runtime's string functions. Arguments are checked the way the runtime checks them,
// before any work, so a bad compare mode fails even when the text is empty.
#include "platform/vb/VbStrings.h"

#include "platform/com/ComError.h"

namespace {

void require(bool valid)
{
    if (!valid)
        throw ComError::runtime(5);
}

Qt::CaseSensitivity sensitivity(int compare)
{
    require(compare == vbBinaryCompare || compare == vbTextCompare || compare == vbDatabaseCompare);
    return compare == vbBinaryCompare ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

int length(const QString& text)
{
    return int(text.size());
}

QString trimmed(const QString& text, bool front, bool back)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (front && first < end && text.at(first) == u' ')
        ++first;
    while (back && end > first && text.at(end - 1) == u' ')
        --end;
    return text.mid(first, end - first);
}

} // namespace

int InStr(const QString& string1, const QString& string2, int compare)
{
    return InStr(1, string1, string2, compare);
}

int InStr(int start, const QString& string1, const QString& string2, int compare)
{
    const Qt::CaseSensitivity cs = sensitivity(compare);
    require(start >= 1);
    if (string1.isEmpty() || start > length(string1))
        return 0;
    if (string2.isEmpty())
        return start;
    return int(string1.indexOf(string2, start - 1, cs)) + 1;
}

int InStrRev(const QString& stringCheck, const QString& stringMatch, int start, int compare)
{
    const Qt::CaseSensitivity cs = sensitivity(compare);
    require(start == -1 || start >= 1);
    if (stringCheck.isEmpty())
        return 0;
    if (start == -1)
        start = length(stringCheck);
    if (start > length(stringCheck))
        return 0;
    if (stringMatch.isEmpty())
        return start;
    const int lastBegin = start - length(stringMatch);
    if (lastBegin < 0)
        return 0;
    return int(stringCheck.lastIndexOf(stringMatch, lastBegin, cs)) + 1;
}

QString Mid(const QString& text, int start)
{
    require(start >= 1);
    return text.mid(start - 1);
}

QString Mid(const QString& text, int start, int length)
{
    require(start >= 1 && length >= 0);
    return text.mid(start - 1, length);
}

QString Left(const QString& text, int length)
{
    require(length >= 0);
    return text.left(length);
}

QString Right(const QString& text, int length)
{
    require(length >= 0);
    return text.right(length);
}

QString Replace(const QString& expression, const QString& find, const QString& replaceWith, int start, int count,
                int compare)
{
    const Qt::CaseSensitivity cs = sensitivity(compare);
    require(start >= 1 && count >= -1);
    if (start > length(expression))
        return {};
    const QString text = expression.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return text;
    QString result;
    qsizetype from = 0;
    int done = 0;
    while (count == -1 || done < count) {
        const qsizetype at = text.indexOf(find, from, cs);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replaceWith;
        from = at + find.size();
        ++done;
    }
    result += QStringView(text).mid(from);
    return result;
}

QStringList Split(const QString& expression, const QString& delimiter, int limit, int compare)
{
    const Qt::CaseSensitivity cs = sensitivity(compare);
    require(limit >= -1);
    if (expression.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty())
        return {expression};
    QStringList pieces;
    qsizetype from = 0;
    while (limit == -1 || pieces.size() < limit - 1) {
        const qsizetype at = expression.indexOf(delimiter, from, cs);
        if (at < 0)
            break;
        pieces << expression.mid(from, at - from);
        from = at + delimiter.size();
    }
    pieces << expression.mid(from);
    return pieces;
}

QString Trim(const QString& text)
{
    return trimmed(text, true, true);
}

QString LTrim(const QString& text)
{
    return trimmed(text, true, false);
}

QString RTrim(const QString& text)
{
    return trimmed(text, false, true);
}

QString UCase(const QString& text)
{
    return text.toUpper();
}

QString LCase(const QString& text)
{
    return text.toLower();
}

int Len(const QString& text)
{
    return length(text);
}
