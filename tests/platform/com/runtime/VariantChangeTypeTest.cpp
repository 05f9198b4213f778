// VariantChangeType: rounding half to even, overflow, Null and Empty, text both ways,
// Booleans, dates, by-reference sources, objects with a default value, bad input.
#include "tests/support/DispatchCaller.h"
#include "tests/support/StubDispatch.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Renders a VARIANT as its type tag plus value, so that two variants compare as plain strings and
// a failed expectation prints both readably. Singles get 9 significant digits and doubles and
// dates get 17, which is enough to tell any two distinct values apart.
QString describe(const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_I2: return QString("I2 %1").arg(v.iVal);
    case VT_I4: return QString("I4 %1").arg(v.lVal);
    case VT_UI1: return QString("UI1 %1").arg(v.bVal);
    case VT_R4: return QString("R4 %1").arg(double(v.fltVal), 0, 'g', 9);
    case VT_R8: return QString("R8 %1").arg(v.dblVal, 0, 'g', 17);
    case VT_DATE: return QString("DATE %1").arg(v.date, 0, 'g', 17);
    case VT_BOOL: return QString("BOOL %1").arg(v.boolVal);
    case VT_BSTR: return "BSTR \"" + QString::fromUtf16(v.bstrVal, SysStringLen(v.bstrVal)) + "\"";
    // Types without a case show only their numeric tag, so a result of an unexpected type still
    // compares unequal.
    default: return QString("vt %1").arg(v.vt);
    }
}

// One conversion to run. flags defaults to 0, so only the VARIANT_ALPHABOOL cases spell it out.
struct Case
{
    const char* name;
    VARIANT source;
    VARTYPE target;
    HRESULT expected;
    // Compared only when the conversion is expected to succeed; failing cases pass emptyArg()
    // here.
    VARIANT result;
    USHORT flags = 0;
};

void check(std::initializer_list<Case> cases)
{
    // Each Case is copied by value. The copy's variants are cleared at the end of the pass, and
    // the originals in the initializer list are never cleared, so each case's resources are
    // released exactly once.
    for (Case c : cases) {
        VARIANT out;
        // The destination starts as VT_EMPTY, which the failure branch relies on to check that
        // nothing was written to it.
        VariantInit(&out);
        const HRESULT hr = VariantChangeType(&out, &c.source, c.flags, c.target);
        EXPECT_EQ(hr, c.expected) << c.name;
        // Values are compared only when both the actual and the expected result succeed. In any
        // other combination the HRESULT expectation above has already reported the mismatch, and
        // the destination must still be Empty.
        if (SUCCEEDED(hr) && SUCCEEDED(c.expected))
            EXPECT_EQ(describe(out), describe(c.result)) << c.name;
        else
            EXPECT_EQ(out.vt, VT_EMPTY) << c.name << ": a failed conversion leaves the destination alone";
        VariantClear(&out);
        VariantClear(&c.source);
        VariantClear(&c.result);
    }
}

// Only exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, while 2.5001 gives 3. The
// date 45297.5 becomes 45298 because 45297 is odd.
TEST(VariantChangeTypeTest, WholeNumbersRoundHalfToEven)
{
    check({
        {"2.5", doubleArg(2.5), VT_I4, S_OK, intArg(2)},
        {"3.5", doubleArg(3.5), VT_I4, S_OK, intArg(4)},
        {"0.5", doubleArg(0.5), VT_I4, S_OK, intArg(0)},
        {"1.5", doubleArg(1.5), VT_I4, S_OK, intArg(2)},
        {"-2.5", doubleArg(-2.5), VT_I4, S_OK, intArg(-2)},
        {"-3.5", doubleArg(-3.5), VT_I4, S_OK, intArg(-4)},
        {"2.4999", doubleArg(2.4999), VT_I4, S_OK, intArg(2)},
        {"2.5001", doubleArg(2.5001), VT_I4, S_OK, intArg(3)},
        {"Single 2.5", floatArg(2.5f), VT_I4, S_OK, intArg(2)},
        {"Single 6.5 to Integer", floatArg(6.5f), VT_I2, S_OK, shortArg(6)},
        {"text 2.5", textArg("2.5"), VT_I4, S_OK, intArg(2)},
        {"text 3.5", textArg("3.5"), VT_I2, S_OK, shortArg(4)},
        {"Byte 254.5", doubleArg(254.5), VT_UI1, S_OK, byteArg(254)},
        {"date noon", dateArg(45297.5), VT_I4, S_OK, intArg(45298)},
    });
}

