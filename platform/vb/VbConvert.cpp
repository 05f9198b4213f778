// The runtime's conversions. Every conversion first decides what number, text or date a
// variant holds, then applies the target's range; the runtime's error numbers are kept.
#include "platform/vb/VbConvert.h"

#include "platform/com/ComError.h"
#include "platform/vb/LocalZone.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbNumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

[[noreturn]] void fail(int number)
{
    throw ComError::runtime(number);
}

bool isWholeNumberType(int id)
{
    switch (id) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// ASCII digits only: other scripts' digits are no digits to the runtime.
bool isDigitOf(QChar c, int radix)
{
    const char16_t u = c.unicode();
    const int d = u >= u'0' && u <= u'9'   ? u - u'0'
                  : u >= u'a' && u <= u'z' ? u - u'a' + 10
                  : u >= u'A' && u <= u'Z' ? u - u'A' + 10
                                           : radix;
    return d < radix;
}

// A "&H" or "&O" literal's digits. Up to four hex (six octal) digits make a 16-bit value,
// more a 32-bit one, so "&HFFFF" is -1 as in the runtime's literals.
double radixValue(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, radix);
    if (!ok || v > 0xFFFFFFFFull)
        return std::numeric_limits<double>::infinity();
    const bool shortForm = digits.size() <= (radix == 16 ? 4 : 6) && v <= 0xFFFF;
    if (shortForm)
        return double(qint16(quint16(v)));
    return double(qint32(quint32(v)));
}

// Reads `plain` (ASCII digits, '.', 'e', sign) as a double; infinity when out of range.
std::optional<double> parsePlain(const QString& plain)
{
    const QByteArray bytes = plain.toLatin1();
    double v = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    if (ec == std::errc::result_out_of_range)
        return plain.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity();
    if (ec != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return v;
}

// Scans an exponent ("E-5", "D+3") at `i` and appends it to `plain`; an "E" without
// digits is left where it is.
void scanExponent(const QString& t, qsizetype& i, QString& plain)
{
    if (i >= t.size() || !QStringLiteral("eEdD").contains(t.at(i)))
        return;
    qsizetype j = i + 1;
    QString exponent = QStringLiteral("e");
    if (j < t.size() && (t.at(j) == u'+' || t.at(j) == u'-'))
        exponent += t.at(j++);
    const qsizetype first = j;
    while (j < t.size() && isDigitOf(t.at(j), 10))
        exponent += t.at(j++);
    if (j == first)
        return;
    plain += exponent;
    i = j;
}

// Scans a sign, digits with one decimal point (`group` separators allowed among the
// integer digits) and an exponent from `i`, and gives them in the invariant form that
// parsePlain reads; nothing when no digit is found.
std::optional<QString> scanNumber(const QString& t, qsizetype& i, const QString& point, const QString& group)
{
    QString plain;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        if (t.at(i) == u'-')
            plain += u'-';
        ++i;
    }
    int digits = 0;
    bool sawPoint = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigitOf(c, 10)) {
            plain += c;
            ++digits;
        } else if (!sawPoint && QStringView(t).mid(i).startsWith(point)) {
            plain += u'.';
            sawPoint = true;
            i += point.size() - 1;
        } else if (!sawPoint && digits > 0 && !group.isEmpty() && QStringView(t).mid(i).startsWith(group)) {
            i += group.size() - 1;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    scanExponent(t, i, plain);
    return plain;
}

// A whole text that is a number in the locale's form; infinity when it is out of range.
std::optional<double> numberFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 2 && t.at(0) == u'&') {
        const QChar kind = t.at(1).toUpper();
        const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (radix == 0)
            return std::nullopt;
        const QStringView digits = QStringView(t).mid(2);
        for (const QChar c : digits) {
            if (!isDigitOf(c, radix))
                return std::nullopt;
        }
        return radixValue(digits, radix);
    }
    const QLocale locale;
    qsizetype i = 0;
    const auto plain = scanNumber(t, i, locale.decimalPoint(), locale.groupSeparator());
    if (!plain || i != t.size())
        return std::nullopt;
    return parsePlain(*plain);
}

