// The widget of a splitter bar: it paints the bar's colour, shows the sizing pointer of its
// axis and hands its mouse events, in twips, to the bar's drag protocol.
#pragma once

#include "platform/ui/SplitterBar.h"

#include <QWidget>

class SplitterBarWidget : public QWidget
{
public:
    // The bar stays owned by its layout and must outlive the widget; the widget follows the
    // bar's pane from now on.
    SplitterBarWidget(SplitterBar* bar, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SplitterBar* mBar;
};
