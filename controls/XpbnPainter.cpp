// The painter's seven styles. Every paint starts from a cleared image, so a look depends only
// on the button's description at the time of the paint.
#include "controls/XpbnPainter.h"

#include "platform/ui/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace {

// Style 3's fixed blues.
constexpr qint32 style3Border = 0x733C00;
// Colours here are read as adjustColor splits them: red in the low byte, then green, then blue in
// the third byte.
constexpr qint32 style3Corner = 0x7B4D10;
constexpr qint32 style3Frame = 0xE7AE8C;
constexpr qint32 style3BottomLine = 0xEF826B;
constexpr qint32 style3TopLine = 0xFFE7CE;
constexpr qint32 style3SecondLine = 0xF7D7BD;
constexpr qint32 style3SideLine = 0xF0D1B5;
// Style 5's caption frames.
constexpr qint32 style5FocusUp = 0xCC9999;
constexpr qint32 style5FocusDown = 0x000000;

// One flag set serves every caption: centred both ways, tabs expanded, and a caption with line
// breaks still drawn on a single line.
constexpr unsigned captionFlags = DrawingContext::TextCenter | DrawingContext::TextVCenter
                                  | DrawingContext::TextSingleLine | DrawingContext::TextExpandTabs;

// Cast to qint32 so system colours go through the same signed colour arithmetic as the skin's own
// values.
qint32 sysColor(int index)
{
    return qint32(SystemColors::sysColor(index));
}

// std::nearbyint in the default rounding mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
qint32 roundHalfEven(double value)
{
    return qint32(std::nearbyint(value));
}

// Style 3's shading offset of row i: computed in single precision, rounded half to even.
qint32 shadingOffset(float step, qint32 i)
{
    // The product is formed in float before rounding: with step 1.25 (H = 20), row 2 gives -2.5,
    // which rounds to -2, and row 6 gives -7.5, which rounds to -8.
    const float offset = -step * float(i);
    return qint32(std::nearbyint(offset));
}

} // namespace

// The pressed caption rectangle moves its top-left 2 pixels right and down while its far corner
// stays put, so pressed text shifts by 2 pixels; the focus rectangle sits 4 pixels in from every
// side.
XpbnPainter::XpbnPainter(DrawingContext& dc, const Face& face)
    : mDC(dc), mFace(face), mWidth(face.width), mHeight(face.height),
      mColors(face.colors), mTextRect{0, 0, face.width, face.height}, mTextRectDown{2, 2, face.width, face.height},
      mFocusRect{4, 4, face.width - 4, face.height - 4}
{}

void XpbnPainter::paintBackground()
{
    // The image is cleared with system colour 15, the same index the default scheme uses for the
    // face, then filled with the scheme's face. Only enabled faces set the text colour here; the
    // disabled branches of the styles set their own.
    mDC.clear(SystemColors::systemFlag | 15);
    DrawRect(0, 0, mWidth, mHeight, mColors.face, false);
    if (mFace.enabled)
        mDC.setTextColor(mColors.text);
}

void XpbnPainter::paintStyle(Look look)
{
    // Any style outside 1 to 7 leaves just the background from paintBackground.
    switch (mFace.style) {
    case 1: paintStyle1(look); break;
    case 2: paintStyle2(look); break;
    case 3: paintStyle3(look); break;
    case 4: paintStyle4(look); break;
    case 5: paintStyle5(look); break;
    case 6: paintStyle6(look); break;
    case 7: paintStyle7(look); break;
    default: break;
    }
}

