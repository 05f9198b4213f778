// Pixel rules of the classic window system on a QImage: filled rectangles exclude their right
// and bottom edges, frames lie on the inner edge, lines exclude their end point, and text is
// drawn without smoothing so that every text pixel has exactly the text colour; only the bold
// face's own bold is smoothed, in grey steps of the text colour.
#include "platform/ui/DrawingContext.h"

#include "platform/ui/Design.h"
#include "platform/ui/SystemColors.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct PrefixedText
{
    QString visible;
    qsizetype underlined = -1; // position in `visible`, or -1
};

// "&&" is a literal "&"; a single "&" marks the next character (a trailing one is dropped).
PrefixedText stripPrefixes(const QString& text)
{
    PrefixedText result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            result.visible += text.at(i);
            continue;
        }
        if (i + 1 >= text.size())
            break;
        ++i;
        if (text.at(i) != u'&' && result.underlined < 0)
            result.underlined = result.visible.size();
        result.visible += text.at(i);
    }
    return result;
}

} // namespace

DrawingContext::DrawingContext(QImage* image) : mImage(image)
{}

void DrawingContext::clear(quint32 colour)
{
    if (!mImage->isNull())
        mImage->fill(SystemColors::toRgb(colour));
}

void DrawingContext::fillRect(int left, int top, int right, int bottom, quint32 colour)
{
    const QRgb rgb = SystemColors::toRgb(colour);
    for (int y = std::max(top, 0); y < std::min(bottom, mImage->height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, mImage->width()); ++x)
            plot(x, y, rgb);
}

void DrawingContext::frameRect(int left, int top, int right, int bottom, quint32 colour)
{
    if (right <= left || bottom <= top)
        return;
    const QRgb rgb = SystemColors::toRgb(colour);
    for (int x = std::max(left, 0); x < std::min(right, mImage->width()); ++x) {
        plot(x, top, rgb);
        plot(x, bottom - 1, rgb);
    }
    for (int y = std::max(top, 0); y < std::min(bottom, mImage->height()); ++y) {
        plot(left, y, rgb);
        plot(right - 1, y, rgb);
    }
}

void DrawingContext::setForeColor(quint32 colour)
{
    mForeColor = colour;
    mTextColor = colour;
}

void DrawingContext::setTextColor(quint32 colour)
{
    mTextColor = colour;
}

void DrawingContext::moveTo(int x, int y)
{
    mX = x;
    mY = y;
}

void DrawingContext::lineTo(int x, int y)
{
    // Bresenham's walk along the longer axis; the loop stops before plotting the end point.
    const QRgb rgb = SystemColors::toRgb(mForeColor);
    const int dx = std::abs(x - mX);
    const int dy = -std::abs(y - mY);
    const int sx = mX < x ? 1 : -1;
    const int sy = mY < y ? 1 : -1;
    int error = dx + dy;
    int px = mX;
    int py = mY;
    while (px != x || py != y) {
        plot(px, py, rgb);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
    mX = x;
    mY = y;
}

void DrawingContext::setPixel(int x, int y, quint32 colour)
{
    plot(x, y, SystemColors::toRgb(colour));
}

void DrawingContext::bitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy)
{
    stretchBlt(x, y, width, height, source, sx, sy, width, height);
}

void DrawingContext::stretchBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy, int sw,
                                int sh)
{
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0 || source.isNull())
        return;
    for (int row = 0; row < height; ++row) {
        const int sourceY = sy + int(qint64(row) * sh / height);
        if (sourceY < 0 || sourceY >= source.height())
            continue;
        for (int column = 0; column < width; ++column) {
            const int sourceX = sx + int(qint64(column) * sw / width);
            if (sourceX >= 0 && sourceX < source.width())
                plot(x + column, y + row, source.pixel(sourceX, sourceY) | 0xFF000000u);
        }
    }
}

