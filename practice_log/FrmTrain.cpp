// The practice-log window: the wiring of its controls, its loading, the list's sorting, the
// chart's options and the tabs. The controls are built in FrmTrainControls; the data and every
// rule live in PracticeLogModel.
#include "practice_log/FrmTrain.h"

#include "controls/xpbn.h"
#include "platform/com/ComError.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Chart.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbWindowing.h"
#include "platform/ui/WindowApplication.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "practice_log/FrmTrainPictures.h"
#include "practice_log/FrmViewPaper.h"
#include "practice_log/PracticeLogColumns.h"
#include "records/WriteCreatePaperLog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

constexpr unsigned captionFlags = 37; // centre, vertical centre, single line

// One loading step: the trace entry "ss<n>", then a yield.
void step(int n)
{
    const QString text = QStringLiteral("ss") + QString::number(n);
    WriteCreatePaperLog(n, text, text);
    DoEvents();
}

// A failure of a command the candidate asked for is told in a message box of `title`; without
// a title it is only logged.
WindowHandlers::Reaction tellCandidate(const QString& title)
{
    if (title.isEmpty())
        return {};
    return [title](const ComError& error) {
        MsgBox(error.description(), MsgBoxButtons::OkOnly, title, MsgBoxIcon::Exclamation);
    };
}

} // namespace

