// A drawing context over a QImage that follows the classic window system's pixel rules, so
// owner-drawn controls can be written step by step and their pixels tested exactly.
// Rectangles are left, top, right, bottom with right and bottom excluded; colours are 0xBBGGRR
// values or system colour references (SystemColors). Everything outside the image is clipped.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class DrawingContext
{
public:
    // Text layout flags, with the window system's values. Text is always laid out on one
    // line, so TextSingleLine and TextExpandTabs are accepted and change nothing.
    enum TextFlag : unsigned {
        TextCenter = 0x1,  // centred between left and right
        TextVCenter = 0x4, // centred between top and bottom
        TextSingleLine = 0x20,
        TextExpandTabs = 0x40,
        TextNoPrefix = 0x800, // "&" is drawn as it stands
    };

    // The image stays owned by the caller and may be replaced (resized) between calls.
    explicit DrawingContext(QImage* image);

    // Fills the whole image.
    void clear(quint32 colour);

    // Covers left..right-1 and top..bottom-1.
    void fillRect(int left, int top, int right, int bottom, quint32 colour);
    // A one-pixel frame along the inner edge of the rectangle; nothing for an empty one.
    void frameRect(int left, int top, int right, int bottom, quint32 colour);

    // The foreground colour is the colour of lines and also becomes the text colour;
    // the text colour can be set alone, which leaves lines as they were.
    void setForeColor(quint32 colour);
    void setTextColor(quint32 colour);
    quint32 foreColor() const { return mForeColor; }
    quint32 textColor() const { return mTextColor; }

    // A one-pixel line from the current position to (x, y), the end point excluded; the end
    // point becomes the current position.
    void moveTo(int x, int y);
    void lineTo(int x, int y);

    void setPixel(int x, int y, quint32 colour);

    // Copies the `width` x `height` block of `source` at (sx, sy) to (x, y), pixel for pixel.
    void bitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy);
    // Stretches the source block (sx, sy, sw x sh) over the destination block (x, y, width x
    // height) without smoothing: destination column i takes source column sx + i * sw / width
    // (rows alike), so every pixel keeps a colour the source holds. Source pixels outside the
    // source image draw nothing; an empty block draws nothing.
    void stretchBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy, int sw, int sh);

    // Draws `text` on one line in the text colour, transparently, placed in the rectangle as
    // `flags` say (left and top unless centred). Bold text in the design's bold face is that
    // face's bold, smoothed in grey steps of the text colour; in any other face it is the
    // regular text struck twice, one pixel apart, so strokes widen sideways only. Unless
    // TextNoPrefix is given, "&&" draws one "&" and a single "&" underlines the character after
    // it (the first such character).
    void drawText(const QString& text, int left, int top, int right, int bottom, unsigned flags);

    // The dotted focus rectangle: along the inner edge of the rectangle every other pixel,
    // starting with the top-left corner (pixels whose distance from it, across plus down, is
    // even), takes the text colour; the pixels between are left alone.
    void drawFocusRect(int left, int top, int right, int bottom);

    void setFont(const QFont& font);
    const QFont& font() const { return mFont; }
    void setBold(bool bold);
    bool bold() const { return mFont.bold(); }

    // Width of `text` as it stands (no prefix processing) and height of one line, in pixels.
    float textWidth(const QString& text) const;
    float lineHeight() const;

    // Font point sizes are turned into pixels at this resolution.
    static constexpr int dotsPerInch = 96;

private:
    void drawSmoothedText(const QString& text, const QFont& font, QPoint baseline, QRgb rgb);
    bool inside(int x, int y) const;
    void plot(int x, int y, QRgb rgb);
    QFont drawingFont() const;

    QImage* mImage;
    QFont mFont;
    quint32 mForeColor = 0;
    quint32 mTextColor = 0;
    int mX = 0;
    int mY = 0;
};
