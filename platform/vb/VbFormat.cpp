// Format: the pattern is cut into tokens once, and kept for the next values; a pattern that
// holds any date letter is a date pattern, any other a number pattern, as the runtime decides
// by the pattern's letters.
#include "platform/vb/VbFormat.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbNumberText.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <array>

namespace {

// One element of a pattern: a run of one code letter (lower case), a number code
// ('0', '#', '.'), a separator ('/', ':') or literal text (code 0).
struct Token
{
    char16_t code = 0;
    int run = 1;
    QString text;
};

bool isDateLetter(char16_t c)
{
    return c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's';
}

QList<Token> tokenize(const QString& pattern)
{
    QList<Token> tokens;
    auto literal = [&](const QString& text) {
        if (!tokens.isEmpty() && tokens.back().code == 0)
            tokens.back().text += text;
        else
            tokens.append(Token{0, 1, text});
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const char16_t lower = c.toLower().unicode();
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < pattern.size())
                literal(pattern.mid(++i, 1));
        } else if (isDateLetter(lower)) {
            if (!tokens.isEmpty() && tokens.back().code == lower)
                ++tokens.back().run;
            else
                tokens.append(Token{lower, 1, {}});
        } else if (c == u'0' || c == u'#' || c == u'.' || c == u'/' || c == u':') {
            tokens.append(Token{c.unicode(), 1, {}});
        } else {
            literal(QString(c));
        }
    }
    return tokens;
}

// The tokens of `pattern`, kept for the patterns cut last on this thread: a window formats
// every row of a list with the same few patterns, and cutting one anew each time cost more
// than formatting the value.
QList<Token> tokensOf(const QString& pattern)
{
    struct Cut
    {
        QString pattern;
        QList<Token> tokens;
    };
    thread_local std::array<Cut, 8> recent;
    thread_local std::size_t next = 0;
    for (const Cut& cut : recent) {
        if (!cut.pattern.isEmpty() && cut.pattern == pattern)
            return cut.tokens;
    }
    Cut& slot = recent[next++ % recent.size()];
    slot = {pattern, tokenize(pattern)};
    return slot.tokens;
}

bool isDatePattern(const QList<Token>& tokens)
{
    for (const Token& t : tokens) {
        if (isDateLetter(t.code))
            return true;
    }
    return false;
}

[[noreturn]] void invalidUseOfNull()
{
    throw ComError::runtime(94);
}

// ---- numbers ----

bool isDigitSlot(const Token& t)
{
    return t.code == u'0' || t.code == u'#';
}

QString formatNumber(DecimalDigits number, const QList<Token>& tokens)
{
    qsizetype pointIndex = -1;
    for (qsizetype i = 0; i < tokens.size() && pointIndex < 0; ++i) {
        if (tokens[i].code == u'.')
            pointIndex = i;
    }
    const qsizetype intEnd = pointIndex < 0 ? tokens.size() : pointIndex;

    int intSlots = 0, firstZero = -1, places = 0, mandatory = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isDigitSlot(tokens[i]))
            continue;
        if (i < intEnd) {
            if (tokens[i].code == u'0' && firstZero < 0)
                firstZero = intSlots;
            ++intSlots;
        } else {
            ++places;
            if (tokens[i].code == u'0')
                mandatory = places;
        }
    }

    roundDecimals(number, places);
    QString whole = integerDigits(number);
    const int minWidth = firstZero < 0 ? 0 : intSlots - firstZero;
    if (whole.size() < minWidth)
        whole = QString(minWidth - whole.size(), u'0') + whole;
    QString fraction = fractionDigits(number, places);
    while (fraction.size() > mandatory && fraction.endsWith(u'0'))
        fraction.chop(1);

    // Digits fill the integer slots from the right; the leftmost slot takes any surplus.
    const int surplus = int(whole.size()) - intSlots;
    const QString pointText = QLocale().decimalPoint();
    QString out = number.negative ? QStringLiteral("-") : QString();
    int slot = 0, fractionSlot = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i == intEnd && intSlots == 0)
            out += whole;
        if (isDigitSlot(t) && i < intEnd) {
            const int from = slot + surplus;
            if (slot == 0 && surplus > 0)
                out += whole.left(surplus + 1);
            else if (from >= 0)
                out += whole.at(from);
            ++slot;
        } else if (isDigitSlot(t)) {
            if (fractionSlot < fraction.size())
                out += fraction.at(fractionSlot);
            ++fractionSlot;
        } else if (t.code == u'.') {
            out += i == pointIndex ? pointText : QStringLiteral(".");
        } else if (t.code == 0) {
            out += t.text;
        } else {
            out += QChar(t.code);
        }
    }
    if (intEnd == tokens.size() && intSlots == 0)
        out += whole;
    return out;
}