FrmTrain::FrmTrain(QWidget* parent) : FormDialog(parent), FrmTrainControls(this)
{
    setObjectName(QStringLiteral("FrmTrain"));
    setWindowTitle(QStringLiteral("练习记录"));
    setWindowIcon(FrmTrainPictures::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connectControls();
}

FrmTrain::~FrmTrain() = default;

void FrmTrain::connectControls()
{
    for (int i = 0; i < 2; ++i)
        connect(Piclst[i], &PictureBox::Click, this,
                [this, i] { mHandlers.run("Piclst_Click", [&] { Piclst_Click(i); }); });
    connect(LvTrainInfo, &ListView::ColumnClick, this, [this](int position) {
        mHandlers.run("LvTrainInfo_ColumnClick", [&] { LvTrainInfo_ColumnClick(position); });
    });
    connect(LvTrainInfo, &ListView::ItemClick, this,
            [this] { mHandlers.run("LvTrainInfo_ItemClick", [&] { LvTrainInfo_ItemClick(); }); });

    connectClick(BtnReDo, "BtnReDo_Click", &FrmTrain::BtnReDo_Click);
    // The candidate asked for a paper: a failure to give it is told, not only logged.
    connectClick(BtnView, "BtnView_Click", &FrmTrain::BtnView_Click, QStringLiteral("查看试卷"));
    connectClick(cmdPrintPaper, "cmdPrintPaper_Click", &FrmTrain::cmdPrintPaper_Click, QStringLiteral("打印试卷"));
    connectClick(BtnReDoWr, "BtnReDoWr_Click", &FrmTrain::BtnReDoWr_Click);
    connectClick(BtnDoMarkQuestion, "BtnDoMarkQuestion_Click", &FrmTrain::BtnDoMarkQuestion_Click);

    connect(PicChart, &PictureBox::Paint, this, [this] { mHandlers.run("PicChart_Paint", [&] { PicChart_Paint(); }); });
}

void FrmTrain::connectChartControls()
{
    connect(ChkHG, &QCheckBox::clicked, this, [this] { mHandlers.run("ChkHG_Click", [&] { ChkHG_Click(); }); });
    for (QRadioButton* option : OptChartType)
        connect(option, &QRadioButton::clicked, this,
                [this] { mHandlers.run("OptChartType_Click", [&] { OptChartType_Click(); }); });
}

void FrmTrain::connectClick(QWidget* button, const char* name, void (FrmTrain::*command)(), const QString& failureTitle)
{
    auto run = [this, name, command, tell = tellCandidate(failureTitle)] {
        mHandlers.run(
            name, [&] { (this->*command)(); }, tell);
    };
    if (auto* skinned = qobject_cast<xpbn*>(button))
        connect(skinned, &xpbn::Click, this, run);
    else if (auto* plain = qobject_cast<QPushButton*>(button))
        connect(plain, &QPushButton::clicked, this, run);
}

void FrmTrain::setButtonEnabled(QWidget* button)
{
    if (auto* skinned = qobject_cast<xpbn*>(button))
        skinned->setEnabled(true);
    else if (button)
        button->setEnabled(true);
}

void FrmTrain::DrawPicture(PictureBox* PicDraw, int nIndex)
{
    if (PicDraw->Tag() != QLatin1String("1")) {
        PicDraw->setPicture(ImgLst[4]);
        PicDraw->setTag(QStringLiteral("1"));
    } else {
        PicDraw->setPicture(ImgLst[3]);
        PicDraw->setTag(QStringLiteral("0"));
        if (nIndex != 0)
            Piclst[1]->ZOrder(0);
    }
    placeTab(PicDraw == Piclst[1] ? 1 : 0);
}

void FrmTrain::Form_Load()
{
    const BusyCursor busy;
    step(22);
    LvTrainInfo->setColumnHeaderIcons(&ImgLstLvHeader);
    step(33);
    setUpColumns();
    step(44);
    loadList();
    step(55);
    ArrangePanels();
    step(66);
    FillScoreChart();
    step(77);
    setButtonEnabled(cmdPrintPaper);
    step(88);
}

void FrmTrain::setUpColumns()
{
    const QFontMetrics metrics(font());
    for (const PracticeLogColumns::Column& column : PracticeLogColumns::all()) {
        const QString measured = column.measured.toString();
        const int width = measured.isEmpty()
                              ? 0
                              : int(pixelsToTwips(metrics.horizontalAdvance(measured))) + column.extraTwips;
        LvTrainInfo->addColumnHeader(column.header.toString(), width);
    }
    LvTrainInfo->setSorted(true);
    LvTrainInfo->setSortKey(0);
    LvTrainInfo->setSortOrder(ListView::lvwDescending);
    LvTrainInfo->setColumnHeaderIcon(1, 2);
}

void FrmTrain::loadList()
{
    LvTrainInfo->clearItems();
    if (!mModel.loadPractices())
        return;
    for (const PracticeRow& row : mModel.practices())
        addRow(row);
    if (LvTrainInfo->itemCount() >= 1) {
        LvTrainInfo->item(1)->setSelected(true);
        setButtonEnabled(BtnView);
        setButtonEnabled(BtnReDo);
    }
}

void FrmTrain::addRow(const PracticeRow& row)
{
    ListViewItem* item = nullptr;
    resumeNext([&] { item = LvTrainInfo->addItem(row.key, PracticeLogColumns::text(row, PracticeLogColumns::Date)); });
    if (!item)
        return;
    resumeNext([&] {
        if (row.passed()) {
            item->setSmallIcon(1);
        } else {
            item->setForeColor(255);
            item->setBold(true);
            item->setSmallIcon(2);
        }
    });
    for (int i = 1; i < PracticeLogColumns::Count; ++i)
        resumeNext([&] { item->setSubItems(i, PracticeLogColumns::text(row, i)); });
}

void FrmTrain::ArrangePanels()
{
    drawTabCaptions();
    DrawTopLine(PicLv);
    PicChart->setGeometry(PicLv->geometry());
    PicChart->hide();
    PicChart->setBackColor(PicLv->BackColor());
    // The chart and its frame are arranged when the chart is first shown (showChart).
}

void FrmTrain::FillScoreChart()
{
    mChartFilled = true;
    if (FrameChart)
        fillChart();
}

void FrmTrain::showChart()
{
    // The first showing builds, fills and draws the chart: with many practices, a wait.
    const BusyCursor busy;
    if (!FrameChart) {
        createChartContents();
        connectChartControls();
        MSChart->setChartType(Chart::bar2d);
        QPalette p = FrameChart->palette();
        p.setColor(QPalette::Window, QColor(Qt::white));
        FrameChart->setPalette(p);
        if (mChartFilled)
            fillChart();
    }
    PicChart->show();
}

void FrmTrain::fillChart()
{
    const std::optional<QList<qsizetype>> order = mModel.chartOrder();
    if (!order)
        return;
    if (!order->isEmpty())
        MSChart->setRowCount(int(order->size()));
    for (qsizetype i = 0; i < order->size(); ++i) {
        MSChart->setRow(int(i + 1));
        MSChart->setData(CStr(QVariant(mModel.practices()[order->at(i)].shownRate())));
    }
}

void FrmTrain::DrawTabCaption(PictureBox* box, const QString& text)
{
    box->DrawText(text, captionFlags);
}

void FrmTrain::DrawTopLine(PictureBox* box)
{
    box->Line(0, 1, box->ScaleWidth(), 1);
}

void FrmTrain::drawTabCaptions()
{
    DrawTabCaption(Piclst[0], QStringLiteral("列表显示"));
    DrawTabCaption(Piclst[1], QStringLiteral("图形显示"));
}

void FrmTrain::LvTrainInfo_ColumnClick(int position)
{
    const PracticeLogModel::SortState current{LvTrainInfo->SortKey(),
                                              LvTrainInfo->sortOrder() == ListView::lvwDescending};
    const std::optional<PracticeLogModel::SortChange> change = PracticeLogModel::columnClick(position, current);
    if (!change)
        return;
    const BusyCursor busy;
    LvTrainInfo->setSorted(true);
    for (const PracticeLogModel::HeaderIcon& icon : change->icons)
        LvTrainInfo->setColumnHeaderIcon(icon.position, icon.icon);
    LvTrainInfo->setSortOrder(change->state.descending ? ListView::lvwDescending : ListView::lvwAscending);
    LvTrainInfo->setSortKey(change->state.key);
    // Sorted now, while the busy cursor shows.
    LvTrainInfo->Refresh();
}

void FrmTrain::LvTrainInfo_ItemClick()
{
    setButtonEnabled(BtnReDo);
    setButtonEnabled(BtnView);
}

void FrmTrain::Piclst_Click(int index)
{
    if (index == 0 && Piclst[0]->Tag() == QLatin1String("0")) {
        DrawPicture(Piclst[0], 0);
        DrawPicture(Piclst[1], 1);
        PicLv->show();
        PicChart->hide();
        // A tab box takes no focus: the view shown takes it, so no key reaches the hidden one.
        LvTrainInfo->setFocus();
    } else if (index == 1 && Piclst[1]->Tag() == QLatin1String("0")) {
        DrawPicture(Piclst[1], 1);
        DrawPicture(Piclst[0], 0);
        PicLv->hide();
        showChart();
        OptChartType[OptChartType[1]->isChecked() ? 1 : 0]->setFocus();
    }
    // A new picture wipes the caption drawn on it before.
    drawTabCaptions();
}

void FrmTrain::OptChartType_Click()
{
    ChkHG->setEnabled(false);
    const bool line = OptChartType[1]->isChecked();
    if (PracticeLogModel::regressionAvailable(line, MSChart->RowCount()))
        ChkHG->setEnabled(true);
    if (OptChartType[0]->isChecked())
        MSChart->setChartType(Chart::bar2d);
    if (line) {
        MSChart->setChartType(Chart::line2d);
        MSChart->setStatLineFlag(ChkHG->isChecked() ? Chart::statRegression : 0);
    }
}

void FrmTrain::ChkHG_Click()
{
    if (MSChart->chartType() == Chart::line2d)
        MSChart->setStatLineFlag(ChkHG->isChecked() ? Chart::statRegression : 0);
}

void FrmTrain::PicChart_Paint()
{
    DrawTopLine(PicChart);
}

std::optional<PracticeLogModel::Practice> FrmTrain::selectedPractice() const
{
    const ListViewItem* item = LvTrainInfo->SelectedItem();
    if (!item)
        return std::nullopt;
    return mModel.practice(item->Key());
}

void FrmTrain::closeWindow()
{
    // Hidden now; exec() returns, and the caller releases the window, once the command is done.
    done(QDialog::Rejected);
}

void FrmTrain::BtnView_Click()
{
    const std::optional<PracticeLogModel::Practice> practice = selectedPractice();
    if (!practice)
        return;
    // The review window's loading yields to the event loop before its own modal loop begins;
    // until it closes, no press of this window may open a second one or end the log.
    const InputBlocker blocker(this);
    FrmViewPaper paper;
    paper.paper() = mModel.reviewPaper(practice->number);
    paper.Form_Load();
    centreOnScreen(paper);
    execModal(paper);
}

void FrmTrain::BtnReDo_Click()
{
    const std::optional<PracticeLogModel::Practice> practice = selectedPractice();
    if (!practice)
        return;
    closeWindow();
    DoEvents();
    emit RdDoQuestionPaper(practice->number, practice->written, false);
    DoEvents();
}

void FrmTrain::BtnReDoWr_Click()
{
    const std::optional<PracticeLogModel::Practice> practice = selectedPractice();
    if (!practice)
        return;
    closeWindow();
    DoEvents();
    switch (PracticeLogModel::wrongQuestionsRequest(practice->rate)) {
    case PracticeLogModel::WrongQuestions::FullMarks:
        MsgBox(QStringLiteral("您已得满分，无需错题重做"), MsgBoxButtons::OkOnly, QStringLiteral("错题重做"));
        break;
    case PracticeLogModel::WrongQuestions::WrongOnly:
        emit RdDoWrongQuestion(practice->number, practice->written);
        DoEvents();
        break;
    case PracticeLogModel::WrongQuestions::WholePaper:
        emit RdDoQuestionPaper(practice->number, practice->written, true);
        DoEvents();
        DoEvents();
        break;
    }
}

void FrmTrain::BtnDoMarkQuestion_Click()
{
    const std::optional<PracticeLogModel::Practice> practice = selectedPractice();
    if (!practice)
        return;
    closeWindow();
    const QString tag = QStringLiteral("BtnDoMarkQuestion_Click()");
    WriteCreatePaperLog(91, QStringLiteral("1k"), tag);
    emit RdDoMarkQuestion(practice->number, practice->written);
    WriteCreatePaperLog(92, QStringLiteral("2k"), tag);
}

void FrmTrain::cmdPrintPaper_Click()
{
    if (blnPrinting)
        return;
    blnPrinting = true;
    // Released however the request ends: sent, nothing selected, or failed.
    const auto release = qScopeGuard([this] { blnPrinting = false; });
    mModel.printPaper(selectedPractice());
}
