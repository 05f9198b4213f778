// Closing the practice log once its first paint has been handled in full: the children paint in
// the same pass, and the queued call that closes the window runs when the pass is over. Install
// it on the application (a window shown by UITrain.ShowUI) or on the window itself.
#pragma once

#include "practice_log/FrmTrain.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

class CloseAtFirstPaint : public QObject
{
public:
    // `painted` runs when the first paint is over, before the window is closed.
    explicit CloseAtFirstPaint(std::function<void()> painted) : mPainted(std::move(painted)) {}

    bool painted() const { return mDone; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<FrmTrain*>(watched);
        if (window && event->type() == QEvent::Paint && !mSeen) {
            mSeen = true;
            QPointer<FrmTrain> shown(window);
            QTimer::singleShot(0, this, [this, shown] {
                mPainted();
                mDone = true;
                if (shown)
                    shown->reject();
            });
        }
        return false;
    }

private:
    std::function<void()> mPainted;
    bool mSeen = false;
    bool mDone = false;
};
