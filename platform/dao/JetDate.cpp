// Reading and writing dates: storage text is parsed by fixed offsets for speed, literals and
// locale texts by a tolerant reader (numeric and named-month forms, 12-hour times), and every
// date counts from the runtime's date 0, 30 December 1899.
#include "platform/dao/JetDate.h"

#include "platform/vb/LocalZone.h"

#include <QList>

namespace {

// The date 0 of the runtime: a time alone stands on it.
const QDate dateZero(1899, 12, 30);

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Splits "12:05:07" or "2011-4-5" into its numbers at `separator`; false unless every part is
// one to four digits.
bool numbersOf(QStringView text, QChar separator, QList<int>& numbers)
{
    numbers.clear();
    for (QStringView part : text.split(separator)) {
        if (part.isEmpty() || part.size() > 4)
            return false;
        int value = 0;
        for (QChar c : part) {
            if (!isDigit(c))
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        numbers.append(value);
    }
    return true;
}

// y-m-d and y/m/d when the first field is a year of three or four digits, else m/d/y: a
// literal's order never follows the locale, so the same statement means the same date
// everywhere. Two-digit years are read as CDate reads them (00-29 this century, 30-99 the last).
QDate dateOf(QStringView text)
{
    const QChar separator = text.contains(u'-') ? u'-' : u'/';
    QList<int> n;
    if (!numbersOf(text, separator, n) || n.size() != 3)
        return {};
    if (text.indexOf(separator) >= 3)
        return QDate(n[0], n[1], n[2]);
    if (separator == u'-')
        return {};
    int year = n[2];
    const qsizetype yearDigits = text.size() - text.lastIndexOf(separator) - 1;
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, n[0], n[1]);
}

// The month an English month name stands for, written in full or cut to three letters; 0 for
// any other word.
int monthOf(QStringView word)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    for (int i = 0; i < 12; ++i) {
        const QLatin1StringView name(names[i]);
        if ((word.size() == 3 || word.size() == name.size()) && name.startsWith(word, Qt::CaseInsensitive))
            return i + 1;
    }
    return 0;
}

// "5 Apr 2011" and "Apr 5, 2011": the forms a locale without a numeric short date writes.
QDate namedMonthDateOf(QStringView first, QStringView second, QStringView third)
{
    if (first.endsWith(u','))
        first.chop(1);
    if (second.endsWith(u','))
        second.chop(1);
    const int month = monthOf(first) ? monthOf(first) : monthOf(second);
    const QStringView dayText = monthOf(first) ? second : first;
    QList<int> day, year;
    if (!month || !numbersOf(dayText, u'/', day) || !numbersOf(third, u'/', year) || day.size() != 1
        || year.size() != 1)
        return {};
    const int y = third.size() <= 2 ? year[0] + (year[0] < 30 ? 2000 : 1900) : year[0];
    return QDate(y, month, day[0]);
}

QTime timeOf(QStringView text, QStringView meridiem)
{
    QList<int> n;
    if (!numbersOf(text, u':', n) || n.size() < 2 || n.size() > 3)
        return {};
    int hour = n[0];
    if (!meridiem.isEmpty()) {
        const bool pm = meridiem.compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!pm && meridiem.compare(u"AM", Qt::CaseInsensitive) != 0)
            return {};
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return QTime(hour, n[1], n.size() == 3 ? n[2] : 0);
}

// The words of `text` at any white space: some locales put a no-break space before AM/PM.
QList<QStringView> wordsOf(QStringView text)
{
    QList<QStringView> words;
    qsizetype from = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && from >= 0) {
            words.append(text.mid(from, i - from));
            from = -1;
        } else if (!space && from < 0) {
            from = i;
        }
    }
    return words;
}

int digitsAt(const char* s, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

} // namespace

QString JetDate::toStorageText(const QDateTime& date)
{
    const QDate d = date.date();
    const QTime t = date.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QDateTime JetDate::parse(QStringView text)
{
    const QList<QStringView> parts = wordsOf(text);
    const bool namedMonth = parts.size() >= 3
                            && (monthOf(parts[0]) || monthOf(parts[1].chopped(parts[1].endsWith(u',') ? 1 : 0)));
    if (parts.isEmpty() || parts.size() > (namedMonth ? 5 : 3))
        return {};
    QDate date = dateZero;
    qsizetype next = 0;
    if (namedMonth) {
        date = namedMonthDateOf(parts[0], parts[1], parts[2]);
        next = 3;
    } else if (!parts[0].contains(u':')) {
        date = dateOf(parts[0]);
        next = 1;
    }
    QTime time(0, 0);
    if (next < parts.size()) {
        time = timeOf(parts[next], next + 1 < parts.size() ? parts[next + 1] : QStringView());
        if (next + 2 < parts.size())
            return {};
    }
    if (!date.isValid() || !time.isValid())
        return {};
    return LocalZone::dateTime(date, time);
}

QDateTime JetDate::fromStorage(const char* s, int length)
{
    if (length == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':' && s[16] == ':') {
        const QDate date(digitsAt(s, 0, 4), digitsAt(s, 5, 2), digitsAt(s, 8, 2));
        const QTime time(digitsAt(s, 11, 2), digitsAt(s, 14, 2), digitsAt(s, 17, 2));
        if (date.isValid() && time.isValid())
            return LocalZone::dateTime(date, time);
    }
    return parse(QString::fromUtf8(s, length));
}
