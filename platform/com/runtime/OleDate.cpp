// Day numbers from 30 December 1899 to calendar dates and back, on the wall clock.
#include "platform/com/runtime/OleDate.h"

#include <cmath>

namespace {

constexpr qint64 msecsPerDay = 86400000;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

} // namespace

namespace OleDate {

bool inRange(double value)
{
    return std::isfinite(value) && value > firstDay - 1.0 && value < pastLastDay;
}

double fromDateTime(const QDate& date, const QTime& time)
{
    const double days = double(dayZero().daysTo(date));
    const double fraction = double(time.isValid() ? time.msecsSinceStartOfDay() : 0) / double(msecsPerDay);
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<std::pair<QDate, QTime>> toDateTime(double value)
{
    if (!inRange(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * double(msecsPerDay));
    QDate day = dayZero().addDays(qint64(whole));
    if (msecs >= msecsPerDay) {
        day = day.addDays(1);
        msecs -= msecsPerDay;
    }
    return std::make_pair(day, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace OleDate
