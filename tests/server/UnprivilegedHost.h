// Host processes that run as an unprivileged user when the tests run as root, who writes through
// permission bits: a file made read-only is then read-only to the host as to any user. The
// writer program and the runtime it loads are copied into the test's folder, which is handed to
// that user, so the checkout may sit where that user cannot go. Where this cannot be arranged,
// unavailable() says why.
#pragma once

#include "tests/server/RecordingHost.h"
#include "tests/support/TempFolder.h"

#include <QString>
#include <sys/types.h>

class UnprivilegedHost
{
public:
    // Prepares the test's folder (its databases, the registered library, the settings).
    explicit UnprivilegedHost(const TempFolder& temp);

    // Empty when hosts can run as the user (or the tests run unprivileged already); else the
    // reason a test needing it is skipped.
    const QString& unavailable() const { return mUnavailable; }
    // How to start a host as that user.
    const RecordingHost::Launch& launch() const { return mLaunch; }

private:
    QString mUnavailable;
    RecordingHost::Launch mLaunch;
};
