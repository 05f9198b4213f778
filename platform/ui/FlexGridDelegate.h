// Draws the grid's cells: the style draws the cell (background, selection, focus) and the text is
// laid out at the design face's fixed pitch, inside the margin the grid's column widths allow for.
#pragma once

#include <QStyledItemDelegate>

class FlexGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Room on either side of a cell's text, pixels.
    static constexpr int textMargin = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
