// The paper review window's layout in twips, without widgets: the question list on the left,
// the question text above the choices on the right, the two splitters between them and the
// view menu that hides and shows the three panes. The window attaches its widgets to the
// panes and forwards its resize, splitter and menu events; everything else happens here.
#pragma once

#include "platform/ui/SplitterBar.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/TwipsPane.h"

#include <QString>

#include <array>

class FrmViewPaperLayout
{
public:
    static constexpr int minimumWidth = 9600; // outer size
    static constexpr int minimumHeight = 7000;

    // Without the loading mask the choices pane places only its frame and its box.
    explicit FrmViewPaperLayout(bool hasLoadingMask = true);
    FrmViewPaperLayout(const FrmViewPaperLayout&) = delete;
    FrmViewPaperLayout& operator=(const FrmViewPaperLayout&) = delete;

    // The window and the controls that the layout places, at their design places.
    TwipsForm Form;
    TwipsPane FrameLeft{45, 75, 4410, 5535};
    TwipsPane LneQuestionNo{15, 405, 3975, 15}; // a line from X1 = left to X2 = left + width
    TwipsPane FlexGridQuestions{60, 450, 3960, 4905};
    SplitterBar PicLeftRight{SplitterBar::Axis::Vertical, TwipsPane(4515, 330, 72, 5000)};
    TwipsPane PicRight{4800, 75, 5175, 5475};
    TwipsPane PicTitle{90, 75, 4875, 2355};
    TwipsPane FrameTitle{120, -75, 3585, 435};
    TwipsPane RtfTitle{15, 390, 4815, 1965};
    SplitterBar PicTopBottom{SplitterBar::Axis::Horizontal, TwipsPane(105, 2700, 4845, 90)};
    TwipsPane PicChoice{150, 2910, 4875, 2445};
    TwipsPane FrameChoiceTitle{0, -105, 2895, 480};
    TwipsPane RtfChoice{15, 390, 4815, 1995};
    TwipsPane PicMaskUnion{165, 540, 3105, 930};
    TwipsPane PbUnion{300, 405, 2760, 360};
    TwipsPane LblUnion{330, 150, 2340, 210};

    // The items of the view menu: 0 the question list, 1 the question text, 2 the choices.
    // A hidden pane's size waits in an item's Tag as decimal text until the pane returns.
    struct ViewItem
    {
        bool Checked = true;
        QString Tag;
    };
    std::array<ViewItem, 3> mnuViewArr;

    // A click on item `index`; the last checked view cannot be switched off.
    void mnuViewArr_Click(int index);
    bool IsOtherViewChecked(int index) const;

    void LayoutLeftPane();
    void LayoutRightPane();

private:
    void Form_Resize();
    void PicRight_Resize();
    // A text pane's frame title along its top and its rich-text box under it, down to the
    // pane's foot (`paneHeight`).
    void placeTitleAndBox(TwipsPane& title, TwipsPane& box, int paneHeight);
    void PicTitle_Resize();
    void PicChoice_Resize();
    void PicMaskUnion_Resize();
    void PicLeftRight_Released();
    void PicTopBottom_Released();

    void ToggleQuestionListView();
    void ToggleQuestionTextView();
    void ToggleChoiceView();
    // The text and the choices both off: the right pane goes and keeps its width for later.
    bool HideRightPaneWhenEmpty();
    void ShowRightPaneAgain();

    bool mHasLoadingMask;
};
