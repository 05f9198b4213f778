// The note editor driven while the window is shown: viewing, editing and saving, the
// unsaved-edit prompt on switching notes and on closing, deleting, the view count, and each
// failure: a save or delete that fails, and a note that cannot be loaded.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/UIManageNotes.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ScriptedMsgBox.h"
#include "platform/ui/TreeView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace noteswindow;

namespace {

// Captions passed to pressButton and buttonEnabled to reach the editor's buttons.
const QString modify = QStringLiteral("Modify");
const QString save = QStringLiteral("Save");
const QString remove = QStringLiteral("Delete");

class FrmNotesEditorTest : public NotesTest
{
protected:
    // Runs NotesTest's own setup before configuring entry, the UI that each whileShown call below
    // shows.
    void SetUp() override
    {
        NotesTest::SetUp();
        setUp(entry, 1, 1);
    }

    // Splices the column name and id straight into the SQL text. When no row matches, the result
    // is an invalid QVariant, which the delete test checks with isValid().
    QVariant noteColumn(int id, const char* column) const
    {
        return clientValue(QStringLiteral("SELECT %1 FROM Notes WHERE NoteId = %2").arg(QLatin1String(column)).arg(id));
    }

    // A locked note text box is what tells viewing apart from editing in these tests.
    static bool noteLocked(FrmNotes& window)
    {
        return window.findChild<MultiLineTextBox*>(QStringLiteral("TxtNote"))->Locked();
    }

    // The state after selecting or saving a note: the text is locked, the name box is hidden, the
    // date label is back to its created-date prefix, Modify is on and Save is off. The where
    // argument labels any failure.
    static void expectViewing(FrmNotes& window, const char* where)
    {
        EXPECT_TRUE(noteLocked(window)) << where;
        EXPECT_FALSE(control(window, "TxtNoteName")->isVisible()) << where;
        EXPECT_TRUE(text(window, "LblNoteCreateDate").startsWith(QStringLiteral("创建日期："))) << where;
        EXPECT_TRUE(buttonEnabled(window, modify)) << where;
        EXPECT_FALSE(buttonEnabled(window, save)) << where;
    }

