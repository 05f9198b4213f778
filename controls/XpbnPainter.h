// The skinned button's painter: draws one of seven styles in a pressed, released or disabled
// look into a drawing context, from a description of the button; one function per style. Also
// the colour tables of the three schemes and the window region each style cuts.
#pragma once

#include "platform/ui/DrawingContext.h"

#include <QRegion>
#include <QString>

class XpbnPainter
{
public:
    // The colour table of a scheme, as 0xBBGGRR values or system colour references.
    struct Colors
    {
        qint32 face = 0;
        qint32 light = 0;
        qint32 highlight = 0;
        qint32 shadow = 0;
        qint32 darkShadow = 0;
        qint32 text = 0;
    };
    enum class Look { Up, Down, Disabled };

    // What a paint depends on besides the look.
    struct Face
    {
        qint32 style = 0;
        qint32 width = 0;
        qint32 height = 0;
        Colors colors;
        QString caption;
        bool enabled = true;
        bool focusShown = false;
        bool showFocusRect = false;
        bool displayAsDefault = false;
        bool bold = false;
    };

    XpbnPainter(DrawingContext& dc, const Face& face);

    // Clears the image to the face colour, and takes the caption colour when enabled.
    void paintBackground();
    // Draws the style's frame and caption over the background.
    void paintStyle(Look look);

    // Channel arithmetic on 0xBBGGRR colours: red and green move by `offset`; blue moves by
    // `offset`, or in proportional mode by its own share of it (blue * offset / 192); each
    // channel is then clamped to 0..255.
    static qint32 adjustColor(qint32 color, qint32 offset, bool proportional);
    static Colors colorsOf(qint32 scheme, qint32 backColor, qint32 foreColor);
    // The window region of a style: the rectangle less the corner pixels the style rounds off.
    static QRegion region(qint32 style, qint32 width, qint32 height);

private:
    // A rectangle as left, top, right, bottom; right and bottom excluded.
    struct Rect
    {
        qint32 left = 0;
        qint32 top = 0;
        qint32 right = 0;
        qint32 bottom = 0;
    };

    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 colour, bool frameOnly);
    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 colour);
    void DrawPixel(qint32 x, qint32 y, qint32 colour);
    void DrawFocus();
    void drawCaption(const Rect& r);
    void drawEmbossedCaption();
    // Embossed when disabled, else at its place for a released or a pressed button.
    void drawLookCaption(Look look);
    // The colours of a two-pixel bevel: each ring's top and left sides, then its right and
    // bottom sides, drawn over them.
    struct Bevel
    {
        qint32 outerLit = 0;
        qint32 innerLit = 0;
        qint32 outerDim = 0;
        qint32 innerDim = 0;
    };
    // The bevel just inside `r`.
    void drawBevel(const Rect& r, const Bevel& colours);
    // The four sides of the button short of its two-pixel corners, which styles 3 and 4 round
    // off; and the pixel inside each corner.
    void drawRoundedSides(qint32 colour);
    void drawInnerCorners(qint32 colour);

    void paintStyle1(Look look);
    void paintStyle2(Look look);
    void paintStyle3(Look look);
    void paintStyle4(Look look);
    void paintStyle5(Look look);
    void paintStyle6(Look look);
    void paintStyle7(Look look);
    void frameStyle5Caption(qint32 colour);

    DrawingContext& mDC;
    const Face& mFace;
    const qint32 mWidth;
    const qint32 mHeight;
    const Colors& mColors;
    const Rect mTextRect;
    const Rect mTextRectDown;
    const Rect mFocusRect;
};