// The half-to-even rule decides overflow at the edges. 2147483647.5 goes to 2147483648, which is
// outside Long, so it overflows. -2147483648.5 goes to -2147483648, which fits. 32767.5 goes to
// 32768, which is past Integer. NaN counts as overflow, and text below the Double range reads as 0
// rather than failing.
TEST(VariantChangeTypeTest, ValuesOutsideTheTargetOverflow)
{
    check({
        {"Long max", doubleArg(2147483647.0), VT_I4, S_OK, intArg(2147483647)},
        {"Long max + 0.5", doubleArg(2147483647.5), VT_I4, DISP_E_OVERFLOW, emptyArg()},
        {"Long min - 0.5 rounds to even", doubleArg(-2147483648.5), VT_I4, S_OK, intArg(-2147483647 - 1)},
        {"Integer max", intArg(32767), VT_I2, S_OK, shortArg(32767)},
        {"Integer max + 1", intArg(32768), VT_I2, DISP_E_OVERFLOW, emptyArg()},
        {"Integer min - 1", intArg(-32769), VT_I2, DISP_E_OVERFLOW, emptyArg()},
        {"Integer 32767.5", doubleArg(32767.5), VT_I2, DISP_E_OVERFLOW, emptyArg()},
        {"Byte 256", intArg(256), VT_UI1, DISP_E_OVERFLOW, emptyArg()},
        {"Byte -1", shortArg(-1), VT_UI1, DISP_E_OVERFLOW, emptyArg()},
        {"Single beyond", doubleArg(1e39), VT_R4, DISP_E_OVERFLOW, emptyArg()},
        {"text beyond Integer", textArg("99999"), VT_I2, DISP_E_OVERFLOW, emptyArg()},
        {"text beyond Double", textArg("1e400"), VT_R8, DISP_E_OVERFLOW, emptyArg()},
        {"text below Double", textArg("1e-400"), VT_R8, S_OK, doubleArg(0)},
        {"not a number", doubleArg(std::nan("")), VT_I4, DISP_E_OVERFLOW, emptyArg()},
        {"date beyond 9999", doubleArg(3e6), VT_DATE, DISP_E_OVERFLOW, emptyArg()},
        {"date before 100", doubleArg(-700000), VT_DATE, DISP_E_OVERFLOW, emptyArg()},
    });
}

// Null converts only to Null. Empty becomes the zero of each target: 0, an empty string, False, or
// date 0.
TEST(VariantChangeTypeTest, NullConvertsToNothingElseAndEmptyIsZero)
{
    check({
        {"Null to Long", nullArg(), VT_I4, DISP_E_TYPEMISMATCH, emptyArg()},
        {"Null to String", nullArg(), VT_BSTR, DISP_E_TYPEMISMATCH, emptyArg()},
        {"Null to Boolean", nullArg(), VT_BOOL, DISP_E_TYPEMISMATCH, emptyArg()},
        {"Null to Null", nullArg(), VT_NULL, S_OK, nullArg()},
        {"Empty to Long", emptyArg(), VT_I4, S_OK, intArg(0)},
        {"Empty to Double", emptyArg(), VT_R8, S_OK, doubleArg(0)},
        {"Empty to String", emptyArg(), VT_BSTR, S_OK, textArg("")},
        {"Empty to Boolean", emptyArg(), VT_BOOL, S_OK, boolArg(false)},
        {"Empty to Date", emptyArg(), VT_DATE, S_OK, dateArg(0)},
        {"Long to Null", intArg(1), VT_NULL, DISP_E_TYPEMISMATCH, emptyArg()},
    });
}

