// The conversions between stored values and the declared Jet type: a read never relies on
// SQLite's column affinity, a value that does not fit its type fails only that field's read,
// and a value about to be written is checked against its column's range first.
#include "platform/dao/JetType.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/LocalZone.h"
#include "platform/vb/VbDates.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace {

// Requires the whole word and not just a prefix: the length check keeps "INT" from matching the
// first word of "INTEGER", and the comparison ignores case, so "long" and "LONG" are the same.
bool wordIs(const char* declared, std::size_t length, const char* word)
{
    return std::strlen(word) == length && strncasecmp(declared, word, length) == 0;
}

// Runtime error 13, the type mismatch of a stored value that cannot be read as its column's kind;
// the read helpers throw it for text that is no number and for blobs in number columns.
ComError mismatch(const QString& source)
{
    return ComError::runtime(13, {}, source);
}

// True when `value` lies in [low, high]. Written so that NaN lies nowhere: a cast of a value
// outside the target's range (NaN and the infinities included) is undefined.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

QString textOf(sqlite3_stmt* stmt, int column)
{
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 form just fetched.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

// A stored number for a number column (`storage` is SQLite's type of the value); text must hold
// a number.
double storedNumber(sqlite3_stmt* stmt, int column, int storage, const QString& source)
{
    // Null storage never reaches here, because read returns Null first; a blob, or text that
    // parseNumber rejects, falls through to error 13.
    switch (storage) {
    case SQLITE_INTEGER: return double(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        double value = 0;
        if (JetType::parseNumber(textOf(stmt, column), value))
            return value;
        break;
    }
    default: break;
    }
    throw mismatch(source);
}

QVariant storedLong(sqlite3_stmt* stmt, int column, int storage, const QString& source)
{
    // Integers are checked as int64 without passing through a double, so a large stored value such
    // as 3000000000 is reported as overflow (3349) exactly.
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return QVariant(int(value));
        throw DaoError::make(DaoError::NumericOverflow, source);
    }
    // Fractions and numeric text are rounded half to even before the range check: stored 2.5 reads
    // as 2, 3.5 as 4, and " 7.5 " as 8.
    const double value = JetType::roundHalfEven(storedNumber(stmt, column, storage, source));
    if (!within(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
        throw DaoError::make(DaoError::NumericOverflow, source);
    return QVariant(int(value));
}

QVariant storedSingle(sqlite3_stmt* stmt, int column, int storage, const QString& source)
{
    const double value = storedNumber(stmt, column, storage, source);
    // Checked against ±FLT_MAX before narrowing, since casting a double past float's range is
    // undefined; within also rejects NaN.
    if (!within(value, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()))
        throw DaoError::make(DaoError::NumericOverflow, source);
    return QVariant(float(value));
}

QVariant storedDate(sqlite3_stmt* stmt, int column, int storage, const QString& source)
{
    // Text is taken as the library's date storage text; text that does not parse is error 13 and
    // is not tried as a number.
    if (storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const QDateTime date = JetDate::fromStorage(text, sqlite3_column_bytes(stmt, column));
        if (date.isValid())
            return date;
        throw mismatch(source);
    }
    // A date written as the runtime's day number.
    return fromVbDate(storedNumber(stmt, column, storage, source));
}

QVariant storedBoolean(sqlite3_stmt* stmt, int column, int storage, const QString& source)
{
    // Text matches True/Yes or False/No, trimmed and ignoring case; any other text must be a
    // number, nonzero meaning True: "-1" is True, "0" False, "maybe" error 13.
    if (storage == SQLITE_TEXT) {
        const QString text = textOf(stmt, column).trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0 || text.compare(u"Yes", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0 || text.compare(u"No", Qt::CaseInsensitive) == 0)
            return false;
    }
    return storedNumber(stmt, column, storage, source) != 0;
}

// Used for columns with no known declared type: each value keeps its storage class, with 64-bit
// integers that overflow int widened to double, e.g. 2^40 reads as 1099511627776.0.
QVariant storedByClass(sqlite3_stmt* stmt, int column, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
            return QVariant(int(value));
        return QVariant(double(value));
    }
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: return textOf(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    default: return JetType::null();
    }
}

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// A number that is not finite fits no column: stored, NaN would become Null (or, cast to a
// whole number, any value at all) and an infinity is no value of the engine's types.
bool isNonFiniteNumber(const QVariant& value)
{
    // Only Double and Float are tested here; texts such as "inf" are turned away later, by
    // parseNumber.
    switch (value.typeId()) {
    case QMetaType::Double: return !std::isfinite(value.toDouble());
    case QMetaType::Float: return !std::isfinite(value.toFloat());
    default: return false;
    }
}

// A value about to enter a number column, as a double; texts must hold a number.
double numberOf(const QVariant& value, const QString& source)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    case QMetaType::QString: {
        double number = 0;
        if (JetType::parseNumber(value.toString(), number))
            return number;
        break;
    }
    case QMetaType::QDateTime: return toVbDate(value.toDateTime());
    case QMetaType::QByteArray: break;
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return number;
        break;
    }
    }
    throw DaoError::make(DaoError::ConversionError, source);
}

} // namespace

