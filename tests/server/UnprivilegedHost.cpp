// Choosing the user, copying the writer and its runtime, handing the folder over, and proving the
// user reaches it before a test relies on it.
#include "tests/server/UnprivilegedHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// This account is looked up by name with getpwnam, and its uid and primary gid are used.
const char* const userName = "nobody";

bool copyExecutable(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite an existing file. Execute permission for everyone and read
    // permission for group and others let the other user run and load the copy.
    return QFile::copy(from, to)
           && QFile::setPermissions(to, QFile::permissions(to) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                            | QFile::ReadGroup | QFile::ReadOther);
}

bool handOver(const QString& folder, uid_t user, gid_t group)
{
    // The folder itself is chowned first, then every entry below it, hidden ones included. lchown
    // changes a link and not its target.
    bool done = ::chown(QFile::encodeName(folder).constData(), user, group) == 0;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        done = ::lchown(QFile::encodeName(it.next()).constData(), user, group) == 0 && done;
    return done;
}

} // namespace

UnprivilegedHost::UnprivilegedHost(const TempFolder& temp)
{
    // When the tests are not running as root there is nothing to prepare: unavailable() stays
    // empty and the default Launch is used.
    if (::geteuid() != 0)
        return;
    const passwd* user = ::getpwnam(userName);
    if (!user) {
        mUnavailable = QStringLiteral("the tests run as root and there is no user '%1' to run the host as")
                           .arg(QString::fromLatin1(userName));
        return;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const QString bin = temp.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString program = bin + QStringLiteral("/test_practice_writer");
    // The runtime is copied next to the program, and LD_LIBRARY_PATH points at bin, so the writer
    // loads that copy.
    if (!copyExecutable(QStringLiteral(PRACTICE_WRITER_PATH), program)
        || !copyExecutable(QStringLiteral(COMRT_PATH), bin + QLatin1Char('/') + QFileInfo(COMRT_PATH).fileName())
        || !handOver(temp.path(), uid, gid)) {
        mUnavailable = QStringLiteral("the test's folder %1 could not be handed to user '%2'")
                           .arg(temp.path(), QString::fromLatin1(userName));
        return;
    }
    mLaunch.program = program;
    mLaunch.environment.insert(QStringLiteral("LD_LIBRARY_PATH"), bin);
    mLaunch.inChild = [uid, gid] {
        // Supplementary groups and the gid must be dropped before the uid, because once setuid
        // gives up root the process can no longer change them. Any failure exits with 126 before
        // the program runs.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    };
    // The folders above the test's folder must let the user through.
    QProcess probe;
    probe.setChildProcessModifier(mLaunch.inChild);
    // The probe runs as the same user: sh gets the program as $0 and the folder as $1, and
    // succeeds only if the program is executable and the folder writable.
    probe.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("test -x \"$0\" && test -w \"$1\""), program, temp.path()});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        mUnavailable = QStringLiteral("user '%1' cannot reach the test's folder %2")
                           .arg(QString::fromLatin1(userName), temp.path());
}
