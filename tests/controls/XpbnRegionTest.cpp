// The window shape of each style: which corner pixels the region leaves out.
#include "XpbnFixture.h"

#include <vector>

namespace {

// Each case is one style with the pixels that its region must leave out.
struct RegionCase
{
    int style;
    // Pixels left out, with negative coordinates counted from the right or bottom edge.
    std::vector<QPoint> cut;
};

// Three pixels are cut at each corner, the corner pixel and its two neighbours along the edges,
// which makes twelve points in all.
const std::vector<QPoint> roundedCorners = {
    {0, 0}, {1, 0}, {0, 1}, {0, -1}, {1, -1}, {0, -2}, {-2, 0}, {-1, 0}, {-1, 1}, {-2, -1}, {-1, -1}, {-1, -2},
};

// Styles 0 and 9, which fall outside 1 to 7, keep the full rectangle, as styles 2, 6 and 7 do;
// style 5 cuts only the bottom-left and top-right pixels.
const RegionCase regionCases[] = {
    {1, {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}}},
    {2, {}},
    {3, roundedCorners},
    {4, roundedCorners},
    {5, {{0, -1}, {-1, 0}}},
    {6, {}},
    {7, {}},
    {0, {}},
    {9, {}},
};

QPoint absolute(QPoint p, QSize size)
{
    // A negative coordinate counts back from the far edge: x = -1 at width 73 gives 72, and y = -2
    // at height 29 gives 27.
    return {p.x() < 0 ? size.width() + p.x() : p.x(), p.y() < 0 ? size.height() + p.y() : p.y()};
}

TEST_F(XpbnTest, RegionCutsTheCornersOfEachStyle)
{
    for (const QSize size : {QSize(73, 29), QSize(50, 21)}) {
        for (const RegionCase& c : regionCases) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << size.width() << "x" << size.height());
            ButtonSetup setup;
            setup.style = c.style;
            setup.size = size;
            xpbn* button = addButton(setup);
            showHost();
            // The expected region starts as the full rectangle, and one pixel is taken out for
            // each cut point.
            QRegion expected(0, 0, size.width(), size.height());
            for (QPoint p : c.cut)
                expected -= QRegion(QRect(absolute(p, size), QSize(1, 1)));
            EXPECT_EQ(button->mask(), expected);
            delete button;
        }
    }
}

TEST_F(XpbnTest, ChangingTheStyleReshapesTheWindow)
{
    ButtonSetup setup;
    setup.style = 2;
    xpbn* button = addButton(setup);
    showHost();
    EXPECT_TRUE(button->mask().contains(QPoint(0, 0)));
    button->setButtonType(3);
    EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(button->mask().contains(QPoint(1, 0)));
    EXPECT_TRUE(button->mask().contains(QPoint(1, 1)));
    // The mask follows the new size: at 40 x 20, (38, 19) is the (-2, -1) cut and (37, 18) stays
    // inside.
    button->resize(40, 20);
    EXPECT_FALSE(button->mask().contains(QPoint(38, 19)));
    EXPECT_TRUE(button->mask().contains(QPoint(37, 18)));
}

TEST_F(XpbnTest, CutCornersShowTheContainerThrough)
{
    ButtonSetup setup;
    setup.style = 3;
    xpbn* button = addButton(setup);
    showHost();
    const QImage shot = host->grab().toImage();
    const QPoint origin = button->pos();
    // A cut pixel shows the host's white, while (1, 1) and (36, 0) show the button's own paint.
    EXPECT_EQ(shot.pixel(origin + QPoint(0, 0)), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(origin + QPoint(72, 28)), qRgb(255, 255, 255));
    EXPECT_EQ(SystemColors::fromRgb(shot.pixel(origin + QPoint(1, 1))), 0x7B4D10u);
    EXPECT_EQ(SystemColors::fromRgb(shot.pixel(origin + QPoint(36, 0))), 0x733C00u);
}

} // namespace