// Red and green always take the full offset; blue scales it by b/192 when proportional. For
// example, 0x808080 with offset 31 gives 159 in each channel, and a proportional +48 on blue 96
// adds 24. Each channel clamps, so white stays white.
qint32 XpbnPainter::adjustColor(qint32 color, qint32 offset, bool proportional)
{
    // Truncating division with the dividend's sign, so a negative value (a system colour
    // reference) splits into the channels the skin's colour arithmetic gives it.
    const qint64 r = color & 255;
    const qint64 g = (color / 256) % 256;
    const qint64 b = (color / 65536) % 256;
    const qint64 red = std::clamp<qint64>(r + offset, 0, 255);
    const qint64 green = std::clamp<qint64>(g + offset, 0, 255);
    const qint64 blue = std::clamp<qint64>(proportional ? b + (b * offset) / 192 : b + offset, 0, 255);
    return qint32(red + 256 * green + 65536 * blue);
}

// Scheme 2 derives every shade from the back colour by flat offsets: 0x808080 gives 0x9F9F9F and
// 0xAFAFAF above it, 0x404040 below it, and -192 clamps to 0x000000. Scheme 3 is a fixed grey set;
// any other scheme reads the system colours.
XpbnPainter::Colors XpbnPainter::colorsOf(qint32 scheme, qint32 backColor, qint32 foreColor)
{
    switch (scheme) {
    case 2:
        return {backColor,
                adjustColor(backColor, 31, false),
                adjustColor(backColor, 47, false),
                adjustColor(backColor, -64, false),
                adjustColor(backColor, -192, false),
                foreColor};
    case 3: return {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
    default: return {sysColor(15), sysColor(22), sysColor(20), sysColor(16), sysColor(21), sysColor(18)};
    }
}

// The returned region is the button's visible shape, with one-pixel-high runs cut out. Style 1
// loses its four corner pixels. Styles 3 and 4 lose two pixels at each end of the top and bottom
// rows and one at each end of the second and second-to-last rows. Style 5 loses only the
// bottom-left and top-right pixels; other styles keep the full rectangle.
QRegion XpbnPainter::region(qint32 style, qint32 width, qint32 height)
{
    const qint32 W = width;
    const qint32 H = height;
    QRegion region(0, 0, W, H);
    auto cut = [&region](int x, int y, int length) { region -= QRegion(x, y, length, 1); };
    switch (style) {
    case 1:
        cut(0, 0, 1);
        cut(0, H - 1, 1);
        cut(W - 1, 0, 1);
        cut(W - 1, H - 1, 1);
        break;
    case 3:
    case 4:
        cut(0, 0, 2);
        cut(0, H - 1, 2);
        cut(W - 2, 0, 2);
        cut(W - 2, H - 1, 2);
        cut(0, 1, 1);
        cut(0, H - 2, 1);
        cut(W - 1, 1, 1);
        cut(W - 1, H - 2, 1);
        break;
    case 5:
        cut(0, H - 1, 1);
        cut(W - 1, 0, 1);
        break;
    default: break;
    }
    return region;
}

// Takes a width and height but hands the context the far corner, x + width and y + height.
void XpbnPainter::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 colour, bool frameOnly)
{
    if (frameOnly)
        mDC.frameRect(x, y, x + width, y + height, quint32(colour));
    else
        mDC.fillRect(x, y, x + width, y + height, quint32(colour));
}

// The fore colour set here stays in force after the call, which later drawing in the same paint
// can see.
void XpbnPainter::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 colour)
{
    mDC.setForeColor(quint32(colour));
    mDC.moveTo(x1, y1);
    mDC.lineTo(x2, y2);
}

void XpbnPainter::DrawPixel(qint32 x, qint32 y, qint32 colour)
{
    mDC.setPixel(x, y, quint32(colour));
}

// Setting the text colour first keeps the focus rectangle in the scheme's text colour, whatever an
// earlier step left behind.
void XpbnPainter::DrawFocus()
{
    mDC.setTextColor(quint32(mColors.text));
    mDC.drawFocusRect(mFocusRect.left, mFocusRect.top, mFocusRect.right, mFocusRect.bottom);
}

void XpbnPainter::drawCaption(const Rect& r)
{
    mDC.drawText(mFace.caption, r.left, r.top, r.right, r.bottom, captionFlags);
}

