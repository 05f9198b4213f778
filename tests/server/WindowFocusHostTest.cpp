// Where the keys go in the windows shown through the built library, pressed as a candidate
// presses them, on whatever has the focus: no key reaches a control that is not shown, the
// review grid's arrows and Tab work from its first showing, Tab leaves the note text, the
// question pane takes no typing, and Escape does not answer the Yes/No save prompt.
#include "tests/server/CandidateActions.h"
#include "tests/server/WindowHost.h"
#include "tests/support/DatabaseFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Presses `key` where a candidate's key goes: on the window's focus widget.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

template<class Control = QWidget>
Control* control(QWidget* window, const char* name)
{
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// Runs `act` on the next message box shown while the returned watch lives.
std::unique_ptr<QTimer> onNextBox(std::function<void(QMessageBox*)> act)
{
    auto watch = std::make_unique<QTimer>();
    QObject::connect(watch.get(), &QTimer::timeout, [timer = watch.get(), act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        act(box);
    });
    watch->start(5);
    return watch;
}

// Whether the focus lies on `window`'s control `name` or inside it.
bool focusIn(QWidget* window, const char* name)
{
    QWidget* focus = window->focusWidget();
    QWidget* target = control(window, name);
    return focus && target && (focus == target || target->isAncestorOf(focus));
}

class WindowFocusHost : public WindowHost
{
protected:
    void SetUp() override
    {
        load(PEVROLOG92_PATH);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    SampleData::Paths samples;
};

TEST_F(WindowFocusHost, AfterASwitchToTheChartNoKeyReachesTheHiddenListOrItsButtons)
{
    showPracticeLog(samples, [&](QWidget* window) {
        auto* list = control<QTreeWidget>(window, "LvTrainInfo");
        ASSERT_TRUE(list);
        clickItem(list, list->topLevelItem(0));
        ASSERT_TRUE(focusIn(window, "LvTrainInfo"));

        clickControl(window, "Piclst(1)");
        EXPECT_TRUE(focusIn(window, "PicChart"));
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}) {
            press(window, key);
            ASSERT_TRUE(window->isVisible()) << "a hidden button closed the log";
            EXPECT_TRUE(window->focusWidget()->isVisible());
        }
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0)) << "the hidden list moved";

        // Back on the list, the keys reach it.
        clickControl(window, "Piclst(0)");
        EXPECT_TRUE(focusIn(window, "LvTrainInfo"));
        press(window, Qt::Key_Down);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
        EXPECT_TRUE(window->isVisible());
    });
}

TEST_F(WindowFocusHost, ReviewGridArrowsMoveFromTheFirstShowingAndTabLeavesIt)
{
    showPracticeLog(samples, [&](QWidget* log) {
        bool reviewed = false;
        modals.whenShown(QStringLiteral("FrmViewPaper"), [&](QWidget* paper) {
            reviewed = true;
            QWidget* questions = control(paper, "FlexGridQuestions");
            ASSERT_TRUE(questions);
            auto* grid = questions->findChild<QTableWidget*>();
            auto* title = control<QTextEdit>(paper, "RtfTitle");
            ASSERT_TRUE(grid && title);
            // The grid has the focus once the window is active.
            ASSERT_TRUE(QTest::qWaitFor([&] { return paper->focusWidget() == grid; }));
            const QString first = title->toPlainText();
            press(paper, Qt::Key_Down);
            EXPECT_EQ(grid->currentRow(), 1);
            EXPECT_NE(title->toPlainText(), first) << "question 2 is shown";
            press(paper, Qt::Key_Up);
            EXPECT_EQ(title->toPlainText(), first);

            press(paper, Qt::Key_Tab);
            EXPECT_FALSE(focusIn(paper, "FlexGridQuestions"));
            grid->setFocus();
            press(paper, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_FALSE(focusIn(paper, "FlexGridQuestions"));
            paper->close();
        });
        clickControl(log, "BtnView");
        EXPECT_TRUE(reviewed);
    });
}

class NotesFocusHost : public WindowFocusHost
{
protected:
    // Opens note 1 in edit mode and types into its text: the text as it now stands.
    static QString editNoteOne(QWidget* window)
    {
        clickNote(window, QStringLiteral("存储单位"));
        clickToolbarButton(window, "ToolbarNotes", QStringLiteral("修改"));
        auto* text = control<QPlainTextEdit>(window, "TxtNote");
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QTest::keyClicks(text, QStringLiteral("xyz"));
        return text->toPlainText();
    }

    QString storedContentOfNoteOne() const
    {
        return DatabaseFile::select(samples.clientMdb, "SELECT Content FROM Notes WHERE NoteId = 1").value(0);
    }
};

TEST_F(NotesFocusHost, TabLeavesTheNoteTextAndTheQuestionPaneTakesNoTyping)
{
    std::unique_ptr<QTimer> dropEdit;
    showNotes(samples, 1, 1, [&](QWidget* window) {
        const QString edited = editNoteOne(window);
        auto* text = control<QPlainTextEdit>(window, "TxtNote");
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            text->setFocus();
            press(window, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            EXPECT_FALSE(text->hasFocus()) << (modifiers ? "Shift+Tab" : "Tab");
            EXPECT_EQ(text->toPlainText(), edited);
        }

        auto* question = control<QTextEdit>(window, "RtfQuestion");
        ASSERT_TRUE(question);
        const QString shown = question->toPlainText();
        ASSERT_FALSE(shown.isEmpty());
        QTest::mouseClick(question->viewport(), Qt::LeftButton);
        QTest::keyClicks(question->viewport(), QStringLiteral("abc"));
        QTest::keyClick(question->viewport(), Qt::Key_Return);
        EXPECT_EQ(question->toPlainText(), shown);
        question->setFocus();
        press(window, Qt::Key_Tab);
        EXPECT_FALSE(question->hasFocus());

        // Closing asks about the edit: the candidate drops it.
        dropEdit = onNextBox([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    });
}

// The save prompt comes when the candidate leaves an edited note, for another note or by closing
// the window: Escape leaves the prompt up, and the edit is still there to save.
TEST_F(NotesFocusHost, EscapeLeavesTheSavePromptUpAndTheEditToSave)
{
    struct Case
    {
        const char* leaving;
        std::function<void(QWidget*)> leave;
    };
    const Case cases[] = {
        {"for another note", [](QWidget* window) { clickNote(window, QStringLiteral("CPU的组成")); }},
        {"by closing", [](QWidget* window) { window->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaving);
        samples = SampleData::build(temp.file(QStringLiteral("data-") + QLatin1String(c.leaving)));
        QString edited;
        bool stayedUp = false;
        showNotes(samples, 1, 1, [&](QWidget* window) {
            edited = editNoteOne(window);
            const auto prompt = onNextBox([&](QMessageBox* box) {
                EXPECT_TRUE(box->text().contains(QStringLiteral("是否保存")));
                press(box, Qt::Key_Escape);
                stayedUp = box->isVisible();
                box->button(QMessageBox::Yes)->click();
            });
            c.leave(window);
        });
        EXPECT_TRUE(stayedUp);
        EXPECT_EQ(storedContentOfNoteOne(), edited);
    }
}

} // namespace
