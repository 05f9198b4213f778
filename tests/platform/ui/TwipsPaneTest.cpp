// Panes in twips: refused sizes, the resize events that drive a layout's cascade, and the
// pixel rectangles that widgets take.
#include "platform/ui/TwipsPane.h"

#include <QWidget>
#include <gtest/gtest.h>

// setWidth and setHeight report whether they took the value: zero is taken and a negative is
// refused. move changes nothing, not even the position, unless both sizes are taken.
TEST(TwipsPane, NegativeSizesAreRefusedAndLeaveThePaneAsItWas)
{
    struct Case
    {
        int width;
        int height;
        bool widthTaken;
        bool heightTaken;
    };
    const Case cases[] = {
        {300, 450, true, true},
        {0, 0, true, true},
        {-15, 450, false, true},
        {300, -1, true, false},
    };
    for (const Case& c : cases) {
        TwipsPane pane(100, 200, 1000, 2000);
        EXPECT_EQ(pane.setWidth(c.width), c.widthTaken) << c.width;
        EXPECT_EQ(pane.setHeight(c.height), c.heightTaken) << c.height;
        EXPECT_EQ(pane.width(), c.widthTaken ? c.width : 1000);
        EXPECT_EQ(pane.height(), c.heightTaken ? c.height : 2000);

        TwipsPane moved(100, 200, 1000, 2000);
        const bool whole = c.widthTaken && c.heightTaken;
        EXPECT_EQ(moved.move(-90, -105, c.width, c.height), whole);
        EXPECT_EQ(moved.rect(), whole ? QRect(-90, -105, c.width, c.height) : QRect(100, 200, 1000, 2000));
    }
}

// onResize fires only when the width or height really changes. Moving an edge, setting the same
// width, a refused width or a move to the current rectangle raise nothing, and a move that changes
// both sizes raises one event.
TEST(TwipsPane, ResizeEventsFollowSizeChangesOnly)
{
    TwipsPane pane(0, 0, 600, 600);
    QList<QSize> seen;
    pane.onResize = [&] { seen << QSize(pane.width(), pane.height()); };

    pane.setLeft(45);
    pane.setTop(-90);
    pane.setWidth(600); // unchanged
    pane.setWidth(-30); // refused
    pane.setWidth(900);
    pane.setHeight(1200);
    pane.move(45, -90, 900, 1200); // unchanged
    pane.move(0, 0, 300, 300);

    const QList<QSize> expected{QSize(900, 600), QSize(900, 1200), QSize(300, 300)};
    EXPECT_EQ(seen, expected);
}

// The handler sees the new width: at 50 the inner width would be −10 and is refused, leaving 2940,
// while at 1000 it becomes 940.
TEST(TwipsPane, ResizeEventSeesTheNewSizeAndMayCascade)
{
    TwipsPane outer(0, 0, 3000, 3000);
    TwipsPane inner(30, 30, 2940, 2940);
    outer.onResize = [&] { inner.setWidth(outer.width() - 60); };

    outer.setWidth(50); // the child's width would be negative: skipped
    EXPECT_EQ(inner.width(), 2940);
    outer.setWidth(1000);
    EXPECT_EQ(inner.width(), 940);
}

// Each edge is divided by 15 and rounded on its own, and the size is the difference. So 4410 gives
// 294 and 4482 gives 298.8, which rounds to 299 for a width of 5, the edge where the next pane
// starts. For (7, 8, 7, 7), left 0 and right 1 give width 1, while top 1 and bottom 1 give height
// 0.
TEST(TwipsPane, PixelRectanglesRoundTheEdgesSoTouchingPanesTouch)
{
    struct Case
    {
        QRect twips;
        QRect pixels;
    };
    const Case cases[] = {
        {QRect(0, 0, 9600, 7000), QRect(0, 0, 640, 467)}, // 7000 / 15 = 466.7
        {QRect(-90, -105, 4410, 435), QRect(-6, -7, 294, 29)},
        {QRect(4410, 0, 72, 5000), QRect(294, 0, 5, 333)},     // 4482 / 15 = 298.8 ends at 299
        {QRect(4482, 0, 5103, 5000), QRect(299, 0, 340, 333)}, // starts where the bar ends
        {QRect(7, 8, 7, 7), QRect(0, 1, 1, 0)},                // 7.5 twips round up
    };
    for (const Case& c : cases) {
        TwipsPane pane(c.twips.left(), c.twips.top(), c.twips.width(), c.twips.height());
        EXPECT_EQ(pane.pixelRect(), c.pixels) << c.twips.left() << "," << c.twips.top();
    }
}

// Attaching places the widget at once: 150, 300, 1500 and 750 twips become 10, 20, 100 and 50
// pixels. A pane hidden before its parent is shown keeps the widget hidden.
TEST(TwipsPane, AttachedWidgetFollowsGeometryAndTheLayoutsVisibility)
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    TwipsPane pane(150, 300, 1500, 750);
    pane.attach(child);
    EXPECT_EQ(child->geometry(), QRect(10, 20, 100, 50));

    pane.move(0, 15, 3000, 1500);
    EXPECT_EQ(child->geometry(), QRect(0, 1, 200, 100));

    pane.setVisible(false);
    parent.show();
    EXPECT_FALSE(child->isVisible());
    pane.setVisible(true);
    EXPECT_TRUE(child->isVisible());

    delete child; // a pane outlives its widget without harm
    pane.setWidth(600);
    EXPECT_EQ(pane.width(), 600);
}
