// The runtime's Format for the patterns the library uses: number patterns of "0", "#" and
// ".", date patterns of y, m, d, h, n, s with "/" and ":" standing for the locale's
// separators, quoted text and \c literals, and the general form (an empty pattern or
// "General Number"). Numbers round halves away from zero on their printed digits.
#pragma once

#include <QString>
#include <QVariant>

// A number pattern gives "0" a digit that is always shown and "#" one shown only when
// significant; integer digits beyond the pattern are all shown ("0000" makes 12345 "12345"
// and 7 "0007"); the point is the locale's. A date pattern treats m as minutes right after an
// hour or right before a second ("hh:mm", "mm:ss"), otherwise as the month ("yy/mm/dd").
// A text that is no number (for a number pattern) or no date (for a date pattern) comes back
// as it is. Null is error 94.
QString Format(const QVariant& value, const QString& pattern = {});
