// The list view in report view: column headers with widths in twips and optional header
// icons, keyed rows with small icons, and sorting by the text of one column in either order.
// Header clicks only raise ColumnClick; the owner decides how the list sorts. New rows join the
// list, and the list is sorted, once, before the rows are next read or when the event loop next
// runs, so adding many rows is cheap.
#pragma once

#include "platform/ui/ListViewItem.h"

#include <QSet>
#include <QTreeWidget>

class ImageList;

class ListView : public QTreeWidget
{
    Q_OBJECT

public:
    enum SortOrder { lvwAscending = 0, lvwDescending = 1 };

    explicit ListView(QWidget* parent = nullptr);

    void setColumnHeaderIcons(const ImageList* images) { mHeaderIcons = images; }
    void setSmallIcons(const ImageList* images) { mSmallIcons = images; }
    const ImageList* SmallIcons() const { return mSmallIcons; }

    // Adds a left-aligned column at the end; its width is in twips.
    void addColumnHeader(const QString& text, int widthTwips);
    int columnHeaderCount() const { return columnCount(); }
    QString columnHeaderText(int position) const;
    int columnHeaderWidth(int position) const;
    // The header icon of column `position` (from 1): an image of the header icons, 0 for none.
    int columnHeaderIcon(int position) const;
    void setColumnHeaderIcon(int position, int icon);

    bool Sorted() const { return mSorted; }
    void setSorted(bool sorted);
    // The column whose text orders the rows, from 0 (the rows' own text).
    int SortKey() const { return mSortKey; }
    void setSortKey(int key);
    SortOrder sortOrder() const { return mSortOrder; }
    void setSortOrder(SortOrder order);

    // Adds a row; a key already in the list is error 35602.
    ListViewItem* addItem(const QString& key, const QString& text);
    int itemCount() const { return topLevelItemCount() + int(mPending.size()); }
    // Row `index` (from 1) in the list's present order; error 35600 outside the list.
    ListViewItem* item(int index);
    void clearItems();
    // The selected row, or null.
    ListViewItem* SelectedItem();

    // Selects or deselects a row (the current row follows the selection).
    void select(ListViewItem* row, bool selected);
    // Brings the list up to date now: the new rows join it and it is sorted.
    void Refresh() { settle(); }

signals:
    // A click on the header of column `position` (from 1).
    void ColumnClick(int position);
    void ItemClick(ListViewItem* item);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void markUnsorted();
    // Puts the new rows in the list and sorts it when it is sorted and something changed.
    void settle();

    const ImageList* mHeaderIcons = nullptr;
    const ImageList* mSmallIcons = nullptr;
    QList<int> mHeaderIconIndex;
    bool mSorted = false;
    int mSortKey = 0;
    SortOrder mSortOrder = lvwAscending;
    bool mSortPending = false;
    bool mSettleQueued = false;
    QList<QTreeWidgetItem*> mPending;
    QSet<QString> mKeys;
};
