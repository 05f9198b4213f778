// FrmViewPaper: the wiring of its controls (built in FrmViewPaperControls) and its handlers. The choice list is joined
// piece by piece with a yield before each choice; a display remembers its number, and when a newer display has begun
// (the candidate picked another row meanwhile) or the window is closing, it stops without touching the panes again, so
// two questions never mix.
#include "practice_log/FrmViewPaper.h"

#include "platform/com/Collection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/RichTextClipboard.h"
#include "platform/ui/VbWindowing.h"
#include "platform/vb/VbConvert.h"
#include "practice_log/FrmViewPaperLayoutWiring.h"
#include "practice_log/FrmViewPaperPictures.h"
#include "practice_log/ViewPaperColumns.h"
#include "question_text/QuestionText.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

namespace {

// A rich-text box takes a caret position beyond its end as its end.
constexpr int endOfText = 10240000;
// A choice whose rich text is longer than this hides the list behind the loading mask.
constexpr int longChoice = 5120;

} // namespace

FrmViewPaper::FrmViewPaper(QWidget* parent) : FormDialog(parent), FrmViewPaperControls(this)
{
    setObjectName(QStringLiteral("FrmViewPaper"));
    setWindowTitle(QStringLiteral("查看试卷"));
    setWindowIcon(FrmViewPaperPictures::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    new FrmViewPaperLayoutWiring(this, *this);
    mModel = std::make_unique<ViewPaperModel>(RtfTemp->font());
    connect(FlexGridQuestions, &FlexGrid::SelChange, this, [this] {
        if (!mLoading)
            FlexGridQuestions_SelChange();
    });
}

FrmViewPaper::~FrmViewPaper() = default;

void FrmViewPaper::Form_Load()
{
    InitQuestionGrid();
    LoadPaperQuestions(mPaper.TrainID);
}

void FrmViewPaper::fillGrid(const std::function<void()>& fill)
{
    // The grid's own moves while it is set up and filled are no displays: the one display of a
    // load comes at its end.
    mLoading = true;
    const auto loaded = qScopeGuard([this] { mLoading = false; });
    fill();
}

void FrmViewPaper::done(int result)
{
    // A display that is yielding sees this and stops.
    mClosing = true;
    FormDialog::done(result);
}

void FrmViewPaper::InitQuestionGrid()
{
    fillGrid([this] { setUpGrid(); });
}

void FrmViewPaper::setUpGrid()
{
    FlexGrid* grid = FlexGridQuestions;
    grid->setRows(3);
    grid->setFixedCols(0);
    grid->setFixedRows(2);
    grid->setFormatString(ViewPaperColumns::formatString());
    for (const ViewPaperColumns::Column& column : ViewPaperColumns::all())
        grid->setTextMatrix(1, column.id, column.header.toString());
    for (const ViewPaperColumns::Column& column : ViewPaperColumns::all()) {
        if (column.hidden)
            grid->setColWidth(column.id, 0);
    }
    grid->setRowHeight(0, 0);
}

void FrmViewPaper::LoadPaperQuestions(int nTrainId)
{
    const QList<PaperQuestionRow>& rows = mModel->LoadPaperQuestions(mPaper.ClientPath, nTrainId);
    if (rows.isEmpty())
        return;
    fillGrid([&] {
        FlexGrid* grid = FlexGridQuestions;
        const int first = ViewPaperModel::FirstQuestionRow;
        grid->setRows(first + int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            for (int col = 0; col < ViewPaperColumns::Count; ++col) {
                grid->setTextMatrix(first + i, col, ViewPaperColumns::text(rows[i], col));
                grid->setCellForeColor(first + i, col, rows[i].color());
            }
        }
        grid->setRow(first);
        grid->setRowSel(first);
        grid->setCol(0);
        grid->setColSel(ViewPaperColumns::Count - 1);
    });
    FlexGridQuestions_SelChange();
}

void FrmViewPaper::FlexGridQuestions_SelChange()
{
    // A display that fails leaves the window usable; the failure goes to the log.
    mHandlers.run("FlexGridQuestions_SelChange", [&] { ShowQuestionItem(FlexGridQuestions->Row()); });
}

void FrmViewPaper::ShowQuestionItem(int row)
{
    const int display = ++mDisplay;
    // A display it interrupts leaves the choices pane to this one, loading state and all.
    SetChoiceLoading(false, false);
    RtfTitle->setTextRTF(QString());
    RtfChoice->setTextRTF(QString());
    const ViewPaperModel::QuestionView view = mModel->ShowQuestionOfRow(mPaper, row);
    if (!view.loaded)
        return;
    RtfTitle->setTextRTF(view.titleRtf);
    LblChoiceTitle->setText(view.caption);
    if (view.choices)
        ShowChoiceItems(*view.choices, view.answerLetters);
    else if (display == mDisplay)
        RtfChoice->setTextRTF(view.paneRtf);
}

void FrmViewPaper::ShowChoiceItems(const Collection& choices, const QString& answer)
{
    const int display = mDisplay;
    const int n = choices.Count();
    QStringList labels(n + 1);
    SetChoiceLoading(true, false);
    // However this display ends, the window leaves the loading state, unless a newer display
    // has taken the pane meanwhile.
    const auto leaveLoading = qScopeGuard([this, display] {
        if (display == mDisplay)
            SetChoiceLoading(false, false);
    });
    if (!yieldTo(display))
        return;
    if (PbUnion) {
        PbUnion->setMinimum(0);
        PbUnion->setValue(0);
        // A range of 0 to 0 would turn the bar into a busy indicator.
        PbUnion->setMaximum(std::max(6 * n, 1));
    }
    LblChoiceTitle->setText(QStringLiteral("选择项:"));
    RtfChoice->setText(QStringLiteral("正在加载选项..."));
    RtfChoice->Refresh();
    bool masked = false;
    for (int i = 1; i <= n; ++i) {
        RtfTemp->setTextRTF(QString(QChar(u'A' + i - 1)) + QStringLiteral("、"));
        labels[i] = RtfTemp->TextRTF();
        if (!masked && CStr(choices.Item(i)).size() > longChoice) {
            SetChoiceLoading(true, true);
            masked = true;
        }
        if (PbUnion)
            PbUnion->setValue(i);
    }
    if (!yieldTo(display))
        return;
    // A failure ends the joining, logged: the list keeps what was pasted so far, and the window
    // leaves the loading state below.
    mHandlers.run("UnionChoiceVices", [&] { UnionChoiceVices(choices, labels, answer, RtfChoice, RtfTemp, PbUnion); });
    if (display != mDisplay || mClosing)
        return;
    // Pasting left the caret, and the view, at the end; the candidate reads from the first choice.
    RtfChoice->setSelStart(0);
}

void FrmViewPaper::UnionChoiceVices(const Collection& oColItems, QStringList& sTitle, const QString& sAnswer,
                                    RichTextBox* oRtfDisp, RichTextBox* oRtfTemp, QProgressBar* oPbUnion)
{
    const int display = mDisplay;
    const int n = oColItems.Count();
    auto progress = [&](int value) {
        if (oPbUnion)
            oPbUnion->setValue(value);
    };
    auto copyAll = [&] {
        oRtfTemp->setSelStart(0);
        oRtfTemp->setSelLength(int(oRtfTemp->Text().size()));
        oRtfTemp->Copy();
    };
    oRtfDisp->setTextRTF(QString());
    for (int i = 1; i <= n; ++i) {
        const int base = n + 5 * (i - 1);
        if (!yieldTo(display))
            return;
        const QChar letter(u'A' + i - 1);
        const qint32 color = sAnswer.contains(letter, Qt::CaseInsensitive) ? QuestionText::AnswerColor : 0;

        oRtfTemp->setTextRTF(sTitle.value(i));
        SetRtfFontAndColor(oRtfTemp, color, true);
        copyAll();
        oRtfDisp->setSelStart(endOfText);
        oRtfDisp->Paste();
        progress(base + 1);

        oRtfTemp->setText(QStringLiteral("\r\n\r\n"));
        copyAll();
        progress(base + 2);

        oRtfTemp->setTextRTF(CStr(oColItems.Item(i)));
        oRtfTemp->setSelStart(endOfText);
        oRtfTemp->Paste();
        progress(base + 3);

        SetRtfFontAndColor(oRtfTemp, color, true);
        oRtfTemp->setSelStart(0);
        oRtfTemp->setSelLength(endOfText);
        oRtfTemp->Copy();
        progress(base + 4);

        oRtfDisp->setSelStart(endOfText);
        oRtfDisp->Paste();
        progress(base + 5);
    }
    // Only the library's own clipboard took part; the system clipboard keeps the candidate's copy.
    RichTextClipboard::clear();
}

void FrmViewPaper::SetRtfFontAndColor(RichTextBox* box, qint32 color, bool setColor)
{
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
    box->setSelFontName(QString::fromUtf16(QuestionText::FontName));
    box->setSelFontSize(QuestionText::FontSize);
    if (setColor)
        box->setSelColor(color);
}

void FrmViewPaper::SetChoiceLoading(bool loading, bool mask)
{
    // Unlocked while loading, so the program's own pastes go in; the candidate never edits it.
    RtfChoice->setLocked(!loading);
    if (PicMaskUnion)
        PicMaskUnion->setVisible(mask);
    RtfChoice->setVisible(!mask);
}

bool FrmViewPaper::yieldTo(int display)
{
    DoEvents();
    return display == mDisplay && !mClosing;
}