    UIManageNotes entry;
    // Lives for the whole test. Tests script its reply with answer() and read back every box that
    // was raised through requests().
    ScriptedMsgBox boxes;
};

TEST_F(FrmNotesEditorTest, ViewsEditsAndSavesANoteKeepingItsLineEnds)
{
    // Stores a CR LF pair through char(13, 10) so the test can check the line ends survive
    // loading, editing and saving.
    clientSql(QStringLiteral("UPDATE Notes SET Content = '第一行' || char(13, 10) || '第二行' WHERE NoteId = 1"));
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        EXPECT_EQ(text(window, "LblNoteCreateDate"), QStringLiteral("创建日期：2011年03月02日"));
        EXPECT_EQ(text(window, "LblViewTimes"), QStringLiteral("查看次数：4次"));
        EXPECT_EQ(noteText(window), QStringLiteral("第一行\r\n第二行"));
        expectViewing(window, "viewing");
        EXPECT_TRUE(buttonEnabled(window, remove));

        // Modify turns the date label into the name prompt, then shows, fills and focuses the name
        // box and unlocks the text. Save stays off until something is typed.
        pressButton(window, modify);
        EXPECT_EQ(text(window, "LblNoteCreateDate"), QStringLiteral("笔记名称："));
        EXPECT_TRUE(control(window, "TxtNoteName")->isVisible());
        EXPECT_EQ(window.focusWidget(), control(window, "TxtNoteName"));
        EXPECT_EQ(text(window, "TxtNoteName"), QStringLiteral("存储单位"));
        EXPECT_FALSE(noteLocked(window));
        EXPECT_FALSE(buttonEnabled(window, save));
        EXPECT_FALSE(buttonEnabled(window, modify));

        // typeInto appends to what the box holds, so the name becomes the stored name followed by
        // the typed text, and only this change enables Save.
        typeInto(window, "TxtNoteName", QStringLiteral("与容量"));
        EXPECT_TRUE(buttonEnabled(window, save));
        typeInto(window, "TxtNote", QStringLiteral("\n第三行"));
        pressButton(window, save);
        expectViewing(window, "after save");
        EXPECT_EQ(text(window, "LblNoteCreateDate"), QStringLiteral("创建日期：2011年03月02日"));
        EXPECT_EQ(text(window, "LblNoteName"), QStringLiteral("存储单位与容量"));
        // Tree lines are indented four spaces and show the node key, a space, then the name.
        EXPECT_TRUE(treeLines(window).contains(QStringLiteral("    Note1 存储单位与容量")));
    });
    EXPECT_EQ(noteColumn(1, "Name").toString(), QStringLiteral("存储单位与容量"));
    EXPECT_EQ(noteColumn(1, "Content").toString(), QStringLiteral("第一行\r\n第二行\r\n第三行"));
    EXPECT_EQ(noteColumn(1, "ViewTimes").toInt(), 4);
    EXPECT_TRUE(componentLog().contains(QStringLiteral(" 函数名:[SaveModifyNote]\r\n1 对笔记[1]修改保存成功")));
    // A successful save raises no message box.
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST_F(FrmNotesEditorTest, SwitchingNotesAfterAChangeAsksAndSavesOnlyOnYes)
{
    struct Case
    {
        MsgBoxResult answer;
        const char* savedName;
    };
    // No keeps the stored name and Yes stores the edited one. Either way the selection moves on.
    for (const Case& c : {Case{MsgBoxResult::No, "存储单位"}, Case{MsgBoxResult::Yes, "存储单位甲"}}) {
        ScriptedMsgBox answers;
        answers.answer(c.answer);
        whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note1"));
            pressButton(window, modify);
            typeInto(window, "TxtNoteName", QStringLiteral("甲"));
            // Leaving Note1 while its name is edited raises the single question checked after the
            // window closes.
            clickNode(window, QStringLiteral("Note3"));
            EXPECT_EQ(selectedKey(window), QStringLiteral("Note3"));
            EXPECT_EQ(noteText(window), QStringLiteral("CPU = 运算器 + 控制器"));
            expectViewing(window, "next note");
            EXPECT_TRUE(treeLines(window).contains(QStringLiteral("    Note1 ") + QString::fromUtf8(c.savedName)));
        });
        ASSERT_EQ(answers.requests().size(), 1);
        const MsgBoxRequest& asked = answers.requests().at(0);
        // The question quotes the name as it was stored, not as it was typed.
        EXPECT_EQ(asked.text, QStringLiteral("笔记[存储单位]已改变\r\n是否保存？"));
        EXPECT_EQ(asked.title, QStringLiteral("保存修改"));
        EXPECT_EQ(asked.buttons, MsgBoxButtons::YesNo);
        EXPECT_EQ(asked.icon, MsgBoxIcon::Question);
        EXPECT_EQ(noteColumn(1, "Name").toString(), QString::fromUtf8(c.savedName));
        // Puts the name back so the second case starts from the same data; the fixture's SetUp
        // does not run again inside the loop.
        clientSql(QStringLiteral("UPDATE Notes SET Name = '存储单位' WHERE NoteId = 1"));
    }
}

// Modify alone changes nothing, so leaving the note, and later closing, asks no question.
TEST_F(FrmNotesEditorTest, ModifyWithoutTypingAsksNothingLater)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, modify);
        EXPECT_FALSE(buttonEnabled(window, save));
        clickNode(window, QStringLiteral("Note3"));
        clickNode(window, QStringLiteral("Note6"));
        expectViewing(window, "third note");
    });
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST_F(FrmNotesEditorTest, AnsweringNoWhileMovingToABankLeavesNothingToSave)
{
    boxes.answer(MsgBoxResult::No);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, modify);
        typeInto(window, "TxtNote", QStringLiteral("改"));
        // Answering No while moving to a bank node leaves both Save and Modify off, and the
        // content keeps its stored text.
        clickNode(window, QStringLiteral("DataJC01"));
        EXPECT_FALSE(buttonEnabled(window, save));
        EXPECT_FALSE(buttonEnabled(window, modify));
    });
    EXPECT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(noteColumn(1, "Content").toString(), QStringLiteral("位是最小单位，字节是基本单位。"));
}

