// Splitter handle: the widget's mouse events drive the bar; its background shows the bar's state.
#include "platform/ui/SplitterBarHandle.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "platform/vb/ResumeNext.h"

#include <QMouseEvent>

SplitterBarHandle::SplitterBarHandle(SplitterBar* bar, QWidget* widget) : QObject(widget), mBar(bar), mWidget(widget)
{
    widget->setCursor(bar->axis() == SplitterBar::Axis::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    // Moves count while the drag state is on, whatever the buttons are doing.
    widget->setMouseTracking(true);
    widget->setAutoFillBackground(true);
    widget->installEventFilter(this);
    bar->pane().attach(widget);
    showColour();
}

void SplitterBarHandle::showColour()
{
    QPalette palette = mWidget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(mBar->BackColor())));
    mWidget->setPalette(palette);
}

bool SplitterBarHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mWidget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // A layout step that fails is skipped like a refused one; the window goes on.
        resumeNext([&] { mouseEvent(*static_cast<QMouseEvent*>(event)); });
        return true;
    default: return false;
    }
}

void SplitterBarHandle::mouseEvent(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        mBar->mouseDown(event.button());
        showColour();
        break;
    case QEvent::MouseMove:
        mBar->mouseMove(pixelsToTwips(event.position().x()), pixelsToTwips(event.position().y()));
        break;
    default:
        mBar->mouseUp();
        if (mWidget)
            showColour();
        break;
    }
}
