// The skinned frame's geometry as plain arithmetic: where its strips, close glyph and grips
// stand for a size of the control, and where its window goes when a strip or grip is dragged.
// No widget is involved, so the rules are tested alone; xp_canvas applies the results.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

struct CanvasGeometry
{
    static constexpr int captionHeight = 29;
    static constexpr int borderWidth = 5;
    static constexpr int gripSize = 9;

    // In the control's pixels.
    QRect pictop;
    QRect PicLeft;
    QRect PicRight;
    QRect PicBottom;
    // In the caption bar's pixels: the glyph keeps its size and stays 10 pixels from the right.
    QRect glyph;
    // The grips that follow the size, each in the pixels of the strip that holds it (2 and 6 in
    // the caption bar, 4 in the bottom strip); grips 5 and 7 never move.
    QRect imgresize2;
    QRect imgresize6;
    QRect imgresize4;

    static CanvasGeometry forSize(QSize control, QSize glyphSize);

    // The window's outer rectangle after strip or grip `edge` (0 left, 1 right, 2 top, 3 bottom,
    // 4..7 the corners: bottom-right, bottom-left, top-right, top-left) was dragged by `travel`
    // screen pixels. Worked in twips, as window positions are; nothing for an unknown edge or
    // when the window would get a negative size.
    static std::optional<QRect> resized(const QRect& window, QPoint travel, int edge);
};
