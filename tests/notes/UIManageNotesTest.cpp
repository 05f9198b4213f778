// The notes entry: each ShowDlg loads afresh, and the exam folder it hands to the question
// display in the builds that have the setting.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/UIManageNotes.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/ScriptedMsgBox.h"
#include "records/KaoShiPath.h"

using namespace noteswindow;

namespace {

class UIManageNotesTest : public NotesTest
{};

TEST_F(UIManageNotesTest, EachShowingLoadsAfreshSoARenamedNoteKeepsItsNewName)
{
    ScriptedMsgBox boxes;
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note4"));
        pressButton(window, QStringLiteral("Modify"));
        typeInto(window, "TxtNoteName", QStringLiteral("二"));
        pressButton(window, QStringLiteral("Save"));
    });
    const bool shownAgain = whileShown(entry, [&](FrmNotes& window) {
        EXPECT_TRUE(treeLines(window).contains(QStringLiteral("    Note4 新建文件夹二")));
    });
    EXPECT_TRUE(shownAgain);
}

TEST_F(UIManageNotesTest, TheExamFolderReplacesThePlaceholdersWhereTheBuildHasIt)
{
    clientSql(QStringLiteral("INSERT INTO Notes (NoteId, DataCode, QuestionRecNo, Name, CreateUserID, SubjectCode) "
                             "VALUES (9, 'JC01', '1101003', '通配符', 1, 1)"));
    struct Case
    {
        Build features;
        const char* kaoShiPath;
        const char* shown;
        const char* folderAfter;
    };
    const Case cases[] = {
        {Build::v92(), "/home/exam/", "/home/exam/", "/home/exam/"},
        {Build::v92(), "", "考生文件夹下", ""},
        {Build::v80(), "/home/exam/", "考生文件夹下", "set before"},
    };
    for (const Case& c : cases) {
        setBuild(c.features);
        g_strKaoShiPath = QStringLiteral("set before");
        UIManageNotes entry;
        setUp(entry, 1, 1);
        entry.setKaoShiPath(QString::fromUtf8(c.kaoShiPath));
        whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note9"));
            const QString question = window.findChild<RichTextBox*>(QStringLiteral("RtfQuestion"))->Text();
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.shown))) << question.toStdString();
            EXPECT_FALSE(question.contains(QStringLiteral("%user%")));
        });
        EXPECT_EQ(g_strKaoShiPath, QString::fromUtf8(c.folderAfter));
    }
}

} // namespace
