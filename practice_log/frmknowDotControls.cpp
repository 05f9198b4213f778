// The knowledge-point window's design table in code: places from frmknowDotLayout, pictures from
// frmknowDotPictures, fonts and colours as designed. The grid and its heading wait hidden for
// the table view.
#include "practice_log/frmknowDotControls.h"

#include "platform/ui/Design.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "practice_log/KnowDotColumns.h"
#include "practice_log/KnowDotModel.h"
#include "practice_log/frmknowDotLayout.h"
#include "practice_log/frmknowDotPictures.h"

#include <QDialog>
#include <QLabel>
#include <QTableWidget>

namespace Layout = frmknowDotLayout;

namespace {

// Creates the label as a child of `parent`, so it is owned and destroyed with it, and hands it to
// Design::placed with its design name and twips place.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    return Design::placed(new QLabel(text, parent), name, twips);
}

PictureBox* pictureBox(QWidget* parent, const char* name, const QRect& twips)
{
    return Design::placed(new PictureBox(parent), name, twips);
}

} // namespace

// palette() returns a copy, so the colour is set on that copy and written back; only WindowText
// changes, and the caption's other roles stay as they were.
void frmknowDotControls::setTextColor(QLabel* caption, quint32 colour)
{
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, QColor(SystemColors::toRgb(colour)));
    caption->setPalette(palette);
}

frmknowDotControls::frmknowDotControls(QDialog* window)
{
    // The size is fixed because every control below stands at an absolute twips place from the
    // layout.
    window->setFixedSize(twipsToWholePixels(Layout::client));
    Image1 = label(window, "Image1", {}, Layout::Image1);
    Image1->setPixmap(frmknowDotPictures::topBanner());

    LblTitle = label(window, "LblTitle", QStringLiteral("通过查看练习的记录，可以及时了解自己的不足！"),
                     Layout::LblTitle);
    LblTitle->setFont(Design::songti(10.5, true));
    setTextColor(LblTitle, SystemColors::systemFlag | 14);

    // The tabs come before their captions because each caption is a child of its tab, so
    // TabCaption is measured inside each tab and serves both.
    Piclst[0] = pictureBox(window, "Piclst(0)", Layout::Piclst[0]);
    Piclst[1] = pictureBox(window, "Piclst(1)", Layout::Piclst[1]);
    Label2 = label(Piclst[0], "Label2", KnowDotModel::pictureView, Layout::TabCaption);
    Label3 = label(Piclst[1], "Label3", KnowDotModel::tableView, Layout::TabCaption);

    PicLv = pictureBox(window, "PicLv", Layout::PicLv);
    PicLv->setBackColor(SystemColors::systemFlag | 5);
    // picKnowDot lies inside PicLv, and Label4 and the grid inside picKnowDot, so their rectangles
    // are relative to those containers.
    picKnowDot = pictureBox(PicLv, "picKnowDot", Layout::picKnowDot);
    picKnowDot->setBackColor(SystemColors::systemFlag | 5);
    Label4 = label(picKnowDot, "Label4", KnowDotModel::tableHeading, Layout::Label4);
    Label4->setAlignment(Qt::AlignCenter);
    // The heading and the grid start hidden; showView reveals them only in the table view.
    Label4->hide();

    MSFlexGrid1 = Design::placed(new FlexGrid(picKnowDot), "MSFlexGrid1", Layout::MSFlexGrid1);
    MSFlexGrid1->setFont(Design::songti(9));
    MSFlexGrid1->setFormatString(KnowDotColumns::formatString());
    // Base and Window are both set to white, so the cells and the area around them paint white
    // rather than the back colour of the boxes behind.
    QPalette gridPalette = MSFlexGrid1->view()->palette();
    gridPalette.setColor(QPalette::Base, Qt::white);
    gridPalette.setColor(QPalette::Window, Qt::white);
    MSFlexGrid1->view()->setPalette(gridPalette);
    MSFlexGrid1->hide();

    // The close control is a picture box showing a drawn caption, not a push button; it sits in
    // PicLv beside picKnowDot.
    cmdExit = pictureBox(PicLv, "cmdExit", Layout::cmdExit);
    cmdExit->setPicture(frmknowDotPictures::closeButton());

    Picture1 = label(window, "Picture1", {}, Layout::Picture1);
    Picture1->setPixmap(frmknowDotPictures::bottomBanner());
}
