// Numbers as decimal digits, the form in which the runtime rounds and prints them: a double
// is taken to 15 significant digits and a single to 7 before any rounding, so 2.675 rounds to
// 2.68 as its printed form suggests, not down as its binary value would.
#pragma once

#include <QString>
#include <QtGlobal>

struct DecimalDigits
{
    bool negative = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    QString digits;
    // How many of the digits stand before the decimal point (negative for 0.00ddd).
    int pointPos = 0;

    bool isZero() const { return digits.isEmpty(); }
};

// 15 significant digits for a double, 7 for a single.
constexpr int doubleDigits = 15;
constexpr int singleDigits = 7;

DecimalDigits decimalDigits(double value, int significant);
DecimalDigits decimalDigits(qint64 value);

// Rounds to `places` digits after the point, halves away from zero.
void roundDecimals(DecimalDigits& number, int places);
// `value` rounded as Format rounds it for a pattern of `places` decimals: on its first
// `significant` digits, halves away from zero; the double nearest to the digits it prints.
double roundedAsPrinted(double value, int significant, int places);

// The digits before the point ("" for none) and exactly `places` digits after it.
QString integerDigits(const DecimalDigits& number);
QString fractionDigits(const DecimalDigits& number, int places);

// The runtime's plain text of a number: no grouping, the locale's decimal point, and the
// exponent form ("1E+15", "1.5E-20") only for magnitudes of 10^significant or more, or
// below 10^-significant.
QString generalNumberText(const DecimalDigits& number, int significant);
