// The controls of the knowledge-point window at their places from frmknowDotLayout, each named
// as the window's design names it (also its objectName). The window wires them to its handlers.
#pragma once

#include <QtGlobal>

#include <array>

class FlexGrid;
class PictureBox;
class QDialog;
class QLabel;

struct frmknowDotControls
{
    // Builds every control inside `window` and fixes the window's client size.
    explicit frmknowDotControls(QDialog* window);
    frmknowDotControls(const frmknowDotControls&) = delete;
    frmknowDotControls& operator=(const frmknowDotControls&) = delete;

    // Gives a caption its text colour, a system colour reference or 0xBBGGRR.
    static void setTextColor(QLabel* caption, quint32 colour);

    QLabel* Image1 = nullptr;
    QLabel* LblTitle = nullptr;
    std::array<PictureBox*, 2> Piclst{};
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBox* PicLv = nullptr;
    PictureBox* picKnowDot = nullptr;
    QLabel* Label4 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    PictureBox* cmdExit = nullptr;
    QLabel* Picture1 = nullptr;
};
