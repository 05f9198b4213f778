// The frame's geometry without widgets: the parts' rectangles for a size of the control, and
// the window's rectangle after each strip or grip is dragged.
#include "controls/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

TEST(CanvasGeometry, PartsFollowTheControlsSize)
{
    const CanvasGeometry g = CanvasGeometry::forSize({420, 300}, {19, 20});
    EXPECT_EQ(g.pictop, QRect(0, 0, 420, 29));
    EXPECT_EQ(g.PicBottom, QRect(0, 295, 420, 5));
    EXPECT_EQ(g.PicLeft, QRect(0, 29, 5, 266));
    EXPECT_EQ(g.PicRight, QRect(415, 29, 5, 266));
    EXPECT_EQ(g.glyph, QRect(391, 5, 19, 20)) << "10 pixels from the bar's right end";
    EXPECT_EQ(g.imgresize2, QRect(9, 0, 402, 9));
    EXPECT_EQ(g.imgresize6, QRect(411, 0, 9, 9));
    EXPECT_EQ(g.imgresize4, QRect(407, -6, 13, 11)) << "sticks out above the bottom strip";
}

TEST(CanvasGeometry, TheGlyphKeepsTheSizeOfItsPicture)
{
    EXPECT_EQ(CanvasGeometry::forSize({400, 200}, {25, 14}).glyph, QRect(365, 5, 25, 14));
}

TEST(CanvasGeometry, AControlShorterThanBarAndStripHasNoSides)
{
    const CanvasGeometry g = CanvasGeometry::forSize({120, 20}, {19, 20});
    EXPECT_EQ(g.PicLeft.height(), 0);
    EXPECT_EQ(g.PicRight.height(), 0);
    EXPECT_EQ(g.PicBottom, QRect(0, 15, 120, 5)) << "the bottom strip overlaps the bar";
    EXPECT_EQ(g.pictop, QRect(0, 0, 120, 29));
}

struct DragCase
{
    int edge;
    QPoint travel;
    QMargins growth; // of left, top, right and bottom, in pixels
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << "edge " << c.edge << " by " << c.travel.x() << ',' << c.travel.y();
}

class CanvasDrag : public testing::TestWithParam<DragCase>
{};

TEST_P(CanvasDrag, EachEdgeMovesOnlyItsOwnSides)
{
    const QRect window(100, 80, 400, 300);
    const std::optional<QRect> resized = CanvasGeometry::resized(window, GetParam().travel, GetParam().edge);
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(*resized, window.marginsAdded(GetParam().growth));
}

INSTANTIATE_TEST_SUITE_P(Edges, CanvasDrag,
                         testing::Values(DragCase{0, {20, 7}, {-20, 0, 0, 0}}, DragCase{1, {15, 4}, {0, 0, 15, 0}},
                                         DragCase{2, {3, -12}, {0, 12, 0, 0}}, DragCase{3, {-5, 8}, {0, 0, 0, 8}},
                                         DragCase{4, {10, 6}, {0, 0, 10, 6}}, DragCase{5, {-7, 9}, {7, 0, 0, 9}},
                                         DragCase{6, {11, -3}, {0, 3, 11, 0}},
                                         DragCase{7, {-10, -10}, {10, 10, 0, 0}}));

TEST(CanvasGeometry, UnknownEdgesAndNegativeSizesLeaveTheWindowAlone)
{
    const QRect window(100, 80, 400, 300);
    EXPECT_FALSE(CanvasGeometry::resized(window, {10, 10}, -1));
    EXPECT_FALSE(CanvasGeometry::resized(window, {10, 10}, 8));
    EXPECT_FALSE(CanvasGeometry::resized(window, {401, 0}, 0)) << "left edge past the right one";
    EXPECT_FALSE(CanvasGeometry::resized(window, {0, -301}, 3)) << "bottom edge above the top one";
    EXPECT_EQ(CanvasGeometry::resized(window, {400, 0}, 0), QRect(500, 80, 0, 300)) << "a zero width is allowed";
}

} // namespace
