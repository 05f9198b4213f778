// The grid's header row: sections drawn by the style, their text at the design face's fixed pitch
// like the cells below it, so a header as wide as its column's template shows whole.
#pragma once

#include <QHeaderView>

class FlexGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit FlexGridHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
