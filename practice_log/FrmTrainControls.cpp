// The practice-log window's design table in code: places from FrmTrainLayout, pictures from
// FrmTrainPictures, fonts and colours as designed. The plain buttons of the older build wait
// disabled for a practice to be selected; the skinned ones are built from their saved settings.
#include "practice_log/FrmTrainControls.h"

#include "controls/xpbn.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Design.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "practice_log/FrmTrainLayout.h"
#include "practice_log/FrmTrainPictures.h"
#include "practice_log/PracticeLogModel.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace Layout = FrmTrainLayout;
using Design::placed;

namespace {

constexpr quint32 white = 0xFFFFFF;

} // namespace

FrmTrainControls::FrmTrainControls(QDialog* window)
{
    window->setFixedSize(twipsToWholePixels(Layout::client));
    window->setFont(Design::songti(9));

    Image1 = placed(new QLabel(window), "Image1", Layout::Image1);
    Image1->setPixmap(FrmTrainPictures::topBanner(Image1->size()));

    createTabs(window);

    PicLv = placed(new PictureBox(window), "PicLv", Layout::PicLv);
    PicLv->setBackColor(white);

    LvTrainInfo = placed(new ListView(PicLv), "LvTrainInfo", Layout::LvTrainInfo);
    LvTrainInfo->setSmallIcons(&ImgLstLv);

    ImgLstLvHeader.add(FrmTrainPictures::sortArrow(true));
    ImgLstLvHeader.add(FrmTrainPictures::sortArrow(false));
    ImgLstLv.add(FrmTrainPictures::practiceIcon(true));
    ImgLstLv.add(FrmTrainPictures::practiceIcon(false));

    createButtons();
    createChartPanel(window);

    Picture1 = placed(new PictureBox(window), "Picture1", Layout::Picture1);
    Picture1->setPicture(FrmTrainPictures::bottomBanner(Picture1->size()));
}

void FrmTrainControls::createTabs(QDialog* window)
{
    const QSize tabSize = twipsToWholePixels(Layout::Piclst[0].size());
    ImgLst[3] = FrmTrainPictures::tab(tabSize, false);
    ImgLst[4] = FrmTrainPictures::tab(tabSize, true);
    for (int i = 0; i < 2; ++i) {
        Piclst[i] = new PictureBox(window);
        Piclst[i]->setObjectName(QStringLiteral("Piclst(%1)").arg(i));
        Piclst[i]->setFont(window->font());
        Piclst[i]->setTag(i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        Piclst[i]->setPicture(ImgLst[i == 0 ? 4 : 3]);
        placeTab(i);
    }
}

void FrmTrainControls::placeTab(int index)
{
    PictureBox* box = Piclst[index];
    const QSize picture(int(pixelsToTwips(box->Picture().width())), int(pixelsToTwips(box->Picture().height())));
    Design::place(box,
                  Layout::tab(index, box->Tag() == QLatin1String("1"), picture, PracticeLogModel::activeTabRaised()));
}

void FrmTrainControls::createButtons()
{
    const QFont sans = Design::font(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont song = Design::songti(9);
    BtnReDo = createButton("BtnReDo", QStringLiteral("试卷重做"),
                           Design::font(QStringLiteral("MS Sans Serif"), 8.25, true), Layout::BtnReDo);
    BtnView = createButton("BtnView", QStringLiteral("查看试卷"), sans, Layout::BtnView);
    if (PracticeLogModel::skinnedButtons()) {
        cmdPrintPaper = createButton("cmdPrintPaper", QStringLiteral("打印试卷"), sans, Layout::cmdPrintPaper);
        BtnReDoWr = createButton("BtnReDoWr", QStringLiteral("错题重做"), song, Layout::BtnReDoWr);
        BtnDoMarkQuestion = createButton("BtnDoMarkQuestion", QStringLiteral("标记练习"), song,
                                         Layout::BtnDoMarkQuestion);
    }
}

QWidget* FrmTrainControls::createButton(const char* name, const QString& caption, const QFont& captionFont,
                                        const QRect& twips)
{
    QWidget* button = nullptr;
    if (PracticeLogModel::skinnedButtons()) {
        PropertyBag bag;
        bag.writeProperty(QStringLiteral("BTYPE"), 3);
        bag.writeProperty(QStringLiteral("TX"), caption);
        bag.writeProperty(QStringLiteral("ENAB"), true);
        bag.writeProperty(QStringLiteral("FONT"), captionFont);
        bag.writeProperty(QStringLiteral("COLTYPE"), 1);
        bag.writeProperty(QStringLiteral("FOCUSR"), true);
        bag.writeProperty(QStringLiteral("BCOL"), 0xC8D0D4);
        bag.writeProperty(QStringLiteral("FCOL"), 0);
        auto* skinned = new xpbn(PicLv);
        skinned->readProperties(bag);
        button = skinned;
    } else {
        auto* plain = new QPushButton(caption, PicLv);
        plain->setEnabled(false);
        button = plain;
    }
    return placed(button, name, twips);
}

void FrmTrainControls::createChartPanel(QDialog* window)
{
    PicChart = placed(new PictureBox(window), "PicChart", Layout::PicChartDesign);
    // The chart panel keeps no drawing of its own: it draws its top line at each repaint.
    PicChart->setAutoRedraw(false);
}

void FrmTrainControls::createChartContents()
{
    FrameChart = placed(new QFrame(PicChart), "FrameChart", Layout::FrameChart);
    FrameChart->setFrameShape(QFrame::NoFrame);
    FrameChart->setAutoFillBackground(true);

    MSChart = placed(new Chart(FrameChart), "MSChart", Layout::MSChart);

    Label1 = placed(new QLabel(QStringLiteral("练习成绩时序图"), FrameChart), "Label1", Layout::Label1);
    Label1->setFont(Design::songti(9, true));

    ChkHG = placed(new QCheckBox(QStringLiteral("回归线"), FrameChart), "ChkHG", Layout::ChkHG);
    ChkHG->setEnabled(false);

    const QString captions[2] = {QStringLiteral("条形图"), QStringLiteral("线形图")};
    for (int i = 0; i < 2; ++i) {
        OptChartType[i] = new QRadioButton(captions[i], FrameChart);
        OptChartType[i]->setObjectName(QStringLiteral("OptChartType(%1)").arg(i));
        Design::place(OptChartType[i], Layout::OptChartType[i]);
    }
    OptChartType[0]->setChecked(true);
    // The options and the box stand on the system window colours, above the chart's edge. A
    // button fills its ground with the button colour unless told to take the window colour.
    for (QWidget* w : {static_cast<QWidget*>(ChkHG), static_cast<QWidget*>(OptChartType[0]),
                       static_cast<QWidget*>(OptChartType[1])}) {
        w->setAutoFillBackground(true);
        w->setBackgroundRole(QPalette::Window);
        w->setForegroundRole(QPalette::WindowText);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(SystemColors::systemFlag | 5)));
        p.setColor(QPalette::WindowText, QColor::fromRgb(SystemColors::toRgb(SystemColors::systemFlag | 8)));
        w->setPalette(p);
        w->raise();
    }
}
