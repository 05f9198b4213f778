// The notes window's resize cascade and splitter releases. Every size a step computes goes
// through the panes, which skip a negative one, so a minimised window lays out what it can.
#include "notes/FrmNotesLayout.h"

#include "notes/FrmNotesBorders.h"
#include "platform/ui/VbWindowing.h"

#include <algorithm>

namespace {

// Room kept for the right part of the band, and for the question pane under the note pane.
constexpr int reserve = 300;
// Twips inside PicRight: the panes sit 45 in from its sides with 30 between the note pane, the bar
// and the question pane, and 60 are left below the question pane.
constexpr int paneMargin = 45;
constexpr int paneGap = 30;
constexpr int bottomMargin = 60;
// Seven pixels expressed in twips; FrmNotesBorders draws the tree's border one pixel outside this
// inset.
constexpr int treeInset = 7 * twipsPerPixel;
constexpr int listInset = 60;
constexpr int answerRightMargin = 200;
// The answer button keeps 200 twips from the pane's right edge but never starts left of 500.
constexpr int answerLeftmost = 500;

} // namespace

FrmNotesLayout::FrmNotesLayout()
{
    Form.onResize = [this] {
        // The toolbar and the strip are placed first because Form_Resize reads their heights.
        AlignToolbarAndStrip();
        Form_Resize();
    };
    PicBottom.onResize = [this] { PicBottom_Resize(); };
    PicContent.onResize = [this] { PicContent_Resize(); };
    PicLeft.onResize = [this] { PicLeft_Resize(); };
    PicRight2.onResize = [this] { PicRight2_Resize(); };
    PicRight.onResize = [this] { PicRight_Resize(); };
    PicNote.onResize = [this] { PicNote_Resize(); };
    PicQuestion.onResize = [this] { PicQuestion_Resize(); };
    // Splitter bounds: the vertical bar stays 600 twips from either side of the window, and the
    // horizontal bar stays 800 from PicRight's top and bottom.
    PicLeftRight.limits = [this] { return std::pair(600, Form.Width() - 600); };
    PicLeftRight.onRelease = [this] { PicLeftRight_Released(); };
    PicTopBottom.limits = [this] { return std::pair(800, PicRight.height() - 800); };
    PicTopBottom.onRelease = [this] { PicTopBottom_Released(); };
}

void FrmNotesLayout::AlignToolbarAndStrip()
{
    // Aligned controls follow the client area before the window's own handler runs.
    ToolbarNotes.move(0, 0, Form.ScaleWidth(), ToolbarNotes.height());
    PicBottom.move(0, Form.ScaleHeight() - PicBottom.height(), Form.ScaleWidth(), PicBottom.height());
}

void FrmNotesLayout::Form_Resize()
{
    // The border is the outer width minus the client width, or 0 when minimised. The window may
    // not be narrower than the larger of minimumWidth and the client minimum plus that border.
    const int border = Form.minimized() ? 0 : Form.Width() - Form.ScaleWidth();
    const int leastWidth = std::max(minimumWidth, minimumClientWidth + border);
    if (Form.Width() < leastWidth)
        Form.setWidth(leastWidth);
    if (Form.Height() < minimumHeight)
        Form.setHeight(minimumHeight);
    PicContent.setWidth(Form.ScaleWidth());
    // The content pane takes the height left between the toolbar and the bottom strip.
    PicContent.setHeight(Form.ScaleHeight() - PicBottom.height() - ToolbarNotes.height());
}

void FrmNotesLayout::PicBottom_Resize()
{
    TwipsPane& banner = ImgBottom[0];
    TwipsPane& filler = ImgBottom[1];
    TwipsPane& endCap = ImgBottom[2];
    banner.setLeft(0);
    banner.setTop(0);
    filler.setTop(0);
    filler.setLeft(banner.left() + banner.width());
    // The filler takes what the banner and the end cap leave. With their design widths of 2835 and
    // 210 twips, a 9690-twip strip leaves about 6645 for the filler, with pixel rounding.
    filler.setWidth(PicBottom.width() - banner.width() - endCap.width());
    endCap.setTop(0);
    endCap.setLeft(PicBottom.width() - endCap.width());
}

