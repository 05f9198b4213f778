// FrmViewPaper: the modal window "查看试卷" in which a candidate reviews one practice paper: the
// grid of its questions on the left, the selected question's text and its choices, answers or
// grading message on the right. Its creator sets the six properties, calls Form_Load (whose
// errors are the creator's) and then exec(). The window writes nothing to any database.
#pragma once

#include "platform/ui/FormDialog.h"
#include "platform/ui/WindowHandlers.h"
#include "practice_log/FrmViewPaperControls.h"
#include "practice_log/ViewPaperModel.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class Collection;
class QLabel;
class QProgressBar;
class QWidget;
class RichTextBox;

// The controls are the window's own members, named as its design names them.
class FrmViewPaper : public FormDialog, public FrmViewPaperControls
{
    Q_OBJECT

public:
    explicit FrmViewPaper(QWidget* parent = nullptr);
    ~FrmViewPaper() override;

    int SubjectCode() const { return mPaper.SubjectCode; }
    void setSubjectCode(int value) { mPaper.SubjectCode = value; }
    QString DataMdbPath() const { return mPaper.DataMdbPath; }
    void setDataMdbPath(const QString& value) { mPaper.DataMdbPath = value; }
    QString LocalMdbPath() const { return mPaper.LocalMdbPath; }
    void setLocalMdbPath(const QString& value) { mPaper.LocalMdbPath = value; }
    bool IsNet() const { return mPaper.IsNet; }
    void setIsNet(bool value) { mPaper.IsNet = value; }
    QString ClientPath() const { return mPaper.ClientPath; }
    void setClientPath(const QString& value) { mPaper.ClientPath = value; }
    int TrainID() const { return mPaper.TrainID; }
    void setTrainID(int value) { mPaper.TrainID = value; }
    // The six properties at once.
    ViewPaperModel::Paper& paper() { return mPaper; }

    // Appends each choice of `oColItems` to `oRtfDisp`: its label (`sTitle`, from index 1) and
    // its text, two line breaks after it, in the standard look, blue where `sAnswer` names it;
    // copied and pasted through `oRtfTemp` and the rich-text clipboard, which is left empty.
    // `oPbUnion`, when given, advances five steps per choice from `n` on. Returns early, leaving
    // the list alone, when a newer display starts or the window closes while it yields.
    void UnionChoiceVices(const Collection& oColItems, QStringList& sTitle, const QString& sAnswer,
                          RichTextBox* oRtfDisp, RichTextBox* oRtfTemp, QProgressBar* oPbUnion);

    // Sets the grid up and loads the practice's results, showing the first question.
    void Form_Load();

public slots:
    void done(int result) override;

private:
    void InitQuestionGrid();
    void setUpGrid();
    void fillGrid(const std::function<void()>& fill);
    void LoadPaperQuestions(int nTrainId);
    void FlexGridQuestions_SelChange();
    // Shows the question of grid row `row`.
    void ShowQuestionItem(int row);
    void ShowChoiceItems(const Collection& choices, const QString& answer);
    void SetRtfFontAndColor(RichTextBox* box, qint32 color, bool setColor);
    void SetChoiceLoading(bool loading, bool mask);
    // Yields to the event loop; false when, meanwhile, a newer display began or the window closed.
    bool yieldTo(int display);

    const WindowHandlers mHandlers{QStringLiteral("FrmViewPaper")};

    ViewPaperModel::Paper mPaper;
    std::unique_ptr<ViewPaperModel> mModel;
    // Counts displays, so one that yields can tell that a newer one has taken the panes.
    int mDisplay = 0;
    bool mClosing = false;
    bool mLoading = false;
};
