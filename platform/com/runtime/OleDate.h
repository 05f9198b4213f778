// The runtime's dates: a double counting days from 30 December 1899, its fraction the time
// of day (before day 0 the fraction still adds time: -1.25 is 29 Dec 1899 06:00).
// Dates are wall-clock values; no time zone is ever applied.
#pragma once

#include <QDate>
#include <QTime>
#include <optional>

namespace OleDate {

// 1 January 100 and the day after 31 December 9999, the range a date may take.
constexpr double firstDay = -657434.0;
constexpr double pastLastDay = 2958466.0;

bool inRange(double value);
double fromDateTime(const QDate& date, const QTime& time);
// The day and time of a date value, the time rounded to the millisecond; nothing when the
// value is out of range.
std::optional<std::pair<QDate, QTime>> toDateTime(double value);

} // namespace OleDate
