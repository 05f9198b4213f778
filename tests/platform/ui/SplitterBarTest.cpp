// The splitter drag protocol: the left button starts a drag, moves are rounded and kept
// strictly inside the owner's limits, and the release hands over to the owner's layout.
#include "platform/ui/SplitterBar.h"
#include "platform/ui/SplitterBarHandle.h"

#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A vertical bar at left 2000 twips, 72 wide and 5000 high, whose owner allows positions strictly
// between 600 and 9000. Each test builds its own, so no drag state carries over.
struct SplitterFixture
{
    SplitterBar bar{SplitterBar::Axis::Vertical, TwipsPane(2000, 0, 72, 5000)};
    int releases = 0;
    QString tagAtRelease;
    int leftAtRelease = 0;

    SplitterFixture()
    {
        bar.limits = [] { return std::pair(600, 9000); };
        // Records what the bar holds when the release callback runs. The tag is still "Down" at
        // that moment, though mouseUp clears it once it returns.
        bar.onRelease = [this] {
            ++releases;
            tagAtRelease = bar.Tag();
            leftAtRelease = bar.pane().left();
        };
    }
};

} // namespace

// Only the left button sets the tag and the dragging colour. With the other buttons, the next move
// of 300 leaves left at 2000 and the release reaches no callback.
TEST(SplitterBar, OnlyTheLeftButtonStartsADrag)
{
    struct Case
    {
        Qt::MouseButton button;
        QString tag;
        quint32 colour;
        int left;
    };
    const Case cases[] = {
        {Qt::LeftButton, "Down", SplitterBar::draggingColor, 2300},
        {Qt::RightButton, "", SplitterBar::designColor, 2000},
        {Qt::MiddleButton, "", SplitterBar::designColor, 2000},
    };
    for (const Case& c : cases) {
        SplitterFixture f;
        f.bar.mouseDown(c.button);
        EXPECT_EQ(f.bar.Tag(), c.tag);
        EXPECT_EQ(f.bar.BackColor(), c.colour);
        f.bar.mouseMove(300, 0);
        EXPECT_EQ(f.bar.pane().left(), c.left);
        f.bar.mouseUp();
        EXPECT_EQ(f.releases, c.tag.isEmpty() ? 0 : 1);
    }
}

// Each offset is added to left 2000 and the sum is rounded half to even. A result equal to a limit
// is refused like one beyond it, so 2000 − 1400 = 600 and 2000 + 7000 = 9000 both leave the bar at
// 2000. The y offset is ignored.
TEST(SplitterBar, MovesStayStrictlyInsideTheLimitsAndRoundHalvesToEven)
{
    struct Case
    {
        double x;
        int left;
    };
    const Case cases[] = {
        {150, 2150},   {-1399, 601},              // just inside the lower limit
        {-1400, 2000},                            // on the limit: the bar stays where it was
        {-1500, 2000},                            // beyond it
        {6999, 8999},  {7000, 2000}, {0.5, 2000}, // 2000.5 rounds to 2000
        {1.5, 2002},                              // 2001.5 rounds to 2002
        {-0.5, 2000},                             // 1999.5 rounds to 2000
    };
    for (const Case& c : cases) {
        SplitterFixture f;
        f.bar.mouseDown(Qt::LeftButton);
        f.bar.mouseMove(c.x, 12345);
        EXPECT_EQ(f.bar.pane().left(), c.left) << c.x;
        EXPECT_EQ(f.bar.pane().top(), 0) << "a vertical bar never moves along y";
    }
}

// Each move counts from where the bar now stands: 2000 − 1000 = 1000, then 1000 − 300 = 700, then
// 700 − 200 = 500. That last one is below 600, so the release sees 700.
TEST(SplitterBar, ABarStoppedAtALimitKeepsItsLastAllowedPlace)
{
    SplitterFixture f;
    f.bar.mouseDown(Qt::LeftButton);
    f.bar.mouseMove(-1000, 0); // 1000
    f.bar.mouseMove(-300, 0);  // 700
    f.bar.mouseMove(-200, 0);  // 500: refused
    f.bar.mouseUp();
    EXPECT_EQ(f.leftAtRelease, 700);
}

