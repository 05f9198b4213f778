// VariantChangeType: rounding half to even, overflow, Null and Empty, text both ways,
// Booleans, dates, by-reference sources, objects with a default value, bad input.
#include "platform/com/runtime/Com.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace {

VARIANT make(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.llVal = 0;
    return v;
}
VARIANT i2(SHORT x) { VARIANT v = make(VT_I2); v.iVal = x; return v; }
VARIANT i4(LONG x) { VARIANT v = make(VT_I4); v.lVal = x; return v; }
VARIANT ui1(BYTE x) { VARIANT v = make(VT_UI1); v.bVal = x; return v; }
VARIANT r4(float x) { VARIANT v = make(VT_R4); v.fltVal = x; return v; }
VARIANT r8(double x) { VARIANT v = make(VT_R8); v.dblVal = x; return v; }
VARIANT date(double x) { VARIANT v = make(VT_DATE); v.date = x; return v; }
VARIANT boolean(bool x) { VARIANT v = make(VT_BOOL); v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; return v; }
VARIANT str(const char16_t* s) { VARIANT v = make(VT_BSTR); v.bstrVal = SysAllocString(s); return v; }
VARIANT null() { return make(VT_NULL); }
VARIANT empty() { return make(VT_EMPTY); }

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
    default: return QString("vt %1").arg(v.vt);
    }
}

struct Case
{
    const char* name;
    VARIANT source;
    VARTYPE target;
    HRESULT expected;
    VARIANT result;
    USHORT flags = 0;
};

void check(std::initializer_list<Case> cases)
{
    for (Case c : cases) {
        VARIANT out;
        VariantInit(&out);
        const HRESULT hr = VariantChangeType(&out, &c.source, c.flags, c.target);
        EXPECT_EQ(hr, c.expected) << c.name;
        if (SUCCEEDED(hr) && SUCCEEDED(c.expected))
            EXPECT_EQ(describe(out), describe(c.result)) << c.name;
        else
            EXPECT_EQ(out.vt, VT_EMPTY) << c.name << ": a failed conversion leaves the destination alone";
        VariantClear(&out);
        VariantClear(&c.source);
        VariantClear(&c.result);
    }
}

TEST(VariantChangeTypeTest, WholeNumbersRoundHalfToEven)
{
    check({
        {"2.5", r8(2.5), VT_I4, S_OK, i4(2)},
        {"3.5", r8(3.5), VT_I4, S_OK, i4(4)},
        {"0.5", r8(0.5), VT_I4, S_OK, i4(0)},
        {"1.5", r8(1.5), VT_I4, S_OK, i4(2)},
        {"-2.5", r8(-2.5), VT_I4, S_OK, i4(-2)},
        {"-3.5", r8(-3.5), VT_I4, S_OK, i4(-4)},
        {"2.4999", r8(2.4999), VT_I4, S_OK, i4(2)},
        {"2.5001", r8(2.5001), VT_I4, S_OK, i4(3)},
        {"Single 2.5", r4(2.5f), VT_I4, S_OK, i4(2)},
        {"Single 6.5 to Integer", r4(6.5f), VT_I2, S_OK, i2(6)},
        {"text 2.5", str(u"2.5"), VT_I4, S_OK, i4(2)},
        {"text 3.5", str(u"3.5"), VT_I2, S_OK, i2(4)},
        {"Byte 254.5", r8(254.5), VT_UI1, S_OK, ui1(254)},
        {"date noon", date(45297.5), VT_I4, S_OK, i4(45298)},
    });
}

TEST(VariantChangeTypeTest, ValuesOutsideTheTargetOverflow)
{
    check({
        {"Long max", r8(2147483647.0), VT_I4, S_OK, i4(2147483647)},
        {"Long max + 0.5", r8(2147483647.5), VT_I4, DISP_E_OVERFLOW, empty()},
        {"Long min - 0.5 rounds to even", r8(-2147483648.5), VT_I4, S_OK, i4(-2147483647 - 1)},
        {"Integer max", i4(32767), VT_I2, S_OK, i2(32767)},
        {"Integer max + 1", i4(32768), VT_I2, DISP_E_OVERFLOW, empty()},
        {"Integer min - 1", i4(-32769), VT_I2, DISP_E_OVERFLOW, empty()},
        {"Integer 32767.5", r8(32767.5), VT_I2, DISP_E_OVERFLOW, empty()},
        {"Byte 256", i4(256), VT_UI1, DISP_E_OVERFLOW, empty()},
        {"Byte -1", i2(-1), VT_UI1, DISP_E_OVERFLOW, empty()},
        {"Single beyond", r8(1e39), VT_R4, DISP_E_OVERFLOW, empty()},
        {"text beyond Integer", str(u"99999"), VT_I2, DISP_E_OVERFLOW, empty()},
        {"text beyond Double", str(u"1e400"), VT_R8, DISP_E_OVERFLOW, empty()},
        {"text below Double", str(u"1e-400"), VT_R8, S_OK, r8(0)},
        {"not a number", r8(std::nan("")), VT_I4, DISP_E_OVERFLOW, empty()},
        {"date beyond 9999", r8(3e6), VT_DATE, DISP_E_OVERFLOW, empty()},
        {"date before 100", r8(-700000), VT_DATE, DISP_E_OVERFLOW, empty()},
    });
}

