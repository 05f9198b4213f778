// The faces the library can count on here include no fixed-pitch Chinese face like the design's:
// a character an em wide is drawn in the given font, and a half-width one in the system's
// monospaced face narrowed to half an em. Each character is put in its own cell, so rounding in
// either face never adds up along a line.
#include "platform/ui/FixedPitchText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

int emOf(const QFont& font)
{
    return QFontInfo(font).pixelSize();
}

// The monospaced face at the font's size, stretched so that its characters are half an em wide.
QFont halfWidthFont(const QFont& font)
{
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(emOf(font));
    mono.setBold(font.bold());
    mono.setItalic(font.italic());
    const qreal advance = QFontMetricsF(mono).horizontalAdvance(QLatin1Char('0'));
    if (advance > 0)
        mono.setStretch(std::clamp(int(std::lround(100.0 * emOf(font) / 2 / advance)), 1, 4000));
    return mono;
}

} // namespace

bool FixedPitchText::isHalfWidth(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x2E80 || (code >= 0xFF61 && code <= 0xFFDC);
}

int FixedPitchText::width(const QString& text, const QFont& font)
{
    int halves = 0;
    for (const QChar c : text)
        halves += isHalfWidth(c) ? 1 : 2;
    return (halves * emOf(font) + 1) / 2;
}

void FixedPitchText::draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                          const QFont& font)
{
    const int em = emOf(font);
    const QFont half = halfWidthFont(font);
    const int total = width(text, font);
    int x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() + 1 - total;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - total) / 2;
    const QFontMetricsF fullMetrics(font);
    const QFontMetricsF halfMetrics(half);
    const qreal ascent = fullMetrics.ascent();
    const qreal baseline = rect.top() + (rect.height() - fullMetrics.height()) / 2 + ascent;

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    int halves = 0;
    for (const QChar c : text) {
        const bool halfWidth = isHalfWidth(c);
        const int cell = halfWidth ? 1 : 2;
        const qreal left = x + qreal(halves * em) / 2;
        const QString glyph(c);
        const QFontMetricsF& metrics = halfWidth ? halfMetrics : fullMetrics;
        painter.setFont(halfWidth ? half : font);
        const qreal inset = (qreal(cell * em) / 2 - metrics.horizontalAdvance(glyph)) / 2;
        painter.drawText(QPointF(left + inset, baseline), glyph);
        halves += cell;
    }
    painter.restore();
}
