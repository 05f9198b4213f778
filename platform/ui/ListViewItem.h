// One row of a ListView in report view: a key, its own text (the first column) with a small
// icon, a text colour and boldness that apply to that text alone, and sub-item texts for the
// columns after it. Rows compare by the text of the list's sort column, collated.
#pragma once

#include <QString>
#include <QTreeWidgetItem>

class ListView;

class ListViewItem : public QTreeWidgetItem
{
public:
    ListViewItem(ListView* list, const QString& key, const QString& text);

    QString Key() const { return mKey; }
    QString Text() const { return text(0); }
    void setText(const QString& value) { QTreeWidgetItem::setText(0, value); }
    // Sub-item i (1 to the number of columns less one).
    QString SubItems(int index) const { return text(index); }
    void setSubItems(int index, const QString& value);
    // 0 for none, else an image of the list's SmallIcons.
    int SmallIcon() const { return mSmallIcon; }
    void setSmallIcon(int index);
    // 0xBBGGRR.
    quint32 ForeColor() const { return mForeColor; }
    void setForeColor(quint32 colour);
    bool Bold() const { return font(0).bold(); }
    void setBold(bool bold);
    bool Selected() const { return isSelected(); }
    void setSelected(bool selected);

    bool operator<(const QTreeWidgetItem& other) const override;

private:
    ListView* mList;
    QString mKey;
    int mSmallIcon = 0;
    quint32 mForeColor = 0;
};
