// The review window's resize cascade, splitter releases and view toggles. Every size a step
// computes goes through the panes, which skip a negative one, so a tiny or minimised window
// lays out what it can and the rest keeps its last place.
#include "practice_log/FrmViewPaperLayout.h"

#include "platform/vb/VbConvert.h"

#include <optional>

namespace {

// A size kept in a menu item's Tag, used once: the Tag is emptied when it is read.
std::optional<double> takeSavedSize(QString& tag)
{
    if (tag.isEmpty() || !IsNumeric(QVariant(tag)))
        return std::nullopt;
    const double size = CDbl(QVariant(tag));
    tag.clear();
    return size;
}

} // namespace

FrmViewPaperLayout::FrmViewPaperLayout(bool hasLoadingMask) : mHasLoadingMask(hasLoadingMask)
{
    Form.onResize = [this] { Form_Resize(); };
    PicRight.onResize = [this] { PicRight_Resize(); };
    PicTitle.onResize = [this] { PicTitle_Resize(); };
    PicChoice.onResize = [this] { PicChoice_Resize(); };
    PicMaskUnion.onResize = [this] { PicMaskUnion_Resize(); };
    PicLeftRight.limits = [this] { return std::pair(600, Form.Width() - 600); };
    PicLeftRight.onRelease = [this] { PicLeftRight_Released(); };
    PicTopBottom.limits = [this] { return std::pair(600, PicRight.height() - 600); };
    PicTopBottom.onRelease = [this] { PicTopBottom_Released(); };
}

void FrmViewPaperLayout::Form_Resize()
{
    // Growing the window raises this event again from inside; the inner run lays out at the
    // grown size and this one then finds nothing left to change.
    if (Form.Width() <= minimumWidth)
        Form.setWidth(minimumWidth);
    if (Form.Height() <= minimumHeight)
        Form.setHeight(minimumHeight);
    LayoutLeftPane();
    LayoutRightPane();
}

void FrmViewPaperLayout::LayoutLeftPane()
{
    const int clientWidth = Form.ScaleWidth();
    FrameLeft.setLeft(0);
    FrameLeft.setTop(-90);
    FrameLeft.setHeight(Form.ScaleHeight() + 90);

    if (!mnuViewArr[1].Checked && !mnuViewArr[2].Checked) {
        FrameLeft.setWidth(clientWidth);
    } else {
        double width = FrameLeft.width();
        if (const auto rightWidth = takeSavedSize(mnuViewArr[0].Tag))
            width = clientWidth - *rightWidth - PicLeftRight.pane().width();
        // The right pane keeps at least 400 twips.
        if (width + 400 >= clientWidth)
            width = clientWidth - 400;
        FrameLeft.setWidth(CLng(width));
    }
    FrameLeft.setVisible(mnuViewArr[0].Checked);

    LneQuestionNo.setWidth(FrameLeft.width() - 30);
    FlexGridQuestions.setLeft(30);
    FlexGridQuestions.setTop(420);
    FlexGridQuestions.setHeight(FrameLeft.height() - 420 - 30);
    FlexGridQuestions.setWidth(FrameLeft.width() - 60);

    TwipsPane& bar = PicLeftRight.pane();
    bar.setVisible(mnuViewArr[0].Checked);
    bar.setLeft(FrameLeft.left() + FrameLeft.width());
    if (!bar.visible())
        bar.setLeft(-bar.width());
    bar.setTop(FrameLeft.top() + 90);
    bar.setHeight(FrameLeft.height() - 90);
}

void FrmViewPaperLayout::LayoutRightPane()
{
    const TwipsPane& bar = PicLeftRight.pane();
    PicRight.setLeft(bar.left() + bar.width());
    PicRight.setTop(0);
    PicRight.setHeight(bar.height());
    PicRight.setWidth(Form.ScaleWidth() - bar.left() - bar.width() - 15);
}

void FrmViewPaperLayout::PicRight_Resize()
{
    const bool text = mnuViewArr[1].Checked;
    const bool choices = mnuViewArr[2].Checked;
    TwipsPane& bar = PicTopBottom.pane();

    PicTitle.setLeft(0);
    PicTitle.setTop(0);
    PicTitle.setVisible(text);
    if (text && choices) {
        if (const auto choiceHeight = takeSavedSize(mnuViewArr[2].Tag))
            PicTitle.setHeight(CLng(PicRight.height() - *choiceHeight - bar.height()));
        // The choices keep at least 600 twips.
        if (PicTitle.height() + 600 >= PicRight.height())
            PicTitle.setHeight(PicRight.height() - 600);
    } else if (!choices) {
        PicTitle.setHeight(PicRight.height());
    }
    PicTitle.setWidth(PicRight.width());

    bar.setLeft(0);
    bar.setTop(PicTitle.top() + PicTitle.height());
    bar.setWidth(PicRight.width());
    bar.setVisible(text && choices);
    if (!bar.visible())
        bar.setTop(-bar.height());

    PicChoice.setVisible(choices);
    PicChoice.setLeft(0);
    PicChoice.setTop(bar.top() + bar.height());
    PicChoice.setWidth(PicRight.width());
    PicChoice.setHeight(PicRight.height() - PicChoice.top());
}

