// WindowHandlers: the one way a window, a control or a helper of a window runs its event
// handlers. Each runs through the event boundary and is logged as "<owner>.<handler>"
// ("FrmTrain.BtnReDo_Click"); after a failure the owner's reaction runs (telling the candidate,
// for the windows that do), or the handler's own where it has one.
#pragma once

#include <QAnyStringView>
#include <QString>
#include <functional>

class ComError;

class WindowHandlers
{
public:
    using Reaction = std::function<void(const ComError&)>;

    // `owner` is the name the log gives the window; `afterFailure`, when given, runs after each
    // of its handlers' failures.
    explicit WindowHandlers(QString owner, Reaction afterFailure = {});

    // Runs `body` as the owner's handler `handler`. A handler's own `afterFailure` takes the
    // place of the owner's reaction.
    void run(QAnyStringView handler, const std::function<void()>& body, const Reaction& afterFailure = {}) const;

private:
    QString mOwner;
    Reaction mAfterFailure;
};