JetType::Kind JetType::fromDeclared(const char* declared)
{
    // A column with no declared type (an expression or aggregate) is Computed.
    if (!declared)
        return Computed;
    while (*declared == ' ')
        ++declared;
    std::size_t length = 0;
    // The first word ends at a blank, '(' or the end: "TEXT(50)" gives TEXT, and "  long integer"
    // gives long; an unknown word such as "VARCHAR2" gives Computed.
    while (declared[length] && declared[length] != ' ' && declared[length] != '(')
        ++length;
    if (wordIs(declared, length, "LONG") || wordIs(declared, length, "INTEGER") || wordIs(declared, length, "INT")
        || wordIs(declared, length, "COUNTER"))
        return Long;
    if (wordIs(declared, length, "TEXT") || wordIs(declared, length, "VARCHAR") || wordIs(declared, length, "CHAR"))
        return Text;
    if (wordIs(declared, length, "MEMO"))
        return Memo;
    if (wordIs(declared, length, "SINGLE"))
        return Single;
    if (wordIs(declared, length, "DOUBLE"))
        return Double;
    if (wordIs(declared, length, "CURRENCY"))
        return Currency;
    if (wordIs(declared, length, "DATETIME"))
        return Date;
    if (wordIs(declared, length, "YESNO"))
        return Boolean;
    if (wordIs(declared, length, "LONGBINARY"))
        return LongBinary;
    return Computed;
}

QVariant JetType::read(sqlite3_stmt* stmt, int column, Kind kind, const QString& source)
{
    const int storage = sqlite3_column_type(stmt, column);
    // Null storage is Null for every kind, before any conversion is tried.
    if (storage == SQLITE_NULL)
        return null();
    switch (kind) {
    case Long: return storedLong(stmt, column, storage, source);
    case Single: return storedSingle(stmt, column, storage, source);
    case Double:
    case Currency: return QVariant(storedNumber(stmt, column, storage, source));
    case Date: return storedDate(stmt, column, storage, source);
    case Boolean: return storedBoolean(stmt, column, storage, source);
    case Text:
    // Text and Memo take whatever is stored as text, so a number stored in a TEXT column comes
    // back as its digits.
    case Memo: return textOf(stmt, column);
    case LongBinary:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    case Computed: break;
    }
    return storedByClass(stmt, column, storage);
}

QVariant JetType::convert(const QVariant& value, Kind kind, const QString& source)
{
    // Null is passed through for every kind, so clearing a field is never a conversion error.
    if (isNullValue(value))
        return null();
    // Tested before the kind is looked at, so NaN is refused even for a Text or Computed field.
    if (isNonFiniteNumber(value))
        throw DaoError::make(DaoError::NumericOverflow, source);
    switch (kind) {
    case Long: {
        // Rounded before the range check: "2.5" becomes 2, and 2147483647.6 rounds to 2147483648
        // and overflows.
        const double number = roundHalfEven(numberOf(value, source));
        if (!within(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            throw DaoError::make(DaoError::NumericOverflow, source);
        return QVariant(int(number));
    }
    case Single: {
        const double number = numberOf(value, source);
        if (!within(number, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()))
            throw DaoError::make(DaoError::NumericOverflow, source);
        return QVariant(float(number));
    }
    case Double:
    case Currency: return QVariant(numberOf(value, source));
    case Date: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return LocalZone::dateTime(value.toDate(), QTime(0, 0));
        if (value.typeId() == QMetaType::QString) {
            const QDateTime date = JetDate::parse(value.toString());
            if (date.isValid())
                return date;
            throw DaoError::make(DaoError::ConversionError, source);
        }
        // Other values are taken as day numbers; a day number fromVbDate refuses is reported as
        // overflow, not as the ComError it raised.
        const double days = numberOf(value, source);
        try {
            return fromVbDate(days);
        } catch (const ComError&) {
            throw DaoError::make(DaoError::NumericOverflow, source);
        }
    }
    case Boolean: {
        // Same words as storedBoolean, but text that is no number gives ConversionError here where
        // a read gives error 13.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.compare(u"True", Qt::CaseInsensitive) == 0 || text.compare(u"Yes", Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(u"False", Qt::CaseInsensitive) == 0 || text.compare(u"No", Qt::CaseInsensitive) == 0)
                return false;
        }
        return QVariant(numberOf(value, source) != 0);
    }
    case Text:
    case Memo:
        switch (value.typeId()) {
        case QMetaType::QString: return value;
        // A Boolean written to a text field reads "True"/"False", although bind stores a Boolean
        // as -1/0.
        case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDateTime: return JetDate::toStorageText(value.toDateTime());
        case QMetaType::QByteArray: throw DaoError::make(DaoError::ConversionError, source);
        default: return value.toString();
        }
    case LongBinary:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        throw DaoError::make(DaoError::ConversionError, source);
    case Computed: break;
    }
    // Computed fields take the value as given.
    return value;
}

int JetType::bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    // Booleans are stored as -1/0, the form storedBoolean and numberOf read back.
    case QMetaType::Bool: return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar: return sqlite3_bind_int(stmt, index, value.toInt());
    // UInt goes to int64 with Long and LongLong, since values such as 4000000000 do not fit
    // sqlite3_bind_int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A QDate goes through toDateTime as well; SQLITE_TRANSIENT makes SQLite copy the bytes,
        // because `text` is destroyed when the function returns.
        const QByteArray text = JetDate::toStorageText(value.toDateTime()).toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        // A null QString is still text: SQLite would take a null pointer for Null.
        const auto* data = text.isNull() ? u"" : reinterpret_cast<const char16_t*>(text.utf16());
        // The byte count is twice the number of UTF-16 code units.
        return sqlite3_bind_text16(stmt, index, data, int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

double JetType::roundHalfEven(double value)
{
    // Uses floor, so negatives work too: -2.5 has floor -3 and rest 0.5, -3 is odd, and the result
    // is -2; 2.7 gives 3.
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

bool JetType::parseNumber(QStringView text, double& value)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(trimmed, &ok);
    return ok && std::isfinite(value);
}
