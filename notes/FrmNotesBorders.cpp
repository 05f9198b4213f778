// Band and pane borders of the notes window, drawn with the window system's pixel rules.
#include "notes/FrmNotesBorders.h"

#include "platform/ui/DrawingContext.h"
#include "platform/ui/RoundRectShape.h"

namespace {

constexpr int regionCorner = 6;
constexpr int outlineCorner = 8;
// The region reaches below the band so that only its top corners are cut.
constexpr int regionOverhang = 4;

} // namespace

QRegion FrmNotesBorders::bandRegion(QSize band)
{
    return RoundRectShape(0, 0, band.width(), band.height() + regionOverhang, regionCorner, regionCorner)
        .region();
}

void FrmNotesBorders::paintBand(QImage& band)
{
    DrawingContext context(&band);
    context.clear(bandColor);
    // The outline's box ends one pixel short of the right edge.
    RoundRectShape(0, 0, band.width() - 1, band.height(), outlineCorner, outlineCorner)
        .drawOutline(context, bandBorderColor);
}

void FrmNotesBorders::paintPane(QImage& pane, int inset)
{
    DrawingContext context(&pane);
    context.clear(paneColor);
    context.frameRect(inset, inset, pane.width() - inset, pane.height() - inset, paneBorderColor);
}
