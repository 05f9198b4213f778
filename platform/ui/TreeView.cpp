// TreeView: keyed nodes over QTreeWidget items; each item keeps its key in its data.
#include "platform/ui/TreeView.h"

#include "platform/com/ComError.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace {
constexpr int keyRole = Qt::UserRole + 1;
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // Names show whole: the column is as wide as its widest node, and the tree scrolls sideways
    // when that is wider than the tree.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Every shown row is measured (the toolkit would sample a thousand), once for each change
    // of the rows: the view asks for the width several times while a large tree opens.
    header()->setResizeContentsPrecision(-1);
    const auto rowsChanged = [this] { mColumnWidth = -1; };
    connect(model(), &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, rowsChanged);
    connect(model(), &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(this, &QTreeView::expanded, this, rowsChanged);
    connect(this, &QTreeView::collapsed, this, rowsChanged);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!mProgramSelects && current)
            emit NodeClick(keyOf(current));
    });
}

void TreeView::addNode(const QString& parentKey, const QString& key, const QString& text, int image)
{
    if (hasNode(key))
        throw ComError::runtime(35602);
    QTreeWidgetItem* parent = parentKey.isEmpty() ? nullptr : item(parentKey);
    if (!parentKey.isEmpty() && !parent)
        throw ComError::runtime(35601);
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, keyRole, key);
    if (image >= 1 && image <= mImages.size())
        node->setIcon(0, mImages.at(image - 1));
    mNodes.insert(key.toCaseFolded(), node);
}

QString TreeView::nodeKey(const QString& key) const
{
    const QTreeWidgetItem* node = item(key);
    return node ? keyOf(node) : QString();
}

QString TreeView::nodeText(const QString& key) const
{
    const QTreeWidgetItem* node = item(key);
    return node ? node->text(0) : QString();
}

void TreeView::setNodeText(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* node = item(key))
        node->setText(0, text);
}

QString TreeView::parentKey(const QString& key) const
{
    const QTreeWidgetItem* node = item(key);
    return node && node->parent() ? keyOf(node->parent()) : QString();
}

QStringList TreeView::childKeys(const QString& key) const
{
    QStringList keys;
    if (const QTreeWidgetItem* node = item(key)) {
        for (int i = 0; i < node->childCount(); ++i)
            keys.append(keyOf(node->child(i)));
    }
    return keys;
}

int TreeView::childCount(const QString& key) const
{
    const QTreeWidgetItem* node = item(key);
    return node ? node->childCount() : 0;
}

QString TreeView::nextSiblingKey(const QString& key) const
{
    QTreeWidgetItem* node = item(key);
    if (!node)
        return {};
    QTreeWidgetItem* parent = node->parent() ? node->parent() : invisibleRootItem();
    const int next = parent->indexOfChild(node) + 1;
    return next < parent->childCount() ? keyOf(parent->child(next)) : QString();
}

QString TreeView::previousSiblingKey(const QString& key) const
{
    QTreeWidgetItem* node = item(key);
    if (!node)
        return {};
    QTreeWidgetItem* parent = node->parent() ? node->parent() : invisibleRootItem();
    const int previous = parent->indexOfChild(node) - 1;
    return previous >= 0 ? keyOf(parent->child(previous)) : QString();
}

void TreeView::setNodeExpanded(const QString& key, bool expanded)
{
    if (QTreeWidgetItem* node = item(key))
        node->setExpanded(expanded);
}

void TreeView::removeNode(const QString& key)
{
    QTreeWidgetItem* node = item(key);
    if (!node)
        return;
    const QScopedValueRollback programSelects(mProgramSelects, true);
    forget(node);
    delete node;
}

void TreeView::clearNodes()
{
    const QScopedValueRollback programSelects(mProgramSelects, true);
    mNodes.clear();
    clear();
}

QString TreeView::selectedKey() const
{
    const QTreeWidgetItem* current = currentItem();
    return current ? keyOf(current) : QString();
}

void TreeView::selectNode(const QString& key)
{
    QTreeWidgetItem* node = item(key);
    if (!node)
        return;
    const QScopedValueRollback programSelects(mProgramSelects, true);
    setCurrentItem(node);
}

int TreeView::sizeHintForColumn(int column) const
{
    if (mColumnWidth < 0 || mColumnFont != font()) {
        mColumnWidth = QTreeWidget::sizeHintForColumn(column);
        mColumnFont = font();
    }
    return mColumnWidth;
}

QTreeWidgetItem* TreeView::item(const QString& key) const
{
    return mNodes.value(key.toCaseFolded());
}

QString TreeView::keyOf(const QTreeWidgetItem* node) const
{
    return node->data(0, keyRole).toString();
}

void TreeView::forget(QTreeWidgetItem* node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    mNodes.remove(keyOf(node).toCaseFolded());
}
