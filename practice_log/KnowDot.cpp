// Every failure of the window's loading, and anything else that goes wrong while showing it,
// ends here as False with ErrMsg; only a call from a thread that may not show windows is
// refused as an error of the call.
#include "practice_log/KnowDot.h"

#include "platform/com/ComError.h"
#include "platform/ui/WindowApplication.h"
#include "practice_log/frmknowDot.h"

DispatchTable& KnowDot::table()
{
    static DispatchTable table(u"Pevrolog.KnowDot", {
                                                        disp::put("Picname", &KnowDot::setPicname),
                                                        disp::method("ShowForm", &KnowDot::ShowForm),
                                                        disp::get("ErrMsg", &KnowDot::ErrMsg),
                                                    });
    return table;
}

bool KnowDot::ShowForm()
{
    // A call from a thread that may not show windows is refused as a whole, ErrMsg untouched.
    checkWindowThread();
    const std::optional<ComError> error = ComError::raisedBy([this] {
        ensureWindowApplication();
        // A fresh window for each showing: a showing after a failed one loads everything anew.
        frmknowDot window;
        window.Picname = mPicname;
        window.Form_Load();
        execModal(window);
    });
    if (!error)
        return true;
    mErrMsg = QString::number(error->number()) + QStringLiteral("  ") + error->description();
    return false;
}
