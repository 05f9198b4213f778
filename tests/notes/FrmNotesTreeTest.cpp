// The notes window as a host shows it: the tree of banks and notes, the list of the root and of
// a bank, a selected note's name, the load error of ShowDlg, and a screenshot for the eye.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/FrmNotesPictures.h"
#include "notes/UIManageNotes.h"
#include "platform/com/ComError.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

using namespace noteswindow;

namespace {

// Each test builds its own UIManageNotes and passes a user and a subject to setUp.
class FrmNotesTreeTest : public NotesTest
{
protected:
    // Note 2's name, 45 characters long.
    QString longName() const
    {
        // Read from the client database so the expected truncation follows the sample data.
        return clientValue(QStringLiteral("SELECT Name FROM Notes WHERE NoteId = 2")).toString();
    }
};

TEST_F(FrmNotesTreeTest, ShowsTheBanksAndNotesOfTheUserAndSubjectUnderTheRoot)
{
    struct Case
    {
        int user;
        int subject;
        // Expected lines are "key name", indented two spaces per level below the root.
        QStringList tree;
    };
    // For user 1 and subject 1, note 2's 45-character name shows as its first 38 characters plus
    // "...". User 3 has no notes, so only the root line remains.
    const Case cases[] = {
        {1,
         1,
         {QStringLiteral("Root 所有笔记"), QStringLiteral("  DataCZ01 上机操作"),
          QStringLiteral("    Note4 新建文件夹"), QStringLiteral("    Note5 Word标题格式"),
          QStringLiteral("  DataJC01 计算机基础知识"), QStringLiteral("    Note1 存储单位"),
          QStringLiteral("    Note2 ") + longName().left(38) + QStringLiteral("..."),
          QStringLiteral("    Note3 CPU的组成"), QStringLiteral("    Note6 第一台计算机")}},
        {2,
         -1,
         {QStringLiteral("Root 所有笔记"), QStringLiteral("  DataCZ01 上机操作"), QStringLiteral("    Note8 累加求和"),
          QStringLiteral("  DataJC01 计算机基础知识"), QStringLiteral("    Note7 CPU")}},
        {3, -1, {QStringLiteral("Root 所有笔记")}},
    };
    for (const Case& c : cases) {
        UIManageNotes entry;
        setUp(entry, c.user, c.subject);
        // shown is checked afterwards because the lambda's checks never run when no window
        // appears.
        const bool shown = whileShown(entry, [&](FrmNotes& window) {
            EXPECT_EQ(treeLines(window), c.tree) << c.user;
            // On opening, the root is selected, no note name is shown, and Modify, Delete and Save
            // are all disabled.
            EXPECT_EQ(selectedKey(window), QStringLiteral("Root"));
            EXPECT_EQ(text(window, "LblModuleTitle"), QStringLiteral("所有笔记"));
            EXPECT_FALSE(label(window, "LblNoteName")->isVisible());
            EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Modify")));
            EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Delete")));
            EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Save")));
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(FrmNotesTreeTest, NodesCarryTheRootBankAndNoteImages)
{
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        auto* tree = window.findChild<TreeView*>(QStringLiteral("TvNotes"));
        // node.image counts from 1, hence the -1. Icons are compared as 16-pixel images.
        const QList<QIcon> images = FrmNotesPictures::tree();
        const struct
        {
            const char* key;
            int image;
        } nodes[] = {{"Root", 1}, {"DataJC01", 2}, {"Note3", 3}};
        for (const auto& node : nodes) {
            const QImage shown = tree->nodeItem(QString::fromLatin1(node.key))->icon(0).pixmap(16).toImage();
            EXPECT_EQ(shown, images.at(node.image - 1).pixmap(16).toImage()) << node.key;
        }
    });
}

TEST_F(FrmNotesTreeTest, RootListsItsBanksAndABankItsNotes)
{
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        // At the root the list pane PicRight2 is shown; opening a note in the list swaps it for
        // PicRight.
        EXPECT_TRUE(control(window, "PicRight2")->isVisible());
        EXPECT_FALSE(control(window, "PicRight")->isVisible());
        EXPECT_EQ(listLines(window),
                  (QStringList{QStringLiteral("DataCZ01 上机操作"), QStringLiteral("DataJC01 计算机基础知识")}));
        EXPECT_FALSE(label(window, "LblNoNote")->isVisible());

        // Double-clicking a bank in the list selects it in the tree and lists its notes.
        doubleClickListItem(window, QStringLiteral("DataCZ01"));
        EXPECT_EQ(selectedKey(window), QStringLiteral("DataCZ01"));
        EXPECT_EQ(text(window, "LblModuleTitle"), QStringLiteral("上机操作"));
        EXPECT_EQ(listLines(window),
                  (QStringList{QStringLiteral("Note4 新建文件夹"), QStringLiteral("Note5 Word标题格式")}));

        doubleClickListItem(window, QStringLiteral("Note5"));
        EXPECT_EQ(selectedKey(window), QStringLiteral("Note5"));
        EXPECT_TRUE(control(window, "PicRight")->isVisible());
        EXPECT_FALSE(control(window, "PicRight2")->isVisible());
    });
    // Listing counts no view; opening the note counts one.
    EXPECT_EQ(clientValue(QStringLiteral("SELECT ViewTimes FROM Notes WHERE NoteId = 4")).toInt(), 2);
    EXPECT_EQ(clientValue(QStringLiteral("SELECT ViewTimes FROM Notes WHERE NoteId = 5")).toInt(), 1);
}

TEST_F(FrmNotesTreeTest, ANoteSelectedShowsItsNameAndItsBankAsTitle)
{
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note2"));
        EXPECT_EQ(text(window, "LblModuleTitle"), QStringLiteral("计算机基础知识"));
        EXPECT_TRUE(label(window, "LblNoteName")->isVisible());
        // The name label truncates the way the tree does: 38 characters plus "...".
        EXPECT_EQ(text(window, "LblNoteName"), longName().left(38) + QStringLiteral("..."));
        EXPECT_TRUE(buttonEnabled(window, QStringLiteral("Modify")));
        EXPECT_TRUE(buttonEnabled(window, QStringLiteral("Delete")));

        // Selecting the root again hides the name and disables Modify.
        clickNode(window, QStringLiteral("Root"));
        EXPECT_FALSE(label(window, "LblNoteName")->isVisible());
        EXPECT_FALSE(buttonEnabled(window, QStringLiteral("Modify")));
    });
}

