// The runtime's conversions of variant values. Empty is QVariant(), Null is
// QVariant::fromValue(nullptr); numbers, texts, dates (QDateTime) and booleans convert as
// the runtime converts them, and bad input raises its error: 6 overflow,
// 13 type mismatch, 94 invalid use of Null. Number texts follow the default QLocale.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

QVariant vbNull();
bool IsNull(const QVariant& value);
bool IsEmpty(const QVariant& value);

// Whole numbers round halves to even (2.5 gives 2, 3.5 gives 4) and overflow outside their range.
// True converts to -1. A whole-number overload of double takes computed values directly.
qint16 CInt(const QVariant& value);
qint16 CInt(double value);
qint32 CLng(const QVariant& value);
qint32 CLng(double value);
float CSng(const QVariant& value);
double CDbl(const QVariant& value);
// Empty gives "", True "True", numbers their plain text (15 significant digits, 7 for a
// single), dates their short date and time text (a date 0 day shows the time only, a
// midnight the date only).
QString CStr(const QVariant& value);
// Numbers are True unless 0; texts may be "True"/"False" in any case or a number.
bool CBool(const QVariant& value);
// Numbers are day numbers (see VbDates.h); texts may hold a date (y-m-d, or the three
// fields in the locale's order), a time (h:m[:s] with an optional AM/PM), or both.
QDateTime CDate(const QVariant& value);

// True when CDbl would succeed: Empty, booleans, numbers and number texts; never Null or dates.
bool IsNumeric(const QVariant& value);

// The number at the start of a text, in the invariant form ('.' as decimal point, &H and &O
// prefixes), ignoring blanks, tabs and line feeds anywhere; 0 when there is none.
double Val(const QString& text);