// The limits lambda reads high by reference, so lowering it between moves takes effect. The first
// move takes top from 2000 to 3000 and ignores x; the second would give 3600, above the new 3500.
TEST(SplitterBar, HorizontalBarMovesAlongYWithLimitsAskedAtEachMove)
{
    SplitterBar bar(SplitterBar::Axis::Horizontal, TwipsPane(0, 2000, 4000, 90));
    int high = 5000;
    bar.limits = [&] { return std::pair(600, high); };
    bar.mouseDown(Qt::LeftButton);
    bar.mouseMove(777, 1000);
    EXPECT_EQ(bar.pane().rect(), QRect(0, 3000, 4000, 90));
    high = 3500;
    bar.mouseMove(0, 600); // 3600 is now beyond the limit
    EXPECT_EQ(bar.pane().top(), 3000);
}

// mouseUp with no drag does nothing. With a drag it runs onRelease, then clears the tag and takes
// releasedColor; moves after that are ignored.
TEST(SplitterBar, ReleaseRunsTheLayoutWhileDownThenTakesTheReleasedColour)
{
    SplitterFixture f;
    f.bar.mouseUp(); // no drag: nothing happens
    EXPECT_EQ(f.releases, 0);
    EXPECT_EQ(f.bar.BackColor(), SplitterBar::designColor);

    f.bar.mouseDown(Qt::LeftButton);
    f.bar.mouseUp(); // released without a move: the layout runs all the same
    EXPECT_EQ(f.releases, 1);
    EXPECT_EQ(f.tagAtRelease, "Down");
    EXPECT_EQ(f.leftAtRelease, 2000);
    EXPECT_EQ(f.bar.Tag(), "");
    EXPECT_EQ(f.bar.BackColor(), SplitterBar::releasedColor);

    f.bar.mouseMove(500, 0); // moves after the release do not drag
    EXPECT_EQ(f.bar.pane().left(), 2000);
}

TEST(SplitterBarHandle, MouseDragInPixelsMovesTheWindowsWidgetInTwipsAndPaintsItsState)
{
    QWidget window;
    window.resize(800, 600);
    SplitterFixture f;
    auto* widget = new QWidget(&window);
    new SplitterBarHandle(&f.bar, widget);
    window.show();
    // The 72-twip width ends at 2072 / 15 ≈ 138.1, so the widget is 138 − 133 = 5 pixels wide.
    EXPECT_EQ(widget->geometry(), QRect(133, 0, 5, 333)); // 2000 / 15 = 133.3
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(widget->grab().toImage().pixel(2, 10), SystemColors::toRgb(0x80000004));

    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(f.bar.Tag(), "Down");
    EXPECT_EQ(widget->grab().toImage().pixel(2, 10), qRgb(128, 128, 128));
    // Built by hand so that the move carries the held left button in its buttons state.
    QMouseEvent move(QEvent::MouseMove, QPointF(22, 10), widget->mapToGlobal(QPointF(22, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    // The pointer's x inside the widget, 22 pixels, becomes 330 twips added to 2000. The widget
    // then follows at 2330 / 15, truncated to 155.
    EXPECT_EQ(f.bar.pane().left(), 2000 + 22 * 15);
    EXPECT_EQ(widget->x(), (2000 + 22 * 15) / 15);

    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(f.releases, 1);
    EXPECT_EQ(f.bar.Tag(), "");
    // System colours 4 and 10 look alike in the fixed scheme; the value is what changed.
    EXPECT_EQ(f.bar.BackColor(), SplitterBar::releasedColor);
    EXPECT_EQ(widget->grab().toImage().pixel(2, 10), SystemColors::toRgb(0x8000000A));
}
