// Every failure of the window's loading, and anything else that goes wrong while showing it,
// ends here as False with ErrMsg: nothing is raised to the host.
#include "practice_log/KnowDot.h"

#include "platform/com/ComError.h"
#include "platform/ui/WindowApplication.h"
#include "practice_log/frmknowDot.h"

#include <exception>

namespace {

// The number a failure that carries none reports: the platform's unspecified failure.
constexpr std::int32_t unspecifiedFailure = std::int32_t(0x80004005u);

} // namespace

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
    auto fail = [this](std::int32_t number, const QString& description) {
        mErrMsg = QString::number(number) + QStringLiteral("  ") + description;
        return false;
    };
    try {
        ensureWindowApplication();
        // A fresh window for each showing: a showing after a failed one loads everything anew.
        frmknowDot window;
        window.Picname = mPicname;
        window.Form_Load();
        window.exec();
        return true;
    } catch (const ComError& error) {
        return fail(error.number(), error.description());
    } catch (const std::exception& error) {
        return fail(unspecifiedFailure, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return fail(unspecifiedFailure, QStringLiteral("Unspecified error"));
    }
}