TEST(VariantChangeTypeTest, NullConvertsToNothingElseAndEmptyIsZero)
{
    check({
        {"Null to Long", null(), VT_I4, DISP_E_TYPEMISMATCH, empty()},
        {"Null to String", null(), VT_BSTR, DISP_E_TYPEMISMATCH, empty()},
        {"Null to Boolean", null(), VT_BOOL, DISP_E_TYPEMISMATCH, empty()},
        {"Null to Null", null(), VT_NULL, S_OK, null()},
        {"Empty to Long", empty(), VT_I4, S_OK, i4(0)},
        {"Empty to Double", empty(), VT_R8, S_OK, r8(0)},
        {"Empty to String", empty(), VT_BSTR, S_OK, str(u"")},
        {"Empty to Boolean", empty(), VT_BOOL, S_OK, boolean(false)},
        {"Empty to Date", empty(), VT_DATE, S_OK, date(0)},
        {"Long to Null", i4(1), VT_NULL, DISP_E_TYPEMISMATCH, empty()},
    });
}

TEST(VariantChangeTypeTest, TextReadsAsNumbersAndBooleans)
{
    check({
        {"12", str(u"12"), VT_I4, S_OK, i4(12)},
        {"blanks around", str(u"  12\t"), VT_I4, S_OK, i4(12)},
        {"groups", str(u"1,234,567"), VT_I4, S_OK, i4(1234567)},
        {"signs", str(u"-7"), VT_I2, S_OK, i2(-7)},
        {"plus", str(u"+7"), VT_I2, S_OK, i2(7)},
        {"exponent", str(u"1.5e1"), VT_I4, S_OK, i4(15)},
        {"fraction only", str(u".25"), VT_R8, S_OK, r8(0.25)},
        {"abc", str(u"abc"), VT_I4, DISP_E_TYPEMISMATCH, empty()},
        {"empty", str(u""), VT_I4, DISP_E_TYPEMISMATCH, empty()},
        {"trailing letters", str(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, empty()},
        {"two points", str(u"1.2.3"), VT_R8, DISP_E_TYPEMISMATCH, empty()},
        {"True", str(u"True"), VT_BOOL, S_OK, boolean(true)},
        {"false", str(u"false"), VT_BOOL, S_OK, boolean(false)},
        {"0", str(u"0"), VT_BOOL, S_OK, boolean(false)},
        {"2", str(u"2"), VT_BOOL, S_OK, boolean(true)},
        {"yes", str(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, empty()},
        {"True to Integer", boolean(true), VT_I2, S_OK, i2(-1)},
        {"Long to Boolean", i4(5), VT_BOOL, S_OK, boolean(true)},
    });
}

TEST(VariantChangeTypeTest, NumbersAndBooleansWriteAsText)
{
    check({
        {"Long", i4(-12), VT_BSTR, S_OK, str(u"-12")},
        {"Double", r8(2.5), VT_BSTR, S_OK, str(u"2.5")},
        {"fifteen digits", r8(0.1 + 0.2), VT_BSTR, S_OK, str(u"0.3")},
        {"large", r8(1e20), VT_BSTR, S_OK, str(u"1E+20")},
        {"small", r8(1e-5), VT_BSTR, S_OK, str(u"1E-05")},
        {"whole", r8(123456789012345.0), VT_BSTR, S_OK, str(u"123456789012345")},
        {"Single", r4(1234567.0f), VT_BSTR, S_OK, str(u"1234567")},
        {"Single seven digits", r4(12345678.0f), VT_BSTR, S_OK, str(u"1.234568E+07")},
        {"negative zero", r8(-0.0), VT_BSTR, S_OK, str(u"0")},
        {"True as number", boolean(true), VT_BSTR, S_OK, str(u"-1")},
        {"True as word", boolean(true), VT_BSTR, S_OK, str(u"True"), VARIANT_ALPHABOOL},
        {"False as word", boolean(false), VT_BSTR, S_OK, str(u"False"), VARIANT_ALPHABOOL},
    });
}

TEST(VariantChangeTypeTest, DatesReadFromTextAndBackInTheLocaleForm)
{
    check({
        {"year first", str(u"2024-01-06"), VT_DATE, S_OK, date(45297)},
        {"year first with time", str(u"2024/1/6 18:00"), VT_DATE, S_OK, date(45297.75)},
        {"time alone", str(u"18:00:00"), VT_DATE, S_OK, date(0.75)},
        {"afternoon", str(u"2024-01-06 6:00 PM"), VT_DATE, S_OK, date(45297.75)},
        {"no such day", str(u"2024-02-30"), VT_DATE, DISP_E_TYPEMISMATCH, empty()},
        {"not a date", str(u"tomorrow"), VT_DATE, DISP_E_TYPEMISMATCH, empty()},
        {"number", date(45297.75), VT_R8, S_OK, r8(45297.75)},
    });
    for (const char* locale : {"en_US", "zh_CN", "de_DE"}) {
        QLocale::setDefault(QLocale(locale));
        for (double day : {45297.75, 45297.0, 0.5, -1.25}) {
            VARIANT source = date(day), text, back;
            VariantInit(&text);
            VariantInit(&back);
            ASSERT_EQ(VariantChangeType(&text, &source, 0, VT_BSTR), S_OK) << locale;
            ASSERT_EQ(VariantChangeType(&back, &text, 0, VT_DATE), S_OK) << locale << " " << describe(text).toStdString();
            EXPECT_DOUBLE_EQ(back.date, day) << locale << " " << describe(text).toStdString();
            VariantClear(&text);
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(VariantChangeTypeTest, ByReferenceSourcesAreReadAndInPlaceConversionWorks)
{
    double value = 2.5;
    VARIANT ref = make(VT_BYREF | VT_R8);
    ref.pdblVal = &value;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 2);
    EXPECT_EQ(value, 2.5);

    VARIANT inner = str(u"41");
    VARIANT refVariant = make(VT_BYREF | VT_VARIANT);
    refVariant.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&out, &refVariant, 0, VT_I2), S_OK);
    EXPECT_EQ(out.vt, VT_I2);
    EXPECT_EQ(out.iVal, 41);
    VariantClear(&inner);

    VARIANT same = str(u"12");
    ASSERT_EQ(VariantChangeType(&same, &same, 0, VT_I4), S_OK);
    EXPECT_EQ(same.vt, VT_I4);
    EXPECT_EQ(same.lVal, 12);

    VARIANT broken = make(VT_BYREF | VT_I4);
    EXPECT_EQ(VariantChangeType(&out, &broken, 0, VT_BSTR), E_INVALIDARG);
}

// An object whose default member (id 0) is 7.
struct Seven : IDispatch
{
    HRESULT QueryInterface(REFIID riid, void** p) override
    {
        *p = riid == IID_IUnknown || riid == IID_IDispatch ? this : nullptr;
        return *p ? S_OK : E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (id != DISPID_VALUE)
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = 7;
        return S_OK;
    }
};

TEST(VariantChangeTypeTest, ObjectsConvertThroughTheirDefaultMember)
{
    Seven seven;
    VARIANT object = make(VT_DISPATCH);
    object.pdispVal = &seven;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &object, 0, VT_BSTR), S_OK);
    EXPECT_EQ(describe(out), "BSTR \"7\"");
    VariantClear(&out);
    EXPECT_EQ(VariantChangeType(&out, &object, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
    VARIANT nothing = make(VT_DISPATCH);
    EXPECT_EQ(VariantChangeType(&out, &nothing, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &nothing, 0, VT_DISPATCH), S_OK);
}

TEST(VariantChangeTypeTest, BadArgumentsAreRefused)
{
    VARIANT one = i4(1), out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(nullptr, &one, 0, VT_I2), E_INVALIDARG);
    EXPECT_EQ(VariantChangeType(&out, nullptr, 0, VT_I2), E_INVALIDARG);
    EXPECT_EQ(VariantChangeType(&out, &one, 0, VT_CY), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&out, &one, 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&out, &one, 0, 0x7FF), DISP_E_BADVARTYPE);
    VARIANT odd = make(VT_CY);
    EXPECT_EQ(VariantChangeType(&out, &odd, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

} // namespace
