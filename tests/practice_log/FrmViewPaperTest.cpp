// The review window as a candidate uses it: the grid of a practice, each kind of question shown on
// selection, the loading states while long choices are joined, a newer selection or the closing of
// the window in the middle of a display, failures that leave it usable, and the earliest build.
#include "tests/practice_log/ViewPaperTest.h"

#include "platform/rtf/RtfReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "practice_log/FrmViewPaper.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// The plain text expected of each question's option list. Each option is followed by a blank line,
// and these are the options of the first two questions.
const QString choices1101001 = "A、位(bit)\r\n\r\nB、字节(Byte)\r\n\r\nC、字(Word)\r\n\r\nD、双字\r\n\r\n";
const QString choices1101002 = "A、1943\r\n\r\nB、1946\r\n\r\nC、1949\r\n\r\nD、1950\r\n\r\n";

class FrmViewPaperTest : public ViewPaperTest
{
protected:
    // Every question and option that these tests change or delete lives in this bank file.
    QString bankFile() const { return paths.bankPath + "/JC01.mdb"; }

    // Option `key` of question `recNo` in the bank replaced by `rtf`.
    void setOption(const QString& recNo, const QString& key, const QString& rtf)
    {
        // Single quotes in `rtf` are doubled so that the RTF stays one SQL string literal. `recNo`
        // and `key` are inserted as given.
        QString sql = "UPDATE Tbl_ChoiceVice SET M_answercont = '" + QString(rtf).replace("'", "''")
                      + "' WHERE C_RecNo = '" + recNo + "' AND C_ChoiceAnswer = '" + key + "'";
        runSql(bankFile(), sql);
    }

    // Reads the box's RTF back into a document and describes it with formats, so tests can check
    // the font and colour of each run, not just the text.
    static QString described(const RichTextBox* box)
    {
        QTextDocument document;
        RtfReader::read(box->TextRTF(), &document);
        return rtftest::describe(document, true);
    }

    // Runs `action` once, queued, when the progress bar first reaches `value`: it then happens
    // inside the display's next yield, as a click of the candidate would.
    void whenProgressReaches(FrmViewPaper& form, int value, std::function<void()> action)
    {
        // The flag is shared by every copy of the lambda, so the action is queued only the first
        // time `value` is reached, even if a later display passes it again.
        auto done = std::make_shared<bool>(false);
        // Using the form as the context object ties the connection to the form's lifetime.
        QObject::connect(form.PbUnion, &QProgressBar::valueChanged, &form, [=, &form](int now) {
            if (*done || now != value)
                return;
            *done = true;
            // A zero-delay timer defers the action out of the valueChanged handler. It runs when
            // the display next lets events through.
            QTimer::singleShot(0, &form, action);
        });
    }
};

TEST_F(FrmViewPaperTest, OpensAPaperAndShowsItsFirstQuestion)
{
    // Text placed on the system clipboard beforehand, to show that joining the choices leaves it
    // untouched.
    QApplication::clipboard()->setText("the candidate's own text");
    auto form = window(1);
    form->Form_Load();
    FlexGrid* grid = form->FlexGridQuestions;
    // The grid holds 8 rows: the header in row 1 and questions in rows 2 to 7. Row 2, the first
    // question, is selected after load.
    ASSERT_EQ(grid->Rows(), 8);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->FormatString(),
              "<#####|<#####|<#####|<#####|<#########|<#########|<#########|<#########|<########");
    ASSERT_EQ(grid->Cols(), 9);
    const QStringList headers = {"题号",     "题库号",   "总题号",   "题号",    "分值",
                                 "考生得分", "试题类型", "标准答案", "考生答案"};
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(grid->TextMatrix(1, col), headers[col]) << col;
        // Only the first three columns have a width of 0.
        EXPECT_EQ(grid->ColWidth(col) == 0, col < 3) << col;
    }
    // The expected foreground colour of column 5 (the candidate's score) for rows 2 to 7 in turn.
    const qint32 colours[] = {0xC00000, 255, 0xC00000, 0xC00000, 0xC00000, 255};
    for (int row = 2; row < 8; ++row)
        EXPECT_EQ(grid->CellForeColor(row, 5), colours[row - 2]) << row;

    EXPECT_EQ(form->RtfTitle->Text(), "计算机中存储数据的最小单位是(  )。");
    EXPECT_EQ(form->LblChoiceTitle->text(), "选择项:");
    EXPECT_EQ(form->RtfChoice->Text(), choices1101001);
    const QString shown = described(form->RtfChoice);
    // In the joined list, option A is drawn in #0000ff and option B in #000000.
    EXPECT_TRUE(shown.contains("<A、位(bit)|宋体,10.5,fg#0000ff>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<B、字节(Byte)|宋体,10.5,fg#000000>")) << shown.toStdString();
    // The list is complete and read-only; the joining left its own clipboard empty and the
    // candidate's copy on the system clipboard.
    EXPECT_TRUE(form->RtfChoice->Locked());
    EXPECT_TRUE(form->RtfChoice->Visible());
    EXPECT_FALSE(form->PicMaskUnion->isVisibleTo(form.get()));
    // The progress bar ends at 24, which is four label steps plus five steps for each of the four
    // choices.
    EXPECT_EQ(form->PbUnion->value(), 24);
    EXPECT_TRUE(RichTextClipboard::rtf().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), "the candidate's own text");
}