// The highlight copy is drawn 2 pixels down and right first, then the shadow copy on top at the
// normal place, which gives the etched disabled look.
void XpbnPainter::drawEmbossedCaption()
{
    mDC.setTextColor(quint32(mColors.highlight));
    drawCaption(mTextRectDown);
    mDC.setTextColor(quint32(mColors.shadow));
    drawCaption(mTextRect);
}

// Any look that is neither Disabled nor Up draws at the pressed offset.
void XpbnPainter::drawLookCaption(Look look)
{
    if (look == Look::Disabled)
        drawEmbossedCaption();
    else
        drawCaption(look == Look::Up ? mTextRect : mTextRectDown);
}

// The lit rings are drawn first and the dim lines afterwards, so the dim colours overwrite the
// rings' right and bottom edges. With r = {1, 1, W-1, H-1}, the outer dim column is x = W-2.
void XpbnPainter::drawBevel(const Rect& r, const Bevel& colours)
{
    const qint32 width = r.right - r.left;
    const qint32 height = r.bottom - r.top;
    DrawRect(r.left, r.top, width, height, colours.outerLit, true);
    DrawRect(r.left + 1, r.top + 1, width - 2, height - 2, colours.innerLit, true);
    DrawLine(r.right - 1, r.top, r.right - 1, r.bottom, colours.outerDim);
    DrawLine(r.right - 2, r.top + 1, r.right - 2, r.bottom, colours.innerDim);
    DrawLine(r.left, r.bottom - 1, r.right, r.bottom - 1, colours.outerDim);
    DrawLine(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 2, colours.innerDim);
}

// The dark outline starts and ends a pixel short of each corner, matching the corner pixels that
// region() cuts for style 1; when pressed, the bevel swaps its lit and dim colours.
void XpbnPainter::paintStyle1(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    drawLookCaption(look);
    DrawLine(1, 0, W - 1, 0, c.darkShadow);
    DrawLine(1, H - 1, W - 1, H - 1, c.darkShadow);
    DrawLine(0, 1, 0, H - 1, c.darkShadow);
    DrawLine(W - 1, 1, W - 1, H - 1, c.darkShadow);
    const qint32 lit = look == Look::Down ? c.shadow : c.highlight;
    const qint32 dim = look == Look::Down ? c.highlight : c.shadow;
    drawBevel({1, 1, W - 1, H - 1}, {lit, lit, dim, dim});
    if (look != Look::Disabled && mFace.focusShown)
        DrawFocus();
}

// Five outcomes: disabled, up, up as the default button (showFocusRect with displayAsDefault),
// down with showFocusRect as two flat rings, and down otherwise sunk with the edge colours
// reversed.
void XpbnPainter::paintStyle2(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    // Style 2's own edge: its lit rings stop a pixel short of the right and bottom sides.
    auto edge = [&](const Bevel& colours) {
        DrawRect(0, 0, W - 1, H - 1, colours.outerLit, true);
        DrawRect(1, 1, W - 2, H - 2, colours.innerLit, true);
        DrawLine(W - 1, 0, W - 1, H, colours.outerDim);
        DrawLine(W - 2, 1, W - 2, H - 1, colours.innerDim);
        DrawLine(0, H - 1, W - 1, H - 1, colours.outerDim);
        DrawLine(1, H - 2, W - 2, H - 2, colours.innerDim);
    };
    const Bevel raised{c.highlight, c.light, c.darkShadow, c.shadow};

    if (look == Look::Disabled) {
        drawEmbossedCaption();
        edge(raised);
    } else if (look == Look::Up) {
        drawCaption(mTextRect);
        if (!(mFace.showFocusRect && mFace.displayAsDefault)) {
            edge(raised);
            return;
        }
        // The default button: the bevel a pixel in, inside a dark frame.
        drawBevel({1, 1, W - 1, H - 1}, raised);
        if (mFace.focusShown)
            DrawFocus();
        // The dark frame fills the outermost ring that the bevel at offset 1 left free.
        DrawRect(0, 0, W, H, c.darkShadow, true);
    } else if (mFace.showFocusRect) {
        drawCaption(mTextRectDown);
        DrawRect(0, 0, W, H, c.darkShadow, true);
        DrawRect(1, 1, W - 2, H - 2, c.shadow, true);
        if (mFace.focusShown)
            DrawFocus();
    } else {
        drawCaption(mTextRectDown);
        edge({c.darkShadow, c.shadow, c.highlight, c.light});
    }
}

