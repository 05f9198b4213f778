// Message boxes go through MsgBox alone, so tests can answer them: with a responder
// installed (see ScriptedMsgBox) the box is not shown and the responder's answer is returned;
// otherwise a modal QMessageBox asks the user. Numbers match the runtime's constants.
#pragma once

#include <QString>
#include <functional>

enum class MsgBoxButtons {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgBoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgBoxResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgBoxRequest
{
    QString text;
    MsgBoxButtons buttons = MsgBoxButtons::OkOnly;
    QString title;
    MsgBoxIcon icon = MsgBoxIcon::None;
};

using MsgBoxResponder = std::function<MsgBoxResult(const MsgBoxRequest&)>;

// Shows the box (title "Pevrolog" when none is given) with its first button as the default,
// and returns the button chosen. Without a responder it needs a running QApplication.
MsgBoxResult MsgBox(const QString& text, MsgBoxButtons buttons = MsgBoxButtons::OkOnly, const QString& title = {},
                    MsgBoxIcon icon = MsgBoxIcon::None);

// Installs the responder that answers every box from now on and returns the one it replaces;
// an empty responder brings the real boxes back.
MsgBoxResponder setMsgBoxResponder(MsgBoxResponder responder);

// The answer of a box's first button: what pressing Enter on it gives.
MsgBoxResult defaultAnswer(MsgBoxButtons buttons);