double numberOf(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::UnknownType)
        return 0;
    if (id == QMetaType::Nullptr)
        fail(94);
    if (id == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    if (isWholeNumberType(id) || id == QMetaType::Double)
        return value.toDouble();
    if (id == QMetaType::Float)
        return double(value.toFloat());
    if (id == QMetaType::QDateTime)
        return toVbDate(value.toDateTime());
    if (id == QMetaType::QString) {
        const auto number = numberFromText(value.toString());
        if (!number)
            fail(13);
        if (!std::isfinite(*number))
            fail(6);
        return *number;
    }
    fail(13);
}

double roundHalfEven(double value)
{
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

template<typename Whole>
Whole wholeNumber(double value)
{
    if (!std::isfinite(value))
        fail(6);
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<Whole>::min()) || r > double(std::numeric_limits<Whole>::max()))
        fail(6);
    return Whole(r);
}

int fieldOrderIndex(const QString& format, QChar letter)
{
    const qsizetype at = format.indexOf(letter, 0, Qt::CaseInsensitive);
    return at < 0 ? 99 : int(at);
}

std::optional<QDate> dateFromText(const QString& text)
{
    const QString separators = QStringLiteral("-/.") + dateSeparator();
    QStringList parts;
    QString field;
    for (const QChar c : text) {
        if (separators.contains(c)) {
            parts << field;
            field.clear();
        } else if (isDigitOf(c, 10)) {
            field += c;
        } else {
            return std::nullopt;
        }
    }
    parts << field;
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
    }
    int y = 0, m = 0, d = 0;
    QString yearText;
    if (parts[0].size() >= 3) {
        yearText = parts[0];
        m = parts[1].toInt();
        d = parts[2].toInt();
    } else {
        // The locale's own order of day, month and year.
        const QString format = QLocale().dateFormat(QLocale::ShortFormat);
        struct Field
        {
            int order;
            char letter;
        };
        Field order[] = {{fieldOrderIndex(format, u'y'), 'y'},
                         {fieldOrderIndex(format, u'M'), 'M'},
                         {fieldOrderIndex(format, u'd'), 'd'}};
        std::sort(std::begin(order), std::end(order), [](Field a, Field b) { return a.order < b.order; });
        for (int i = 0; i < 3; ++i) {
            if (order[i].letter == 'y')
                yearText = parts[i];
            else if (order[i].letter == 'M')
                m = parts[i].toInt();
            else
                d = parts[i].toInt();
        }
    }
    y = yearText.toInt();
    // Two-digit years: 00-29 are this century's, 30-99 the last one's.
    if (yearText.size() <= 2)
        y += y < 30 ? 2000 : 1900;
    const QDate date(y, m, d);
    if (!date.isValid() || y < 100)
        return std::nullopt;
    return date;
}

std::optional<QTime> timeFromText(const QString& text, const QString& halfDay)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty() || parts[i].size() > 2 || !isDigitOf(parts[i].at(0), 10)
            || !isDigitOf(parts[i].back(), 10))
            return std::nullopt;
        values[i] = parts[i].toInt();
    }
    int h = values[0];
    if (!halfDay.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        const bool pm = halfDay.compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0;
        h = h % 12 + (pm ? 12 : 0);
    }
    const QTime time(h, values[1], values[2]);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> dateTimeFromText(const QString& text)
{
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString dateToken, timeToken, halfDay;
    for (const QString& token : tokens) {
        QString* slot = nullptr;
        if (token.compare(QStringLiteral("AM"), Qt::CaseInsensitive) == 0
            || token.compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0)
            slot = &halfDay;
        else if (token.contains(u':'))
            slot = &timeToken;
        else
            slot = &dateToken;
        if (!slot->isEmpty())
            return std::nullopt;
        *slot = token;
    }
    if (dateToken.isEmpty() && timeToken.isEmpty())
        return std::nullopt;
    if (!halfDay.isEmpty() && timeToken.isEmpty())
        return std::nullopt;
    QDate date = vbDateZero().date();
    QTime time(0, 0);
    if (!dateToken.isEmpty()) {
        const auto d = dateFromText(dateToken);
        if (!d)
            return std::nullopt;
        date = *d;
    }
    if (!timeToken.isEmpty()) {
        const auto t = timeFromText(timeToken, halfDay);
        if (!t)
            return std::nullopt;
        time = *t;
    }
    return LocalZone::dateTime(date, time);
}

