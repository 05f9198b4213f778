// The blocker watches every event of the application, since input reaches the window's
// controls directly, and lets through all but the user's input to that window.
#include "platform/ui/InputBlocker.h"

#include <QApplication>
#include <QEvent>

namespace {

bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return true;
    case QEvent::Close:
        // Only the close box; the program may still close the window itself.
        return event->spontaneous();
    default: return false;
    }
}

} // namespace

InputBlocker::InputBlocker(QWidget* window) : mWindow(window)
{
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (!mWindow || !watched->isWidgetType() || !isUserInput(event))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == mWindow || mWindow->isAncestorOf(widget);
}
