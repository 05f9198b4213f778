// Format: the number and date patterns the windows use for list cells, archive names and
// note dates, rounding of printed digits, literals, and the general form.
#include "platform/vb/VbFormat.h"

#include "platform/vb/VbConvert.h"
#include "tests/platform/vb/LocaleScope.h"
#include "tests/platform/vb/RuntimeError.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct FormatCase
{
    QVariant value;
    const char* pattern;
    const char* expected;
};

void expectAll(const std::initializer_list<FormatCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE((c.value.toString() + QStringLiteral(" with ") + QString::fromUtf8(c.pattern)).toStdString());
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
    }
}

class VbFormat : public testing::Test
{
protected:
    LocaleScope locale{"en_US"};
};

} // namespace

TEST_F(VbFormat, ZeroPaddedWholeNumbersKeepEveryDigit)
{
    expectAll({
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {0, "0000", "0000"},
        {-5, "0000", "-0005"},
        {1, "00", "01"},
        {100, "00", "100"},
        {QVariant::fromValue(qint16(59)), "00", "59"},
        {85.5f, "0000", "0086"},
        {QVariant(), "0000", "0000"},
        {true, "0", "-1"},
        {5, "0#", "05"},
        {5, "#", "5"},
        {0, "#", ""},
    });
}

TEST_F(VbFormat, DecimalPatternsRoundHalvesAwayFromZeroOnPrintedDigits)
{
    expectAll({
        {85.25, "#0.0", "85.3"},
        {85.35, "#0.0", "85.4"},
        {99.96, "#0.0", "100.0"},
        {0, "#0.0", "0.0"},
        {0.04, "#0.0", "0.0"},
        {-0.04, "#0.0", "0.0"},
        {QVariant(85.35f), "#0.0", "85.4"},
        {5.25, "000.0", "005.3"},
        {100, "000.0", "100.0"},
        {0, "000.0", "000.0"},
        {0.5, "##.0", ".5"},
        {0, "##.0", ".0"},
        {85.25, "##.0", "85.3"},
        {100, "##.0", "100.0"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1, "0.0#", "1.0"},
        {1.234, "0.0#", "1.23"},
        {5.5, ".00", "5.50"},
        {3, "0.", "3."},
        {9.99, "0.0", "10.0"},
    });
}

TEST_F(VbFormat, LiteralsAndTextValues)
{
    expectAll({
        {42, "\"No.\"000", "No.042"},
        {5, "\\#0", "#5"},
        {7, "paper0000", "paper0007"},
        {QStringLiteral("85.25"), "#0.0", "85.3"},
        {QStringLiteral("abc"), "0000", "abc"},
        {QStringLiteral("abc"), "yy/mm/dd", "abc"},
        {QStringLiteral("2011-4-5 8:03:07"), "yy/mm/dd", "11/04/05"},
    });
}

TEST_F(VbFormat, DatePatternsTellMonthsFromMinutes)
{
    const QDateTime d = at(2011, 4, 5, 8, 3, 7);
    expectAll({
        {d, "yy/mm/dd hh:mm", "11/04/05 08:03"},
        {at(2005, 4, 12, 12, 0), "yy/mm/dd hh:mm", "05/04/12 12:00"},
        {d, "yyyy年mm月dd日", "2011年04月05日"},
        {d, "h:m:s", "8:3:7"},
        {d, "hh:nn:ss", "08:03:07"},
        {d, "mm:ss", "03:07"},
        {d, "m/d/yyyy", "4/5/2011"},
        {d, "d mmm yyyy", "5 Apr 2011"},
        {d, "dddd", "Tuesday"},
        {d, "y", "95"},
        {at(2011, 4, 5, 23, 59), "hh:mm", "23:59"},
        {40638.5, "yyyy-mm-dd hh:nn", "2011-04-05 12:00"},
        {QVariant(), "yyyy-mm-dd", "1899-12-30"},
    });
}

TEST_F(VbFormat, DateSeparatorsComeFromTheLocale)
{
    LocaleScope german("de_DE");
    expectAll({
        {at(2011, 4, 5, 8, 3, 7), "yy/mm/dd hh:mm", "11.04.05 08:03"},
        {85.25, "#0.0", "85,3"},
    });
}

TEST_F(VbFormat, GeneralFormPrintsPlainNumbersAndTexts)
{
    expectAll({
        {85.5, "", "85.5"},
        {QVariant(85.3f), "", "85.3"},
        {100.0, "", "100"},
        {QStringLiteral("abc"), "", "abc"},
        {true, "", "True"},
        {QVariant(), "", ""},
        {QVariant(85.3f), "General Number", "85.3"},
        {QStringLiteral("12"), "general number", "12"},
        {QStringLiteral("abc"), "General Number", "abc"},
    });
}

TEST_F(VbFormat, NullAndUnconvertibleValuesRaiseTheRuntimesErrors)
{
    EXPECT_EQ(runtimeError([] { Format(vbNull(), QStringLiteral("0000")); }), 94);
    EXPECT_EQ(runtimeError([] { Format(vbNull()); }), 94);
    EXPECT_EQ(runtimeError([] { Format(vbNull(), QStringLiteral("yy/mm/dd")); }), 94);
    EXPECT_EQ(runtimeError([] { Format(QByteArray("1"), QStringLiteral("0")); }), 13);
    EXPECT_EQ(runtimeError([] { Format(1e10, QStringLiteral("yy/mm/dd")); }), 6);
}
