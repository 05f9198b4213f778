// Text laid out as the windows' design face (宋体, a fixed-pitch Chinese face) lays it out: each
// half-width character takes half an em, every other character a whole em. The grid measures its
// column templates and draws its cells this way, so what it draws fits what it measured.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

class FixedPitchText
{
public:
    static bool isHalfWidth(QChar c);
    // Width in pixels of `text` in `font`'s size.
    static int width(const QString& text, const QFont& font);
    // Draws `text` inside `rect` (clipped to it), each character centred in its cell.
    static void draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                     const QFont& font);
};