TEST_F(FrmNotesEditorTest, ClosingWithAChangeAsksOnceAndSavesOnYes)
{
    struct Case
    {
        MsgBoxResult answer;
        const char* content;
    };
    // Read once before the loop: the No case leaves the content as it was, so the Yes case can
    // still compare against this value.
    const QString stored = noteColumn(3, "Content").toString();
    for (const Case& c : {Case{MsgBoxResult::No, ""}, Case{MsgBoxResult::Yes, "！"}}) {
        ScriptedMsgBox answers;
        answers.answer(c.answer);
        // The lambda returns with the edit unsaved. Closing the window at the end of whileShown is
        // what raises the one question.
        whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note3"));
            pressButton(window, modify);
            typeInto(window, "TxtNote", QStringLiteral("！"));
        });
        EXPECT_EQ(answers.requests().size(), 1);
        EXPECT_EQ(noteColumn(3, "Content").toString(), stored + QString::fromUtf8(c.content));
    }
}

TEST_F(FrmNotesEditorTest, DeletingAsksAndSelectsTheNextNoteOrTheEmptiedBank)
{
    struct Case
    {
        MsgBoxResult answer;
        int user;
        const char* note;
        const char* next;
        bool deleted;
    };
    // No keeps Note1 selected. Yes on Note1 selects Note2, and Yes on Note6 selects Note3.
    // Deleting user 2's Note8 empties its bank, so the bank node DataCZ01 is selected.
    const Case cases[] = {
        {MsgBoxResult::No, 1, "Note1", "Note1", false},
        {MsgBoxResult::Yes, 1, "Note1", "Note2", true},
        {MsgBoxResult::Yes, 1, "Note6", "Note3", true},
        {MsgBoxResult::Yes, 2, "Note8", "DataCZ01", true},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.note);
        // The id is the digits after "Note"; for example "Note8".mid(4) gives 8.
        const int id = key.mid(4).toInt();
        const int nextViews = c.deleted && QString::fromLatin1(c.next).startsWith(QStringLiteral("Note"))
                                  ? noteColumn(QString::fromLatin1(c.next).mid(4).toInt(), "ViewTimes").toInt()
                                  : 0;
        ScriptedMsgBox answers;
        answers.answer(c.answer);
        // A fresh UI for each case, set up for that case's user.
        UIManageNotes user;
        setUp(user, c.user, -1);
        whileShown(user, [&](FrmNotes& window) {
            clickNode(window, key);
            // Read before the delete so the confirmation text can be compared with the node's own
            // name.
            const QString name = window.findChild<TreeView*>(QStringLiteral("TvNotes"))->nodeText(key);
            pressButton(window, remove);
            ASSERT_EQ(answers.requests().size(), 1);
            EXPECT_EQ(answers.requests().at(0).text,
                      QStringLiteral("是否真的删除\r\n[") + name + QStringLiteral("]笔记？"));
            EXPECT_EQ(answers.requests().at(0).title, QStringLiteral("删除笔记"));
            EXPECT_EQ(selectedKey(window), QString::fromLatin1(c.next)) << c.note;
            EXPECT_EQ(window.findChild<TreeView*>(QStringLiteral("TvNotes"))->hasNode(key), !c.deleted) << c.note;
            if (QString::fromLatin1(c.next).startsWith(QStringLiteral("Data"))) {
                EXPECT_EQ(text(window, "LblNoNote"), QStringLiteral("模块[上机操作]没有笔记！"));
                EXPECT_TRUE(label(window, "LblNoNote")->isVisible());
            }
        });
        // After a delete the row is gone, so the query yields an invalid value.
        EXPECT_EQ(noteColumn(id, "NoteId").isValid(), !c.deleted) << c.note;
        if (nextViews) {
            // Landing on the next note after a delete counts one view for it.
            EXPECT_EQ(noteColumn(QString::fromLatin1(c.next).mid(4).toInt(), "ViewTimes").toInt(), nextViews + 1)
                << c.note;
        }
    }
}

