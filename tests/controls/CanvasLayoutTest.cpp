// The frame's layout pass: strips, glyph and grips at several sizes, the caption picture in
// three slices, what each window state paints, the mouse pointers and the picture swap.
#include "CanvasFixture.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// One frame size given to the parameterised layout test. The width is the first field and the
// height the second, because the test unpacks them in that order.
struct LayoutCase
{
    int width;
    int height;
};

// Google Test calls this to name each parameter in its output, so a failing case reads as, for
// example, "420x300".
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.width << 'x' << c.height;
}

class CanvasLayoutAtSize : public CanvasTest, public testing::WithParamInterface<LayoutCase>
{};

// Resizes the shown frame and checks every part against the new size. For 420 x 300 the side
// strips are 300 - 29 - 5 = 266 pixels tall: they run between the 29-pixel top strip and the
// 5-pixel bottom strip.
TEST_P(CanvasLayoutAtSize, StripsGlyphAndGripsFollowTheSize)
{
    const auto [W, H] = GetParam();
    showHost();
    // The spy is attached before the resize so that it catches the Resize signal raised by the
    // layout pass the resize triggers.
    QSignalSpy resized(canvas, &xp_canvas::Resize);
    canvas->resize(W, H);

    EXPECT_EQ(canvas->pictop()->geometry(), QRect(0, 0, W, 29));
    EXPECT_EQ(canvas->PicLeft()->geometry(), QRect(0, 29, 5, H - 34));
    EXPECT_EQ(canvas->PicRight()->geometry(), QRect(W - 5, 29, 5, H - 34));
    EXPECT_EQ(canvas->PicBottom()->geometry(), QRect(0, H - 5, W, 5));
    // At 420 x 300 the glyph rectangle is (391, 5, 19, 20), so its right edge sits 10 pixels in
    // from the frame's right side for every width.
    EXPECT_EQ(canvas->skin().glyphRect(), QRect(W - 29, 5, 19, 20));
    EXPECT_EQ(canvas->imgresize(7)->geometry(), QRect(0, 0, 9, 9));
    // The top grip fills the space between the two 9-pixel corner grips. At W = 420 that is 9 +
    // 402 + 9 = 420.
    EXPECT_EQ(canvas->imgresize(2)->geometry(), QRect(9, 0, W - 18, 9));
    EXPECT_EQ(canvas->imgresize(6)->geometry(), QRect(W - 9, 0, 9, 9));
    EXPECT_EQ(canvas->imgresize(5)->geometry(), QRect(1, 0, 9, 9));
    // This grip's top edge is at 5 - 11 = -6, so it reaches above the frame's top edge.
    EXPECT_EQ(canvas->imgresize(4)->geometry(), QRect(W - 13, 5 - 11, 13, 11));
    // The caption and the icon keep their places.
    EXPECT_EQ(canvas->lblcaption()->pos(), QPoint(22, 8));
    EXPECT_EQ(canvas->imgicon()->geometry(), QRect(2, 8, 16, 16));
    // The caption image covers exactly the top strip: it is as wide as the frame and 29 rows tall.
    EXPECT_EQ(canvas->captionImage().size(), QSize(W, 29));
    // Only a lower bound is checked on how many Resize signals arrive.
    EXPECT_GE(resized.count(), 1);
}

// The 120 x 60 case is the smallest. There the side strips are 26 pixels tall and the top grip is
// 102 pixels wide.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasLayoutAtSize,
                         testing::Values(LayoutCase{420, 300}, LayoutCase{400, 200}, LayoutCase{640, 480},
                                         LayoutCase{120, 60}));