void FrmNotesLayout::PicContent_Resize()
{
    // The room of the right part as the last layout left it.
    const int rightRoom = PicContent.width() - PicRight.left();
    PicLeft.setHeight(PicContent.height() - PicLeft.top());
    // If the right part would get 300 twips or less, the left pane gives up the shortfall. A right
    // room of 200, for example, narrows the left pane by 100.
    if (rightRoom <= reserve)
        PicLeft.setWidth(PicLeft.width() - (reserve - rightRoom));

    TwipsPane& bar = PicLeftRight.pane();
    bar.setLeft(PicLeft.left() + PicLeft.width());
    // The bar runs from its top down to the bottom of the content pane.
    bar.setHeight(PicContent.height() - bar.top());

    PicRight.setLeft(bar.left() + bar.width());
    PicRight.setWidth(PicContent.width() - bar.left() - bar.width());
    PicRight.setHeight(PicContent.height() - PicRight.top());
    // The list pane and the note panes take turns in the same place.
    PicRight2.move(PicRight.left(), PicRight.top(), PicRight.width(), PicRight.height());

    // The band region is passed on only if a receiver is set; its size is taken in pixels.
    if (onBandRegion)
        onBandRegion(FrmNotesBorders::bandRegion(PicContent.pixelRect().size()));
}

void FrmNotesLayout::PicLeft_Resize()
{
    TvNotes.setLeft(treeInset);
    TvNotes.setTop(treeInset);
    TvNotes.setWidth(PicLeft.width() - 2 * treeInset);
    TvNotes.setHeight(PicLeft.height() - 2 * treeInset);
}

void FrmNotesLayout::PicRight2_Resize()
{
    LvNotes.setLeft(listInset);
    LvNotes.setTop(listInset);
    // The list keeps a 60-twip inset on every side.
    LvNotes.setWidth(PicRight2.width() - 2 * LvNotes.left());
    LvNotes.setHeight(PicRight2.height() - 2 * LvNotes.top());
}

void FrmNotesLayout::PicRight_Resize()
{
    // The question pane's room as the last layout left it.
    const int questionRoom = PicRight.height() - PicQuestion.top();
    PicNote.setLeft(paneMargin);
    PicNote.setWidth(PicRight.width() - 2 * PicNote.left());
    // The same rule applies vertically: if the question pane would get 300 twips or less, the note
    // pane shrinks by the shortfall.
    if (questionRoom <= reserve)
        PicNote.setHeight(PicNote.height() - (reserve - questionRoom));

    TwipsPane& bar = PicTopBottom.pane();
    bar.setTop(PicNote.top() + PicNote.height() + paneGap);
    bar.setLeft(0);
    // The bar runs from PicRight's left edge to the note pane's right edge.
    bar.setWidth(PicNote.left() + PicNote.width());

    PicQuestion.setLeft(paneMargin);
    PicQuestion.setTop(bar.top() + bar.height() + paneGap);
    PicQuestion.setWidth(PicRight.width() - 2 * PicQuestion.left());
    // The question pane fills the space down to 60 twips above PicRight's bottom.
    PicQuestion.setHeight(PicRight.height() - PicQuestion.top() - bottomMargin);
}

void FrmNotesLayout::PicNote_Resize()
{
    TxtNote.setWidth(PicNote.width() - 2 * TxtNote.left());
    TxtNote.setHeight(PicNote.height() - TxtNote.top() - paneGap);
    LineNote.setWidth(PicNote.width());
}

void FrmNotesLayout::PicQuestion_Resize()
{
    RtfQuestion.setWidth(PicQuestion.width() - 2 * RtfQuestion.left());
    RtfQuestion.setHeight(PicQuestion.height() - RtfQuestion.top() - paneGap);
    // The note pane is as wide as the question pane.
    LineQuestion.setWidth(PicNote.width());
    const int answerLeft = PicQuestion.width() - BtnViewAnswer.width() - answerRightMargin;
    // For example, a pane 5000 twips wide with a 1000-twip button puts the button at 3800; a
    // 1500-twip pane gives 300, which becomes 500.
    BtnViewAnswer.setLeft(answerLeft >= answerLeftmost ? answerLeft : answerLeftmost);
}

void FrmNotesLayout::PicLeftRight_Released()
{
    const TwipsPane& bar = PicLeftRight.pane();
    // The left pane ends where the released bar starts; the right pane and the list pane take the
    // rest beyond the bar.
    PicLeft.setWidth(bar.left());
    PicRight.setLeft(PicLeft.left() + PicLeft.width() + bar.width());
    PicRight.setWidth(PicContent.width() - bar.left() - bar.width());
    PicRight2.setLeft(PicRight.left());
    PicRight2.setWidth(PicRight.width());
}

void FrmNotesLayout::PicTopBottom_Released()
{
    const TwipsPane& bar = PicTopBottom.pane();
    // The note pane ends 30 twips above the released bar and the question pane starts 30 below it,
    // keeping its 60-twip bottom margin.
    PicNote.setHeight(bar.top() - PicNote.top() - paneGap);
    PicQuestion.setTop(bar.top() + bar.height() + paneGap);
    PicQuestion.setHeight(PicRight.height() - PicQuestion.top() - bottomMargin);
}