void DrawingContext::drawText(const QString& text, int left, int top, int right, int bottom, unsigned flags)
{
    if (mImage->isNull())
        return;
    PrefixedText shown{text, -1};
    if (!(flags & TextNoPrefix))
        shown = stripPrefixes(text);

    const QFont font = drawingFont();
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(shown.visible);
    const int height = metrics.height();
    // Integer halves as the window system takes them: an odd remainder goes right and down.
    const int x = (flags & TextCenter) ? (left + right - width) / 2 : left;
    const int y = (flags & TextVCenter) ? top + (bottom - top) / 2 - height / 2 : top;
    const QRgb rgb = SystemColors::toRgb(mTextColor);
    const QPoint baseline(x, y + metrics.ascent());
    if (font.styleStrategy() & QFont::PreferAntialias) {
        drawSmoothedText(shown.visible, font, baseline, rgb);
    } else {
        QPainter painter(mImage);
        painter.setFont(font);
        painter.setPen(QColor(rgb));
        painter.drawText(baseline, shown.visible);
        if (mFont.bold() && !font.bold())
            painter.drawText(baseline + QPoint(1, 0), shown.visible);
    }
    if (shown.underlined < 0)
        return;
    // The access-key underline runs one pixel below the baseline, under the marked character.
    const int from = x + metrics.horizontalAdvance(shown.visible.left(shown.underlined));
    const int to = from + metrics.horizontalAdvance(shown.visible.at(shown.underlined));
    for (int px = from; px < to; ++px)
        plot(px, y + metrics.ascent() + 1, rgb);
}

void DrawingContext::drawSmoothedText(const QString& text, const QFont& font, QPoint baseline, QRgb rgb)
{
    // The glyphs' coverage first, then the text colour laid over what lies beneath by it: grey
    // smoothing whatever the screen's own (coloured) smoothing would be, and a fully covered
    // pixel takes exactly the text colour. The mix is made in light, not in channel values (the
    // usual gamma of 1.7), so a partly covered pixel is no darker than the eye expects.
    QImage coverage(mImage->size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(baseline, text);
    }
    constexpr double gamma = 1.7;
    auto mix = [](int under, int over, double share) {
        const double light = std::pow(under / 255.0, gamma) * (1 - share) + std::pow(over / 255.0, gamma) * share;
        return int(std::lround(255 * std::pow(light, 1 / gamma)));
    };
    for (int py = 0; py < coverage.height(); ++py) {
        const uchar* line = coverage.constScanLine(py);
        for (int px = 0; px < coverage.width(); ++px) {
            if (line[px] == 0)
                continue;
            const double share = line[px] / 255.0;
            const QRgb under = mImage->pixel(px, py);
            plot(px, py,
                 qRgb(mix(qRed(under), qRed(rgb), share), mix(qGreen(under), qGreen(rgb), share),
                      mix(qBlue(under), qBlue(rgb), share)));
        }
    }
}

void DrawingContext::drawFocusRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const QRgb rgb = SystemColors::toRgb(mTextColor);
    auto dot = [&](int x, int y) {
        if (((x - left) + (y - top)) % 2 == 0)
            plot(x, y, rgb);
    };
    for (int x = std::max(left, 0); x < std::min(right, mImage->width()); ++x) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    for (int y = std::max(top, 0); y < std::min(bottom, mImage->height()); ++y) {
        dot(left, y);
        dot(right - 1, y);
    }
}

void DrawingContext::setFont(const QFont& font)
{
    mFont = font;
}

void DrawingContext::setBold(bool bold)
{
    mFont.setBold(bold);
}

float DrawingContext::textWidth(const QString& text) const
{
    return float(QFontMetrics(drawingFont()).horizontalAdvance(text));
}

float DrawingContext::lineHeight() const
{
    return float(QFontMetrics(drawingFont()).height());
}

bool DrawingContext::inside(int x, int y) const
{
    return x >= 0 && y >= 0 && x < mImage->width() && y < mImage->height();
}

void DrawingContext::plot(int x, int y, QRgb rgb)
{
    if (inside(x, y))
        mImage->setPixel(x, y, rgb);
}

QFont DrawingContext::drawingFont() const
{
    // Point sizes become pixels at 96 dpi, whatever the screen says, so text has the same size
    // on every machine; smoothing is off so text pixels keep the text colour exactly.
    QFont font = mFont;
    if (font.pointSizeF() > 0)
        font.setPixelSize(qRound(font.pointSizeF() * dotsPerInch / 72.0));
    font.setStyleStrategy(QFont::NoAntialias);
    if (!font.bold())
        return font;
    // The design's bold face (Design::boldFace) draws its own bold, smoothed: unsmoothed at 11
    // pixels its thick strokes fill the gaps between them, and dense ideographs (做, 题) close up.
    if (QFontInfo(font).family() == Design::boldFace) {
        font.setStyleStrategy(QFont::PreferAntialias);
        return font;
    }
    // Otherwise bold is made as the classic window system makes it for a face without a bold of
    // its own: the regular glyphs drawn twice, one pixel apart, each character a pixel wider. A
    // bold synthesised from the outline grows strokes up and down as well, and at 11 pixels that
    // fills the gaps between the horizontal strokes of a dense ideograph (重 became a block).
    font.setBold(false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}
