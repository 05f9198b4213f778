// VariantChangeType between the types the library exchanges: Empty, Null, the integers,
// Single, Double, Date, String, Boolean, objects and error values. Numbers become whole
// numbers by rounding half to even; a value outside the target's range is an overflow;
// Null converts to nothing but Null; text is read and written with '.' as the decimal
// point and ',' as the digit group separator; dates are read in the common numeric forms
// and written as the locale's short date (with a four-digit year) and its time.
#include "platform/com/runtime/OleDate.h"
#include "platform/com/runtime/RuntimeInternal.h"

#include <QLocale>
#include <QRegularExpression>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

struct IntegerRange
{
    // Inclusive bounds, so a value equal to max still fits.
    long long min;
    long long max;
};

// VT_UI8 has no range here, so isSupportedTarget refuses it as a target and the conversion fails
// with DISP_E_BADVARTYPE.
std::optional<IntegerRange> integerRange(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: return IntegerRange{-128, 127};
    case VT_UI1: return IntegerRange{0, 255};
    case VT_I2: return IntegerRange{-32768, 32767};
    case VT_UI2: return IntegerRange{0, 65535};
    case VT_I4:
    case VT_INT: return IntegerRange{INT32_MIN, INT32_MAX};
    case VT_UI4:
    case VT_UINT: return IntegerRange{0, UINT32_MAX};
    case VT_I8: return IntegerRange{INT64_MIN, INT64_MAX};
    default: return std::nullopt;
    }
}

// A plain (not by-reference) view of a variant's value; it owns nothing.
HRESULT dereference(const VARIANT& src, VARIANT& view)
{
    // A plain variant is copied bitwise, so the view shares its string, array or object pointer
    // without a reference of its own.
    if (!(src.vt & VT_BYREF)) {
        view = src;
        return S_OK;
    }
    if (!src.byref)
        return E_INVALIDARG;
    const VARTYPE vt = src.vt & ~VT_BYREF;
    if (vt == VT_VARIANT) {
        // Only one level of indirection is followed: a by-reference variant that points at another
        // by-reference variant is refused.
        if (src.pvarVal->vt & VT_BYREF)
            return DISP_E_BADVARTYPE;
        view = *src.pvarVal;
        return S_OK;
    }
    VariantInit(&view);
    view.vt = vt;
    if (vt & VT_ARRAY) {
        view.parray = *src.pparray;
        return S_OK;
    }
    switch (vt) {
    case VT_I1:
    // Both byte types read into bVal; readNumber restores the sign of VT_I1.
    case VT_UI1: view.bVal = *src.pbVal; break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: view.iVal = *src.piVal; break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
    // VT_R4 is moved as its four raw bytes through lVal, so the float's bits reach fltVal
    // unchanged.
    case VT_R4: view.lVal = *src.plVal; break;
    case VT_R8:
    case VT_DATE:
    case VT_I8:
    case VT_UI8:
    // Every eight-byte type is copied as raw bits, so a double or a date keeps its exact value.
    case VT_CY: view.llVal = *reinterpret_cast<LONGLONG*>(src.byref); break;
    case VT_BSTR: view.bstrVal = *src.pbstrVal; break;
    case VT_DISPATCH:
    case VT_UNKNOWN: view.punkVal = *src.ppunkVal; break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// A number read from a variant: whole numbers stay exact, the rest are doubles.
struct Number
{
    // Starts as a whole zero; readNumber overwrites only the fields that the source type fills.
    bool whole = true;
    long long integer = 0;
    double real = 0;

    double toDouble() const { return whole ? double(integer) : real; }
};

// Reads decimal text: blanks around, one sign, digits with ',' groups, a '.' fraction and
// an exponent. Anything else is a type mismatch; a value beyond a double an overflow.
HRESULT parseNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    // Groups are not checked for size, so "1,2,3" reads as 123 and "1,234.5e2" as 123450; a
    // leading comma, a lone sign or a lone dot fails.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d[\\d,]*(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!form.match(t).hasMatch())
        return DISP_E_TYPEMISMATCH;
    QByteArray ascii = t.toLatin1();
    ascii.replace(",", "");
    const char* begin = ascii.constData();
    // std::from_chars takes a leading '-' but not '+', so the plus sign is stepped over.
    if (*begin == '+')
        ++begin;
    const char* end = ascii.constData() + ascii.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large is an overflow.
        const int e = ascii.toLower().indexOf('e');
        // The character after 'e' always exists because the pattern demands digits there: "1e-400"
        // reads as 0, while "1e400" is an overflow.
        if (e >= 0 && ascii.at(e + 1) == '-') {
            out = 0;
            return S_OK;
        }
        return DISP_E_OVERFLOW;
    }
    // Any character that from_chars leaves unread makes the whole text a mismatch rather than a
    // partial number.
    if (ec != std::errc() || ptr != end)
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

HRESULT parseBoolean(const QString& text, bool& out)
{
    const QString t = text.trimmed();
    // The words are matched case-insensitively, "TRUE" and "false" alike; other text must be a
    // number, so "0.0" is false, "2" true and "yes" a type mismatch.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return S_OK;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return S_OK;
    }
    double value = 0;
    const HRESULT hr = parseNumber(t, value);
    if (FAILED(hr))
        return hr;
    out = value != 0;
    return S_OK;
}

