// The controls of the paper review window, each named as the window's design names it (also its
// objectName), built in one place under the menu bar's client area. The layout places the panes
// and what moves with them; the few controls it never moves stand at their design places here.
#pragma once

#include <array>

class FlexGrid;
class QAction;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QWidget;
class RichTextBox;

struct FrmViewPaperControls
{
    // The client area of the window as designed, in twips.
    static constexpr int ClientWidth = 8955;
    static constexpr int ClientHeight = 5685;

    // Builds every control inside `window` and sizes the window to the designed client area.
    explicit FrmViewPaperControls(QDialog* window);
    FrmViewPaperControls(const FrmViewPaperControls&) = delete;
    FrmViewPaperControls& operator=(const FrmViewPaperControls&) = delete;

    QMenu* mnuView;
    std::array<QAction*, 3> mnuViewArr;
    QGroupBox* FrameLeft;
    QLabel* panTitle1;
    QFrame* LneQuestionNo;
    FlexGrid* FlexGridQuestions;
    RichTextBox* RtfTemp;
    QFrame* PicLeftRight;
    QFrame* PicRight;
    QFrame* PicTitle;
    QGroupBox* FrameTitle;
    QLabel* LblTitle;
    RichTextBox* RtfTitle;
    QFrame* PicTopBottom;
    QFrame* PicChoice;
    // The loading mask and its progress bar and label; null in builds without them.
    QFrame* PicMaskUnion = nullptr;
    QProgressBar* PbUnion = nullptr;
    QLabel* LblUnion = nullptr;
    QGroupBox* FrameChoiceTitle;
    QLabel* LblChoiceTitle;
    RichTextBox* RtfChoice;

private:
    void createPanes(QWidget* client);
    // Places the controls the layout never moves at their design rectangles.
    void placeFixedControls();
};
