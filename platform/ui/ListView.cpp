// The report-view list over QTreeWidget: header clicks are reported, never acted on, and the
// rows are re-sorted lazily whenever the sort settings or the rows changed.
#include "platform/ui/ListView.h"

#include "platform/com/ComError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/VbWindowing.h"

#include <QHeaderView>

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(QSize(16, 16));
    setSortingEnabled(false);
    header()->setMinimumSectionSize(0);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int logical) { emit ColumnClick(logical + 1); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row, int) { emit ItemClick(static_cast<ListViewItem*>(row)); });
}

void ListView::addColumnHeader(const QString& text, int widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, text);
    setColumnWidth(column, twipsToWholePixels(widthTwips));
    mHeaderIconIndex.append(0);
}

QString ListView::columnHeaderText(int position) const
{
    return headerItem()->text(position - 1);
}

int ListView::columnHeaderWidth(int position) const
{
    return int(pixelsToTwips(columnWidth(position - 1)));
}

int ListView::columnHeaderIcon(int position) const
{
    return mHeaderIconIndex.value(position - 1);
}

void ListView::setColumnHeaderIcon(int position, int icon)
{
    if (position < 1 || position > columnCount())
        throw ComError::runtime(35600, QStringLiteral("Index out of bounds"));
    headerItem()->setIcon(position - 1, icon > 0 && mHeaderIcons ? mHeaderIcons->icon(icon) : QIcon());
    mHeaderIconIndex[position - 1] = icon;
}

void ListView::setSorted(bool sorted)
{
    mSorted = sorted;
    markUnsorted();
}

void ListView::setSortKey(int key)
{
    mSortKey = key;
    markUnsorted();
}

void ListView::setSortOrder(SortOrder order)
{
    mSortOrder = order;
    markUnsorted();
}

ListViewItem* ListView::addItem(const QString& key, const QString& text)
{
    if (!key.isEmpty() && mKeys.contains(key))
        throw ComError::runtime(35602, QStringLiteral("Key is not unique in collection"));
    auto* row = new ListViewItem(this, key, text);
    if (!key.isEmpty())
        mKeys.insert(key);
    mPending.append(row);
    markUnsorted();
    return row;
}

ListViewItem* ListView::item(int index)
{
    settle();
    if (index < 1 || index > topLevelItemCount())
        throw ComError::runtime(35600, QStringLiteral("Index out of bounds"));
    return static_cast<ListViewItem*>(topLevelItem(index - 1));
}

void ListView::clearItems()
{
    qDeleteAll(mPending);
    mPending.clear();
    clear();
    mKeys.clear();
}

ListViewItem* ListView::SelectedItem()
{
    settle();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<ListViewItem*>(selected.first());
}

void ListView::select(ListViewItem* row, bool selected)
{
    settle();
    row->QTreeWidgetItem::setSelected(selected);
    if (selected)
        setCurrentItem(row);
}

void ListView::markUnsorted()
{
    mSortPending = mSortPending || mSorted;
    if (mSettleQueued || (!mSortPending && mPending.isEmpty()))
        return;
    mSettleQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mSettleQueued = false;
            settle();
        },
        Qt::QueuedConnection);
}

void ListView::settle()
{
    if (!mPending.isEmpty()) {
        addTopLevelItems(mPending);
        mPending.clear();
    }
    if (!mSortPending || !mSorted)
        return;
    mSortPending = false;
    if (mSortKey < 0 || mSortKey >= columnCount())
        return;
    sortItems(mSortKey, mSortOrder == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::showEvent(QShowEvent* event)
{
    settle();
    QTreeWidget::showEvent(event);
}