// Note1 is picked three times and counts each one, from 3 to 6. That includes the pick after the
// bank node. Note3 goes from 1 to 2, and the bank node adds no count.
TEST_F(FrmNotesEditorTest, EachSelectionOfANoteCountsOneView)
{
    whileShown(entry, [&](FrmNotes& window) {
        for (const char* key : {"Note1", "Note3", "Note1", "DataJC01", "Note1"})
            clickNode(window, QString::fromLatin1(key));
        EXPECT_EQ(text(window, "LblViewTimes"), QStringLiteral("查看次数：6次"));
    });
    EXPECT_EQ(noteColumn(1, "ViewTimes").toInt(), 6);
    EXPECT_EQ(noteColumn(3, "ViewTimes").toInt(), 2);
}

TEST_F(FrmNotesEditorTest, LongNamesShowWholeInTheLabelAndCutInTheTree)
{
    const QString name45(45, u'名');
    const QString stored60(60, u'长');
    // The stored 60-character name is longer than the name box accepts from typing.
    clientSql(QStringLiteral("UPDATE Notes SET Name = '%1' WHERE NoteId = 3").arg(stored60));
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note3"));
        pressButton(window, modify);
        // A stored name longer than the box's limit shows whole, and typing cannot lengthen it.
        EXPECT_EQ(text(window, "TxtNoteName"), stored60);
        typeInto(window, "TxtNoteName", QStringLiteral("多"));
        EXPECT_EQ(text(window, "TxtNoteName"), stored60);

        // Cleared first, because typeInto appends.
        window.findChild<QLineEdit*>(QStringLiteral("TxtNoteName"))->clear();
        // Of 55 typed characters only 50 are accepted, so the box keeps 45 and the first 5 of the
        // 10 extras.
        typeInto(window, "TxtNoteName", name45 + QString(10, u'余'));
        EXPECT_EQ(text(window, "TxtNoteName"), name45 + QString(5, u'余'));
        // Five backspaces take the name back to its 45 characters.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(control(window, "TxtNoteName"), Qt::Key_Backspace);
        pressButton(window, save);
        EXPECT_EQ(text(window, "LblNoteName"), name45);
        // The tree cuts the 45-character name to 38 characters followed by "...", while the label
        // shows it whole.
        EXPECT_TRUE(
            treeLines(window).contains(QStringLiteral("    Note3 ") + QString(38, u'名') + QStringLiteral("...")));
    });
    EXPECT_EQ(noteColumn(3, "Name").toString(), name45);
}

