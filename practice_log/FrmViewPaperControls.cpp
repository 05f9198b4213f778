// The paper review window's design table in code: fonts, colours and the places of the controls
// the layout never moves. Picture boxes are frames (sunken where they have a border); the loading
// mask exists only in the builds that join the choices piece by piece.
#include "practice_log/FrmViewPaperControls.h"

#include "platform/ui/Design.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "practice_log/ViewPaperModel.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

using Design::named;
using Design::songti;

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QFont& font)
{
    auto* text = named(new QLabel(caption, parent), name);
    text->setFont(font);
    return text;
}

QGroupBox* frame(QWidget* parent, const char* name)
{
    return named(new QGroupBox(parent), name);
}

QFrame* pictureBox(QWidget* parent, const char* name, bool border, quint32 backColor = 0)
{
    auto* box = named(new QFrame(parent), name);
    // With a border, the box is a sunken panel; without one, it keeps QFrame's default style.
    if (border)
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A backColor of 0 means no fill, so the widget keeps its palette.
    if (backColor)
        Design::fill(box, backColor);
    return box;
}

RichTextBox* richTextBox(QWidget* parent, const char* name, double points)
{
    auto* box = named(new RichTextBox(parent), name);
    box->setFont(songti(points));
    // The document's default font follows the widget's, so text set later without its own font
    // uses it.
    box->document()->setDefaultFont(box->font());
    box->setLocked(true);
    return box;
}

} // namespace

FrmViewPaperControls::FrmViewPaperControls(QDialog* window)
{
    // The client widget sits below the menu bar: the layout has zero margins and holds the menu
    // bar as its menu bar, above the client.
    auto* client = new QWidget(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(window);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    mnuView = named(menuBar->addMenu(QStringLiteral("视图(&V)")), "mnuView");
    const QString views[] = {QStringLiteral("显示试题列表"), QStringLiteral("显示题面"), QStringLiteral("显示选择项")};
    for (int i = 0; i < 3; ++i) {
        // Every action is checkable and starts checked, so all three views show at first.
        mnuViewArr[i] = named(mnuView->addAction(views[i]), QString("mnuViewArr(%1)").arg(i).toLatin1().constData());
        mnuViewArr[i]->setCheckable(true);
        mnuViewArr[i]->setChecked(true);
    }
    createPanes(client);
    placeFixedControls();
    // The designed size is converted from twips to pixels. The menu bar's height is added so the
    // client area below it keeps that size.
    const QSize clientSize(twipsToWholePixels(ClientWidth), twipsToWholePixels(ClientHeight));
    window->resize(clientSize + QSize(0, menuBar->sizeHint().height()));
}

void FrmViewPaperControls::createPanes(QWidget* client)
{
    FrameLeft = frame(client, "FrameLeft");
    panTitle1 = label(FrameLeft, "panTitle1", QStringLiteral("试题一览表"), songti(10.5));
    LneQuestionNo = named(new QFrame(FrameLeft), "LneQuestionNo");
    LneQuestionNo->setFrameStyle(QFrame::HLine | QFrame::Plain);
    FlexGridQuestions = named(new FlexGrid(FrameLeft), "FlexGridQuestions");
    FlexGridQuestions->setFont(songti(9));
    // The scratch box is the only rich-text box left unlocked, and it stays hidden.
    RtfTemp = richTextBox(FrameLeft, "RtfTemp", 9);
    RtfTemp->setLocked(false);
    RtfTemp->hide();

    // Both splitter bars share this colour.
    const quint32 menuColor = SystemColors::systemFlag | 4;
    PicLeftRight = pictureBox(client, "PicLeftRight", false, menuColor);
    // The cursor marks the bar as dragged sideways; the bottom splitter below gets the vertical
    // one.
    PicLeftRight->setCursor(Qt::SizeHorCursor);
    PicRight = pictureBox(client, "PicRight", false);
    PicTitle = pictureBox(PicRight, "PicTitle", true, SystemColors::systemFlag | 10);
    FrameTitle = frame(PicTitle, "FrameTitle");
    LblTitle = label(FrameTitle, "LblTitle", QStringLiteral("题  面:"), songti(9, true));
    RtfTitle = richTextBox(PicTitle, "RtfTitle", 9.75);
    PicTopBottom = pictureBox(PicRight, "PicTopBottom", false, menuColor);
    PicTopBottom->setCursor(Qt::SizeVerCursor);
    PicChoice = pictureBox(PicRight, "PicChoice", true);
    FrameChoiceTitle = frame(PicChoice, "FrameChoiceTitle");
    LblChoiceTitle = label(FrameChoiceTitle, "LblChoiceTitle", QStringLiteral("选择项:"), songti(9, true));
    RtfChoice = richTextBox(PicChoice, "RtfChoice", 9.75);
    // Only in these builds are the mask, bar and label created; otherwise all three stay null, and
    // the window checks for that before using them.
    if (ViewPaperModel::HasLoadingMask()) {
        PicMaskUnion = pictureBox(PicChoice, "PicMaskUnion", false, SystemColors::systemFlag | 14);
        PbUnion = named(new QProgressBar(PicMaskUnion), "PbUnion");
        // This is the bar's starting range; the window sets a new range before each load of
        // choices.
        PbUnion->setRange(0, 100);
        PbUnion->setTextVisible(false);
        LblUnion = label(PicMaskUnion, "LblUnion", QStringLiteral("正在加载选项..."), songti(9, true));
        QPalette palette = LblUnion->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(SystemColors::toRgb(0x00D6825A)));
        LblUnion->setPalette(palette);
        // The mask starts hidden and shows only while choices load.
        PicMaskUnion->hide();
    }
}

void FrmViewPaperControls::placeFixedControls()
{
    // These rectangles are in twips and match FrmViewPaperDesign's table of the controls the
    // layout never moves.
    Design::place(panTitle1, {75, 150, 1050, 210});
    Design::place(RtfTemp, {1620, 4815, 2280, 345});
    Design::place(LblTitle, {150, 165, 705, 180});
    Design::place(LblChoiceTitle, {120, 180, 690, 180});
}