// Text is trimmed of blanks, and may carry group separators, a sign, an exponent or a bare leading
// point. Anything left over, such as "12abc", is a type mismatch. True converts to -1 as a number,
// and any non-zero number reads as True.
TEST(VariantChangeTypeTest, TextReadsAsNumbersAndBooleans)
{
    check({
        {"12", textArg("12"), VT_I4, S_OK, intArg(12)},
        {"blanks around", textArg("  12\t"), VT_I4, S_OK, intArg(12)},
        {"groups", textArg("1,234,567"), VT_I4, S_OK, intArg(1234567)},
        {"signs", textArg("-7"), VT_I2, S_OK, shortArg(-7)},
        {"plus", textArg("+7"), VT_I2, S_OK, shortArg(7)},
        {"exponent", textArg("1.5e1"), VT_I4, S_OK, intArg(15)},
        {"fraction only", textArg(".25"), VT_R8, S_OK, doubleArg(0.25)},
        {"abc", textArg("abc"), VT_I4, DISP_E_TYPEMISMATCH, emptyArg()},
        {"empty", textArg(""), VT_I4, DISP_E_TYPEMISMATCH, emptyArg()},
        {"trailing letters", textArg("12abc"), VT_I4, DISP_E_TYPEMISMATCH, emptyArg()},
        {"two points", textArg("1.2.3"), VT_R8, DISP_E_TYPEMISMATCH, emptyArg()},
        {"True", textArg("True"), VT_BOOL, S_OK, boolArg(true)},
        {"false", textArg("false"), VT_BOOL, S_OK, boolArg(false)},
        {"0", textArg("0"), VT_BOOL, S_OK, boolArg(false)},
        {"2", textArg("2"), VT_BOOL, S_OK, boolArg(true)},
        {"yes", textArg("yes"), VT_BOOL, DISP_E_TYPEMISMATCH, emptyArg()},
        {"True to Integer", boolArg(true), VT_I2, S_OK, shortArg(-1)},
        {"Long to Boolean", intArg(5), VT_BOOL, S_OK, boolArg(true)},
    });
}

// Doubles are written to fifteen significant digits, so 0.1+0.2 shows as "0.3". Singles get seven,
// so 12345678 becomes "1.234568E+07". Exponents have at least two digits ("1E-05"), and negative
// zero prints as "0".
TEST(VariantChangeTypeTest, NumbersAndBooleansWriteAsText)
{
    check({
        {"Long", intArg(-12), VT_BSTR, S_OK, textArg("-12")},
        {"Double", doubleArg(2.5), VT_BSTR, S_OK, textArg("2.5")},
        {"fifteen digits", doubleArg(0.1 + 0.2), VT_BSTR, S_OK, textArg("0.3")},
        {"large", doubleArg(1e20), VT_BSTR, S_OK, textArg("1E+20")},
        {"small", doubleArg(1e-5), VT_BSTR, S_OK, textArg("1E-05")},
        {"whole", doubleArg(123456789012345.0), VT_BSTR, S_OK, textArg("123456789012345")},
        {"Single", floatArg(1234567.0f), VT_BSTR, S_OK, textArg("1234567")},
        {"Single seven digits", floatArg(12345678.0f), VT_BSTR, S_OK, textArg("1.234568E+07")},
        {"negative zero", doubleArg(-0.0), VT_BSTR, S_OK, textArg("0")},
        {"True as number", boolArg(true), VT_BSTR, S_OK, textArg("-1")},
        {"True as word", boolArg(true), VT_BSTR, S_OK, textArg("True"), VARIANT_ALPHABOOL},
        {"False as word", boolArg(false), VT_BSTR, S_OK, textArg("False"), VARIANT_ALPHABOOL},
    });
}

// Dates are serial days with the time as a fraction: 45297 is 2024-01-06 and .75 is 18:00. A time
// alone lands on day 0. An impossible day such as February 30 is refused rather than rolled over.
TEST(VariantChangeTypeTest, DatesReadFromTextAndBackInTheLocaleForm)
{
    check({
        {"year first", textArg("2024-01-06"), VT_DATE, S_OK, dateArg(45297)},
        {"year first with time", textArg("2024/1/6 18:00"), VT_DATE, S_OK, dateArg(45297.75)},
        {"time alone", textArg("18:00:00"), VT_DATE, S_OK, dateArg(0.75)},
        {"afternoon", textArg("2024-01-06 6:00 PM"), VT_DATE, S_OK, dateArg(45297.75)},
        {"no such day", textArg("2024-02-30"), VT_DATE, DISP_E_TYPEMISMATCH, emptyArg()},
        {"not a date", textArg("tomorrow"), VT_DATE, DISP_E_TYPEMISMATCH, emptyArg()},
        {"number", dateArg(45297.75), VT_R8, S_OK, doubleArg(45297.75)},
    });
    // In each locale, a date written as text must read back to the same serial. This holds the
    // formatting and the parsing to a single format per locale, negative serials included.
    for (const char* locale : {"en_US", "zh_CN", "de_DE"}) {
        QLocale::setDefault(QLocale(locale));
        for (double day : {45297.75, 45297.0, 0.5, -1.25}) {
            VARIANT source = dateArg(day), text, back;
            VariantInit(&text);
            VariantInit(&back);
            ASSERT_EQ(VariantChangeType(&text, &source, 0, VT_BSTR), S_OK) << locale;
            ASSERT_EQ(VariantChangeType(&back, &text, 0, VT_DATE), S_OK)
                << locale << " " << describe(text).toStdString();
            EXPECT_DOUBLE_EQ(back.date, day) << locale << " " << describe(text).toStdString();
            VariantClear(&text);
        }
    }
    // Restores the C locale so later tests do not inherit the German decimal comma.
    QLocale::setDefault(QLocale::c());
}