QString dateText(const QDateTime& date)
{
    if (!date.isValid())
        fail(5);
    if (date.date() == vbDateZero().date())
        return timeText(date);
    if (date.time() == QTime(0, 0))
        return shortDateText(date);
    return shortDateText(date) + u' ' + timeText(date);
}

} // namespace

QVariant vbNull()
{
    return QVariant::fromValue(nullptr);
}

bool IsNull(const QVariant& value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

bool IsEmpty(const QVariant& value)
{
    return !value.isValid();
}

qint16 CInt(const QVariant& value)
{
    return wholeNumber<qint16>(numberOf(value));
}

qint16 CInt(double value)
{
    return wholeNumber<qint16>(value);
}

qint32 CLng(const QVariant& value)
{
    return wholeNumber<qint32>(numberOf(value));
}

qint32 CLng(double value)
{
    return wholeNumber<qint32>(value);
}

float CSng(const QVariant& value)
{
    const double number = numberOf(value);
    // NaN and the infinities fit a single no more than they fit a whole number.
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
        fail(6);
    return float(number);
}

double CDbl(const QVariant& value)
{
    return numberOf(value);
}

QString CStr(const QVariant& value)
{
    const int id = value.metaType().id();
    switch (id) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Nullptr: fail(94);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float: return generalNumberText(decimalDigits(double(value.toFloat()), singleDigits), singleDigits);
    case QMetaType::Double: return generalNumberText(decimalDigits(value.toDouble(), doubleDigits), doubleDigits);
    case QMetaType::QDateTime: return dateText(value.toDateTime());
    case QMetaType::QString: return value.toString();
    case QMetaType::ULongLong: return QString::number(value.toULongLong());
    default:
        if (isWholeNumberType(id))
            return QString::number(value.toLongLong());
        fail(13);
    }
}

bool CBool(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return numberOf(value) != 0;
}

QDateTime CDate(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime)
        return value.toDateTime();
    if (id == QMetaType::QString) {
        const auto date = dateTimeFromText(value.toString());
        if (!date)
            fail(13);
        return *date;
    }
    return fromVbDate(numberOf(value));
}

bool IsNumeric(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::UnknownType || id == QMetaType::Bool || id == QMetaType::Float || id == QMetaType::Double
        || isWholeNumberType(id))
        return true;
    if (id == QMetaType::QString) {
        const auto number = numberFromText(value.toString());
        return number && std::isfinite(*number);
    }
    return false;
}

double Val(const QString& text)
{
    QString t;
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            t += c;
    }
    double result = 0;
    if (t.size() >= 2 && t.at(0) == u'&' && (t.at(1).toUpper() == u'H' || t.at(1).toUpper() == u'O')) {
        const int radix = t.at(1).toUpper() == u'H' ? 16 : 8;
        qsizetype end = 2;
        while (end < t.size() && isDigitOf(t.at(end), radix))
            ++end;
        result = radixValue(QStringView(t).mid(2, end - 2), radix);
    } else {
        qsizetype i = 0;
        const auto plain = scanNumber(t, i, QStringLiteral("."), QString());
        if (plain)
            result = parsePlain(*plain).value_or(0);
    }
    if (!std::isfinite(result))
        fail(6);
    return result;
}
