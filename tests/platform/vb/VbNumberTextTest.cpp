// Numbers rounded as Format prints them, kept as numbers: the value a window acts on is the one
// its cell shows, in any locale.
#include "platform/vb/VbNumberText.h"

#include "platform/vb/VbFormat.h"
#include "tests/platform/vb/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

TEST(VbNumberText, RoundedAsPrintedIsTheNumberFormatShows)
{
    const struct
    {
        double value;
        int significant;
        int places;
        double rounded;
        const char* pattern;
    } cases[] = {
        {85.25, doubleDigits, 1, 85.3, "0.0"},
        {99.96, doubleDigits, 1, 100, "0.0"},
        {2.675, doubleDigits, 2, 2.68, "0.00"},
        {-2.5, doubleDigits, 0, -3, "0"},
        {-0.04, doubleDigits, 1, 0, "0.0"},
        {0, doubleDigits, 1, 0, "0.0"},
        {1234.5, doubleDigits, 0, 1235, "0"},
        {0.0005, doubleDigits, 3, 0.001, "0.000"},
        // A single's printed digits: 85.35f lies below 85.35, yet prints as 85.35 and rounds up.
        {double(85.35f), singleDigits, 1, 85.4, "0.0"},
        {double(78.57143f), singleDigits, 1, 78.6, "0.0"},
        {double(85.35f), doubleDigits, 1, 85.3, "0.0"},
    };
    // A comma locale shows that the number does not pass through the locale's text.
    const LocaleScope locale("de_DE");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.places);
        const double rounded = roundedAsPrinted(c.value, c.significant, c.places);
        EXPECT_DOUBLE_EQ(rounded, c.rounded);
        const QVariant printed = c.significant == singleDigits ? QVariant(float(c.value)) : QVariant(c.value);
        const QString pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(Format(printed, pattern), Format(QVariant(rounded), pattern));
    }
}

} // namespace