TEST_F(FrmNotesTreeTest, AUserWithoutNotesSeesTheNoNotesMessage)
{
    UIManageNotes entry;
    setUp(entry, 3, -1);
    whileShown(entry, [&](FrmNotes& window) {
        EXPECT_TRUE(label(window, "LblNoNote")->isVisible());
        EXPECT_EQ(text(window, "LblNoNote"), QStringLiteral("没有笔记!"));
        EXPECT_FALSE(control(window, "LvNotes")->isVisible());
    });
}

TEST_F(FrmNotesTreeTest, SelectingTheCurrentNodeAgainReloadsNothing)
{
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        clickNode(window, QStringLiteral("Note1"));
    });
    // The expected 4 counts a single view for the two clicks.
    EXPECT_EQ(clientValue(QStringLiteral("SELECT ViewTimes FROM Notes WHERE NoteId = 1")).toInt(), 4);
}

TEST_F(FrmNotesTreeTest, NetworkedEditionNamesBanksFromTheLocalPaperDatabase)
{
    UIManageNotes entry;
    setUp(entry, 2, -1);
    // Networked mode with an empty total path must still yield five tree lines and two listed
    // banks.
    entry.setIsNet(true);
    entry.setTotalPath(QString());
    whileShown(entry, [&](FrmNotes& window) {
        EXPECT_EQ(treeLines(window).size(), 5);
        EXPECT_EQ(listLines(window).size(), 2);
    });
}

TEST_F(FrmNotesTreeTest, ShowDlgFailsWithThePathErrorWhenClientDatabaseIsMissing)
{
    UIManageNotes entry;
    setUp(entry, 1, 1);
    // Points the client path at a file that does not exist in the temp folder.
    entry.setClientPath(temp.file(QStringLiteral("nowhere")));
    bool windowShown = false;
    // ShowDlg must throw; reaching the next line is itself a failure.
    try {
        windowShown = whileShown(entry, [](FrmNotes&) {});
        ADD_FAILURE() << "ShowDlg returned";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), std::int32_t(0x80040001u));
        EXPECT_EQ(e.source(), QStringLiteral("Note.ClientPath"));
    }
    // The exception leaves before the assignment, so windowShown stays false, and no modal widget
    // may remain.
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FrmNotesTreeTest, ScreenshotWithTheTreeExpanded)
{
    UIManageNotes entry;
    setUp(entry, -1, -1);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note3"));
        const QImage shot = window.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (const QByteArray folder = qgetenv("PEVROLOG_SCREENSHOTS"); !folder.isEmpty())
            shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/notes-tree.png"));
    });
}

} // namespace
