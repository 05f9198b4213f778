// Rounded rectangles for window regions and outlines: corners cut symmetrically, the rest of
// the box kept, and an outline that closes around the shape without touching its inside.
#include "platform/ui/RoundRectShape.h"

#include "platform/ui/SystemColors.h"

#include <gtest/gtest.h>

namespace {

// How many pixels row y of the region lacks at its left end, measured from `left`.
int leftCut(const QRegion& region, int left, int right, int y)
{
    for (int x = left; x < right; ++x)
        if (region.contains(QPoint(x, y)))
            return x - left;
    return right - left;
}

} // namespace

TEST(RoundRectShape, CornersAreCutAlikeAndTheRestOfTheBoxIsKept)
{
    struct Case
    {
        int ellipse;
    };
    for (const Case c : {Case{6}, Case{8}, Case{16}}) {
        const QRect box(10, 20, 60, 40);
        const QRegion region = RoundRectShape(10, 20, 70, 60, c.ellipse, c.ellipse).region();
        EXPECT_FALSE(region.contains(QPoint(10, 20))) << c.ellipse;
        EXPECT_FALSE(region.contains(QPoint(69, 59))) << c.ellipse;
        EXPECT_TRUE(region.contains(QPoint(10 + c.ellipse / 2, 20))) << c.ellipse;
        EXPECT_TRUE(region.contains(QPoint(10, 20 + c.ellipse / 2))) << c.ellipse;
        for (int y = 0; y < box.height(); ++y) {
            const int cut = leftCut(region, 10, 70, 20 + y);
            // Mirror images: the right end and the bottom rows lose as much as the top left.
            EXPECT_TRUE(region.contains(QPoint(69 - cut, 20 + y)));
            EXPECT_FALSE(cut > 0 && region.contains(QPoint(70 - cut, 20 + y)));
            EXPECT_EQ(leftCut(region, 10, 70, 59 - y), cut);
            // Going down from the top the cut shrinks, and it ends within half the ellipse's height.
            if (y > 0 && y < box.height() / 2) {
                EXPECT_LE(cut, leftCut(region, 10, 70, 20 + y - 1));
            }
            if (y >= c.ellipse / 2 && y < box.height() - c.ellipse / 2) {
                EXPECT_EQ(cut, 0) << "row " << y;
            }
        }
        EXPECT_TRUE(region.contains(QRect(10, 20 + c.ellipse / 2, 60, 40 - c.ellipse)));
        EXPECT_EQ(region.boundingRect(), box);
    }
}

TEST(RoundRectShape, WiderEllipsesCutMoreAndNoEllipseCutsNothing)
{
    const QRegion square = RoundRectShape(0, 0, 30, 30, 0, 0).region();
    EXPECT_EQ(square, QRegion(0, 0, 30, 30));
    const QRegion small = RoundRectShape(0, 0, 30, 30, 6, 6).region();
    const QRegion large = RoundRectShape(0, 0, 30, 30, 12, 12).region();
    EXPECT_TRUE(small.contains(large.boundingRect().adjusted(5, 5, -5, -5)));
    EXPECT_EQ((large - small).rectCount(), 0);
    EXPECT_FALSE((small - large).isEmpty());
}

TEST(RoundRectShape, EllipsesLargerThanTheBoxAndEmptyBoxesStaySane)
{
    const QRegion pill = RoundRectShape(0, 0, 40, 10, 100, 100).region();
    EXPECT_EQ(pill.boundingRect(), QRect(0, 0, 40, 10));
    EXPECT_TRUE(pill.contains(QPoint(20, 0)));
    EXPECT_TRUE(RoundRectShape(5, 5, 5, 20, 6, 6).region().isEmpty());
    EXPECT_TRUE(RoundRectShape(5, 5, 2, 2, 6, 6).region().isEmpty());
}

TEST(RoundRectShape, OutlineClosesAroundTheShapeAndLeavesTheInside)
{
    const quint32 grey = 0x888888;
    QImage image(40, 30, QImage::Format_RGB32);
    DrawingContext context(&image);
    context.clear(0xFFFFFF);
    const RoundRectShape shape(0, 0, 40, 30, 8, 8);
    shape.drawOutline(context, grey);

    const QRegion region = shape.region();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = region.contains(QPoint(x, y));
            const bool edge = inside
                              && !(region.contains(QPoint(x - 1, y)) && region.contains(QPoint(x + 1, y))
                                   && region.contains(QPoint(x, y - 1)) && region.contains(QPoint(x, y + 1)));
            const quint32 expected = edge ? grey : 0xFFFFFF;
            EXPECT_EQ(SystemColors::fromRgb(image.pixel(x, y)), expected) << x << "," << y;
        }
    }
}
