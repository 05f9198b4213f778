// The colour arithmetic of the skinned button and the colour table of each scheme.
#include "XpbnFixture.h"

#include <limits>

namespace {

TEST(XpbnAdjustColor, WorkedValues)
{
    struct Case
    {
        qint32 colour;
        qint32 offset;
        bool proportional;
        qint32 result;
    };
    const Case cases[] = {
        // Red and green clamp at 255; proportional blue moves by 200 * 48 / 192 = 50.
        {0xC8D0D4, 48, true, 0xFAFFFF},
        {0xC8D0D4, 48, false, 0xF8FFFF},
        // Proportional -192 takes blue to 0 whatever it was; red and green drop by 192.
        {0xC8D0D4, -192, true, 0x001014},
        {0xC8D0D4, 31, false, 0xE7EFF3},
        {0xC8D0D4, 47, false, 0xF7FFFF},
        {0xC8D0D4, -64, false, 0x889094},
        {0xC8D0D4, -192, false, 0x081014},
        {0x123456, 0, false, 0x123456},
        {0x000000, -10, false, 0x000000},
        // Proportional blue truncates toward zero: 250 - 250 / 192 gives 249, not 248.
        {0xFAFFFF, -1, true, 0xF9FEFE},
        {0x400000, 100, true, 0x616464},
        // A system colour reference is negative as a 32-bit value: green and blue split to
        // negative remainders and clamp to 0, red keeps the low byte.
        {qint32(0x8000000F), 0, false, 0x00000F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xpbn::AdjustColor(c.colour, c.offset, c.proportional), c.result)
            << std::hex << c.colour << " " << std::dec << c.offset << " " << c.proportional;
}

TEST(XpbnAdjustColor, HugeOffsetsClampInsteadOfOverflowing)
{
    EXPECT_EQ(xpbn::AdjustColor(0xFFFFFF, std::numeric_limits<qint32>::max(), true), 0xFFFFFF);
    EXPECT_EQ(xpbn::AdjustColor(0xFFFFFF, std::numeric_limits<qint32>::min(), false), 0x000000);
}

struct SchemeCase
{
    qint32 scheme;
    xpbn::Colors colours;
};

class XpbnSchemeTest : public XpbnTest
{
protected:
    static void expectColours(const xpbn::Colors& actual, const xpbn::Colors& expected)
    {
        EXPECT_EQ(actual.face, expected.face);
        EXPECT_EQ(actual.light, expected.light);
        EXPECT_EQ(actual.highlight, expected.highlight);
        EXPECT_EQ(actual.shadow, expected.shadow);
        EXPECT_EQ(actual.darkShadow, expected.darkShadow);
        EXPECT_EQ(actual.text, expected.text);
    }
};

TEST_F(XpbnSchemeTest, EachSchemeFillsTheColourTable)
{
    const SchemeCase cases[] = {
        {1, {0xC8D0D4, 0xC8D0D4, 0xFFFFFF, 0x808080, 0x404040, 0x000000}},
        {2, {0xC8D0D4, 0xE7EFF3, 0xF7FFFF, 0x889094, 0x081014, 0x0000C0}},
        {3, {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000}},
        // Anything else acts as the system scheme.
        {0, {0xC8D0D4, 0xC8D0D4, 0xFFFFFF, 0x808080, 0x404040, 0x000000}},
        {7, {0xC8D0D4, 0xC8D0D4, 0xFFFFFF, 0x808080, 0x404040, 0x000000}},
    };
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(c.scheme);
        ButtonSetup setup;
        setup.scheme = c.scheme;
        setup.backColor = 0xC8D0D4;
        setup.foreColor = 0x0000C0;
        expectColours(addButton(setup)->colors(), c.colours);
    }
}

TEST_F(XpbnSchemeTest, SettingColoursOrTheSchemeRefillsTheTable)
{
    xpbn* button = addButton({});
    button->setColorScheme(2);
    button->setBackColor(0x60A0E0);
    button->setForeColor(0x112233);
    expectColours(button->colors(), {0x60A0E0, 0x7FBFFF, 0x8FCFFF, 0x2060A0, 0x000020, 0x112233});
    // Schemes 1 and 3 ignore the back and fore colours.
    button->setColorScheme(3);
    expectColours(button->colors(), {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000});
    button->setBackColor(0x123456);
    EXPECT_EQ(button->colors().face, 0xC0C0C0);
    button->setColorScheme(1);
    EXPECT_EQ(button->colors().face, 0xC8D0D4);
}

TEST_F(XpbnSchemeTest, ANewControlHasTheSystemColoursBeforeAnySetting)
{
    xpbn button;
    expectColours(button.colors(), {0xC8D0D4, 0xC8D0D4, 0xFFFFFF, 0x808080, 0x404040, 0x000000});
}

} // namespace