DecimalDigits digitsOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Float: return decimalDigits(double(value.toFloat()), singleDigits);
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return decimalDigits(value.toLongLong());
    default: return decimalDigits(CDbl(value), doubleDigits);
    }
}

// ---- dates ----

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// The nearest token before (step -1) or after (step 1) that is a code letter.
char16_t neighbourCode(const QList<Token>& tokens, qsizetype i, int step)
{
    for (qsizetype j = i + step; j >= 0 && j < tokens.size(); j += step) {
        if (isDateLetter(tokens[j].code))
            return tokens[j].code;
    }
    return 0;
}

QString formatDate(const QDateTime& value, const QList<Token>& tokens)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale locale;
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const bool two = t.run >= 2;
        switch (t.code) {
        case u'y':
            out += t.run == 1  ? QString::number(date.dayOfYear())
                   : t.run < 4 ? twoDigits(date.year() % 100)
                               : QString::number(date.year());
            break;
        case u'm':
            if (t.run <= 2 && (neighbourCode(tokens, i, -1) == u'h' || neighbourCode(tokens, i, 1) == u's'))
                out += two ? twoDigits(time.minute()) : QString::number(time.minute());
            else if (t.run <= 2)
                out += two ? twoDigits(date.month()) : QString::number(date.month());
            else
                out += locale.monthName(date.month(), t.run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'd':
            if (t.run <= 2)
                out += two ? twoDigits(date.day()) : QString::number(date.day());
            else
                out += locale.dayName(date.dayOfWeek(), t.run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'h': out += two ? twoDigits(time.hour()) : QString::number(time.hour()); break;
        case u'n': out += two ? twoDigits(time.minute()) : QString::number(time.minute()); break;
        case u's': out += two ? twoDigits(time.second()) : QString::number(time.second()); break;
        case u'/': out += dateSeparator(); break;
        case u':': out += timeSeparator(); break;
        case 0: out += t.text; break;
        default: out += QChar(t.code);
        }
    }
    return out;
}

} // namespace

QString Format(const QVariant& value, const QString& pattern)
{
    if (IsNull(value))
        invalidUseOfNull();
    const bool isText = value.metaType().id() == QMetaType::QString;
    if (pattern.isEmpty())
        return CStr(value);
    if (pattern.compare(QStringLiteral("General Number"), Qt::CaseInsensitive) == 0) {
        if (isText && !IsNumeric(value))
            return value.toString();
        const bool single = value.metaType().id() == QMetaType::Float;
        const int significant = single ? singleDigits : doubleDigits;
        return generalNumberText(digitsOf(value), significant);
    }
    const QList<Token> tokens = tokensOf(pattern);
    if (isDatePattern(tokens)) {
        if (isText) {
            try {
                return formatDate(CDate(value), tokens);
            } catch (const ComError&) {
                return value.toString();
            }
        }
        return formatDate(CDate(value), tokens);
    }
    if (isText && !IsNumeric(value))
        return value.toString();
    return formatNumber(digitsOf(value), tokens);
}