// Exercises by-reference sources and conversion in place.
TEST(VariantChangeTypeTest, ByReferenceSourcesAreReadAndInPlaceConversionWorks)
{
    double value = 2.5;
    VARIANT ref = variantOf(VT_BYREF | VT_R8);
    ref.pdblVal = &value;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 2);
    // The source is only read through its pointer; the value it points to keeps its 2.5.
    EXPECT_EQ(value, 2.5);

    VARIANT inner = textArg("41");
    VARIANT refVariant = variantOf(VT_BYREF | VT_VARIANT);
    refVariant.pvarVal = &inner;
    // VT_BYREF|VT_VARIANT is followed to the inner text "41", which is then converted like a
    // direct source.
    ASSERT_EQ(VariantChangeType(&out, &refVariant, 0, VT_I2), S_OK);
    EXPECT_EQ(out.vt, VT_I2);
    EXPECT_EQ(out.iVal, 41);
    VariantClear(&inner);

    VARIANT same = textArg("12");
    // The destination and the source are the same variant: its BSTR is replaced by the number.
    ASSERT_EQ(VariantChangeType(&same, &same, 0, VT_I4), S_OK);
    EXPECT_EQ(same.vt, VT_I4);
    EXPECT_EQ(same.lVal, 12);

    VARIANT broken = variantOf(VT_BYREF | VT_I4);
    // A by-reference variant whose pointer this code never set is refused with E_INVALIDARG
    // instead of being read.
    EXPECT_EQ(VariantChangeType(&out, &broken, 0, VT_BSTR), E_INVALIDARG);
}

// An object whose default member (id 0) is 7.
struct Seven : StubDispatch
{
    // Answers only the default member (DISPID_VALUE); every other id is reported as not found.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (id != DISPID_VALUE)
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = 7;
        return S_OK;
    }
};

// An object converts through the value of its default member, so Seven becomes "7".
TEST(VariantChangeTypeTest, ObjectsConvertThroughTheirDefaultMember)
{
    Seven seven;
    VARIANT object = variantOf(VT_DISPATCH);
    object.pdispVal = &seven;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &object, 0, VT_BSTR), S_OK);
    EXPECT_EQ(describe(out), "BSTR \"7\"");
    VariantClear(&out);
    // VARIANT_NOVALUEPROP turns off the default-member lookup, so the object itself cannot become
    // a number.
    EXPECT_EQ(VariantChangeType(&out, &object, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
    VARIANT nothing = variantOf(VT_DISPATCH);
    // A VT_DISPATCH variant with no object assigned cannot become a number, but converting it to
    // its own type succeeds.
    EXPECT_EQ(VariantChangeType(&out, &nothing, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &nothing, 0, VT_DISPATCH), S_OK);
}

TEST(VariantChangeTypeTest, BadArgumentsAreRefused)
{
    VARIANT one = intArg(1), out;
    VariantInit(&out);
    // A missing destination or source is an argument error, before any type is looked at.
    EXPECT_EQ(VariantChangeType(nullptr, &one, 0, VT_I2), E_INVALIDARG);
    EXPECT_EQ(VariantChangeType(&out, nullptr, 0, VT_I2), E_INVALIDARG);
    // An unsupported target type, including any by-reference target, is DISP_E_BADVARTYPE.
    EXPECT_EQ(VariantChangeType(&out, &one, 0, VT_CY), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&out, &one, 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&out, &one, 0, 0x7FF), DISP_E_BADVARTYPE);
    VARIANT odd = variantOf(VT_CY);
    // An unsupported source type is a type mismatch instead, unlike the same type given as the
    // target.
    EXPECT_EQ(VariantChangeType(&out, &odd, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

} // namespace
