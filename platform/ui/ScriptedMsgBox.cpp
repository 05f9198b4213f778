// The scripted message-box answerer. It puts back whatever responder was installed before
// it, so scripts may nest (a fixture's and a single test's).
#include "platform/ui/ScriptedMsgBox.h"

ScriptedMsgBox::ScriptedMsgBox()
{
    mPrevious = setMsgBoxResponder([this](const MsgBoxRequest& request) { return respond(request); });
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    setMsgBoxResponder(std::move(mPrevious));
}

MsgBoxResult ScriptedMsgBox::respond(const MsgBoxRequest& request)
{
    mRequests.append(request);
    if (mAnswers.isEmpty())
        return defaultAnswer(request.buttons);
    return mAnswers.takeFirst();
}
