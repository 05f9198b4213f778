// Date values: the day-number form the databases and the runtime use, second counts between
// dates, and the locale's date and time texts.
#include "platform/vb/VbDates.h"

#include "tests/platform/vb/LocaleScope.h"
#include "tests/platform/vb/RuntimeError.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct DayNumberCase
{
    QDateTime date;
    double value;
};

// Reference day numbers of the runtime's Date type (also the spreadsheet serials after 1900).
const DayNumberCase dayNumbers[] = {
    {at(1899, 12, 30), 0.0},       {at(1899, 12, 30, 6), 0.25},   {at(1899, 12, 31), 1.0},
    {at(1899, 12, 29, 6), -1.25},  {at(1899, 12, 28, 18), -2.75}, {at(1900, 1, 1), 2.0},
    {at(2000, 1, 1), 36526.0},     {at(2011, 4, 5, 12), 40638.5}, {at(100, 1, 1), -657434.0},
    {at(9999, 12, 31), 2958465.0},
};

} // namespace

TEST(VbDates, DayNumbersMatchTheRuntimesDateValues)
{
    for (const auto& c : dayNumbers) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(toVbDate(c.date), c.value);
        EXPECT_EQ(fromVbDate(c.value), c.date);
    }
}

TEST(VbDates, TimeOfDayRoundTripsToTheSecond)
{
    const QDateTime dates[] = {at(2011, 4, 5, 8, 3, 7), at(2010, 12, 31, 23, 59, 59), at(1899, 12, 29, 23, 59, 59),
                               at(1850, 7, 1, 0, 0, 1)};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(fromVbDate(toVbDate(d)), d);
    }
}

TEST(VbDates, DateZeroIsTheStartOfThirtiethDecember1899)
{
    EXPECT_EQ(vbDateZero(), at(1899, 12, 30));
    EXPECT_TRUE(isDateZero(fromVbDate(0.0)));
    EXPECT_FALSE(isDateZero(at(1899, 12, 30, 0, 0, 1)));
}

TEST(VbDates, ValuesOutsideTheDateRangeOverflow)
{
    for (double v : {2958466.0, -657435.0, 1e10, -1e10, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(runtimeError([&] { fromVbDate(v); }), 6);
    }
    EXPECT_EQ(runtimeError([] { toVbDate(QDateTime()); }), 5);
}

TEST(VbDates, NowIsTheCurrentTimeInWholeSeconds)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = Now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

struct SecondsCase
{
    QDateTime from;
    QDateTime to;
    qint32 seconds;
};

TEST(VbDates, DateDiffCountsWholeSeconds)
{
    const SecondsCase cases[] = {
        {at(2011, 4, 5, 10), at(2011, 4, 5, 10, 30, 15), 1815},
        {at(2011, 4, 5, 10, 30, 15), at(2011, 4, 5, 10), -1815},
        {at(2010, 12, 31, 23, 59, 5), at(2011, 1, 1, 0, 0, 5), 60},
        {at(2011, 4, 5, 10), at(2011, 4, 5, 10), 0},
        // The last second a 32-bit count can hold, counted from the date 0.
        {vbDateZero(), at(1968, 1, 18, 3, 14, 7), std::numeric_limits<qint32>::max()},
        {at(1968, 1, 18, 3, 14, 7), vbDateZero(), -std::numeric_limits<qint32>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DateDiffSeconds(c.from, c.to), c.seconds);
    }
}

TEST(VbDates, DateDiffBeyondThirtyTwoBitsOverflows)
{
    EXPECT_EQ(runtimeError([] { DateDiffSeconds(vbDateZero(), at(1968, 1, 18, 3, 14, 8)); }), 6);
    EXPECT_EQ(runtimeError([] { DateDiffSeconds(vbDateZero(), at(2011, 4, 5, 10)); }), 6);
    EXPECT_EQ(runtimeError([] { DateDiffSeconds(QDateTime(), at(2011, 4, 5)); }), 5);
}

struct LocaleTextCase
{
    const char* locale;
    const char* date;
    const char* time;
    const char* dateSeparator;
};

TEST(VbDates, DateAndTimeTextFollowTheLocale)
{
    const LocaleTextCase cases[] = {
        {"en_US", "4/5/2011", "8:03:07 AM", "/"},
        {"zh_CN", "2011/4/5", "08:03:07", "/"},
        {"de_DE", "05.04.2011", "08:03:07", "."},
    };
    const QDateTime d = at(2011, 4, 5, 8, 3, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        LocaleScope locale(c.locale);
        EXPECT_EQ(shortDateText(d), QString::fromUtf8(c.date));
        EXPECT_EQ(timeText(d), QString::fromUtf8(c.time));
        EXPECT_EQ(dateSeparator(), QString::fromUtf8(c.dateSeparator));
        EXPECT_EQ(timeSeparator(), QStringLiteral(":"));
    }
}

TEST(VbDates, DateSeparatorFallsBackToSlashWhenTheLocaleUsesBlanks)
{
    LocaleScope locale("C");
    EXPECT_EQ(dateSeparator(), QStringLiteral("/"));
}
