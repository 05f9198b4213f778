// Wall-clock dates built from the local zone's rules: every one the same value, day, time and
// instant, as QDateTime's own local time gives, through daylight-saving changes, before 1970 and
// far ahead. ctest runs these with TZ unset and set to zones with daylight saving.
#include "platform/vb/LocalZone.h"

#include <gtest/gtest.h>

namespace {

// Compares with QDateTime's local time at every `step` from `from` for `count` steps; the
// failures found, at most a few, as text.
QStringList differences(const QDateTime& from, qint64 stepSeconds, int count)
{
    QStringList found;
    const qint64 first = from.date().toJulianDay() * 86400 + from.time().msecsSinceStartOfDay() / 1000;
    for (int i = 0; i < count && found.size() < 5; ++i) {
        const qint64 wall = first + i * stepSeconds;
        const QDate date = QDate::fromJulianDay(wall / 86400);
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(wall % 86400) * 1000);
        const QDateTime built = LocalZone::dateTime(date, time);
        const QDateTime expected(date, time);
        const bool same = built.isValid() == expected.isValid() && built.date() == expected.date()
                          && built.time() == expected.time()
                          && (!expected.isValid() || built.toMSecsSinceEpoch() == expected.toMSecsSinceEpoch());
        if (!same)
            found.append(QStringLiteral("%1 %2: valid %3/%4, instant %5/%6")
                             .arg(date.toString(Qt::ISODate), time.toString())
                             .arg(built.isValid())
                             .arg(expected.isValid())
                             .arg(built.toMSecsSinceEpoch())
                             .arg(expected.toMSecsSinceEpoch()));
    }
    return found;
}

} // namespace

TEST(LocalZone, EveryTenMinutesOfYearsWithChangesMatchesQtLocalTime)
{
    // The date 0's year, years of wartime and of the switch to standard zones, the epoch,
    // daylight-saving years, the end of 32-bit time and a year past every table.
    for (const int year : {1899, 1916, 1946, 1969, 1970, 2021, 2037, 2038, 2100}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(differences(QDateTime(QDate(year, 1, 1), QTime(0, 0)), 600, 366 * 144), QStringList());
    }
}

TEST(LocalZone, DatesAcrossTheWholeRangeMatchQtLocalTime)
{
    // A week and an odd number of minutes apart, so the steps fall at every time of day.
    EXPECT_EQ(differences(QDateTime(QDate(100, 1, 1), QTime(0, 0)), 7 * 86400 + 67 * 60, 9900 * 52), QStringList());
}
