// The style is asked to draw the cell without its text, so its own text margins and eliding play
// no part: a cell shows as much of its text as the column's width holds, cut at the edge.
#include "platform/ui/FlexGridDelegate.h"

#include "platform/ui/FixedPitchText.h"

#include <QApplication>
#include <QPainter>

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The cell's rectangle leaves out the grid line, which takes the room on the right.
    const QRect inside = cell.rect.adjusted(textMargin, 0, 0, 0);
    FixedPitchText::draw(*painter, inside, cell.displayAlignment, text, cell.font);
    painter->restore();
}
