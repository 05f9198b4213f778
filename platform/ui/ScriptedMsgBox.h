// A scripted answerer for message boxes, for tests: while it lives every MsgBox is recorded
// (text, buttons, title, icon) and answered from its queue, or with the box's first button
// when the queue is empty, so no test ever waits on a real dialog.
#pragma once

#include "platform/ui/MessageBox.h"

#include <QList>

class ScriptedMsgBox
{
public:
    ScriptedMsgBox();
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox&) = delete;
    ScriptedMsgBox& operator=(const ScriptedMsgBox&) = delete;

    // Queues the answer to the next box not yet answered.
    void answer(MsgBoxResult result) { mAnswers.append(result); }
    // Every box asked for so far, in order.
    const QList<MsgBoxRequest>& requests() const { return mRequests; }

private:
    MsgBoxResult respond(const MsgBoxRequest& request);

    QList<MsgBoxResult> mAnswers;
    QList<MsgBoxRequest> mRequests;
    MsgBoxResponder mPrevious;
};