TEST_F(FrmNotesEditorTest, PreviousAndNextDoNothing)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note2"));
        for (const char* key : {"Pre", "Next"})
            pressButton(window, QString::fromLatin1(key));
        EXPECT_EQ(selectedKey(window), QStringLiteral("Note2"));
        expectViewing(window, "after Pre and Next");
    });
    // The single click is the only view counted; Pre and Next add none.
    EXPECT_EQ(noteColumn(2, "ViewTimes").toInt(), 1);
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST_F(FrmNotesEditorTest, AFailedSaveTellsTheCandidateAndKeepsTheEdit)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, modify);
        typeInto(window, "TxtNoteName", QStringLiteral("乙"));
        // Deleting the row behind the window's back makes the save fail.
        clientSql(QStringLiteral("DELETE FROM Notes WHERE NoteId = 1"));
        pressButton(window, save);
        ASSERT_EQ(boxes.requests().size(), 1);
        EXPECT_EQ(boxes.requests().at(0).icon, MsgBoxIcon::Exclamation);
        EXPECT_TRUE(buttonEnabled(window, save));
        EXPECT_FALSE(noteLocked(window));
        EXPECT_TRUE(control(window, "TxtNoteName")->isVisible());
        EXPECT_EQ(text(window, "TxtNoteName"), QStringLiteral("存储单位乙"));
        EXPECT_EQ(text(window, "LblNoteName"), QStringLiteral("存储单位"));
        // After the failure the label and the tree still show the stored name, while the name box
        // keeps the edit.
        EXPECT_TRUE(treeLines(window).contains(QStringLiteral("    Note1 存储单位")));

        // Moving on with Yes fails the same way and keeps the note selected.
        boxes.answer(MsgBoxResult::Yes);
        // Yes retries the save, which fails again, so the selection stays on Note1 and the edit is
        // kept.
        clickNode(window, QStringLiteral("Note3"));
        EXPECT_EQ(selectedKey(window), QStringLiteral("Note1"));
        EXPECT_EQ(text(window, "TxtNoteName"), QStringLiteral("存储单位乙"));
        // Set so that the question raised on closing is answered No.
        boxes.answer(MsgBoxResult::No);
    });
    EXPECT_TRUE(componentLog().contains(QStringLiteral("1 对笔记[1]修改保存失败")));
}

TEST_F(FrmNotesEditorTest, AFailedDeleteTellsTheCandidateAndKeepsTheNode)
{
    boxes.answer(MsgBoxResult::Yes);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note4"));
        clientSql(QStringLiteral("DELETE FROM Notes WHERE NoteId = 4"));
        pressButton(window, remove);
        // The first box is the Yes-answered confirmation, and the second reports the failure.
        ASSERT_EQ(boxes.requests().size(), 2);
        EXPECT_EQ(boxes.requests().at(1).icon, MsgBoxIcon::Exclamation);
        EXPECT_EQ(selectedKey(window), QStringLiteral("Note4"));
        EXPECT_TRUE(window.findChild<TreeView*>(QStringLiteral("TvNotes"))->hasNode(QStringLiteral("Note4")));
    });
}

TEST_F(FrmNotesEditorTest, SaveWritesTheNoteBeingEditedWhateverTheTreeSelects)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, modify);
        typeInto(window, "TxtNote", QStringLiteral("丙"));
        // selectNode moves the tree's selection without the click handling that clickNode goes
        // through.
        window.findChild<TreeView*>(QStringLiteral("TvNotes"))->selectNode(QStringLiteral("Note3"));
        pressButton(window, save);
    });
    // The save went to Note1, the note being edited, and Note3 was left as stored.
    EXPECT_EQ(noteColumn(1, "Content").toString(), QStringLiteral("位是最小单位，字节是基本单位。丙"));
    EXPECT_EQ(noteColumn(3, "Content").toString(), QStringLiteral("CPU = 运算器 + 控制器"));
}

TEST_F(FrmNotesEditorTest, ANoteThatCannotBeLoadedClearsTheEditorAndCannotBeModified)
{
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        // Note3 is deleted after the tree was filled, so its node is still there but the note
        // cannot be loaded.
        clientSql(QStringLiteral("DELETE FROM Notes WHERE NoteId = 3"));
        clickNode(window, QStringLiteral("Note3"));
        EXPECT_EQ(noteText(window), QString());
        EXPECT_EQ(text(window, "TxtNoteName"), QString());
        EXPECT_EQ(text(window, "LblNoteCreateDate"), QStringLiteral("创建日期："));
        EXPECT_FALSE(buttonEnabled(window, modify));
        EXPECT_FALSE(buttonEnabled(window, save));
        // Nor does the question of the note before stay behind for the answer viewer.
        EXPECT_TRUE(window.findChild<RichTextBox*>(QStringLiteral("RtfQuestion"))->Text().trimmed().isEmpty());
        // With nothing loaded, the answer button raises no message box.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("BtnViewAnswer")), Qt::LeftButton);
        EXPECT_TRUE(boxes.requests().isEmpty());
    });
}

} // namespace
