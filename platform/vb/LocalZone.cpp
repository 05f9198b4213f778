// The offset of a wall-clock time found from the offsets on either side of it: with one zone
// change or none nearby, the wall time belongs to exactly one of them, or to both (a repeated
// hour, taken at its earlier instant) or to neither (a skipped hour).
#include "platform/vb/LocalZone.h"

#include <algorithm>

#include <ctime>
#include <limits>
#include <optional>

namespace {

constexpr qint64 secondsPerDay = 86400;
constexpr qint64 unixDayZero = 2440588; // the Julian day of 1 January 1970
// Further than any zone has ever been from UTC, so that instants this far on either side of a
// wall-clock time lie before and after every instant that could show it.
constexpr qint64 beyondAnyOffset = 2 * secondsPerDay;

struct Reading
{
    qint64 wall = 0; // the wall-clock time the instant shows, in seconds counted as if in UTC
    int offset = 0;
};

std::optional<Reading> readingAt(qint64 instant)
{
    // The C library reads the zone on its first use; localtime_r never looks at it again.
    static const bool zoneRead = (tzset(), true);
    Q_UNUSED(zoneRead);
    const std::time_t t = std::time_t(instant);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return std::nullopt;
    const qint64 day = QDate(int(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday).toJulianDay();
    return Reading{(day - unixDayZero) * secondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec,
                   int(local.tm_gmtoff)};
}

// The offset at which `wall` is shown (the earlier one where it is shown twice), or nothing when
// it is shown at none.
std::optional<int> soleOffset(qint64 wall)
{
    const auto before = readingAt(wall - beyondAnyOffset);
    const auto after = readingAt(wall + beyondAnyOffset);
    if (!before || !after)
        return std::nullopt;
    std::optional<int> found;
    for (const int candidate : {before->offset, after->offset}) {
        const auto reading = readingAt(wall - candidate);
        if (!reading)
            return std::nullopt;
        // An offset seen here that is neither side's means more than one change nearby.
        if (reading->offset != before->offset && reading->offset != after->offset)
            return std::nullopt;
        if (reading->wall != wall || reading->offset != candidate)
            continue;
        // A repeated hour: the earlier of its two instants, the offset in force before the change.
        if (found && *found != candidate)
            return std::max(*found, candidate);
        found = candidate;
        if (before->offset == after->offset)
            break;
    }
    return found;
}

// The offset of every time of the wall-clock day `day` (counted from 1 January 1970) when no
// zone change comes near it; nothing on a day with a change.
std::optional<int> offsetOfWholeDay(qint64 day)
{
    const qint64 start = day * secondsPerDay;
    const qint64 end = start + secondsPerDay;
    const auto before = readingAt(start - beyondAnyOffset);
    const auto after = readingAt(end + beyondAnyOffset);
    if (!before || !after || before->offset != after->offset)
        return std::nullopt;
    const int offset = before->offset;
    for (const qint64 wall : {start, end}) {
        const auto reading = readingAt(wall - offset);
        if (!reading || reading->wall != wall || reading->offset != offset)
            return std::nullopt;
    }
    return offset;
}

// Dates come in runs of the same day (a list sorted by date): the last day found whole is kept.
struct WholeDay
{
    qint64 day = std::numeric_limits<qint64>::min();
    std::optional<int> offset;
};
thread_local WholeDay lastDay;

} // namespace

QDateTime LocalZone::dateTime(QDate date, QTime time)
{
    if (date.isValid() && time.isValid()) {
        const qint64 day = date.toJulianDay() - unixDayZero;
        if (lastDay.day != day)
            lastDay = {day, offsetOfWholeDay(day)};
        const qint64 wall = day * secondsPerDay + time.msecsSinceStartOfDay() / 1000;
        if (const auto offset = lastDay.offset ? lastDay.offset : soleOffset(wall))
            return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
    }
    return QDateTime(date, time);
}