TEST_F(FrmViewPaperTest, SelectingARowShowsItsKindOfQuestion)
{
    const struct
    {
        const char* name;
        int trainId;
        int row;
        QString caption;
        QString choices;
    } cases[] = {
        {"single choice", 1, 3, "选择项:", choices1101002},
        {"multiple choice", 1, 4, "选择项:", "A、"},
        {"fill-in", 1, 5, "答案：", "标准答案：运算器 或 ALU 与 控制器\r\n考生答案：运算器 与 控制器"},
        {"true or false", 1, 6, "答案：", "标准答案：对\r\n考生答案：对"},
        {"essay", 1, 7, "错误信息：", ""},
        {"operation", 3, 3, "错误信息：", "变量SUM的值不正确。"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh window for its practice, so no earlier display is still
        // running. The operation question comes from practice 3.
        auto form = window(c.trainId);
        form->Form_Load();
        form->FlexGridQuestions->setRow(c.row);
        EXPECT_FALSE(form->RtfTitle->Text().isEmpty()) << c.name;
        EXPECT_EQ(form->LblChoiceTitle->text(), c.caption) << c.name;
        EXPECT_TRUE(form->RtfChoice->Text().startsWith(c.choices))
            << c.name << " " << form->RtfChoice->Text().toStdString();
    }
}

TEST_F(FrmViewPaperTest, LongChoicesAreJoinedBehindTheLoadingMask)
{
    const struct
    {
        int length;
        bool masked;
    } cases[] = {{5120, false}, {5121, true}};
    for (const auto& c : cases) {
        const QString head = "{\\rtf1 ", tail = "\\par }";
        // Fills with x so that head, filler and tail together are exactly `length` characters
        // long.
        setOption("1101001", "B", head + QString(c.length - head.size() - tail.size(), u'x') + tail);
        auto form = window(1);
        struct State
        {
            int value;
            bool mask, choice, locked;
            QString text;
        };
        QList<State> states;
        // Records the mask, the box and the text at each step of the bar, so the state can be
        // checked at every point of the display.
        QObject::connect(form->PbUnion, &QProgressBar::valueChanged, [&](int value) {
            states << State{value, form->PicMaskUnion->isVisibleTo(form.get()), form->RtfChoice->Visible(),
                            form->RtfChoice->Locked(), form->RtfChoice->Text()};
        });
        form->Form_Load();
        ASSERT_FALSE(states.isEmpty());
        // Labels A to D advance the bar to 4, then five steps per choice up to 24.
        EXPECT_EQ(states.last().value, 24);
        for (const State& s : states) {
            // The mask appears only for a long option and only from step 2 on. The choice box is
            // hidden exactly while the mask shows, and it is never locked during joining.
            const bool expectMask = c.masked && s.value >= 2;
            EXPECT_EQ(s.mask, expectMask) << c.length << " at " << s.value;
            EXPECT_EQ(s.choice, !expectMask) << c.length << " at " << s.value;
            EXPECT_FALSE(s.locked) << c.length << " at " << s.value;
            // At step 1 the box shows the loading text in place of the options.
            if (s.value == 1) {
                EXPECT_EQ(s.text, "正在加载选项...");
            }
        }
        EXPECT_FALSE(form->PicMaskUnion->isVisibleTo(form.get()));
        EXPECT_TRUE(form->RtfChoice->Visible());
        EXPECT_TRUE(form->RtfChoice->Locked());
        EXPECT_TRUE(form->RtfChoice->Text().contains(QString(100, u'x'))) << c.length;
    }
}

TEST_F(FrmViewPaperTest, NewerSelectionWinsOverADisplayStillJoining)
{
    auto form = window(1);
    // The first choice's label is in (step n + 1) when the candidate picks the next row.
    whenProgressReaches(*form, 5, [&] { form->FlexGridQuestions->setRow(3); });
    form->Form_Load();
    EXPECT_EQ(form->FlexGridQuestions->Row(), 3);
    EXPECT_EQ(form->RtfTitle->Text(), "世界上第一台电子计算机诞生于(  )年。");
    EXPECT_EQ(form->RtfChoice->Text(), choices1101002);
    EXPECT_TRUE(form->RtfChoice->Locked());
    EXPECT_TRUE(form->RtfChoice->Visible());
}

TEST_F(FrmViewPaperTest, AnswerRowPickedWhileChoicesJoinLeavesTheLoadingState)
{
    const struct
    {
        const char* name;
        bool longChoice;
        int row;
        QString shown;
    } cases[] = {
        {"true or false, list in view", false, 6, "标准答案：对\r\n考生答案：对"},
        {"fill-in, list behind the mask", true, 5, "标准答案：运算器 或 ALU 与 控制器\r\n考生答案：运算器 与 控制器"},
    };
    for (const auto& c : cases) {
        if (c.longChoice)
            setOption("1101001", "B", "{\\rtf1 " + QString(6000, u'x') + "\\par }");
        auto form = window(1);
        // Starts at the opposite of the expected value, so the check fails if the action never
        // runs.
        bool maskedWhenPicked = !c.longChoice;
        // Choice A is in when the candidate picks the answer row.
        whenProgressReaches(*form, 10, [&, row = c.row] {
            maskedWhenPicked = form->PicMaskUnion->isVisibleTo(form.get());
            form->FlexGridQuestions->setRow(row);
        });
        form->Form_Load();
        EXPECT_EQ(maskedWhenPicked, c.longChoice) << c.name;
        EXPECT_EQ(form->LblChoiceTitle->text(), "答案：") << c.name;
        EXPECT_EQ(form->RtfChoice->Text(), c.shown) << c.name;
        EXPECT_TRUE(form->RtfChoice->Visible()) << c.name;
        EXPECT_FALSE(form->PicMaskUnion->isVisibleTo(form.get())) << c.name;
        EXPECT_TRUE(form->RtfChoice->Locked()) << c.name;
    }
}

TEST_F(FrmViewPaperTest, ClosingDuringADisplayEndsIt)
{
    auto form = window(1);
    form->show();
    // The window is rejected during the display, after choice A is in.
    whenProgressReaches(*form, 10, [&] { form->reject(); });
    form->Form_Load();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The second choice went in before the close was seen; nothing was added after it.
    EXPECT_EQ(form->RtfChoice->Text(), "A、位(bit)\r\n\r\nB、字节(Byte)\r\n\r\n");
}

TEST_F(FrmViewPaperTest, ChoiceQuestionWithoutChoicesShowsAnEmptyList)
{
    // With every option of the second question deleted, its list has nothing to join.
    runSql(bankFile(), "DELETE FROM Tbl_ChoiceVice WHERE C_RecNo = '1101002'");
    auto form = window(1);
    form->Form_Load();
    form->FlexGridQuestions->setRow(3);
    EXPECT_EQ(form->LblChoiceTitle->text(), "选择项:");
    EXPECT_EQ(form->RtfChoice->Text(), "");
    // Even with no options, the progress bar's range is not empty.
    EXPECT_GT(form->PbUnion->maximum(), form->PbUnion->minimum());
    EXPECT_TRUE(form->RtfChoice->Locked());
    EXPECT_TRUE(form->RtfChoice->Visible());
}

TEST_F(FrmViewPaperTest, FailedLoadsLeaveTheWindowUsable)
{
    {
        auto form = window(1);
        // The bank path points at a file that does not exist. The grid still fills, but showing a
        // question fails and leaves one log entry.
        form->setLocalMdbPath(temp.file("gone.mdb"));
        form->Form_Load();
        EXPECT_EQ(form->FlexGridQuestions->Rows(), 8);
        EXPECT_EQ(form->RtfTitle->Text(), "");
        EXPECT_EQ(form->RtfChoice->Text(), "");
        EXPECT_EQ(form->LblChoiceTitle->text(), "选择项:");
        EXPECT_EQ(logEntries().filter("FrmViewPaper.ShowQuestionItem|4 ").size(), 1);
    }
    // The log is removed so that the second window starts with an empty log.
    QFile::remove(temp.file("Pevrolog.Log"));
    {
        // No results: the header and one empty row, and nothing shown until the row is picked.
        auto form = window(11);
        form->Form_Load();
        // Practice 11 has no results, so the grid shows the header and one empty row, and nothing
        // is displayed or logged on load.
        EXPECT_EQ(form->FlexGridQuestions->Rows(), 3);
        EXPECT_EQ(form->RtfTitle->Text(), "");
        EXPECT_TRUE(logEntries().isEmpty()) << logEntries().join("\n").toStdString();
        // Picking a column of the empty row tries to show it, which fails and logs once.
        form->FlexGridQuestions->setCol(4);
        EXPECT_EQ(logEntries().filter("FrmViewPaper.ShowQuestionItem|4 ").size(), 1);
        EXPECT_EQ(form->RtfChoice->Text(), "");
    }
}

TEST_F(FrmViewPaperTest, EarliestBuildShowsTheListAtOnceWithoutTheClipboard)
{
    setBuild(Build::v7());
    RichTextClipboard::setRtf("{\\rtf1 kept\\par }");
    auto form = window(1);
    // This build has no mask and no progress bar, so neither is created.
    EXPECT_EQ(form->PicMaskUnion, nullptr);
    EXPECT_EQ(form->PbUnion, nullptr);
    form->Form_Load();
    EXPECT_EQ(form->LblChoiceTitle->text(), "选择项:");
    const QString shown = described(form->RtfChoice);
    EXPECT_TRUE(shown.contains("<A、位(bit)|宋体,10.5,fg#0000ff>")) << shown.toStdString();
    // Either separator between options is accepted in this build.
    EXPECT_TRUE(form->RtfChoice->Text().startsWith("A、位(bit)||B、")
                || form->RtfChoice->Text().startsWith("A、位(bit)\r\n\r\nB、"))
        << form->RtfChoice->Text().toStdString();
    // The RTF put on the rich-text clipboard beforehand is still there, so this build does not use
    // that clipboard.
    EXPECT_EQ(RichTextClipboard::rtf(), "{\\rtf1 kept\\par }");
}

// Shown modally, as the practice log shows it: the candidate clicks another question and closes.
TEST_F(FrmViewPaperTest, ModalWindowFollowsTheCandidatesClicks)
{
    auto form = window(1);
    form->Form_Load();
    QString titleAfterClick;
    bool sawWindow = false;
    // A zero-delay timer runs inside exec()'s event loop, once the window is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<FrmViewPaper*>(QApplication::activeModalWidget());
        sawWindow = shown == form.get();
        if (!shown)
            return;
        QTableWidget* view = shown->FlexGridQuestions->view();
        // A real mouse click on the cell at view row 1, column 3, rather than a call to setRow.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1, 3)).center());
        titleAfterClick = shown->RtfTitle->Text();
        if (qEnvironmentVariableIsSet("PEVROLOG_SCREENSHOTS"))
            shown->grab().save(qEnvironmentVariable("PEVROLOG_SCREENSHOTS") + "/FrmViewPaper.png");
        // Rejecting the window ends exec() with Rejected.
        shown->reject();
    });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(titleAfterClick, "世界上第一台电子计算机诞生于(  )年。");
}

} // namespace
