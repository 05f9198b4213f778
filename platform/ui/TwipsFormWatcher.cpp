// The window's resize and minimise events, in twips, for its layout.
#include "platform/ui/TwipsFormWatcher.h"

#include "platform/ui/VbWindowing.h"
#include "platform/vb/ResumeNext.h"

#include <QEvent>

TwipsFormWatcher::TwipsFormWatcher(QWidget* window, QWidget* client, TwipsForm* form)
    : QObject(window), mWindow(window), mClient(client), mForm(form)
{
    // The client is resized after the window's own layout has placed the menu bar, so its
    // event sees the final split between the client area and the rest.
    client->installEventFilter(this);
    if (client != window)
        window->installEventFilter(this);
}

void TwipsFormWatcher::update()
{
    if (!mWindow || !mClient)
        return;
    const QSize outer = mWindow->frameGeometry().size();
    const QSize client = mClient->size();
    mForm->setNonClientSize(int(pixelsToTwips(outer.width() - client.width())),
                            int(pixelsToTwips(outer.height() - client.height())));
    mForm->resize(int(pixelsToTwips(outer.width())), int(pixelsToTwips(outer.height())));
    // The layout may have grown the window; the window system then follows, once this event is
    // over: a window resized inside its own showing would lose its client's resize event.
    if (!mFollowPending && outer != wantedOuter()) {
        mFollowPending = true;
        QMetaObject::invokeMethod(
            this, [this] { followForm(); }, Qt::QueuedConnection);
    }
}

QSize TwipsFormWatcher::wantedOuter() const
{
    return QSize(twipsToWholePixels(mForm->Width()), twipsToWholePixels(mForm->Height()));
}

void TwipsFormWatcher::followForm()
{
    mFollowPending = false;
    if (!mWindow || mForm->minimized())
        return;
    const QSize outer = mWindow->frameGeometry().size();
    const QSize wanted = wantedOuter();
    if (wanted != outer)
        mWindow->resize(mWindow->size() + wanted - outer);
}

bool TwipsFormWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A layout step that fails is skipped like a refused one; the window goes on.
    resumeNext([&] {
        if (watched == mClient && event->type() == QEvent::Resize)
            update();
        else if (watched == mWindow && event->type() == QEvent::WindowStateChange)
            mForm->setMinimized(mWindow->isMinimized());
    });
    return false;
}
