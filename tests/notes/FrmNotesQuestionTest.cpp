// The question pane driven while the notes window is shown: each note's question with its type
// and answer button, the answer viewer's message, the analysis window from the bank set and the
// "KZ" set, the editor returned to viewing by the analysis button only after a save, and the
// failures that are logged while the window stays usable. Ends with a screenshot for the eye.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/UIManageNotes.h"
#include "notes/frmping.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ScriptedMsgBox.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace noteswindow;

namespace {

class FrmNotesQuestionTest : public NotesTest
{
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs before this fixture's own entry is configured; setUp
        // receives that entry with -1 for both user and subject, so every test here shows the same
        // UIManageNotes.
        NotesTest::SetUp();
        setUp(entry, -1, -1);
    }

    // Qt's findChild returns null when no child carries the name, so callers that dereference the
    // result rely on the window having built the pane.
    static RichTextBox* questionBox(FrmNotes& window)
    {
        return window.findChild<RichTextBox*>(QStringLiteral("RtfQuestion"));
    }

    static QPushButton* button(FrmNotes& window, const char* name)
    {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Presses the analysis button and, while the analysis window is shown, runs `seen` on it
    // before closing it. False when no analysis window showed.
    static bool pressAnalysis(FrmNotes& window, const std::function<void(frmping&)>& seen = {})
    {
        // The first lambda is the trigger that opens the modal frmping; the second runs on it. The
        // bool from whileModal is returned unchanged.
        return whileModal<frmping>([&] { QTest::mouseClick(button(window, "cmdping"), Qt::LeftButton); },
                                   [&](frmping& analysis) {
                                       // An empty std::function is skipped, so callers can pass
                                       // nothing and only check that the window appeared.
                                       if (seen)
                                           seen(analysis);
                                   });
    }

    // Builds the expected analysis text by reading the RTF stored in M_Analysis for recNo and
    // rendering it through a throwaway RichTextBox. The comparison is then between plain texts,
    // not raw RTF.
    QString shownAnalysis(const QString& bankFile, const char* recNo) const
    {
        RichTextBox box;
        // recNo is spliced between quotes by arg; every caller passes a fixed string of digits.
        box.setTextRTF(databaseValue(bankFile, QStringLiteral("SELECT M_Analysis FROM tbl_public WHERE C_Recno = '%1'")
                                                   .arg(QLatin1String(recNo)))
                           .toString());
        return box.Text();
    }

    UIManageNotes entry;
    // Records every message box request the window makes. Tests compare the count before and after
    // a click to tell whether a box was shown.
    ScriptedMsgBox boxes;
};

TEST_F(FrmNotesQuestionTest, EachNoteShowsItsQuestionAndTheAnswerViewerItsAnswer)
{
    // Adds note 9, whose question record is in the JC01 bank, so the table also covers a 论述题
    // question.
    clientSql(QStringLiteral("INSERT INTO Notes (NoteId, DataCode, QuestionRecNo, Name, CreateUserID, SubjectCode) "
                             "VALUES (9, 'JC01', '1105001', '论述', 1, 1)"));
    // buttonShown is whether BtnViewAnswer is visible; choices is whether the question text holds
    // "B、"; message is the expected box text, or nullptr when the click shows no box.
    struct Case
    {
        const char* note;
        const char* type;
        bool buttonShown;
        bool choices;
        const char* message;
    };
    // A note whose button is hidden is checked for its type and question only, then skipped.
    const Case cases[] = {
        {"Note1", "单选题", true, true, "答案为:[A]"},
        {"Note4", "操作题", false, false, nullptr},
        {"Note3", "填空题", true, false, "第[1]空答案：[运算器]或[ALU]\r\n第[2]空答案：[控制器]"},
        {"Note2", "多选题", true, true, "答案为:[A、B、D]"},
        {"Note7", "是非题", true, false, "答案为：[正确]"},
        {"Note9", "论述题", true, false, nullptr},
    };
    whileShown(entry, [&](FrmNotes& window) {
        for (const Case& c : cases) {
            clickNode(window, QString::fromLatin1(c.note));
            EXPECT_EQ(text(window, "LblQuestionType"), QStringLiteral("试题类型：") + QString::fromUtf8(c.type))
                << c.note;
            EXPECT_EQ(button(window, "BtnViewAnswer")->isVisible(), c.buttonShown) << c.note;
            const QString question = questionBox(window)->Text();
            EXPECT_FALSE(question.trimmed().isEmpty()) << c.note;
            // "B、" marks lettered choices: only the 单选题 and 多选题 rows expect it.
            EXPECT_EQ(question.contains(QStringLiteral("B、")), c.choices) << c.note;
            if (!c.buttonShown)
                continue;
            // The count is taken just before the click, so the check holds however many boxes
            // earlier cases produced.
            const qsizetype asked = boxes.requests().size();
            QTest::mouseClick(button(window, "BtnViewAnswer"), Qt::LeftButton);
            // For Note9 the button is visible, yet clicking it must show no box.
            if (!c.message) {
                EXPECT_EQ(boxes.requests().size(), asked) << c.note;
                continue;
            }
            // On failure ASSERT returns from the lambda, ending all remaining cases, so last() is
            // never read from a list that did not grow.
            ASSERT_EQ(boxes.requests().size(), asked + 1) << c.note;
            const MsgBoxRequest& shown = boxes.requests().last();
            EXPECT_EQ(shown.text, QString::fromUtf8(c.message)) << c.note;
            EXPECT_EQ(shown.title, QStringLiteral("vediduvud"));
            EXPECT_EQ(shown.icon, MsgBoxIcon::Information);
            EXPECT_EQ(shown.buttons, MsgBoxButtons::OkOnly);
        }
    });
}

TEST_F(FrmNotesQuestionTest, AnalysisOpensFromTheBankSetOrTheKzSet)
{
    // bankFile is the database the expected analysis is read from: the bank folder for Note1 and
    // the KZ folder for Note6.
    struct Case
    {
        const char* note;
        const char* recNo;
        QString bankFile;
    };
    const Case cases[] = {
        {"Note1", "1101001", samples().bankPath + QStringLiteral("/JC01.mdb")},
        {"Note6", "1101002", samples().kzPath + QStringLiteral("/JC01KZ.mdb")},
    };
    whileShown(entry, [&](FrmNotes& window) {
        for (const Case& c : cases) {
            clickNode(window, QString::fromLatin1(c.note));
            // When no analysis window shows, the checks inside never run, so shown is tested on
            // its own.
            const bool shown = pressAnalysis(window, [&](frmping& analysis) {
                EXPECT_EQ(analysis.windowTitle(), QStringLiteral("试题评析"));
                EXPECT_EQ(analysis.analysisBox()->Text(), shownAnalysis(c.bankFile, c.recNo)) << c.note;
                EXPECT_TRUE(analysis.rect().contains(analysis.analysisBox()->geometry()));
            });
            EXPECT_TRUE(shown) << c.note;
        }
    });
    // After the window closes, the trace is checked only for order. "80\tFalse" must appear and be
    // followed by the JC01.mdb entry; "80\tTrue" must come later, followed by JC01KZ.mdb. This
    // matches Note1 being opened before Note6.
    const QString trace = traceLog();
    const qsizetype bankSet = trace.indexOf(QStringLiteral("80\tFalse"));
    const qsizetype kzSet = trace.indexOf(QStringLiteral("80\tTrue"));
    EXPECT_GE(bankSet, 0);
    // indexOf finds the first occurrence and gives -1 when the entry is absent, which fails every
    // GT here because bankSet is at least 0.
    EXPECT_GT(trace.indexOf(QStringLiteral("78\tJC01.mdb")), bankSet);
    EXPECT_GT(kzSet, bankSet);
    EXPECT_GT(trace.indexOf(QStringLiteral("78\tJC01KZ.mdb")), kzSet);
}

TEST_F(FrmNotesQuestionTest, SelectingTextInTheAnalysisIsNotPossible)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressAnalysis(window, [](frmping& analysis) {
            RichTextBox* box = analysis.analysisBox();
            // Asks for four characters from position 1; the box keeps the start but drops the
            // length to 0.
            box->setSelStart(1);
            box->setSelLength(4);
            EXPECT_EQ(box->SelLength(), 0);
            EXPECT_EQ(box->SelStart(), 1);
        });
    });
}