int expandYear(int year, int digits)
{
    // Two-digit years 00-29 are this century's, 30-99 the last one's.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// The locale's long time form without the zone name Qt puts in it.
QString longTimeFormat()
{
    QString kept;
    bool quoted = false;
    for (const QChar c : QLocale().timeFormat(QLocale::LongFormat)) {
        // Quote marks toggle a literal section and are kept, so a 't' inside quotes stays;
        // simplified then closes the gap a removed zone name leaves.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return kept.simplified();
}

std::optional<QTime> parseTime(const QString& text)
{
    // Hours, minutes, optional seconds and an optional AM/PM or A/P marker, in either case.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM|A|P)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text);
    if (!m.hasMatch()) {
        // The locale's own form, which is what times are written in.
        const QTime local = QLocale().toTime(text, longTimeFormat());
        return local.isValid() ? std::optional<QTime>(local) : std::nullopt;
    }
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        // With a half-day marker only hours 1 to 12 are accepted, so "13:00 PM" fails.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // Example: 12 AM becomes 0, 12 PM stays 12, and "3:15 P" becomes 15:15.
        hour = hour % 12 + (half.startsWith(u'P') ? 12 : 0);
    }
    // QTime rejects minute 60, second 60 or hour 24, which then fail as text that is not a time.
    const QTime time(hour, minute, second);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// The locale's short date form with the year in four digits, as the automation platform
// writes it, so that every date reads back as the same date.
QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

std::optional<QDate> parseDate(const QString& text)
{
    // The \2 back-reference requires the same separator twice, so "2024-1/5" matches neither form.
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{3,4})([-/.])(\\d{1,2})\\2(\\d{1,2})$"));
    static const QRegularExpression monthFirst(QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    if (const auto m = yearFirst.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        // An impossible year-first date such as "2024-13-01" fails at once without trying the
        // other forms.
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // The locale's own short form comes next, as dates are written in it.
    const QDate local = QLocale().toDate(text, shortDateFormat());
    if (local.isValid())
        return local;
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        const int year = expandYear(m.captured(4).toInt(), int(m.captured(4).size()));
        const QDate d(year, m.captured(1).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

HRESULT parseDateText(const QString& text, double& out)
{
    // Runs of white space collapse to single blanks, which lets the split below find each blank
    // with a plain ' '.
    const QString t = text.simplified();
    std::optional<QDate> date;
    std::optional<QTime> time;
    if ((time = parseTime(t))) {
        // A time alone falls on day 0, 30 December 1899.
        date = QDate(1899, 12, 30);
    } else if ((date = parseDate(t))) {
        time = QTime(0, 0);
    } else {
        // A date, a blank and a time; the date may hold blanks of its own.
        for (qsizetype blank = t.indexOf(u' '); blank >= 0 && !(date && time); blank = t.indexOf(u' ', blank + 1)) {
            date = parseDate(t.left(blank));
            time = date ? parseTime(t.mid(blank + 1)) : std::nullopt;
        }
        if (!date || !time)
            return DISP_E_TYPEMISMATCH;
    }
    out = OleDate::fromDateTime(*date, *time);
    return OleDate::inRange(out) ? S_OK : DISP_E_OVERFLOW;
}

QString formatReal(double value, int digits)
{
    // Returning early also writes negative zero as "0" instead of the "-0" that %G would give.
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // %G gives that many significant digits and drops trailing zeros: 0.1 gives "0.1" and 1e20
    // gives "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return QString::fromLatin1(buffer);
}

QString timeText(const QTime& time)
{
    return QLocale().toString(time, longTimeFormat());
}

HRESULT formatDate(double value, QString& out)
{
    const auto dt = OleDate::toDateTime(value);
    // A value that names no representable date and time is an overflow.
    if (!dt)
        return DISP_E_OVERFLOW;
    const auto [date, time] = *dt;
    // Day 0 alone is written as a time; midnight alone as a date.
    const bool hasDate = date != QDate(1899, 12, 30);
    const bool hasTime = time != QTime(0, 0);
    QStringList parts;
    // Example: 0 gives only the date 12/30/1899, 0.5 only the time, and 1.25 both the date and the
    // time.
    if (hasDate || !hasTime)
        parts << QLocale().toString(date, shortDateFormat());
    if (hasTime)
        parts << timeText(time);
    out = parts.join(u' ');
    return S_OK;
}

// Rounds half to even, as every conversion to a whole number does.
HRESULT toInteger(double value, IntegerRange range, long long& out)
{
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    // Under the default rounding mode ties go to even: 2.5 becomes 2, 3.5 becomes 4.
    const double rounded = std::nearbyint(value);
    // double(INT64_MAX) rounds up to 2^63, so the last test refuses 2^63 itself, which would pass
    // the max comparison and then overflow the cast.
    if (rounded < double(range.min) || rounded > double(range.max) || rounded >= 9223372036854775808.0)
        return DISP_E_OVERFLOW;
    out = static_cast<long long>(rounded);
    return S_OK;
}

HRESULT readNumber(const VARIANT& v, Number& n)
{
    switch (v.vt) {
    // Empty reads as a whole zero, so it converts to 0, False or day 0.
    case VT_EMPTY: n = {}; return S_OK;
    // True reads as -1, so converting it to VT_UI1 is an overflow.
    case VT_BOOL: n.integer = v.boolVal ? -1 : 0; return S_OK;
    // Example: a byte of 0xFF is -1 as VT_I1 and 255 as VT_UI1.
    case VT_I1: n.integer = static_cast<std::int8_t>(v.bVal); return S_OK;
    case VT_UI1: n.integer = v.bVal; return S_OK;
    case VT_I2: n.integer = v.iVal; return S_OK;
    case VT_UI2: n.integer = static_cast<std::uint16_t>(v.iVal); return S_OK;
    case VT_I4:
    case VT_INT: n.integer = v.lVal; return S_OK;
    case VT_UI4:
    // The unsigned reinterpretation makes -1 read as 4294967295, which fits in long long.
    case VT_UINT: n.integer = static_cast<std::uint32_t>(v.lVal); return S_OK;
    case VT_I8: n.integer = v.llVal; return S_OK;
    case VT_R4:
        n.whole = false;
        n.real = v.fltVal;
        return S_OK;
    case VT_R8:
    case VT_DATE:
        n.whole = false;
        n.real = v.dblVal;
        return S_OK;
    // Text always reads as a double, even "3", so a conversion to an integer rounds it; VT_CY and
    // VT_UI8 sources fall to the mismatch below.
    case VT_BSTR: n.whole = false; return parseNumber(comrt::fromBstr(v.bstrVal), n.real);
    default: return DISP_E_TYPEMISMATCH;
    }
}

// Whole numbers become doubles here, so VT_I8 values beyond 2^53 lose their lowest digits.
HRESULT readReal(const VARIANT& v, double& out)
{
    Number n;
    const HRESULT hr = readNumber(v, n);
    if (SUCCEEDED(hr))
        out = n.toDouble();
    return hr;
}

HRESULT readBoolean(const VARIANT& v, bool& out)
{
    // Only text may use the words True and False; every other source is true when its numeric
    // value is nonzero.
    if (v.vt == VT_BSTR)
        return parseBoolean(comrt::fromBstr(v.bstrVal), out);
    double value = 0;
    const HRESULT hr = readReal(v, value);
    if (SUCCEEDED(hr))
        out = value != 0;
    return hr;
}

// Callers have already checked the range; the narrowing casts keep the bits, so 65535 is stored as
// the SHORT -1 and read back as 65535 for VT_UI2.
HRESULT writeInteger(long long value, VARTYPE vt, VARIANT& out)
{
    out.vt = vt;
    switch (vt) {
    case VT_I1:
    case VT_UI1: out.bVal = static_cast<BYTE>(value); break;
    case VT_I2:
    case VT_UI2: out.iVal = static_cast<SHORT>(value); break;
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT: out.lVal = static_cast<LONG>(value); break;
    // VT_I8 lands here.
    default: out.llVal = value; break;
    }
    return S_OK;
}

HRESULT toText(const VARIANT& v, USHORT flags, QString& out)
{
    switch (v.vt) {
    case VT_EMPTY: out.clear(); return S_OK;
    case VT_BOOL:
        // Either flag gives the words, and with VARIANT_LOCALBOOL they are still the English
        // "True" and "False"; otherwise True is written as "-1".
        if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
            out = v.boolVal ? QStringLiteral("True") : QStringLiteral("False");
        else
            out = v.boolVal ? QStringLiteral("-1") : QStringLiteral("0");
        return S_OK;
    // Seven significant digits for a single, fifteen for a double.
    case VT_R4: out = formatReal(v.fltVal, 7); return S_OK;
    case VT_R8: out = formatReal(v.dblVal, 15); return S_OK;
    case VT_DATE: return formatDate(v.date, out);
    // Only the integer types reach this branch: text is copied by convertValue before any
    // formatting, and Null, Error and objects are handled before toText.
    default: {
        Number n;
        const HRESULT hr = readNumber(v, n);
        if (FAILED(hr))
            return hr;
        out = QString::number(n.integer);
        return S_OK;
    }
    }
}

// Declared ahead because convertObject converts the default value through convertValue.
HRESULT convertValue(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT& out);

// An object converts through its default member (dispatch id 0), read as a property.
HRESULT convertObject(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT& out)
{
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
        if (!v.punkVal)
            return vt == v.vt ? S_OK : DISP_E_TYPEMISMATCH;
        void* p = nullptr;
        // The interface pointer returned carries its own reference, which out now owns.
        const HRESULT hr = v.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
        if (FAILED(hr))
            return DISP_E_TYPEMISMATCH;
        out.vt = vt;
        out.punkVal = static_cast<IUnknown*>(p);
        return S_OK;
    }
    // VARIANT_NOVALUEPROP forbids the lookup of the default member, so an object then converts
    // only to an object type.
    if ((flags & VARIANT_NOVALUEPROP) || !v.punkVal)
        return DISP_E_TYPEMISMATCH;
    IDispatch* dispatch = nullptr;
    if (FAILED(v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    // No arguments are passed; any failure of Invoke is reported as a type mismatch rather than
    // its own error.
    HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    dispatch->Release();
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    // The value of a value is not looked up again.
    hr = value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? DISP_E_TYPEMISMATCH : convertValue(value, flags, vt, out);
    VariantClear(&value);
    return hr;
}

HRESULT convertValue(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT& out)
{
    // The same type is a deep copy; this is the only way an array converts, and the only way to
    // reach Empty, Null or Error.
    if (v.vt == vt)
        return VariantCopy(&out, &v);
    // Any other conversion into or out of an array is a mismatch, though isSupportedTarget lets
    // every array target through.
    if ((v.vt & VT_ARRAY) || (vt & VT_ARRAY))
        return DISP_E_TYPEMISMATCH;
    if (v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN)
        return convertObject(v, flags, vt, out);
    if (v.vt == VT_NULL || v.vt == VT_ERROR)
        return DISP_E_TYPEMISMATCH;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return DISP_E_TYPEMISMATCH;
    case VT_BSTR: {
        QString text;
        const HRESULT hr = toText(v, flags, text);
        if (FAILED(hr))
            return hr;
        out.vt = VT_BSTR;
        out.bstrVal = comrt::toBstr(text);
        // A null result from toBstr is taken as an allocation failure.
        return out.bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    case VT_BOOL: {
        bool value = false;
        const HRESULT hr = readBoolean(v, value);
        if (FAILED(hr))
            return hr;
        out.vt = VT_BOOL;
        out.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    case VT_DATE: {
        double value = 0;
        // Numbers are day counts, so True (-1) becomes 29 December 1899.
        const HRESULT hr = v.vt == VT_BSTR ? parseDateText(comrt::fromBstr(v.bstrVal), value) : readReal(v, value);
        if (FAILED(hr))
            return hr;
        // Checked again here because numeric sources skip the range test in parseDateText.
        if (!OleDate::inRange(value))
            return DISP_E_OVERFLOW;
        out.vt = VT_DATE;
        out.date = value;
        return S_OK;
    }
    case VT_R4:
    case VT_R8: {
        double value = 0;
        const HRESULT hr = readReal(v, value);
        if (FAILED(hr))
            return hr;
        if (vt == VT_R4) {
            // Values beyond the largest float are an overflow, while values too small for a float
            // become zero in the cast.
            if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
                return DISP_E_OVERFLOW;
            out.fltVal = static_cast<float>(value);
        } else {
            out.dblVal = value;
        }
        out.vt = vt;
        return S_OK;
    }
    default: {
        const auto range = integerRange(vt);
        if (!range)
            return DISP_E_BADVARTYPE;
        Number n;
        HRESULT hr = readNumber(v, n);
        if (FAILED(hr))
            return hr;
        long long value = n.integer;
        // Fractional sources are rounded before the range test, whole ones compared exactly: 254.5
        // to VT_UI1 gives 254, 255.5 rounds to 256 and overflows, and the VT_I2 value 300
        // overflows.
        if (!n.whole) {
            hr = toInteger(n.real, *range, value);
            if (FAILED(hr))
                return hr;
        } else if (value < range->min || value > range->max) {
            return DISP_E_OVERFLOW;
        }
        return writeInteger(value, vt, out);
    }
    }
}

bool isSupportedTarget(VARTYPE vt)
{
    // By-reference targets are refused; the result is always a plain value the destination owns.
    if (vt & VT_BYREF)
        return false;
    if (vt & VT_ARRAY)
        return true;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ERROR: return true;
    default: return integerRange(vt).has_value();
    }
}

} // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt)
{
    if (!pvargDest || !pvarSrc)
        return E_INVALIDARG;
    if (!isSupportedTarget(vt))
        return DISP_E_BADVARTYPE;
    VARIANT view;
    // The view borrows the source's contents and is never cleared, so the source keeps ownership.
    HRESULT hr = dereference(*pvarSrc, view);
    if (FAILED(hr))
        return hr;
    VARIANT result;
    VariantInit(&result);
    try {
        hr = convertValue(view, wFlags, vt, result);
    } catch (...) {
        hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        // The result started empty, so clearing it after a failure frees at most what the
        // conversion had already stored.
        VariantClear(&result);
        return hr;
    }
    // The source may be the destination: it is cleared only once the result stands.
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The result's ownership moves bitwise into the destination and is not cleared here.
    std::memcpy(pvargDest, &result, sizeof result);
    return S_OK;
}
