// Dates as the runtime keeps them. All arithmetic is on the wall clock (calendar days
// and time of day), never through epoch seconds, so a daylight-saving change never shifts a value.
#include "platform/vb/VbDates.h"

#include "platform/com/ComError.h"
#include "platform/com/runtime/OleDate.h"
#include "platform/vb/LocalZone.h"

#include <QLocale>
#include <limits>

namespace {

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

void requireValid(const QDateTime& date)
{
    if (!date.isValid())
        throw ComError::runtime(5);
}

// The first character of a locale format that is neither a field letter nor a quote.
QString firstSeparator(const QString& format, const QString& fallback)
{
    for (const QChar c : format) {
        if (c.isLetter() || c == u'\'')
            continue;
        return c.isSpace() ? fallback : QString(c);
    }
    return fallback;
}

// Whole seconds of the time of day, the milliseconds rounded.
qint64 secondsOfDay(const QTime& time)
{
    return (time.msecsSinceStartOfDay() + 500) / 1000;
}

} // namespace

QDateTime vbDateZero()
{
    // Built once: a missing date in every row of a list reads as this value.
    static const QDateTime zero = LocalZone::dateTime(dayZero(), QTime(0, 0));
    return zero;
}

bool isDateZero(const QDateTime& date)
{
    return date == vbDateZero();
}

double toVbDate(const QDateTime& date)
{
    requireValid(date);
    return OleDate::fromDateTime(date.date(), date.time());
}

QDateTime fromVbDate(double value)
{
    const auto dayAndTime = OleDate::toDateTime(value);
    if (!dayAndTime)
        throw ComError::runtime(6);
    return LocalZone::dateTime(dayAndTime->first, dayAndTime->second);
}

QDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

qint32 DateDiffSeconds(const QDateTime& from, const QDateTime& to)
{
    requireValid(from);
    requireValid(to);
    const qint64 seconds = from.date().daysTo(to.date()) * 86400 + secondsOfDay(to.time()) - secondsOfDay(from.time());
    if (seconds < std::numeric_limits<qint32>::min() || seconds > std::numeric_limits<qint32>::max())
        throw ComError::runtime(6);
    return qint32(seconds);
}

QString shortDateText(const QDateTime& date)
{
    // The runtime's short date always shows the year in full, where Qt's short form may
    // cut it to two digits (a date of 2030 would then read back as 1930).
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date.date(), format);
}

QString timeText(const QDateTime& date)
{
    // Qt's long time format ends in the time-zone name, which the runtime's time text lacks.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return QLocale().toString(date.time(), kept.simplified());
}

QString dateSeparator()
{
    return firstSeparator(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString timeSeparator()
{
    return firstSeparator(QLocale().timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}
