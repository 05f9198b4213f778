// Feeds a window's size changes to its TwipsForm as they happen, so the layout cascade runs
// inside the resize, and then gives the window the size the layout settled on (a minimum, say).
// The client widget is the area the panes share: the window itself, or the part of it under
// a menu bar.
#pragma once

#include "platform/ui/TwipsForm.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class TwipsFormWatcher : public QObject
{
public:
    // Both widgets and the form must outlive the watcher; the window owns it.
    TwipsFormWatcher(QWidget* window, QWidget* client, TwipsForm* form);

    // Runs the layout for the window's present size.
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize wantedOuter() const;
    void followForm();

    QPointer<QWidget> mWindow;
    QPointer<QWidget> mClient;
    TwipsForm* mForm;
    bool mFollowPending = false;
};
