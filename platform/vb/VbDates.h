// Dates as the runtime keeps them: a double counting days from 30 December 1899,
// its fraction the time of day. Inside the library a date is a wall-clock QDateTime in local
// time; these helpers convert between the two and give the runtime's date operations.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The date 0: 30 December 1899, 00:00:00.
QDateTime vbDateZero();
// True for the date 0 (what a missing date reads as).
bool isDateZero(const QDateTime& date);

// Days since the date 0 plus the time of day as a fraction. Before the date 0 the whole part
// counts days backwards and the fraction still adds the time: 29 Dec 1899 06:00 is -1.25.
// An invalid QDateTime is error 5.
double toVbDate(const QDateTime& date);
// The inverse; outside 1 Jan 100 to 31 Dec 9999 (or not a number) is error 6.
// The time is rounded to the nearest millisecond.
QDateTime fromVbDate(double value);

// The current date and time, in whole seconds.
QDateTime Now();

// Whole seconds from `from` to `to` (negative when `to` is earlier), counted on the wall
// clock. A count outside the 32-bit range is error 6, as the runtime's Long result overflows.
qint32 DateDiffSeconds(const QDateTime& from, const QDateTime& to);

// The locale's short date text and its time text (hours, minutes and seconds), as the runtime
// prints Date and Time. The locale is the default QLocale: the system's unless a test sets one.
QString shortDateText(const QDateTime& date);
QString timeText(const QDateTime& date);
// The locale's date separator (what "/" stands for in a Format pattern) and time separator (":").
QString dateSeparator();
QString timeSeparator();
