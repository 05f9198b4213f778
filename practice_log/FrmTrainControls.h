// The controls of the practice-log window at their design places, each named as the window's
// design names it (also its objectName), and the image lists they draw from. The build decides
// between skinned and plain buttons; the window wires the controls to its handlers.
#pragma once

#include "platform/ui/ImageList.h"

#include <QPixmap>
#include <QRect>

class Chart;
class ListView;
class PictureBox;
class QCheckBox;
class QDialog;
class QFont;
class QFrame;
class QLabel;
class QRadioButton;
class QString;
class QWidget;

struct FrmTrainControls
{
    // Builds every control inside `window` and sizes the window's client area.
    explicit FrmTrainControls(QDialog* window);
    FrmTrainControls(const FrmTrainControls&) = delete;
    FrmTrainControls& operator=(const FrmTrainControls&) = delete;

    // Puts tab `index` where its look places it.
    void placeTab(int index);
    // Builds the chart panel's contents (FrameChart and what it holds) inside PicChart: the
    // window builds them when the chart is first shown, not before its first paint.
    void createChartContents();

    QLabel* Image1 = nullptr;
    PictureBox* Piclst[2] = {};
    PictureBox* PicLv = nullptr;
    ListView* LvTrainInfo = nullptr;
    QWidget* BtnReDo = nullptr;
    QWidget* BtnView = nullptr;
    QWidget* cmdPrintPaper = nullptr;     // null in the build without skinned buttons
    QWidget* BtnReDoWr = nullptr;         // null there too
    QWidget* BtnDoMarkQuestion = nullptr; // null there too
    ImageList ImgLstLvHeader{QSize(10, 10)};
    ImageList ImgLstLv{QSize(16, 16)};
    PictureBox* PicChart = nullptr;
    // The chart panel's contents: null until createChartContents.
    QFrame* FrameChart = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* ChkHG = nullptr;
    QRadioButton* OptChartType[2] = {};
    Chart* MSChart = nullptr;
    PictureBox* Picture1 = nullptr;
    // Stores of the tab pictures: 4 the active look, 3 the inactive one (0 to 2 hold none).
    QPixmap ImgLst[5];

private:
    void createTabs(QDialog* window);
    void createButtons();
    void createChartPanel(QDialog* window);
    QWidget* createButton(const char* name, const QString& caption, const QFont& font, const QRect& twips);
};
