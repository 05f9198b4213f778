// The tree view: a QTreeWidget whose nodes are reached by their keys (compared without regard
// to case), with images counted from 1. Only a selection the user makes, by mouse or keyboard,
// raises NodeClick; the program's own selections and removals raise nothing.
#pragma once

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class TreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    // The pictures that `image` numbers name (1 is the first).
    void setImages(const QList<QIcon>& images) { mImages = images; }

    // Adds a node as the last child of `parentKey` (empty: a top node). A key already in use is
    // refused with runtime error 35602, the tree control's error for it.
    void addNode(const QString& parentKey, const QString& key, const QString& text, int image);
    bool hasNode(const QString& key) const { return mNodes.contains(key.toCaseFolded()); }
    // The key as it was given when the node was added; empty for a key not in the tree.
    QString nodeKey(const QString& key) const;
    QString nodeText(const QString& key) const;
    void setNodeText(const QString& key, const QString& text);
    // Empty for a top node.
    QString parentKey(const QString& key) const;
    QStringList childKeys(const QString& key) const;
    int childCount(const QString& key) const;
    // Empty when there is none.
    QString nextSiblingKey(const QString& key) const;
    QString previousSiblingKey(const QString& key) const;
    void setNodeExpanded(const QString& key, bool expanded);
    // Removes the node with its children.
    void removeNode(const QString& key);
    void clearNodes();

    // The selected node's key, or empty.
    QString selectedKey() const;
    void selectNode(const QString& key);
    void Refresh() { viewport()->update(); }
    // The item that shows the node (what the mouse clicks), or null.
    QTreeWidgetItem* nodeItem(const QString& key) const { return item(key); }

signals:
    void NodeClick(const QString& key);

protected:
    // The one column's width: its widest shown row, kept until the rows or the font change.
    int sizeHintForColumn(int column) const override;

private:
    QTreeWidgetItem* item(const QString& key) const;
    QString keyOf(const QTreeWidgetItem* item) const;
    void forget(QTreeWidgetItem* item);

    QList<QIcon> mImages;
    QHash<QString, QTreeWidgetItem*> mNodes;
    // Set while the program itself changes the selection.
    bool mProgramSelects = false;
    mutable int mColumnWidth = -1;
    mutable QFont mColumnFont;
};
