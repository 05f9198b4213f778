// The tree view: keyed nodes and their neighbours, removal, the rule that only the user's
// selections raise NodeClick, and names shown whole with the tree scrolling sideways.
#include "platform/ui/TreeView.h"
#include "platform/com/ComError.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds Root at the top level with DataA and DataB under it, and Note1 to Note3 under DataA. The
// first two are expanded so the notes are shown.
class TreeViewTest : public testing::Test
{
protected:
    TreeViewTest()
    {
        tree.resize(200, 200);
        tree.addNode({}, QStringLiteral("Root"), QStringLiteral("所有笔记"), 1);
        for (const char* bank : {"DataA", "DataB"})
            tree.addNode(QStringLiteral("Root"), QString::fromLatin1(bank), QString::fromLatin1(bank), 2);
        for (const char* note : {"Note1", "Note2", "Note3"})
            tree.addNode(QStringLiteral("DataA"), QString::fromLatin1(note), QString::fromLatin1(note), 3);
        tree.setNodeExpanded(QStringLiteral("Root"), true);
        tree.setNodeExpanded(QStringLiteral("DataA"), true);
    }

    // Clicks the centre of the part of the node's row that lies inside the viewport, so a row
    // partly scrolled away is still hit. The node is found by its shown text, so texts must be
    // unique. ASSERT_NE returns from this helper only, not from the test.
    void click(const QString& key)
    {
        QTreeWidgetItem* item = tree.findItems(tree.nodeText(key), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(item, nullptr);
        const QRect shown = tree.visualItemRect(item).intersected(tree.viewport()->rect());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, shown.center());
    }

    TreeView tree;
};

TEST_F(TreeViewTest, FindsNodesAndTheirNeighboursByKeyWithoutRegardToCase)
{
    struct Case
    {
        const char* key;
        const char* parent;
        const char* next;
        const char* previous;
        int children;
    };
    // A missing key gives empty neighbour keys and zero children rather than an error, and a
    // top-level node has no parent key.
    const Case cases[] = {
        {"root", "", "", "", 2},           {"DATAA", "Root", "DataB", "", 3},
        {"datab", "Root", "", "DataA", 0}, {"note2", "DataA", "Note3", "Note1", 0},
        {"Missing", "", "", "", 0},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(tree.parentKey(key), QString::fromLatin1(c.parent)) << c.key;
        EXPECT_EQ(tree.nextSiblingKey(key), QString::fromLatin1(c.next)) << c.key;
        EXPECT_EQ(tree.previousSiblingKey(key), QString::fromLatin1(c.previous)) << c.key;
        EXPECT_EQ(tree.childCount(key), c.children) << c.key;
    }
    EXPECT_EQ(tree.childKeys(QStringLiteral("DataA")),
              (QStringList{QStringLiteral("Note1"), QStringLiteral("Note2"), QStringLiteral("Note3")}));
    // The key comes back with the spelling it was added under.
    EXPECT_EQ(tree.nodeKey(QStringLiteral("dataa")), QStringLiteral("DataA"));
}

TEST_F(TreeViewTest, RefusesAKeyInUseOrAMissingParent)
{
    struct Case
    {
        const char* parent;
        const char* key;
        int error;
    };
    // A key already in use, even in another case, raises 35602, and a parent that is not found
    // raises 35601. Reaching ADD_FAILURE means nothing was raised.
    for (const Case& c : {Case{"", "ROOT", 35602}, Case{"Nowhere", "Note9", 35601}}) {
        try {
            tree.addNode(QString::fromLatin1(c.parent), QString::fromLatin1(c.key), QStringLiteral("x"), 1);
            ADD_FAILURE() << c.key;
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), c.error) << c.key;
        }
    }
    // The refused add leaves no node behind.
    EXPECT_FALSE(tree.hasNode(QStringLiteral("Note9")));
}

TEST_F(TreeViewTest, RemovingANodeForgetsItsChildrenAndFreesTheirKeys)
{
    // Removing DataA takes Note1 to Note3 with it, and their keys can then be added again under
    // another parent.
    tree.removeNode(QStringLiteral("DataA"));
    EXPECT_FALSE(tree.hasNode(QStringLiteral("Note2")));
    EXPECT_EQ(tree.childKeys(QStringLiteral("Root")), QStringList{QStringLiteral("DataB")});
    tree.addNode(QStringLiteral("DataB"), QStringLiteral("Note2"), QStringLiteral("again"), 3);
    EXPECT_EQ(tree.parentKey(QStringLiteral("Note2")), QStringLiteral("DataB"));
}

// Selecting in code and removing the selected node raise no NodeClick. A mouse click and an arrow
// key each raise one, carrying the key.
TEST_F(TreeViewTest, OnlyTheUsersSelectionRaisesNodeClick)
{
    tree.show();
    QSignalSpy clicks(&tree, &TreeView::NodeClick);
    tree.selectNode(QStringLiteral("Note1"));
    EXPECT_EQ(tree.selectedKey(), QStringLiteral("Note1"));
    tree.removeNode(QStringLiteral("Note1"));
    EXPECT_TRUE(clicks.isEmpty());

    click(QStringLiteral("Note3"));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Note3"));

    tree.setFocus();
    // Up from Note3 lands on Note2 because Note1 was removed above.
    QTest::keyClick(&tree, Qt::Key_Up);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toString(), QStringLiteral("Note2"));
}

} // namespace

// An item's room is the column width less its left edge in content terms (the viewport position
// plus the scroll value) and less the icon. That room must hold the whole text, and the long name
// makes the column wider than the viewport, so a sideways scroll bar appears.
TEST_F(TreeViewTest, NamesShowWholeAndAWideOneScrollsTheTreeSideways)
{
    const QString wide = QStringLiteral("第一台计算机诞生于一九四六年的美国宾夕法尼亚大学");
    tree.addNode(QStringLiteral("DataA"), QStringLiteral("Note4"), wide, 3);
    tree.show();
    // Waits until the tree is on screen so item rectangles and the column width are laid out
    // before they are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    for (const char* key : {"Note1", "Note4"}) {
        QTreeWidgetItem* item = tree.nodeItem(QString::fromLatin1(key));
        const int textWidth = tree.fontMetrics().horizontalAdvance(item->text(0));
        const QRect shown = tree.visualItemRect(item);
        // The item's room runs from its indentation and icon to the column's end.
        EXPECT_GE(tree.columnWidth(0) - (shown.left() + tree.horizontalScrollBar()->value()) - tree.iconSize().width(),
                  textWidth)
            << key;
    }
    EXPECT_GT(tree.columnWidth(0), tree.viewport()->width());
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
}