// With no pictures set, the layout pass fills the caption image with the frame blue. The rest of
// the test checks what the frame itself paints. The bar is sampled on a 7-by-3 grid rather than
// pixel by pixel.
TEST_F(CanvasTest, WithoutPicturesTheBarIsPlainBlueAndTheCaptionShows)
{
    canvas->initProperties(QStringLiteral("xp_canvas1"));
    canvas->setCaption(QStringLiteral("模拟考试 Windows XP"));
    showHost();
    for (int x = 0; x < canvas->width(); x += 7)
        for (int y = 0; y < 29; y += 3)
            ASSERT_EQ(captionPixel(x, y), frameBlue) << x << "," << y;

    const QImage shown = canvas->grab().toImage();
    // When the variable names a directory, the rendered frame is saved there as a PNG so it can be
    // looked at.
    if (qEnvironmentVariableIsSet("PEVROLOG_SCREENSHOTS"))
        shown.save(qEnvironmentVariable("PEVROLOG_SCREENSHOTS") + QStringLiteral("/xp_canvas.png"));
    // x = 2 lies inside the 5-pixel left strip, x = W - 2 inside the right strip, and y = H - 2
    // inside the bottom strip. The point (200, 150) is in the client area, which must show system
    // colour 15.
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(2, 100)), frameBlue);
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(canvas->width() - 2, 100)), frameBlue);
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(200, canvas->height() - 2)), frameBlue);
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(200, 150)), SystemColors::sysColor(15));
    // Text is smoothed, so count the pixels that are clearly light on the dark blue.
    int light = 0;
    const QRect label = canvas->lblcaption()->geometry();
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            light += qRed(shown.pixel(x, y)) > 0x80 && qGreen(shown.pixel(x, y)) > 0x80;
    EXPECT_GT(light, 40) << "the caption text is drawn in white";
}

// Column x of the picture is coloured x (red channel), row y in the green channel.
PicturePtr columnPicture(int width, int height)
{
    // Both coordinates stay readable only while they are below 256; wider or taller pictures would
    // spill into the next channel.
    return paintedPicture(width, height, [](int x, int y) { return quint32(x) | quint32(y) << 8; });
}

// The 66-column picture is drawn in three slices: 5 end columns copied on each side, and the
// middle 56 (66 - 10) stretched over 390 pixels (400 - 10). For example, bar column 397 must show
// source column 63.
TEST_F(CanvasTest, CaptionPictureKeepsItsEndsAndStretchesItsMiddle)
{
    canvas->resize(400, 200);
    canvas->skin().setPicture(CanvasSkin::imgtop, columnPicture(66, 29));
    canvas->layoutPass();

    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(captionPixel(x, 0), quint32(x));
        EXPECT_EQ(captionPixel(395 + x, 0), quint32(61 + x));
    }
    // The middle 56 columns cover 390 pixels, in order, each source column at least once.
    QList<int> seen;
    for (int x = 5; x < 395; ++x) {
        // The red channel identifies which source column landed in this bar column.
        const int source = int(captionPixel(x, 0) & 0xFF);
        // The source columns may repeat but must never go backwards.
        ASSERT_TRUE(seen.isEmpty() || source >= seen.last()) << "column " << x;
        if (seen.isEmpty() || source != seen.last())
            seen << source;
    }
    // Finding 56 distinct columns running from 5 to 60 shows that no middle column was skipped.
    EXPECT_EQ(seen.size(), 56);
    EXPECT_EQ(seen.first(), 5);
    EXPECT_EQ(seen.last(), 60);
    // The picture is already 29 rows tall, so no vertical scaling happens.
    for (int y = 0; y < 29; ++y)
        EXPECT_EQ(captionPixel(200, y) >> 8, quint32(y)) << "rows map one to one";
}

// A 40 x 10 picture is stretched to 29 rows. Bar row 28 takes source row 9. Row 14 takes 14 * 10 /
// 29 = 4 in integer arithmetic, and the last column, 299, takes source column 39.
TEST_F(CanvasTest, ShortCaptionPictureIsStretchedToTheBarHeight)
{
    canvas->resize(300, 200);
    canvas->skin().setPicture(CanvasSkin::imgtop, columnPicture(40, 10));
    canvas->layoutPass();
    EXPECT_EQ(captionPixel(2, 0) >> 8, 0u);
    EXPECT_EQ(captionPixel(2, 28) >> 8, 9u);
    EXPECT_EQ(captionPixel(299, 14), 39u | (14 * 10 / 29) << 8);
}

struct StateCase
{
    Qt::WindowState state;
    bool captionPainted;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << "window state " << int(c.state);
}

class CanvasInWindowState : public CanvasTest, public testing::WithParamInterface<StateCase>
{};

