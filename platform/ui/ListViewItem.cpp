// A list row's look and its collated order.
#include "platform/ui/ListViewItem.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SystemColors.h"

#include <QCollator>

namespace {

// Lists sort text as the system's locale does, without regard to case.
const QCollator& listCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

ListViewItem::ListViewItem(ListView* list, const QString& key, const QString& text)
    : QTreeWidgetItem(QStringList{text}), mList(list), mKey(key)
{}

void ListViewItem::setSubItems(int index, const QString& value)
{
    QTreeWidgetItem::setText(index, value);
}

void ListViewItem::setSmallIcon(int index)
{
    const ImageList* icons = mList->SmallIcons();
    setIcon(0, index > 0 && icons ? icons->icon(index) : QIcon());
    mSmallIcon = index;
}

void ListViewItem::setForeColor(quint32 colour)
{
    mForeColor = colour;
    setForeground(0, QColor(SystemColors::toRgb(colour)));
}

void ListViewItem::setBold(bool bold)
{
    QFont f = font(0);
    f.setBold(bold);
    setFont(0, f);
}

void ListViewItem::setSelected(bool selected)
{
    mList->select(this, selected);
}

bool ListViewItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return listCollator().compare(text(column), other.text(column)) < 0;
}