void XpbnPainter::drawRoundedSides(qint32 colour)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    DrawLine(2, 0, W - 2, 0, colour);
    DrawLine(2, H - 1, W - 2, H - 1, colour);
    DrawLine(0, 2, 0, H - 2, colour);
    DrawLine(W - 1, 2, W - 1, H - 2, colour);
}

void XpbnPainter::drawInnerCorners(qint32 colour)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    DrawPixel(1, 1, colour);
    DrawPixel(1, H - 2, colour);
    DrawPixel(W - 2, 1, colour);
    DrawPixel(W - 2, H - 2, colour);
}

void XpbnPainter::paintStyle3(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    // Every style 3 shade comes from X, the face brightened by 48 with proportional blue: face
    // 0xC0C0C0 gives 240 in each channel.
    const qint32 X = adjustColor(mColors.face, 48, true);
    auto adjusted = [](qint32 colour, qint32 offset) { return adjustColor(colour, offset, true); };

    if (look == Look::Disabled) {
        DrawRect(0, 0, W, H, adjusted(X, -24), false);
        mDC.setTextColor(quint32(adjusted(X, -104)));
        drawCaption(mTextRect);
        drawRoundedSides(adjusted(X, -84));
        drawInnerCorners(adjusted(X, -72));
        return;
    }

    if (look == Look::Up) {
        // Row 0 keeps the face; the last row drawn lies just outside the image.
        const float step = float(25.0 / H);
        for (qint32 i = 1; i <= H; ++i)
            DrawLine(0, i, W, i, adjusted(X, shadingOffset(step, i)));
        mDC.setTextColor(quint32(mColors.text));
        drawCaption(mTextRect);
        drawRoundedSides(style3Border);
        drawInnerCorners(style3Corner);
        // showFocusRect swaps the shaded inner edges for the fixed blue ring.
        if (mFace.showFocusRect) {
            DrawRect(1, 2, W - 2, H - 4, style3Frame, true);
            DrawLine(2, H - 2, W - 2, H - 2, style3BottomLine);
            DrawLine(2, 1, W - 2, 1, style3TopLine);
            DrawLine(1, 2, W - 1, 2, style3SecondLine);
            DrawLine(2, 3, 2, H - 3, style3SideLine);
            DrawLine(W - 3, 3, W - 3, H - 3, style3SideLine);
        } else {
            DrawLine(2, H - 2, W - 2, H - 2, adjusted(X, -48));
            DrawLine(1, H - 3, W - 2, H - 3, adjusted(X, -32));
            DrawLine(W - 2, 2, W - 2, H - 2, adjusted(X, -36));
            DrawLine(W - 3, 3, W - 3, H - 3, adjusted(X, -24));
            DrawLine(2, 1, W - 2, 1, adjusted(X, 16));
            DrawLine(1, 2, W - 2, 2, adjusted(X, 10));
            DrawLine(1, 2, 1, H - 2, adjusted(X, -5));
            DrawLine(2, 3, 2, H - 3, adjusted(X, -10));
        }
        return;
    }

    // Down: shaded from the bottom row up, darker toward the top.
    const qint32 Y = adjusted(X, -32);
    const float step = float(15.0 / H);
    for (qint32 i = 1; i <= H; ++i)
        DrawLine(0, H - i, W, H - i, adjusted(Y, shadingOffset(step, i)));
    mDC.setTextColor(quint32(mColors.text));
    drawCaption(mTextRectDown);
    drawRoundedSides(style3Border);
    drawInnerCorners(style3Corner);
    // The inner edges reverse the up look: the bottom and right edges are lighter than Y, the top
    // and left edges darker.
    DrawLine(2, H - 2, W - 2, H - 2, adjusted(Y, 16));
    DrawLine(1, H - 3, W - 2, H - 3, adjusted(Y, 10));
    DrawLine(W - 2, 2, W - 2, H - 2, adjusted(Y, 5));
    DrawLine(W - 3, 3, W - 3, H - 3, Y);
    DrawLine(2, 1, W - 2, 1, adjusted(Y, -32));
    DrawLine(1, 2, W - 2, 2, adjusted(Y, -24));
    DrawLine(1, 2, 1, H - 2, adjusted(Y, -32));
    DrawLine(2, 2, 2, H - 2, adjusted(Y, -22));
}

