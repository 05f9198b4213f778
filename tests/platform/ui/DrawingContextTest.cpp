// The drawing context's pixel rules: what a fill, a frame, a line, a pixel, a focus rectangle
// and a caption touch, checked pixel by pixel on a small image.
#include "platform/ui/DrawingContext.h"
#include "platform/ui/Design.h"
#include "platform/ui/SystemColors.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// Colours are kept as quint32 in the form DrawingContext takes. Pixels are turned back into that
// form by SystemColors::fromRgb before they are compared.
constexpr quint32 paper = 0xFFFFFF;
constexpr quint32 ink = 0x0000FF;
constexpr quint32 other = 0x00FF00;

using Pixels = std::set<std::pair<int, int>>;

// Set union; a is taken by value, so neither operand changes.
Pixels operator+(Pixels a, const Pixels& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

class DrawingContextTest : public testing::Test
{
protected:
    // image is declared before dc, so it is built before dc receives its address. Clearing to
    // paper makes every pixel start as paper.
    DrawingContextTest() : image(12, 8, QImage::Format_RGB32), dc(&image) { dc.clear(paper); }

    quint32 at(int x, int y) const { return SystemColors::fromRgb(image.pixel(x, y)); }

    // Every pixel of the image that has `colour`.
    Pixels pixelsOf(quint32 colour) const
    {
        Pixels result;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) == colour)
                    result.insert({x, y});
        return result;
    }

    // Half-open: columns left to right - 1 and rows top to bottom - 1, the same rule the fills are
    // tested against. So box(2, 1, 5, 4) holds 3 × 3 pixels.
    static Pixels box(int left, int top, int right, int bottom)
    {
        Pixels result;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                result.insert({x, y});
        return result;
    }

    QImage image;
    DrawingContext dc;
};

TEST_F(DrawingContextTest, FillCoversLeftToRightMinusOneAndTopToBottomMinusOne)
{
    dc.fillRect(2, 1, 5, 4, ink);
    EXPECT_EQ(pixelsOf(ink), box(2, 1, 5, 4));
}

TEST_F(DrawingContextTest, EmptyOrInvertedRectanglesDrawNothing)
{
    // A zero-width (3 to 3) and an inverted (5 to 2) rectangle; the frames below are zero-width
    // and inverted the same way.
    dc.fillRect(3, 3, 3, 6, ink);
    dc.fillRect(5, 5, 2, 2, ink);
    dc.frameRect(3, 3, 3, 6, ink);
    dc.frameRect(6, 6, 2, 7, ink);
    EXPECT_TRUE(pixelsOf(ink).empty());
}

TEST_F(DrawingContextTest, FrameIsTheInnerEdgeOfItsRectangle)
{
    // The ring left after removing box(2, 2, 5, 4) is columns 1 and 5 and rows 1 and 4, all inside
    // the rectangle's own right and bottom limits.
    dc.frameRect(1, 1, 6, 5, ink);
    Pixels expected = box(1, 1, 6, 5);
    for (const auto& inner : box(2, 2, 5, 4))
        expected.erase(inner);
    EXPECT_EQ(pixelsOf(ink), expected);
}

