// The library's values and VARIANTs: each type maps to its variant type and back
// unchanged; what has no counterpart is refused.
#include "platform/com/VariantConversion.h"
#include "tests/platform/com/component/TestGadget.h"

#include <QPoint>
#include <gtest/gtest.h>

namespace {

struct Mapping
{
    const char* name;
    QVariant value;
    VARTYPE vt;
};

TEST(VariantConversionTest, EachValueTypeRoundTripsThroughItsVariantType)
{
    const Mapping cases[] = {
        {"Empty", QVariant(), VT_EMPTY},
        {"Null", QVariant::fromValue(nullptr), VT_NULL},
        {"Integer", QVariant::fromValue<qint16>(-12), VT_I2},
        {"Long", QVariant(123456), VT_I4},
        {"Single", QVariant(2.5f), VT_R4},
        {"Double", QVariant(0.1), VT_R8},
        {"Date", QVariant(QDateTime(QDate(2024, 1, 6), QTime(18, 0, 1))), VT_DATE},
        {"Date before day 0", QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), VT_DATE},
        {"String", QVariant(QStringLiteral("中文 text")), VT_BSTR},
        {"empty String", QVariant(QString("")), VT_BSTR},
        {"Boolean", QVariant(true), VT_BOOL},
        {"Byte", QVariant::fromValue<uchar>(200), VT_UI1},
        {"byte array", QVariant(QByteArray("\x00\x01\xFF", 3)), VT_ARRAY | VT_UI1},
        {"text array", QVariant(QStringList{"a", "", "c"}), VT_ARRAY | VT_BSTR},
        {"Nothing", QVariant::fromValue(DispatchPtr()), VT_DISPATCH},
    };
    for (const Mapping& c : cases) {
        ScopedVariant v;
        ASSERT_EQ(toComVariant(c.value, v.get()), S_OK) << c.name;
        EXPECT_EQ(v->vt, c.vt) << c.name;
        QVariant back;
        ASSERT_EQ(fromComVariant(*v, back), S_OK) << c.name;
        EXPECT_EQ(back.metaType(), c.value.metaType()) << c.name;
        if (!holdsObject(c.value)) {
            EXPECT_EQ(back, c.value) << c.name;
        }
    }
}

TEST(VariantConversionTest, DatesAreDayNumbersOnTheWallClock)
{
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(2024, 1, 6), QTime(18, 0))), 45297.75);
    EXPECT_DOUBLE_EQ(toOleDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(fromOleDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(fromOleDate(0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    EXPECT_FALSE(fromOleDate(3e6).isValid());
}

TEST(VariantConversionTest, ObjectsKeepTheirReference)
{
    auto gadget = ComPtr<TestGadget>::make();
    ScopedVariant v;
    ASSERT_EQ(toComVariant(objectValue(gadget), v.get()), S_OK);
    ASSERT_EQ(v->vt, VT_DISPATCH);
    EXPECT_EQ(v->pdispVal, gadget->asDispatch());
    QVariant back;
    ASSERT_EQ(fromComVariant(*v, back), S_OK);
    EXPECT_EQ(objectFrom<TestGadget>(back).get(), gadget.get());
    // Two holders (the variant and the QVariant) besides our own.
    EXPECT_EQ(gadget->AddRef(), 4u);
    gadget->Release();
}

TEST(VariantConversionTest, ByReferenceVariantsAreRead)
{
    LONG number = 7;
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_I4;
    ref.plVal = &number;
    QVariant value;
    ASSERT_EQ(fromComVariant(ref, value), S_OK);
    EXPECT_EQ(value, QVariant(7));

    VARIANT inner;
    VariantInit(&inner);
    inner.vt = VT_BOOL;
    inner.boolVal = VARIANT_TRUE;
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &inner;
    ASSERT_EQ(fromComVariant(ref, value), S_OK);
    EXPECT_EQ(value, QVariant(true));

    ref.pvarVal = nullptr;
    EXPECT_EQ(fromComVariant(ref, value), E_INVALIDARG);
}

TEST(VariantConversionTest, WhatHasNoCounterpartIsRefused)
{
    ScopedVariant v;
    EXPECT_EQ(toComVariant(QVariant(QPoint(1, 2)), v.get()), DISP_E_BADVARTYPE);
    EXPECT_EQ(toComVariant(QVariant(QDateTime()), v.get()), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(toComVariant(QVariant(1), nullptr), E_POINTER);

    VARIANT error;
    VariantInit(&error);
    error.vt = VT_ERROR;
    error.scode = DISP_E_PARAMNOTFOUND;
    QVariant value;
    EXPECT_EQ(fromComVariant(error, value), DISP_E_TYPEMISMATCH);
    VARIANT currency;
    VariantInit(&currency);
    currency.vt = VT_CY;
    EXPECT_EQ(fromComVariant(currency, value), DISP_E_BADVARTYPE);
    // Large whole numbers that do not fit a Long travel as Double.
    ASSERT_EQ(toComVariant(QVariant(qint64(1) << 40), v.get()), S_OK);
    EXPECT_EQ(v->vt, VT_R8);
}

} // namespace
