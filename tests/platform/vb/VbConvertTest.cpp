// Conversions of variant values: rounding and ranges of whole numbers, number texts in the
// locale's form, the plain text of numbers and dates, truth values, dates from text, Val.
#include "platform/vb/VbConvert.h"

#include "platform/vb/VbDates.h"
#include "tests/platform/vb/LocaleScope.h"
#include "tests/platform/vb/RuntimeError.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

std::string show(const QVariant& v)
{
    return (QString::fromLatin1(v.typeName() ? v.typeName() : "Empty") + u' ' + v.toString()).toStdString();
}

struct WholeCase
{
    QVariant value;
    qint32 expected;
    int error;
};

class VbConvert : public testing::Test
{
protected:
    LocaleScope locale{"en_US"};
};

} // namespace

TEST_F(VbConvert, CIntRoundsHalvesToEvenAndOverflowsOutsideSixteenBits)
{
    const WholeCase cases[] = {
        {2.5, 2, 0},
        {3.5, 4, 0},
        {-2.5, -2, 0},
        {-3.5, -4, 0},
        {0.5, 0, 0},
        {1.5, 2, 0},
        {2.4999, 2, 0},
        {2.51, 3, 0},
        {QVariant(2.5f), 2, 0},
        {32767.4, 32767, 0},
        {32767.5, 0, 6},
        {-32768.5, -32768, 0},
        {-32769.0, 0, 6},
        {QStringLiteral("12"), 12, 0},
        {QStringLiteral(" 12 "), 12, 0},
        {QStringLiteral("2.5"), 2, 0},
        {QStringLiteral("-7.5"), -8, 0},
        {QStringLiteral("&HFFFF"), -1, 0},
        {QStringLiteral("&H10"), 16, 0},
        {QStringLiteral("abc"), 0, 13},
        {QStringLiteral(""), 0, 13},
        {QStringLiteral("1e400"), 0, 6},
        {QStringLiteral("40000"), 0, 6},
        {vbNull(), 0, 94},
        {QVariant(), 0, 0},
        {true, -1, 0},
        {false, 0, 0},
        {at(1900, 1, 1, 12), 2, 0},
        {QByteArray("12"), 0, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value));
        qint32 got = 0;
        EXPECT_EQ(runtimeError([&] { got = CInt(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST_F(VbConvert, CLngRoundsHalvesToEvenAndOverflowsOutsideThirtyTwoBits)
{
    const WholeCase cases[] = {
        {2147483646.5, 2147483646, 0},
        {2147483647.5, 0, 6},
        {-2147483648.5, -2147483647 - 1, 0},
        {-2147483649.0, 0, 6},
        {QStringLiteral("1,000"), 1000, 0},
        {QStringLiteral("1,000.5"), 1000, 0},
        {QStringLiteral("1e3"), 1000, 0},
        {QStringLiteral("1D3"), 1000, 0},
        {QStringLiteral("+5"), 5, 0},
        {QStringLiteral("- 5"), 0, 13},
        {QStringLiteral("1e"), 0, 13},
        {QStringLiteral("."), 0, 13},
        {QStringLiteral("&H7FFFFFFF"), 2147483647, 0},
        {QStringLiteral("&O17"), 15, 0},
        {QStringLiteral("&HZZ"), 0, 13},
        {qint64(5000000000), 0, 6},
        {vbNull(), 0, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value));
        qint32 got = 0;
        EXPECT_EQ(runtimeError([&] { got = CLng(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
    EXPECT_EQ(CLng(1815.5), 1816);
    EXPECT_EQ(CInt(-0.5), 0);
    EXPECT_EQ(runtimeError([] { CLng(std::nan("")); }), 6);
}

// NaN and the infinities fit no number type: every conversion to one overflows, as one past
// the type's range does.
TEST_F(VbConvert, ValuesThatFitNoNumberTypeOverflow)
{
    const std::pair<const char*, std::function<void(const QVariant&)>> conversions[] = {
        {"CInt", [](const QVariant& v) { CInt(v); }},
        {"CLng", [](const QVariant& v) { CLng(v); }},
        {"CSng", [](const QVariant& v) { CSng(v); }},
    };
    const QVariant values[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        1e300,
    };
    for (const auto& [name, convert] : conversions) {
        for (const QVariant& value : values)
            EXPECT_EQ(runtimeError([&] { convert(value); }), 6) << name << " " << show(value);
    }
}

TEST_F(VbConvert, NumberTextsFollowTheLocalesSeparators)
{
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("-.5")), -0.5);
    {
        LocaleScope german("de_DE");
        EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1,5")), 1.5);
        EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1.500")), 1500.0);
    }
    EXPECT_FLOAT_EQ(CSng(QStringLiteral("3.4e38")), 3.4e38f);
    EXPECT_EQ(runtimeError([] { CSng(1e39); }), 6);
    EXPECT_EQ(runtimeError([] { CSng(vbNull()); }), 94);
    EXPECT_EQ(runtimeError([] { CDbl(QStringLiteral("12abc")); }), 13);
}

TEST_F(VbConvert, NullAndEmptyAreToldApart)
{
    EXPECT_TRUE(IsNull(vbNull()));
    EXPECT_FALSE(IsNull(QVariant()));
    EXPECT_TRUE(IsEmpty(QVariant()));
    EXPECT_FALSE(IsEmpty(vbNull()));
    EXPECT_FALSE(IsNull(QString()));
}

struct TextCase
{
    QVariant value;
    const char* text;
};

TEST_F(VbConvert, CStrGivesTheRuntimesPlainText)
{
    const TextCase cases[] = {
        {QVariant(), ""},
        {true, "True"},
        {false, "False"},
        {12, "12"},
        {QVariant::fromValue(qint16(-5)), "-5"},
        {85.5, "85.5"},
        {0.1 + 0.2, "0.3"},
        {QVariant(85.3f), "85.3"},
        {QVariant(1.0f / 3), "0.3333333"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {100.0, "100"},
        {-0.25, "-0.25"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e-15, "0.000000000000001"},
        {1.5e-16, "1.5E-16"},
        {QVariant(1e7f), "1E+07"},
        // Whole numbers with more digits than a single keeps are rounded like any other.
        {QVariant(12345678.0f), "1.234568E+07"},
        {QVariant(-1234567.0f), "-1234567"},
        {QVariant(1e8f), "1E+08"},
        {-999999999999999.0, "-999999999999999"},
        {QStringLiteral("x"), "x"},
        {at(2011, 4, 5, 8, 3, 7), "4/5/2011 8:03:07 AM"},
        {at(2011, 4, 5), "4/5/2011"},
        {at(1899, 12, 30, 10, 30), "10:30:00 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value));
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(runtimeError([] { CStr(vbNull()); }), 94);
    EXPECT_EQ(runtimeError([] { CStr(QByteArray("x")); }), 13);
    LocaleScope german("de_DE");
    EXPECT_EQ(CStr(85.5), QStringLiteral("85,5"));
}

struct TruthCase
{
    QVariant value;
    bool expected;
    int error;
};

TEST_F(VbConvert, CBoolReadsTruthWordsAndNumbers)
{
    const TruthCase cases[] = {
        {QStringLiteral("True"), true, 0},
        {QStringLiteral("false"), false, 0},
        {QStringLiteral(" TRUE "), true, 0},
        {QStringLiteral("-1"), true, 0},
        {QStringLiteral("0"), false, 0},
        {QStringLiteral("2.5"), true, 0},
        {0, false, 0},
        {-1, true, 0},
        {0.001, true, 0},
        {QVariant(), false, 0},
        {QStringLiteral("yes"), false, 13},
        {QStringLiteral(""), false, 13},
        {vbNull(), false, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value));
        bool got = false;
        EXPECT_EQ(runtimeError([&] { got = CBool(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

struct DateCase
{
    const char* locale;
    QVariant value;
    QDateTime expected;
    int error;
};

TEST_F(VbConvert, CDateReadsDatesTimesAndDayNumbers)
{
    const DateCase cases[] = {
        {"en_US", QStringLiteral("2011-4-5 8:03:07"), at(2011, 4, 5, 8, 3, 7), 0},
        {"en_US", QStringLiteral("2011/04/05"), at(2011, 4, 5), 0},
        {"en_US", QStringLiteral("4/5/2011"), at(2011, 4, 5), 0},
        {"de_DE", QStringLiteral("5.4.2011"), at(2011, 4, 5), 0},
        {"zh_CN", QStringLiteral("2011/4/5 20:03"), at(2011, 4, 5, 20, 3), 0},
        {"en_US", QStringLiteral("4/5/11 8:03 PM"), at(2011, 4, 5, 20, 3), 0},
        {"en_US", QStringLiteral("1/2/45"), at(1945, 1, 2), 0},
        {"en_US", QStringLiteral("10:30"), at(1899, 12, 30, 10, 30), 0},
        {"en_US", QStringLiteral("12:00 AM"), at(1899, 12, 30), 0},
        {"en_US", QStringLiteral("12:30 pm"), at(1899, 12, 30, 12, 30), 0},
        {"en_US", 40638.5, at(2011, 4, 5, 12), 0},
        {"en_US", QVariant(), vbDateZero(), 0},
        {"en_US", at(2011, 4, 5), at(2011, 4, 5), 0},
        {"en_US", QStringLiteral("2011-2-30"), {}, 13},
        {"en_US", QStringLiteral("25:00"), {}, 13},
        {"en_US", QStringLiteral("8 PM"), {}, 13},
        {"en_US", QStringLiteral("40638"), {}, 13},
        {"en_US", QStringLiteral("abc"), {}, 13},
        {"en_US", QStringLiteral(""), {}, 13},
        {"en_US", vbNull(), {}, 94},
        {"en_US", 1e10, {}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value) + " in " + c.locale);
        LocaleScope scope(c.locale);
        QDateTime got;
        EXPECT_EQ(runtimeError([&] { got = CDate(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

struct NumericCase
{
    QVariant value;
    bool numeric;
};

TEST_F(VbConvert, IsNumericAgreesWithWhatConvertsToANumber)
{
    const NumericCase cases[] = {
        {QVariant(), true},
        {vbNull(), false},
        {true, true},
        {5, true},
        {2.5, true},
        {QStringLiteral("5"), true},
        {QStringLiteral(" 5 "), true},
        {QStringLiteral("1,000"), true},
        {QStringLiteral("1e3"), true},
        {QStringLiteral("&HFF"), true},
        {QStringLiteral("-0.5"), true},
        {QStringLiteral(""), false},
        {QStringLiteral("abc"), false},
        {QStringLiteral("12abc"), false},
        {QStringLiteral("&HZZ"), false},
        {QStringLiteral("1e400"), false},
        {QStringLiteral("True"), false},
        {at(2011, 4, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(show(c.value));
        EXPECT_EQ(IsNumeric(c.value), c.numeric);
        if (c.numeric) {
            EXPECT_EQ(runtimeError([&] { CDbl(c.value); }), 0);
        }
    }
}

struct ValCase
{
    const char* text;
    double value;
};

TEST_F(VbConvert, ValReadsTheLeadingNumberInTheInvariantForm)
{
    const ValCase cases[] = {
        {"12abc", 12}, {" 1 2 3", 123},  {"\t4\n2", 42}, {"&HFF", 255},  {"&HFFFF", -1}, {"&H10000", 65536},
        {"&O17", 15},  {"1.5e3x", 1500}, {".5", 0.5},    {"-3.7", -3.7}, {"+7", 7},      {"", 0},
        {"abc", 0},    {"1,5", 1},       {"1e", 1},      {"1.2.3", 1.2}, {"85.3", 85.3},
    };
    LocaleScope german("de_DE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value);
    }
    EXPECT_EQ(runtimeError([] { Val(QStringLiteral("1e400")); }), 6);
}
