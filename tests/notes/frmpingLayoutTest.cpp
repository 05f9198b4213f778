// The analysis window's layout without widgets: the ground fills the client area, the box keeps
// its margin inside it, and a window too small for the margins leaves the box empty.
#include "notes/frmpingLayout.h"

#include "tests/support/RectPrinter.h"

#include <gtest/gtest.h>

TEST(frmpingLayout, TheBoxKeepsItsMarginInsideTheGroundAtEverySize)
{
    struct Case
    {
        int width, height, nonClientWidth, nonClientHeight;
        QRect ground, box;
    };
    const Case cases[] = {
        {4680, 3195, 0, 0, {0, 0, 4680, 3195}, {60, 60, 4560, 3075}},
        {9000, 6000, 120, 450, {0, 0, 8880, 5550}, {60, 60, 8760, 5430}},
        {150, 4000, 0, 0, {0, 0, 150, 4000}, {60, 60, 30, 3880}},
        {90, 100, 0, 0, {0, 0, 90, 100}, {60, 60, 0, 0}},   // narrower than both margins
        {100, 100, 200, 200, {0, 0, 0, 0}, {60, 60, 0, 0}}, // no client area at all
    };
    for (const Case& c : cases) {
        frmpingLayout layout;
        layout.Form.setNonClientSize(c.nonClientWidth, c.nonClientHeight);
        layout.Form.resize(c.width, c.height);
        EXPECT_EQ(layout.PicOut.rect(), c.ground) << c.width << "x" << c.height;
        EXPECT_EQ(layout.RtfAnalysis.rect(), c.box) << c.width << "x" << c.height;
    }
}

TEST(frmpingLayout, ResizingAgainFollowsAndMinimisingKeepsTheLastSizes)
{
    frmpingLayout layout;
    layout.Form.resize(4680, 3195);
    layout.Form.resize(6000, 2000);
    EXPECT_EQ(layout.RtfAnalysis.rect(), QRect(60, 60, 5880, 1880));
    layout.Form.setMinimized(true);
    EXPECT_EQ(layout.PicOut.rect(), QRect(0, 0, 0, 0));
    EXPECT_EQ(layout.RtfAnalysis.rect(), QRect(60, 60, 0, 0));
    layout.Form.setMinimized(false);
    EXPECT_EQ(layout.RtfAnalysis.rect(), QRect(60, 60, 5880, 1880));
}