void XpbnPainter::paintStyle4(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;

    if (look == Look::Down) {
        // Flat offsets clamp on dark shadows: a 0x404040 shadow gives 0x000000 for shadow64.
        const qint32 shadow16 = adjustColor(c.shadow, -16, false);
        const qint32 shadow32 = adjustColor(c.shadow, -32, false);
        const qint32 shadow64 = adjustColor(c.shadow, -64, false);
        DrawRect(1, 1, W - 2, H - 2, shadow16, false);
        mDC.setTextColor(quint32(c.light));
        drawCaption(mTextRectDown);
        drawRoundedSides(c.darkShadow);
        DrawRect(1, 1, W - 2, H - 2, shadow64, true);
        DrawRect(2, 2, W - 4, H - 4, shadow32, true);
        DrawPixel(2, 2, shadow64);
        DrawPixel(3, 3, shadow32);
        drawInnerCorners(c.darkShadow);
        DrawLine(W - 3, 1, W - 3, H - 3, c.shadow);
        DrawLine(1, H - 3, W - 2, H - 3, c.shadow);
        DrawPixel(W - 4, H - 4, c.shadow);
        DrawLine(W - 2, 3, W - 2, H - 2, shadow16);
        DrawLine(3, H - 2, W - 2, H - 2, shadow16);
        DrawPixel(W - 2, H - 3, shadow32);
        DrawPixel(W - 3, H - 2, shadow32);
        DrawPixel(2, H - 2, shadow32);
        DrawPixel(2, H - 3, shadow16);
        DrawPixel(1, H - 3, shadow16);
        DrawPixel(W - 2, 2, shadow32);
        DrawPixel(W - 3, 2, shadow16);
        DrawPixel(W - 3, 1, shadow16);
        return;
    }

    // Up and disabled differ only in the caption.
    DrawRect(1, 1, W - 2, H - 2, c.light, false);
    if (look == Look::Disabled)
        drawEmbossedCaption();
    else
        drawCaption(mTextRect);
    drawRoundedSides(c.darkShadow);
    drawInnerCorners(c.darkShadow);
    DrawPixel(1, 2, c.face);
    DrawPixel(2, 1, c.face);
    DrawLine(3, 2, W - 3, 2, c.highlight);
    DrawLine(2, 2, 2, H - 3, c.highlight);
    DrawPixel(3, 3, c.highlight);
    DrawLine(W - 3, 1, W - 3, H - 3, c.face);
    DrawLine(1, H - 3, W - 3, H - 3, c.face);
    DrawPixel(W - 4, H - 4, c.face);
    DrawLine(W - 2, 3, W - 2, H - 2, c.shadow);
    DrawLine(3, H - 2, W - 2, H - 2, c.shadow);
    DrawPixel(W - 3, H - 3, c.shadow);
    DrawPixel(2, H - 2, c.face);
    DrawPixel(2, H - 3, c.light);
    DrawPixel(W - 2, 2, c.face);
    DrawPixel(W - 3, 2, c.light);
}