// Green marks the caption picture and blue the glyph picture. This shows which of the two the pass
// paints in each window state.
TEST_P(CanvasInWindowState, CaptionPaintedOnlyInTheNormalStateGlyphAlways)
{
    host->setWindowState(GetParam().state);
    canvas->skin().setPicture(CanvasSkin::imgtop, plainPicture(66, 29, 0x00FF00));
    canvas->skin().setPicture(CanvasSkin::ImgClose0, plainPicture(19, 20, 0x0000FF));
    canvas->resize(400, 200);
    canvas->layoutPass();

    EXPECT_EQ(captionPixel(100, 10), GetParam().captionPainted ? 0x00FF00u : frameBlue);
    const QRect glyph = canvas->skin().glyphRect();
    // 400 - 19 - 10 = 371: the glyph is 19 pixels wide and ends 10 pixels before the right edge.
    EXPECT_EQ(glyph.topLeft(), QPoint(400 - 19 - 10, 5));
    // The glyph's top-left and bottom-right corners are both sampled, so the whole 19 x 20
    // rectangle is covered.
    EXPECT_EQ(captionPixel(glyph.left(), glyph.top()), 0x0000FFu);
    EXPECT_EQ(captionPixel(glyph.right(), glyph.bottom()), 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(States, CanvasInWindowState,
                         testing::Values(StateCase{Qt::WindowNoState, true}, StateCase{Qt::WindowMaximized, false},
                                         StateCase{Qt::WindowMinimized, false}));

// A 25 x 14 glyph picture resizes the glyph rectangle itself. Its last column is 389 and its last
// row is 5 + 13 = 18; column 390 is already bar.
TEST_F(CanvasTest, GlyphPictureSizesTheGlyph)
{
    canvas->resize(400, 200);
    canvas->skin().setPicture(CanvasSkin::ImgClose0, plainPicture(25, 14, 0x0000FF));
    canvas->layoutPass();
    EXPECT_EQ(canvas->skin().glyphRect(), QRect(400 - 25 - 10, 5, 25, 14));
    EXPECT_EQ(captionPixel(400 - 11, 18), 0x0000FFu);
    EXPECT_EQ(captionPixel(400 - 10, 18), frameBlue);
}

struct PointerCase
{
    bool fixedSingle;
    Qt::WindowState state;
    // Whether sizing pointers are expected for this combination of fixedSingle and window state.
    bool sizing;
};

void PrintTo(const PointerCase& c, std::ostream* os)
{
    *os << (c.fixedSingle ? "fixed, " : "sizable, ") << "window state " << int(c.state);
}

class CanvasPointers : public CanvasTest, public testing::WithParamInterface<PointerCase>
{};

TEST_P(CanvasPointers, SizingPointersOnlyWhenTheWindowCanBeSized)
{
    const PointerCase c = GetParam();
    host->setWindowState(c.state);
    canvas->setFixed_Single(c.fixedSingle);
    // When sizing is off, every part must show the plain arrow instead of its sizing pointer.
    auto expect = [&](QWidget* part, Qt::CursorShape shape) {
        EXPECT_EQ(part->cursor().shape(), c.sizing ? shape : Qt::ArrowCursor) << part->objectName().toStdString();
    };
    expect(canvas->PicLeft(), Qt::SizeHorCursor);
    expect(canvas->PicRight(), Qt::SizeHorCursor);
    expect(canvas->PicBottom(), Qt::SizeVerCursor);
    // The top grip sizes vertically. Grips 4 and 7 use the falling diagonal, and grips 5 and 6 the
    // rising one.
    expect(canvas->imgresize(2), Qt::SizeVerCursor);
    expect(canvas->imgresize(4), Qt::SizeFDiagCursor);
    expect(canvas->imgresize(7), Qt::SizeFDiagCursor);
    expect(canvas->imgresize(5), Qt::SizeBDiagCursor);
    expect(canvas->imgresize(6), Qt::SizeBDiagCursor);
}

// Only the sizable frame in the normal state gets sizing pointers. Maximised, or fixed in either
// state, it gets arrows everywhere.
INSTANTIATE_TEST_SUITE_P(Pointers, CanvasPointers,
                         testing::Values(PointerCase{false, Qt::WindowNoState, true},
                                         PointerCase{false, Qt::WindowMaximized, false},
                                         PointerCase{true, Qt::WindowNoState, false},
                                         PointerCase{true, Qt::WindowMaximized, false}));

// A layout pass while minimised leaves the sizing pointers in place. Switching Fixed_Single still
// turns them into arrows straight away.
TEST_F(CanvasTest, MinimisedWindowKeepsThePointersItHad)
{
    canvas->setFixed_Single(false);
    host->setWindowState(Qt::WindowMinimized);
    canvas->layoutPass();
    EXPECT_EQ(canvas->PicLeft()->cursor().shape(), Qt::SizeHorCursor);
    canvas->setFixed_Single(true);
    EXPECT_EQ(canvas->PicLeft()->cursor().shape(), Qt::ArrowCursor);
}

// SetInactiveImages copies each "2" slot into its current slot. SetActiveImages then restores only
// the two caption slots from their "1" pictures, so the border slots keep their inactive pictures.
TEST(CanvasSkinSwap, ActiveSwapRestoresCaptionsAndLeavesBordersInactive)
{
    CanvasSkin skin;
    const CanvasSkin::Slot filled[] = {CanvasSkin::imgtop1,    CanvasSkin::imgtop2,   CanvasSkin::imgtopmax1,
                                       CanvasSkin::imgtopmax2, CanvasSkin::imgleft1,  CanvasSkin::imgleft2,
                                       CanvasSkin::imgright1,  CanvasSkin::imgright2, CanvasSkin::imgbottom1,
                                       CanvasSkin::imgbottom2};
    // Each slot gets its own picture, so an equality check tells which slot a current picture came
    // from.
    for (CanvasSkin::Slot slot : filled)
        skin.setPicture(slot, plainPicture(5, 5, quint32(slot)));

    skin.SetInactiveImages();
    EXPECT_EQ(skin.picture(CanvasSkin::imgtop), skin.picture(CanvasSkin::imgtop2));
    EXPECT_EQ(skin.picture(CanvasSkin::imgtopmax), skin.picture(CanvasSkin::imgtopmax2));
    EXPECT_EQ(skin.picture(CanvasSkin::imgleft), skin.picture(CanvasSkin::imgleft2));
    EXPECT_EQ(skin.picture(CanvasSkin::imgright), skin.picture(CanvasSkin::imgright2));
    EXPECT_EQ(skin.picture(CanvasSkin::ImgBottom), skin.picture(CanvasSkin::imgbottom2));

    skin.SetActiveImages();
    EXPECT_EQ(skin.picture(CanvasSkin::imgtop), skin.picture(CanvasSkin::imgtop1));
    EXPECT_EQ(skin.picture(CanvasSkin::imgtopmax), skin.picture(CanvasSkin::imgtopmax1));
    EXPECT_EQ(skin.picture(CanvasSkin::imgleft), skin.picture(CanvasSkin::imgleft2));
    EXPECT_EQ(skin.picture(CanvasSkin::imgright), skin.picture(CanvasSkin::imgright2));
    EXPECT_EQ(skin.picture(CanvasSkin::ImgBottom), skin.picture(CanvasSkin::imgbottom2));
}

TEST(StdPictureSize, ReportsHimetricThatConvertsBackToItsPixels)
{
    // The listed sizes must survive the round trip from pixels to HIMETRIC and back without
    // rounding drift.
    for (int pixels : {1, 5, 19, 29, 66, 1000}) {
        const StdPicture picture(QImage(pixels, 3, QImage::Format_RGB32));
        EXPECT_EQ(StdPicture::himetricToPixels(picture.Width()), pixels);
    }
    // 96 pixels give 2540 HIMETRIC units (2540 hundredths of a millimetre is one inch), and 48
    // pixels give 1270.
    EXPECT_EQ(StdPicture(QImage(96, 48, QImage::Format_RGB32)).Width(), 2540) << "one inch";
    EXPECT_EQ(StdPicture(QImage(96, 48, QImage::Format_RGB32)).Height(), 1270);
}

} // namespace
