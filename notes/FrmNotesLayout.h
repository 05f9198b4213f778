// The notes window's layout in twips, without widgets: the toolbar on top, the picture strip
// at the bottom, and between them the blue band with the tree pane, the list pane and the note
// and question panes, divided by two splitters. The window attaches its widgets to the panes
// and forwards its resize and splitter events; nothing of the layout is kept between showings.
#pragma once

#include "platform/ui/SplitterBar.h"
#include "platform/ui/TwipsForm.h"
#include "platform/ui/TwipsPane.h"

#include <QRegion>

#include <array>
#include <functional>

class FrmNotesLayout
{
public:
    static constexpr int minimumWidth = 9000; // outer size
    static constexpr int minimumHeight = 6000;
    // The client width from which, with the tree pane at its design width, the answer button
    // stands right of the analysis button rather than on it: the tree pane and the bar (2610),
    // the question pane's margins (2 x 45), the analysis button's right edge (4080 + 1095), the
    // answer button and its right margin (1050 + 200): 9125 twips, 609 whole pixels. The
    // window's minimum width keeps at least this much inside its border.
    static constexpr int minimumClientWidth = 609 * 15;

    FrmNotesLayout();
    FrmNotesLayout(const FrmNotesLayout&) = delete;
    FrmNotesLayout& operator=(const FrmNotesLayout&) = delete;

    // The window and the controls that the layout places, at their design places.
    TwipsForm Form;
    TwipsPane ToolbarNotes{0, 0, 9690, 330};
    TwipsPane PicBottom{0, 5745, 9690, 1035};
    std::array<TwipsPane, 3> ImgBottom{{{0, 0, 2835, 1035}, {2760, 0, 4515, 1035}, {8280, 0, 210, 1035}}};
    TwipsPane PicContent{0, 330, 8460, 5580};
    TwipsPane PicLeft{0, 360, 2565, 5220};
    SplitterBar PicLeftRight{SplitterBar::Axis::Vertical, TwipsPane(2610, 360, 45, 5220)};
    TwipsPane PicRight{2670, 360, 5700, 5220};
    TwipsPane PicRight2{600, 1800, 5475, 4335};
    TwipsPane PicNote{45, 75, 5535, 2205};
    SplitterBar PicTopBottom{SplitterBar::Axis::Horizontal, TwipsPane(0, 2295, 5790, 45)};
    TwipsPane PicQuestion{75, 2370, 5745, 2160};
    TwipsPane TvNotes{105, 180, 2355, 3945};
    TwipsPane LvNotes{405, 345, 1830, 465};
    TwipsPane TxtNote{30, 405, 5505, 1725};
    TwipsPane LineNote{0, 345, 5325, 15}; // a line from X1 = left to X2 = left + width
    TwipsPane RtfQuestion{45, 435, 5220, 1470};
    TwipsPane BtnViewAnswer{3000, 15, 1050, 345};
    TwipsPane LineQuestion{0, 390, 5325, 15};

    // The band's window region, in its own pixels, each time the band is laid out.
    std::function<void(const QRegion&)> onBandRegion;

private:
    void AlignToolbarAndStrip();
    void Form_Resize();
    void PicBottom_Resize();
    void PicContent_Resize();
    void PicLeft_Resize();
    void PicRight2_Resize();
    void PicRight_Resize();
    void PicNote_Resize();
    void PicQuestion_Resize();
    void PicLeftRight_Released();
    void PicTopBottom_Released();
};