void XpbnPainter::frameStyle5Caption(qint32 colour)
{
    // Measured in the bold font: the frame sits 3 pixels beside and 1 pixel above and below
    // the centred caption.
    const float textWidth = mDC.textWidth(mFace.caption);
    const float textHeight = mDC.lineHeight();
    // Rounding applies to the difference and the division by 2 then truncates. With W = 75 and a
    // text width of 40.5, 34.5 rounds to 34, halves to 17, and x = 14, with w = round(46.5) = 46.
    const qint32 x = roundHalfEven(mWidth - textWidth) / 2 - 3;
    const qint32 y = roundHalfEven(mHeight - textHeight) / 2 - 1;
    const qint32 w = roundHalfEven(textWidth + 6);
    const qint32 h = roundHalfEven(textHeight + 2);
    DrawRect(x, y, w, h, colour, true);
}

void XpbnPainter::paintStyle5(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    // Bold holds only while style 5 paints; the closing call restores the face's own setting for
    // the next paint.
    mDC.setBold(true);
    if (look == Look::Up) {
        // Offset 0 leaves a plain RGB colour unchanged but turns a negative value into an RGB
        // colour with clamped channels.
        DrawRect(1, 1, W - 1, H - 1, adjustColor(c.face, 0, false), false);
        drawCaption(mTextRect);
        DrawRect(1, 1, W - 1, H - 1, c.highlight, true);
        DrawRect(0, 0, W - 1, H - 1, adjustColor(c.shadow, -26, false), true);
        DrawPixel(1, H - 2, adjustColor(c.shadow, 0, false));
        DrawPixel(W - 2, 1, adjustColor(c.shadow, 0, false));
        if (mFace.focusShown)
            frameStyle5Caption(style5FocusUp);
    } else if (look == Look::Down) {
        const qint32 shadow = adjustColor(c.shadow, 0, false);
        DrawRect(1, 1, W - 2, H - 2, shadow, false);
        DrawRect(0, 0, W - 1, H - 1, shadow, true);
        DrawLine(W - 1, 1, W - 1, H, c.highlight);
        DrawLine(1, H - 1, W - 1, H - 1, c.highlight);
        // The lines above left the text colour at `highlight`, which is the caption's colour.
        drawCaption(mTextRect);
        if (mFace.focusShown)
            frameStyle5Caption(style5FocusDown);
    } else {
        // A disabled style 5 button shows a black caption on the face inside a single shadow
        // frame.
        mDC.setTextColor(0x000000);
        drawCaption(mTextRect);
        DrawRect(0, 0, W, H, c.shadow, true);
    }
    mDC.setBold(mFace.bold);
}

void XpbnPainter::paintStyle6(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    if (look == Look::Disabled) {
        mDC.setTextColor(quint32(c.shadow));
        drawCaption(mTextRect);
    } else {
        drawCaption(look == Look::Up ? mTextRect : mTextRectDown);
    }
    // The softened light colour and the shadow trade places when the button is pressed.
    const qint32 soft = adjustColor(c.light, 8, false);
    const qint32 lit = look == Look::Down ? c.shadow : soft;
    const qint32 dim = look == Look::Down ? soft : c.shadow;
    drawBevel({0, 0, W, H}, {lit, lit, dim, dim});
    if (look != Look::Disabled && mFace.focusShown)
        DrawFocus();
}

void XpbnPainter::paintStyle7(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    drawLookCaption(look);
    const qint32 lit = look == Look::Down ? c.shadow : c.highlight;
    const qint32 dim = look == Look::Down ? c.highlight : c.shadow;
    // A single-pixel ring: the lit frame goes first, then the dim lines over its right and bottom
    // edges.
    DrawRect(0, 0, W, H, lit, true);
    DrawLine(W - 1, 0, W - 1, H, dim);
    // The bottom line reaches W only in the up look; otherwise it stops at W-1.
    DrawLine(0, H - 1, look == Look::Up ? W : W - 1, H - 1, dim);
    if (look != Look::Disabled && mFace.focusShown)
        DrawFocus();
}
