// FrmTrain: the practice-log window "练习记录". It lists a candidate's practices (newest first,
// sortable by any column), charts their score rates (bar or line, with an optional regression
// line) behind a second tab, and carries the commands that review, re-do, mark or print the
// selected practice. Its caller copies the properties in, calls Form_Load, then exec().
#pragma once

#include "platform/ui/FormDialog.h"
#include "platform/ui/WindowHandlers.h"
#include "practice_log/FrmTrainControls.h"
#include "practice_log/PracticeLogModel.h"

class PictureBox;

// The controls are the window's own members, named as its design names them.
class FrmTrain : public FormDialog, public FrmTrainControls
{
    Q_OBJECT

public:
    explicit FrmTrain(QWidget* parent = nullptr);
    ~FrmTrain() override;

    // The window's properties, set before Form_Load.
    PracticeLogSettings& settings() { return mModel.settings; }

    // Flips a tab between its active and inactive look (see the Tag of each tab box).
    void DrawPicture(PictureBox* PicDraw, int nIndex);

    // The window's loading: columns, list, panels and chart, tracing its steps. An error (the
    // path error of a missing "Client.mdb") ends it and reaches the caller.
    void Form_Load();

signals:
    void RdDoQuestionPaper(qint32 nTrainId, bool blnbs, bool blnre);
    void RdDoWrongQuestion(qint32 nTrainId, bool blnbs);
    void RdDoMarkQuestion(qint32 nTrainId, bool blnbs);

private:
    void connectControls();
    void setButtonEnabled(QWidget* button);

    void setUpColumns();
    void loadList();
    void addRow(const PracticeRow& row);
    void connectChartControls();
    void ArrangePanels();
    // Marks the chart filled by the loading; the values reach the chart when it exists.
    void FillScoreChart();
    // Shows the chart panel, building and filling its contents the first time.
    void showChart();
    void fillChart();
    void DrawTabCaption(PictureBox* box, const QString& text);
    void DrawTopLine(PictureBox* box);
    void drawTabCaptions();

    // The commands of the five buttons.
    void BtnView_Click();
    void BtnReDo_Click();
    void BtnReDoWr_Click();
    void BtnDoMarkQuestion_Click();
    void cmdPrintPaper_Click();
    // The selected practice, or nothing (no row selected, or its key names no listed practice).
    std::optional<PracticeLogModel::Practice> selectedPractice() const;
    // Closes the window at once; its modal loop ends when the running command has finished.
    void closeWindow();
    void connectClick(QWidget* button, const char* name, void (FrmTrain::*command)(), const QString& failureTitle = {});

    void LvTrainInfo_ColumnClick(int position);
    void LvTrainInfo_ItemClick();
    void Piclst_Click(int index);
    void OptChartType_Click();
    void ChkHG_Click();
    void PicChart_Paint();

    // A failure of a handler is logged under its name and the window stays usable.
    const WindowHandlers mHandlers{QStringLiteral("FrmTrain")};

    PracticeLogModel mModel;
    // The loading has reached FillScoreChart: the chart shows the practices read.
    bool mChartFilled = false;
    // A print request of this window is in progress.
    bool blnPrinting = false;
};
