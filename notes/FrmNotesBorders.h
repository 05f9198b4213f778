// What the notes window draws itself: the blue band with its grey rounded border and the
// region that rounds the band's top corners, and the light-blue one-pixel borders of the white
// panes. All in pixels of the pane's client area, drawn on a surface the pane has just cleared.
#pragma once

#include "platform/ui/DrawingContext.h"

#include <QRegion>
#include <QSize>

class FrmNotesBorders
{
public:
    static constexpr quint32 bandColor = 0xD6825A; // 0xBBGGRR: blue
    static constexpr quint32 bandBorderColor = 0x888888;
    static constexpr quint32 paneColor = 0xFFFFFF;
    static constexpr quint32 paneBorderColor = 0xDCA28F; // light blue, also the two separator lines
    // The tree sits 7 pixels inside its pane; its border runs one pixel outside it.
    static constexpr int treeBorderInset = 6;

    // The band's window region: rounded top corners, while the bottom corners lie below the
    // band and so stay square.
    static QRegion bandRegion(QSize band);

    // The band's rounded outline; the inside keeps the band's colour.
    static void drawBandOutline(DrawingContext& band, QSize size);

    // A pane's one-pixel border in `colour` (0xBBGGRR), `inset` pixels in from its edges; the
    // inside keeps the pane's colour.
    static void DrawBorder(DrawingContext& pane, QSize size, quint32 colour, int inset);
};