TEST_F(FrmNotesQuestionTest, AnalysisButtonReturnsTheEditorToViewingOnlyAfterASave)
{
    // typed: a change was made after Modify; viewing: Modify enabled, the name box gone and
    // the date back, so typing changes nothing; otherwise the editor keeps its editing look.
    struct Case
    {
        const char* name;
        bool typed;
        MsgBoxResult answer;
        // asked is the number of prompts expected when the analysis button is pressed; saved is
        // whether note 1's content ends with 析 afterwards.
        int asked;
        bool saved;
        bool viewing;
    };
    // saved: typed and answered Yes gives one prompt and a return to viewing. declined: No gives
    // the prompt but keeps editing. unchanged: with nothing typed there is no prompt.
    const Case cases[] = {
        {"saved", true, MsgBoxResult::Yes, 1, true, true},
        {"declined", true, MsgBoxResult::No, 1, false, false},
        {"unchanged", false, MsgBoxResult::Yes, 0, false, false},
    };
    for (const Case& c : cases) {
        // A fresh ScriptedMsgBox per case starts with no recorded requests and carries this case's
        // answer.
        ScriptedMsgBox answers;
        answers.answer(c.answer);
        whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note1"));
            pressButton(window, QStringLiteral("Modify"));
            if (c.typed)
                typeInto(window, "TxtNote", QStringLiteral("析"));
            EXPECT_TRUE(pressAnalysis(window)) << c.name;
            EXPECT_EQ(answers.requests().size(), c.asked) << c.name;
            EXPECT_EQ(buttonEnabled(window, QStringLiteral("Modify")), c.viewing) << c.name;
            EXPECT_EQ(control(window, "TxtNoteName")->isVisible(), !c.viewing) << c.name;
            EXPECT_EQ(text(window, "LblNoteCreateDate"),
                      c.viewing ? QStringLiteral("创建日期：2011年03月02日") : QStringLiteral("笔记名称："))
                << c.name;
            if (!c.typed) {
                // Still in edit mode: the first change enables Save.
                EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Save"))) << c.name;
                typeInto(window, "TxtNote", QStringLiteral("再"));
                EXPECT_TRUE(buttonEnabled(window, QStringLiteral("Save"))) << c.name;
            } else if (c.viewing) {
                typeInto(window, "TxtNote", QStringLiteral("再"));
                EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Save"))) << c.name;
            }
        });
        EXPECT_EQ(clientValue(QStringLiteral("SELECT Content FROM Notes WHERE NoteId = 1")).toString().endsWith(u'析'),
                  c.saved)
            << c.name;
        // Restores note 1's content; without this the declined case would still see the 析 stored
        // by the saved case.
        clientSql(QStringLiteral("UPDATE Notes SET Content = '位是最小单位，字节是基本单位。' WHERE NoteId = 1"));
    }
}