void FrmViewPaperLayout::placeTitleAndBox(TwipsPane& title, TwipsPane& box, int paneHeight)
{
    // The width is the text pane's: both panes are always as wide as the right pane.
    title.setLeft(-15);
    title.setTop(-105);
    title.setWidth(PicTitle.width() - 30);
    box.setLeft(0);
    box.setTop(title.top() + title.height());
    box.setWidth(PicTitle.width() - 60);
    box.setHeight(paneHeight - box.top() - 60);
}

void FrmViewPaperLayout::PicTitle_Resize()
{
    placeTitleAndBox(FrameTitle, RtfTitle, PicTitle.height());
}

void FrmViewPaperLayout::PicChoice_Resize()
{
    placeTitleAndBox(FrameChoiceTitle, RtfChoice, PicChoice.height());
    if (!mHasLoadingMask)
        return;
    // The mask covers the choice box exactly whenever it is shown.
    PicMaskUnion.setLeft(RtfChoice.left());
    PicMaskUnion.setTop(RtfChoice.top());
    PicMaskUnion.setWidth(RtfChoice.width());
    PicMaskUnion.setHeight(RtfChoice.height());
}

void FrmViewPaperLayout::PicMaskUnion_Resize()
{
    PbUnion.setLeft(CLng((PicMaskUnion.width() - PbUnion.width()) / 2.0));
    PbUnion.setTop(CLng((PicMaskUnion.height() - PbUnion.height()) / 2.0));
    LblUnion.setLeft(PbUnion.left());
    LblUnion.setTop(PbUnion.top() - LblUnion.height());
}

void FrmViewPaperLayout::PicLeftRight_Released()
{
    const TwipsPane& bar = PicLeftRight.pane();
    FrameLeft.setWidth(bar.left());
    LayoutLeftPane();
    PicRight.setLeft(FrameLeft.left() + FrameLeft.width() + bar.width());
    // Unlike a window resize, a drag lets the right pane reach the window's right edge.
    PicRight.setWidth(Form.ScaleWidth() - bar.left() - bar.width());
}

void FrmViewPaperLayout::PicTopBottom_Released()
{
    const TwipsPane& bar = PicTopBottom.pane();
    PicTitle.setHeight(bar.top());
    LayoutRightPane();
    PicChoice.setTop(bar.top() + bar.height());
    PicChoice.setHeight(PicRight.height() - bar.top() - bar.height());
}

bool FrmViewPaperLayout::IsOtherViewChecked(int index) const
{
    for (int i = 0; i < int(mnuViewArr.size()); ++i)
        if (i != index && mnuViewArr[i].Checked)
            return true;
    return false;
}

void FrmViewPaperLayout::mnuViewArr_Click(int index)
{
    if (!IsOtherViewChecked(index))
        return;
    switch (index) {
    case 0: ToggleQuestionListView(); break;
    case 1: ToggleQuestionTextView(); break;
    case 2: ToggleChoiceView(); break;
    default: break;
    }
}

void FrmViewPaperLayout::ToggleQuestionListView()
{
    mnuViewArr[0].Checked = !mnuViewArr[0].Checked;
    LayoutLeftPane();
    LayoutRightPane();
}

bool FrmViewPaperLayout::HideRightPaneWhenEmpty()
{
    if (mnuViewArr[1].Checked || mnuViewArr[2].Checked)
        return false;
    mnuViewArr[0].Tag = QString::number(PicRight.width());
    PicRight.setVisible(false);
    LayoutLeftPane();
    return true;
}

void FrmViewPaperLayout::ShowRightPaneAgain()
{
    if (PicRight.visible())
        return;
    // The right pane's saved width comes back through the left pane's layout.
    LayoutLeftPane();
    LayoutRightPane();
    PicRight.setVisible(true);
}

void FrmViewPaperLayout::ToggleQuestionTextView()
{
    mnuViewArr[1].Checked = !mnuViewArr[1].Checked;
    if (HideRightPaneWhenEmpty())
        return;
    ShowRightPaneAgain();
    PicRight_Resize();
}

void FrmViewPaperLayout::ToggleChoiceView()
{
    mnuViewArr[2].Checked = !mnuViewArr[2].Checked;
    if (HideRightPaneWhenEmpty())
        return;
    ShowRightPaneAgain();
    if (!mnuViewArr[2].Checked)
        mnuViewArr[2].Tag = QString::number(PicChoice.height());
    PicRight_Resize();
}
