// The report-view list: columns in twips, header icons, keyed rows with their look, sorting by
// any column's text in either order (collated, case-insensitive, done before rows are read),
// header clicks reported without sorting, and item clicks.
#include "platform/ui/ListView.h"
#include "platform/com/ComError.h"
#include "platform/ui/ImageList.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A square of one colour, so each image list's pictures differ.
QPixmap solid(int size, Qt::GlobalColor colour)
{
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

class ListViewTest : public testing::Test
{
protected:
    // Header icons are numbered 1 and 2 and the small icon 1; the third column is zero wide; the
    // rows go in as b, A, c with keys "K" plus their text, so none starts sorted.
    ListViewTest()
    {
        headerIcons.add(solid(10, Qt::red));
        headerIcons.add(solid(10, Qt::blue));
        smallIcons.add(solid(16, Qt::green));
        list.setColumnHeaderIcons(&headerIcons);
        list.setSmallIcons(&smallIcons);
        list.addColumnHeader(QStringLiteral("名称"), 1500);
        list.addColumnHeader(QStringLiteral("数"), 900);
        list.addColumnHeader(QStringLiteral("隐藏"), 0);
        // Column 1 holds numbers as text and column 2 the same padded to four digits, so text
        // order and numeric order can be told apart.
        const char* rows[][3] = {{"b", "10", "0010"}, {"A", "9", "0009"}, {"c", "100", "0100"}};
        for (auto& row : rows) {
            ListViewItem* item = list.addItem(QStringLiteral("K") + QLatin1String(row[0]), QLatin1String(row[0]));
            item->setSubItems(1, QLatin1String(row[1]));
            item->setSubItems(2, QLatin1String(row[2]));
        }
    }

    // Items are numbered from 1 to itemCount; reading through item() is what shows whether sorting
    // was done before the read.
    QStringList order()
    {
        QStringList texts;
        for (int i = 1; i <= list.itemCount(); ++i)
            texts << list.item(i)->Text();
        return texts;
    }

    // Declared before list so they outlive it, since list is given their addresses.
    ImageList headerIcons{QSize(10, 10)};
    ImageList smallIcons{QSize(16, 16)};
    ListView list;
};

TEST_F(ListViewTest, ColumnsKeepTheirHeadersAndWidthsInTwips)
{
    ASSERT_EQ(list.columnHeaderCount(), 3);
    EXPECT_EQ(list.columnHeaderText(2), QStringLiteral("数"));
    // Widths come back in the twips they were set in; column header calls count from 1.
    EXPECT_EQ(list.columnHeaderWidth(1), 1500);
    EXPECT_EQ(list.columnHeaderWidth(3), 0);
    // columnWidth counts from 0, so index 2 is the same zero-wide third column as header 3.
    EXPECT_EQ(list.columnWidth(2), 0);
}

TEST_F(ListViewTest, SortsByTheTextOfTheSortColumnInEitherOrder)
{
    // Until setSorted(true), rows stay in the order they were added.
    EXPECT_EQ(order(), (QStringList{"b", "A", "c"}));
    struct Case
    {
        int key;
        ListView::SortOrder order;
        QStringList expected;
    };
    // Sort keys count columns from 0; e.g. key 1 compares "10", "100", "9" character by character.
    const Case cases[] = {
        {0, ListView::lvwAscending, {"A", "b", "c"}}, // without regard to case
        {0, ListView::lvwDescending, {"c", "b", "A"}},
        {1, ListView::lvwAscending, {"b", "c", "A"}}, // "10" < "100" < "9" as text
        {2, ListView::lvwAscending, {"A", "b", "c"}}, // a zero-padded copy sorts as numbers
        {2, ListView::lvwDescending, {"c", "b", "A"}},
    };
    list.setSorted(true);
    for (const Case& c : cases) {
        // Key and order are set and order() read with no other call, so the sort must be finished
        // by the time rows are read.
        list.setSortKey(c.key);
        list.setSortOrder(c.order);
        EXPECT_EQ(order(), c.expected) << c.key << " " << c.order;
    }
}

TEST_F(ListViewTest, RowsAddedToASortedListTakeTheirPlace)
{
    list.setSorted(true);
    list.setSortKey(0);
    list.setSortOrder(ListView::lvwDescending);
    // "d" goes first in descending order as it is added, with no call to sort again.
    list.addItem(QStringLiteral("Kd"), QStringLiteral("d"));
    EXPECT_EQ(order(), (QStringList{"d", "c", "b", "A"}));
    // Once unsorted, a new row is simply appended, though "a0" would sort elsewhere.
    list.setSorted(false);
    list.addItem(QStringLiteral("Ka"), QStringLiteral("a0"));
    EXPECT_EQ(order().last(), QStringLiteral("a0"));
}

TEST_F(ListViewTest, KeysAreUniqueAndIndexesStayInsideTheList)
{
    std::optional<int> error;
    try {
        list.addItem(QStringLiteral("Kb"), QStringLiteral("again"));
    } catch (const ComError& e) {
        error = e.number();
    }
    // A key already in use is refused with 35602.
    EXPECT_EQ(error, 35602);
    // Index 0 and one past itemCount are both outside the 1-based range and give 35600.
    for (int index : {0, 4}) {
        error.reset();
        try {
            list.item(index);
        } catch (const ComError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, 35600) << index;
    }
    // Clearing frees the keys, so "Kb" can be used again.
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_NO_THROW(list.addItem(QStringLiteral("Kb"), QStringLiteral("b")));
}

TEST_F(ListViewTest, ARowsLookAppliesToItsOwnTextOnly)
{
    ListViewItem* row = list.item(1);
    // 255 as a colour value shows as red.
    row->setForeColor(255);
    row->setBold(true);
    row->setSmallIcon(1);
    EXPECT_EQ(row->foreground(0).color(), QColor(Qt::red));
    EXPECT_TRUE(row->font(0).bold());
    // Bold and colour touch column 0 only; the sub-item in column 1 keeps its default look.
    EXPECT_FALSE(row->font(1).bold());
    EXPECT_NE(row->foreground(1).color(), QColor(Qt::red));
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_EQ(row->SmallIcon(), 1);
    // Icon index 0 means no icon.
    row->setSmallIcon(0);
    EXPECT_TRUE(row->icon(0).isNull());
}

TEST_F(ListViewTest, HeaderIconsComeFromTheHeaderImageList)
{
    // Header 1 is column 0 of the header item; icon 2 is the blue picture.
    list.setColumnHeaderIcon(1, 2);
    EXPECT_EQ(list.columnHeaderIcon(1), 2);
    EXPECT_FALSE(list.headerItem()->icon(0).isNull());
    list.setColumnHeaderIcon(1, 0);
    EXPECT_EQ(list.columnHeaderIcon(1), 0);
    EXPECT_TRUE(list.headerItem()->icon(0).isNull());
}

TEST_F(ListViewTest, AHeaderClickIsReportedAndLeavesTheOrderAlone)
{
    list.resize(300, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &ListView::ColumnClick);
    QHeaderView* header = list.header();
    // Five pixels inside the second section; the reported column is numbered from 1, hence 2.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    // The click is only reported; sorting is still off, so the rows keep their added order.
    EXPECT_EQ(order(), (QStringList{"b", "A", "c"}));
}

TEST_F(ListViewTest, ClickingARowSelectsItAndReportsIt)
{
    list.resize(300, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.SelectedItem(), nullptr);
    QSignalSpy clicks(&list, &ListView::ItemClick);
    // Item 2 is "A", the second row as added.
    const QRect second = list.visualItemRect(list.item(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(list.SelectedItem(), list.item(2));
    // Selecting in code moves SelectedItem as a click does.
    list.item(3)->setSelected(true);
    EXPECT_EQ(list.SelectedItem(), list.item(3));
    EXPECT_TRUE(list.item(3)->Selected());
}

} // namespace