TEST_F(FrmNotesQuestionTest, FailuresAreLoggedAndTheWindowStaysUsable)
{
    struct Case
    {
        const char* name;
        const char* note;
        // spoil removes sample rows before the window is shown; questionShown is whether the
        // question box then has text.
        std::function<void()> spoil;
        bool questionShown;
    };
    // Nothing in the loop restores deleted rows, so each case runs with the earlier cases'
    // deletions still in place.
    const Case cases[] = {
        {"question without analysis", "Note3", [] {}, true},
        {"bank missing from the analysis index", "Note4",
         [&] { databaseSql(samples().totalMdb, QStringLiteral("DELETE FROM tbl_totalinfo")); }, true},
        {"question missing from its bank", "Note1",
         [&] {
             databaseSql(samples().bankPath + QStringLiteral("/JC01.mdb"),
                         QStringLiteral("DELETE FROM TBL_CHOICE WHERE C_RecNo = '1101001'"));
         },
         false},
    };
    for (const Case& c : cases) {
        QFile::remove(temp.file(QStringLiteral("Pevrolog.Log")));
        c.spoil();
        whileShown(entry, [&](FrmNotes& window) {
            // Note2 is shown first so the failing note has to replace a question already on
            // screen.
            clickNode(window, QStringLiteral("Note2"));
            clickNode(window, QString::fromLatin1(c.note));
            EXPECT_EQ(questionBox(window)->Text().trimmed().isEmpty(), !c.questionShown) << c.name;
            // Opening the analysis fails in every case.
            EXPECT_FALSE(pressAnalysis(window)) << c.name;
            // When the question is not shown, the answer button must raise no box and the type
            // label must fall back to "试题：".
            if (!c.questionShown) {
                // Nothing of the note before remains to act on.
                const qsizetype asked = boxes.requests().size();
                QTest::mouseClick(button(window, "BtnViewAnswer"), Qt::LeftButton);
                EXPECT_EQ(boxes.requests().size(), asked) << c.name;
                EXPECT_EQ(text(window, "LblQuestionType"), QStringLiteral("试题：")) << c.name;
            }
            // Note6 must still open its analysis afterwards, showing the window stays usable after
            // the failure.
            clickNode(window, QStringLiteral("Note6"));
            EXPECT_TRUE(pressAnalysis(window)) << c.name;
        });
        // Each case must leave a log entry beginning "4 " on a new line.
        EXPECT_TRUE(componentLog().contains(QStringLiteral("\r\n4 "))) << c.name;
    }
}

TEST_F(FrmNotesQuestionTest, WithoutTheAnalysisWindowTheButtonIsNotThere)
{
    for (const Build& features : {Build::v80(), Build::v7()}) {
        // setBuild comes before whileShown, so each window is shown under that build's features.
        setBuild(features);
        whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note6"));
            EXPECT_FALSE(button(window, "cmdping")->isVisible());
            EXPECT_FALSE(questionBox(window)->Text().trimmed().isEmpty());
        });
    }
}

TEST_F(FrmNotesQuestionTest, ScreenshotOfAChoiceQuestionWithItsAnalysis)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note2"));
        pressAnalysis(window, [&](frmping& analysis) {
            // The image is as wide as the window plus the analysis window plus a 10-pixel gap, and
            // as tall as the window, since expandedTo with height 0 keeps it. For example, 646 and
            // 400 wide give 1056; an analysis window taller than the main window is clipped.
            QImage shot(window.size().expandedTo(QSize(window.width() + analysis.width() + 10, 0)),
                        QImage::Format_ARGB32);
            // Gray fills the gap and any area below the shorter grab.
            shot.fill(Qt::gray);
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, window.grab());
            painter.drawPixmap(window.width() + 10, 0, analysis.grab());
            painter.end();
            EXPECT_FALSE(shot.isNull());
            // The picture is written only when the variable names a folder; otherwise only the
            // non-null check runs.
            if (const QByteArray folder = qgetenv("PEVROLOG_SCREENSHOTS"); !folder.isEmpty())
                shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/notes-analysis.png"));
        });
    });
}

} // namespace
