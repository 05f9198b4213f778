// Band and pane borders of the notes window, drawn with the window system's pixel rules.
#include "notes/FrmNotesBorders.h"

#include "platform/ui/RoundRectShape.h"

namespace {

constexpr int regionCorner = 6;
constexpr int outlineCorner = 8;
// The region reaches below the band so that only its top corners are cut.
constexpr int regionOverhang = 4;

} // namespace

QRegion FrmNotesBorders::bandRegion(QSize band)
{
    return RoundRectShape(0, 0, band.width(), band.height() + regionOverhang, regionCorner, regionCorner).region();
}

void FrmNotesBorders::drawBandOutline(DrawingContext& band, QSize size)
{
    // The outline's box ends one pixel short of the right edge.
    RoundRectShape(0, 0, size.width() - 1, size.height(), outlineCorner, outlineCorner)
        .drawOutline(band, bandBorderColor);
}

void FrmNotesBorders::DrawBorder(DrawingContext& pane, QSize size, quint32 colour, int inset)
{
    pane.frameRect(inset, inset, size.width() - inset, size.height() - inset, colour);
}
