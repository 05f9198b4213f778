// Decimal digits of numbers, their rounding and the runtime's plain number text. Rounding
// works on the digit string, never on the binary value, so no halfway case is lost.
#include "platform/vb/VbNumberText.h"

#include <QLocale>
#include <cmath>

namespace {

void stripZeros(DecimalDigits& number)
{
    int end = int(number.digits.size());
    while (end > 0 && number.digits.at(end - 1) == u'0')
        --end;
    number.digits.truncate(end);
    int start = 0;
    while (start < number.digits.size() && number.digits.at(start) == u'0')
        ++start;
    number.digits.remove(0, start);
    number.pointPos -= start;
    if (number.digits.isEmpty()) {
        number.pointPos = 0;
        number.negative = false;
    }
}

} // namespace

DecimalDigits decimalDigits(double value, int significant)
{
    DecimalDigits number;
    if (value == 0.0 || !std::isfinite(value))
        return number;
    // A whole number with no more digits than kept needs no rounding: its own digits are the
    // ones the general conversion below would give, at a small part of its cost (marks and
    // scores are mostly whole).
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        DecimalDigits whole = decimalDigits(qint64(value));
        if (whole.digits.size() <= significant)
            return whole;
    }
    number.negative = value < 0;
    // "d.ddddde+XX": the mantissa's digits and the power of ten of the first one.
    const QString text = QString::number(std::fabs(value), 'e', significant - 1);
    const qsizetype e = text.indexOf(u'e');
    number.digits = text.left(e).remove(u'.');
    number.pointPos = text.mid(e + 1).toInt() + 1;
    stripZeros(number);
    return number;
}

DecimalDigits decimalDigits(qint64 value)
{
    DecimalDigits number;
    number.negative = value < 0;
    // Through the unsigned magnitude, so the smallest qint64 has a positive counterpart.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    number.digits = QString::number(magnitude);
    number.pointPos = int(number.digits.size());
    stripZeros(number);
    return number;
}

void roundDecimals(DecimalDigits& number, int places)
{
    const int keep = number.pointPos + places;
    if (number.isZero() || keep >= number.digits.size())
        return;
    if (keep < 0) {
        number = DecimalDigits();
        return;
    }
    const bool up = number.digits.at(keep) >= u'5';
    number.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && number.digits.at(i) == u'9') {
            number.digits[i] = u'0';
            --i;
        }
        if (i >= 0) {
            number.digits[i] = QChar(number.digits.at(i).unicode() + 1);
        } else {
            number.digits.prepend(u'1');
            ++number.pointPos;
        }
    }
    stripZeros(number);
}

double roundedAsPrinted(double value, int significant, int places)
{
    DecimalDigits number = decimalDigits(value, significant);
    roundDecimals(number, places);
    if (number.isZero())
        return 0;
    // "0.ddd" times the power of ten of the point, read in the C locale.
    const QString text = (number.negative ? QStringLiteral("-0.") : QStringLiteral("0.")) + number.digits + u'e'
                         + QString::number(number.pointPos);
    return text.toDouble();
}

QString integerDigits(const DecimalDigits& number)
{
    if (number.pointPos <= 0)
        return {};
    const QString head = number.digits.left(number.pointPos);
    return head + QString(number.pointPos - head.size(), u'0');
}

QString fractionDigits(const DecimalDigits& number, int places)
{
    QString tail;
    if (number.pointPos < 0)
        tail = QString(-number.pointPos, u'0') + number.digits;
    else
        tail = number.digits.mid(number.pointPos);
    tail.truncate(places);
    return tail + QString(places - tail.size(), u'0');
}

QString generalNumberText(const DecimalDigits& number, int significant)
{
    if (number.isZero())
        return QStringLiteral("0");
    const QString point = QLocale().decimalPoint();
    const QString sign = number.negative ? QStringLiteral("-") : QString();
    const int exponent = number.pointPos - 1;
    if (exponent >= significant || exponent < -significant) {
        QString mantissa = number.digits.left(1);
        if (number.digits.size() > 1)
            mantissa += point + number.digits.mid(1);
        const QString power = QString::number(std::abs(exponent)).rightJustified(2, u'0');
        return sign + mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + power;
    }
    const int places = std::max(0, int(number.digits.size()) - number.pointPos);
    QString whole = integerDigits(number);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return sign + whole + (places > 0 ? point + fractionDigits(number, places) : QString());
}