TEST_F(DrawingContextTest, LinesExcludeTheirEndPointInEveryDirection)
{
    struct Case
    {
        int x1, y1, x2, y2;
        Pixels drawn;
    };
    // The start point is drawn and the end point is not, in either direction. The diagonal from
    // (0, 0) to (3, 3) gives three pixels, and a line to its own start gives none.
    const Case cases[] = {
        {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}}, {5, 2, 1, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}}},         {3, 3, 3, 0, {{3, 3}, {3, 2}, {3, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},         {4, 4, 4, 4, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case because one image serves all of them.
        dc.clear(paper);
        dc.setForeColor(ink);
        dc.moveTo(c.x1, c.y1);
        dc.lineTo(c.x2, c.y2);
        EXPECT_EQ(pixelsOf(ink), c.drawn) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(DrawingContextTest, LineToContinuesFromTheLastEndPoint)
{
    dc.setForeColor(ink);
    dc.moveTo(1, 1);
    // The end point (4, 1) that this line leaves out is the start of the next line, so it is drawn
    // once; (4, 3) stays out.
    dc.lineTo(4, 1);
    dc.lineTo(4, 3);
    EXPECT_EQ(pixelsOf(ink), Pixels({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
}

TEST_F(DrawingContextTest, DrawingOutsideTheImageIsClipped)
{
    dc.setForeColor(ink);
    dc.moveTo(-3, 7);
    dc.lineTo(20, 7);
    // Spans x 10 to 39 and y -5 to 0, of which only (10, 0) and (11, 0) lie on the 12 × 8 image.
    dc.fillRect(10, -5, 30, 1, other);
    dc.setPixel(12, 0, ink);
    dc.setPixel(-1, -1, ink);
    EXPECT_EQ(pixelsOf(ink), box(0, 7, 12, 8));
    EXPECT_EQ(pixelsOf(other), box(10, 0, 12, 1));
}

TEST_F(DrawingContextTest, HugeRectanglesAreClippedBeforeTheyAreWalked)
{
    const int huge = 1 << 30;
    // Covers -2^30 to 2^30 - 1 both ways; walking it before clipping would mean about 2^62 pixels.
    dc.fillRect(-huge, -huge, huge, huge, ink);
    EXPECT_EQ(pixelsOf(ink), box(0, 0, 12, 8));
    // The frame's top row is 2 and its bottom row 4 (bottom 5 minus one). Its left and right
    // columns at -2^30 and 2^30 - 1 fall off the image, leaving two full rows.
    dc.frameRect(-huge, 2, huge, 5, other);
    EXPECT_EQ(pixelsOf(other), box(0, 2, 12, 3) + box(0, 4, 12, 5));
}

TEST_F(DrawingContextTest, PixelSetsOnePixel)
{
    dc.setPixel(7, 3, ink);
    EXPECT_EQ(pixelsOf(ink), Pixels({{7, 3}}));
}

TEST_F(DrawingContextTest, SystemColourReferencesAreResolvedWhenDrawing)
{
    // These values are system colour references; the pixels must hold the colour each resolves to.
    dc.fillRect(0, 0, 2, 2, 0x80000010);
    dc.setPixel(5, 5, 0x80000014);
    EXPECT_EQ(at(1, 1), 0x808080u);
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);
}

TEST_F(DrawingContextTest, ForeColourSetsTheTextColourButTextColourLeavesLinesAlone)
{
    // setForeColor also sets the text colour, while setTextColor changes only the text colour, so
    // the line below is still ink.
    dc.setForeColor(ink);
    EXPECT_EQ(dc.textColor(), ink);
    dc.setTextColor(other);
    EXPECT_EQ(dc.foreColor(), ink);
    dc.moveTo(0, 0);
    dc.lineTo(3, 0);
    EXPECT_EQ(at(1, 0), ink);
}

TEST_F(DrawingContextTest, FocusRectangleDotsEveryOtherPixelFromTheTopLeftCorner)
{
    dc.setTextColor(ink);
    dc.drawFocusRect(1, 1, 6, 5);
    Pixels expected;
    for (const auto& p : box(1, 1, 6, 5)) {
        // The edge of (1, 1, 6, 5) is column 1 or 5, or row 1 or 4, the last ones inside it.
        const bool onEdge = p.first == 1 || p.first == 5 || p.second == 1 || p.second == 4;
        // Dots fall where x - 1 + y - 1 is even: (1, 1) is drawn and (2, 1) is not, as checked
        // below.
        if (onEdge && (p.first - 1 + p.second - 1) % 2 == 0)
            expected.insert(p);
    }
    EXPECT_EQ(pixelsOf(ink), expected);
    EXPECT_EQ(at(2, 1), paper);
}

class DrawingContextTextTest : public testing::Test
{
protected:
    DrawingContextTextTest() : image(80, 30, QImage::Format_RGB32), dc(&image)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        // 9 points at 96 dots per inch is 9 × 96 / 72 = 12 pixels, as the last test checks.
        font.setPointSizeF(9);
        dc.setFont(font);
        dc.clear(paper);
        dc.setTextColor(ink);
    }

    QRect inkBounds() const
    {
        // An empty QRect united with a pixel's rectangle becomes that rectangle. bounds ends as
        // the smallest rectangle around all ink, and stays empty if there is none.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (SystemColors::fromRgb(image.pixel(x, y)) == ink)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    QImage drawn(const QString& text, unsigned flags)
    {
        dc.clear(paper);
        // Always cleared and drawn over the whole image, and a copy returned, because image is
        // reused by the next call.
        dc.drawText(text, 0, 0, image.width(), image.height(), flags);
        return image.copy();
    }

    static constexpr unsigned centred = DrawingContext::TextCenter | DrawingContext::TextVCenter
                                        | DrawingContext::TextSingleLine;
    QImage image;
    DrawingContext dc;
};

TEST_F(DrawingContextTextTest, TextIsDrawnUnsmoothedInTheTextColourOnly)
{
    const QImage result = drawn("Hello", centred);
    int inkPixels = 0;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            const quint32 c = SystemColors::fromRgb(result.pixel(x, y));
            // Only the two colours may appear; a grey step from smoothing fails at once, naming
            // the pixel.
            ASSERT_TRUE(c == ink || c == paper) << x << "," << y << " " << std::hex << c;
            inkPixels += c == ink;
        }
    // More than 10 ink pixels shows that text was drawn at all, which an all-paper image would
    // otherwise pass.
    EXPECT_GT(inkPixels, 10);
}

TEST_F(DrawingContextTextTest, CentredTextIsCentredBothWays)
{
    drawn("HH", centred);
    const QRect centredInk = inkBounds();
    drawn("HH", DrawingContext::TextSingleLine);
    const QRect leftInk = inkBounds();
    const int width = int(dc.textWidth("HH"));
    const int height = int(dc.lineHeight());
    // Centring shifts the ink by half the space left over: (80 - width) / 2 across and 30 / 2 -
    // height / 2 down, each in integer division.
    EXPECT_EQ(centredInk.left() - leftInk.left(), (image.width() - width) / 2);
    EXPECT_EQ(centredInk.top() - leftInk.top(), image.height() / 2 - height / 2);
}

TEST_F(DrawingContextTextTest, AmpersandUnderlinesTheNextCharacterUnlessPrefixesAreOff)
{
    const QImage prefixed = drawn("A&B", centred);
    const QImage plain = drawn("AB", centred);
    ASSERT_NE(prefixed, plain);
    // The difference is a single run of pixels on one row, below the B.
    QRect difference;
    for (int y = 0; y < prefixed.height(); ++y)
        for (int x = 0; x < prefixed.width(); ++x)
            if (prefixed.pixel(x, y) != plain.pixel(x, y)) {
                EXPECT_EQ(SystemColors::fromRgb(prefixed.pixel(x, y)), ink);
                difference |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(difference.height(), 1);
    // With prefixes the & is not drawn, so the centred run is "AB" and B starts after A's width.
    const int bStart = (image.width() - int(dc.textWidth("AB"))) / 2 + int(dc.textWidth("A"));
    EXPECT_EQ(difference.left(), bStart);
    EXPECT_EQ(difference.width(), int(dc.textWidth("B")));

    const QImage literal = drawn("A&B", centred | DrawingContext::TextNoPrefix);
    // With TextNoPrefix the & is drawn as text; drawing it twice must give the same image.
    EXPECT_NE(literal, prefixed);
    EXPECT_EQ(literal, drawn("A&B", centred | DrawingContext::TextNoPrefix));
}

TEST_F(DrawingContextTextTest, DoubledAmpersandDrawsOneAmpersand)
{
    // Doubling the & gives one literal & rather than an underline.
    EXPECT_EQ(drawn("A&&B", centred), drawn("A&B", centred | DrawingContext::TextNoPrefix));
}

TEST_F(DrawingContextTextTest, BoldChangesTheMeasuredWidth)
{
    const float regular = dc.textWidth("Wide Words");
    dc.setBold(true);
    EXPECT_TRUE(dc.bold());
    EXPECT_GT(dc.textWidth("Wide Words"), regular);
    dc.setBold(false);
    EXPECT_EQ(dc.textWidth("Wide Words"), regular);
}

TEST_F(DrawingContextTextTest, BoldWidensStrokesSidewaysOnlySoDenseIdeographsStayLegible)
{
    // The practice log's bold caption face at 8.25 points (11 pixels), whose ideographs come
    // from a fallback face without a bold of its own.
    QFont caption(QStringLiteral("MS Sans Serif"));
    caption.setPointSizeF(8.25);
    dc.setFont(caption);
    for (const QString& text : {QStringLiteral("重"), QStringLiteral("题"), QStringLiteral("B")}) {
        dc.setBold(false);
        const QImage regular = drawn(text, DrawingContext::TextSingleLine);
        dc.setBold(true);
        const QImage bold = drawn(text, DrawingContext::TextSingleLine);
        ASSERT_NE(bold, regular) << text.toStdString();
        // Each pixel of the bold text is ink exactly where the regular text has ink at it or
        // one pixel to its left: no row gains ink above or below a stroke.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Guards x - 1 at column 0, where there is no pixel to the left.
                auto inked = [](const QImage& picture, int px, int py) {
                    return px >= 0 && SystemColors::fromRgb(picture.pixel(px, py)) == ink;
                };
                // A regular stroke in columns 3 and 4 of a row, for example, becomes columns 3 to
                // 5 in bold on that row.
                EXPECT_EQ(inked(bold, x, y), inked(regular, x, y) || inked(regular, x - 1, y))
                    << text.toStdString() << " at " << x << "," << y;
            }
    }
}

TEST_F(DrawingContextTextTest, PointSizesArePixelsAtNinetySixDotsPerInch)
{
    QFont expected(QStringLiteral("DejaVu Sans"));
    expected.setPixelSize(12);
    EXPECT_EQ(dc.lineHeight(), float(QFontMetrics(expected).height()));
}

} // namespace

namespace {

// How much of a glyph's box its ink covers: `share`, the part of the box at least half dark,
// and `total`, the darkness summed over the box (a pixel of the text colour counts 1). The
// glyph is black on white.
struct Ink
{
    double share = 0;
    double total = 0;
};

Ink inkOf(const QImage& image)
{
    auto darkness = [&](int x, int y) { return (255 - qGray(image.pixel(x, y))) / 255.0; };
    QRect box;
    // The box encloses every pixel with any darkness, so faint edges widen it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (darkness(x, y) > 0)
                box |= QRect(x, y, 1, 1);
    Ink ink;
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            ink.total += darkness(x, y);
            dark += darkness(x, y) >= 0.5;
        }
    // A 2 × 2 box with three pixels at least half dark has share 0.75. No ink gives share 0
    // instead of dividing by zero.
    ink.share = box.isEmpty() ? 0 : double(dark) / (box.width() * box.height());
    return ink;
}

} // namespace

// The practice log's bold caption (8.25 points, 11 pixels, in the design's bold face): each
// dense ideograph keeps as much paper between its strokes as the regular glyph beside it, while
// carrying more ink, and its fully covered pixels keep the text colour.
TEST(DrawingContextBoldText, BoldCaptionGlyphsKeepTheirStrokesApart)
{
    QImage image(40, 24, QImage::Format_RGB32);
    DrawingContext dc(&image);
    dc.setTextColor(0x000000);
    auto drawn = [&](const QString& text, bool bold) {
        // The font is set on each call, since bold switches Design::font to its bold face.
        dc.setFont(Design::font(QStringLiteral("MS Sans Serif"), 8.25, bold));
        dc.clear(0xFFFFFF);
        dc.drawText(text, 0, 0, image.width(), image.height(), DrawingContext::TextSingleLine);
        return image.copy();
    };
    for (const QString& glyph : {QStringLiteral("做"), QStringLiteral("题"), QStringLiteral("重")}) {
        SCOPED_TRACE(glyph.toStdString());
        const QImage boldImage = drawn(glyph, true);
        const Ink regular = inkOf(drawn(glyph, false));
        const Ink bold = inkOf(boldImage);
        // The bold glyph may fill at most 5 points of its box more than the regular one, yet it
        // must carry more darkness in all.
        EXPECT_LE(bold.share, regular.share + 0.05);
        EXPECT_GT(bold.total, regular.total);
        // Grey steps between paper and ink, no coloured fringes; the strokes' cores are the ink.
        int inkPixels = 0;
        for (int y = 0; y < boldImage.height(); ++y)
            for (int x = 0; x < boldImage.width(); ++x) {
                const QRgb pixel = boldImage.pixel(x, y);
                // Equal red, green and blue: greys only, no coloured fringes from smoothing.
                ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
                // Pure black pixels; more than 5 shows that the strokes' cores keep the text
                // colour.
                inkPixels += qGray(pixel) == 0;
            }
        EXPECT_GT(inkPixels, 5);
    }
}
