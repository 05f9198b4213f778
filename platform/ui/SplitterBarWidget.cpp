// Splitter widget: paints and forwards; the protocol itself is SplitterBar's.
#include "platform/ui/SplitterBarWidget.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"

#include <QMouseEvent>
#include <QPainter>

SplitterBarWidget::SplitterBarWidget(SplitterBar* bar, QWidget* parent) : QWidget(parent), mBar(bar)
{
    setCursor(bar->axis() == SplitterBar::Axis::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    // Moves count while the drag state is on, whatever the buttons are doing.
    setMouseTracking(true);
    bar->pane().attach(this);
}

void SplitterBarWidget::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(SystemColors::toRgb(mBar->BackColor())));
    } catch (...) {
    }
}

void SplitterBarWidget::mousePressEvent(QMouseEvent* event)
{
    try {
        mBar->mouseDown(event->button());
        update();
    } catch (...) {
    }
}

void SplitterBarWidget::mouseMoveEvent(QMouseEvent* event)
{
    try {
        mBar->mouseMove(pixelsToTwips(event->position().x()), pixelsToTwips(event->position().y()));
    } catch (...) {
    }
}

void SplitterBarWidget::mouseReleaseEvent(QMouseEvent*)
{
    try {
        mBar->mouseUp();
        update();
    } catch (...) {
    }
}
