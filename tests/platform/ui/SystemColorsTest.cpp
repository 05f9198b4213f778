// The fixed system-colour table and the resolution of colour values, which every skinned
// control's exact pixels depend on.
#include "platform/ui/SystemColors.h"

#include <gtest/gtest.h>

TEST(SystemColors, ClassicGreySchemeGivesTheButtonColours)
{
    struct Case
    {
        int index;
        quint32 colour;
    };
    const Case cases[] = {
        {15, 0xC8D0D4}, {16, 0x808080}, {18, 0x000000}, {20, 0xFFFFFF},
        {21, 0x404040}, {22, 0xC8D0D4}, {5, 0xFFFFFF},  {8, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemColors::sysColor(c.index), c.colour) << "index " << c.index;
}

TEST(SystemColors, IndexOutsideTheTableGivesBlack)
{
    EXPECT_EQ(SystemColors::sysColor(-1), 0u);
    EXPECT_EQ(SystemColors::sysColor(31), 0u);
    EXPECT_EQ(SystemColors::sysColor(255), 0u);
}

TEST(SystemColors, ResolveLooksUpSystemReferencesAndKeepsPlainColours)
{
    struct Case
    {
        quint32 value;
        quint32 resolved;
    };
    const Case cases[] = {
        {0x8000000F, 0xC8D0D4},                         // button face
        {0x80000012, 0x000000},                         // button text
        {0x80000014, 0xFFFFFF},                         // button highlight
        {0x800000FF, 0x000000},                         // a reference past the table
        {0x00733C00, 0x733C00}, {0x01FFFFFF, 0xFFFFFF}, // a high byte other than the reference flag is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemColors::resolve(c.value), c.resolved) << std::hex << c.value;
}

TEST(SystemColors, BgrColoursBecomeQtRgbAndBack)
{
    // 0xBBGGRR: red lives in the low byte.
    EXPECT_EQ(SystemColors::toRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(SystemColors::toRgb(0xFF0000), qRgb(0, 0, 255));
    EXPECT_EQ(SystemColors::toRgb(0x733C00), qRgb(0, 60, 115));
    EXPECT_EQ(SystemColors::toRgb(0x80000010), qRgb(128, 128, 128));
    EXPECT_EQ(SystemColors::fromRgb(qRgb(16, 77, 123)), 0x7B4D10u);
}
