// FrmViewPaper: controls and their wiring. The choice list is joined piece by piece with a yield
// before each choice; a display remembers its number, and when a newer display has begun (the
// candidate picked another row meanwhile) or the window is closing, it stops without touching
// the panes again, so two questions never mix.
#include "practice_log/FrmViewPaper.h"

#include "platform/com/Collection.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/RichTextClipboard.h"
#include "platform/ui/SystemColors.h"
#include "platform/vb/VbConvert.h"
#include "platform/ui/VbWindowing.h"
#include "practice_log/FrmViewPaperDesign.h"
#include "practice_log/FrmViewPaperIcon.h"
#include "practice_log/FrmViewPaperLayoutWiring.h"
#include "question_text/QuestionText.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A rich-text box takes a caret position beyond its end as its end.
constexpr int endOfText = 10240000;
// A choice whose rich text is longer than this hides the list behind the loading mask.
constexpr int longChoice = 5120;

QFont songti(double points, bool bold = false)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

template<class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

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
    if (border)
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (backColor) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(backColor)));
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    return box;
}

RichTextBox* richTextBox(QWidget* parent, const char* name, double points)
{
    auto* box = named(new RichTextBox(parent), name);
    box->setFont(songti(points));
    box->document()->setDefaultFont(box->font());
    box->setLocked(true);
    return box;
}

} // namespace

FrmViewPaper::FrmViewPaper(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("查看试卷"));
    setWindowIcon(FrmViewPaperIcon::icon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    createControls();
    new FrmViewPaperLayoutWiring(this);
    mModel = std::make_unique<ViewPaperModel>(*RtfTemp);
    connect(FlexGridQuestions, &FlexGrid::SelChange, this, [this] {
        if (!mLoading)
            FlexGridQuestions_SelChange();
    });
}

FrmViewPaper::~FrmViewPaper() = default;

void FrmViewPaper::createControls()
{
    auto* client = new QWidget(this);
    const QSize clientSize(int(twipsToPixels(FrmViewPaperDesign::ClientWidth)),
                           int(twipsToPixels(FrmViewPaperDesign::ClientHeight)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    mnuView = named(menuBar->addMenu(QStringLiteral("视图(&V)")), "mnuView");
    const QString views[] = {QStringLiteral("显示试题列表"), QStringLiteral("显示题面"), QStringLiteral("显示选择项")};
    for (int i = 0; i < 3; ++i) {
        mnuViewArr[i] = named(mnuView->addAction(views[i]), QString("mnuViewArr(%1)").arg(i).toLatin1().constData());
        mnuViewArr[i]->setCheckable(true);
        mnuViewArr[i]->setChecked(true);
    }

    FrameLeft = frame(client, "FrameLeft");
    panTitle1 = label(FrameLeft, "panTitle1", QStringLiteral("试题一览表"), songti(10.5));
    LneQuestionNo = named(new QFrame(FrameLeft), "LneQuestionNo");
    LneQuestionNo->setFrameStyle(QFrame::HLine | QFrame::Plain);
    FlexGridQuestions = named(new FlexGrid(FrameLeft), "FlexGridQuestions");
    FlexGridQuestions->setFont(songti(9));
    RtfTemp = richTextBox(FrameLeft, "RtfTemp", 9);
    RtfTemp->setLocked(false);
    RtfTemp->hide();

    const quint32 menuColor = SystemColors::systemFlag | 4;
    PicLeftRight = pictureBox(client, "PicLeftRight", false, menuColor);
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
    if (ViewPaperModel::HasLoadingMask()) {
        PicMaskUnion = pictureBox(PicChoice, "PicMaskUnion", false, SystemColors::systemFlag | 14);
        PbUnion = named(new QProgressBar(PicMaskUnion), "PbUnion");
        PbUnion->setRange(0, 100);
        PbUnion->setTextVisible(false);
        LblUnion = label(PicMaskUnion, "LblUnion", QStringLiteral("正在加载选项..."), songti(9, true));
        QPalette palette = LblUnion->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(SystemColors::toRgb(0x00D6825A)));
        LblUnion->setPalette(palette);
        PicMaskUnion->hide();
    }
    FrmViewPaperDesign::place(client);
    resize(clientSize + QSize(0, menuBar->sizeHint().height()));
}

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
    QDialog::done(result);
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
    grid->setFormatString(ViewPaperModel::FormatString);
    for (int col = 0; col < ViewPaperModel::ColumnCount; ++col)
        grid->setTextMatrix(1, col, ViewPaperModel::Headers[col]);
    for (int col = ViewPaperModel::RecNoColumn; col <= ViewPaperModel::TypeColumn; ++col)
        grid->setColWidth(col, 0);
    grid->setRowHeight(0, 0);
}

void FrmViewPaper::LoadPaperQuestions(int nTrainId)
{
    const QList<ViewPaperModel::GridRow> rows = ViewPaperModel::LoadPaperQuestions(mPaper.ClientPath, nTrainId);
    if (rows.isEmpty())
        return;
    fillGrid([&] {
        FlexGrid* grid = FlexGridQuestions;
        grid->setRows(2 + int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            for (int col = 0; col < ViewPaperModel::ColumnCount; ++col) {
                grid->setTextMatrix(2 + i, col, rows[i].cells[col]);
                grid->setCellForeColor(2 + i, col, rows[i].color);
            }
        }
        grid->setRow(2);
        grid->setRowSel(2);
        grid->setCol(0);
        grid->setColSel(ViewPaperModel::ColumnCount - 1);
    });
    FlexGridQuestions_SelChange();
}

void FrmViewPaper::FlexGridQuestions_SelChange()
{
    // A display that fails leaves the window usable; the failure goes to the log.
    EventBoundary::run(QStringLiteral("FrmViewPaper.FlexGridQuestions_SelChange"), [&] {
        const int row = FlexGridQuestions->Row();
        const QString recNo = FlexGridQuestions->TextMatrix(row, ViewPaperModel::RecNoColumn);
        const QString dataCode = FlexGridQuestions->TextMatrix(row, ViewPaperModel::DataCodeColumn);
        const int type = ViewPaperModel::TypeCodeOf(FlexGridQuestions->TextMatrix(row, ViewPaperModel::TypeColumn));
        ShowQuestionItem(dataCode, recNo, type);
    });
}

void FrmViewPaper::ShowQuestionItem(const QString& dataCode, const QString& recNo, int type)
{
    const int display = ++mDisplay;
    // A display it interrupts leaves the choices pane to this one, loading state and all.
    SetChoiceLoading(false, false);
    RtfTitle->setTextRTF(QString());
    RtfChoice->setTextRTF(QString());
    const int row = FlexGridQuestions->Row();
    const ViewPaperModel::QuestionView view = mModel->ShowQuestionItem(
        mPaper, dataCode, recNo, type, FlexGridQuestions->TextMatrix(row, ViewPaperModel::StandardAnswerColumn),
        FlexGridQuestions->TextMatrix(row, ViewPaperModel::StudentAnswerColumn));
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
    EventBoundary::run(QStringLiteral("FrmViewPaper.UnionChoiceVices"),
                       [&] { UnionChoiceVices(choices, labels, answer, RtfChoice, RtfTemp, PbUnion); });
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
