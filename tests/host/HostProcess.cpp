// Starting the host with the display and session variables removed from its environment.
#include "tests/host/HostProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

HostRun run(QProcess& host, const QStringList& arguments, const QString& program, const QProcessEnvironment& added)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    // The automation runtime beside a copy of the host, where the build's own may be out of reach.
    const QString runtime = QFileInfo(program).absolutePath() + QStringLiteral("/../platform/com/runtime");
    const QString searched = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), searched.isEmpty() ? runtime : runtime + u':' + searched);
    environment.insert(added);
    host.setProcessEnvironment(environment);
    host.start(program, arguments);
    HostRun run;
    // Waits at most 90,000 ms for the host. A run that times out has finished false, which
    // expectExit asserts on before it looks at the exit code.
    run.finished = host.waitForFinished(90000);
    run.crashed = host.exitStatus() == QProcess::CrashExit;
    run.exitCode = host.exitCode();
    // Both streams are read whole after the wait, so out and err hold everything the host printed.
    run.out = QString::fromLocal8Bit(host.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(host.readAllStandardError());
    return run;
}

} // namespace

HostRun runHost(const QStringList& arguments, const QString& program, const QProcessEnvironment& added)
{
    QProcess host;
    return run(host, arguments, program, added);
}

void copyFile(const QString& file, const QString& path)
{
    // mkpath makes every missing folder on the way, such as tree/platform/com/runtime for the
    // runtime library.
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFile::copy(file, path)) << path.toStdString();
    // The copy takes the source's permission bits, so a copied host keeps its execute bit and can
    // be started.
    QFile::setPermissions(path, QFile(file).permissions());
}

QString copyHost(const QString& tree)
{
    // The places mirror the build layout: the host in host/ finds platform/com/runtime through the
    // "../platform/com/runtime" path that run puts on LD_LIBRARY_PATH.
    const struct
    {
        QString file;
        const char* place;
    } files[] = {
        {QStringLiteral(PEVROLOG_HOST), "host/pevrolog-host"},
        {QStringLiteral(COMRT_LIBRARY), "platform/com/runtime/libcomrt.so"},
        {QStringLiteral(PEVROLOG92_PATH), "lib/92/libpevrolog92.so"},
        {QStringLiteral(SCRIVLET_PATH), "lib/scrivlet/libscrivlet.so"},
    };
    for (const auto& f : files)
        copyFile(f.file, tree + u'/' + QLatin1String(f.place));
    return tree + QStringLiteral("/host/pevrolog-host");
}

bool runsAsAnotherUser()
{
    // The effective user id is 0 only for root, and only then does runHostAsUser switch the host
    // to nobody.
    return geteuid() == 0;
}

QString folderClosedToUser(const QString& path)
{
    if (!runsAsAnotherUser())
        return {};
    QStringList folders;
    // Walks up from the program's folder to the root, prepending each step, so /t/build/host gives
    // /, /t, /t/build, /t/build/host.
    for (QString folder = QFileInfo(path).absolutePath();; folder = QFileInfo(folder).path()) {
        folders.prepend(folder);
        if (QFileInfo(folder).isRoot())
            break;
    }
    for (const QString& folder : folders) {
        struct stat info = {};
        // A folder that stat cannot look at counts as closed.
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
            return folder;
        // Picks the execute bit for the user nobody with no other groups: the owner bit if nobody
        // owns the folder, else the group bit if its group is nogroup, else the others bit.
        const mode_t enter = info.st_uid == nobody ? S_IXUSR : info.st_gid == nogroup ? S_IXGRP : S_IXOTH;
        if ((info.st_mode & enter) == 0)
            return folder;
    }
    return {};
}

HostRun runHostAsUser(const QStringList& arguments, const QString& program)
{
    QProcess host;
    if (runsAsAnotherUser()) {
        // The modifier runs in the forked child before exec. Groups are dropped and set before
        // setuid, because after setuid the process may no longer change them.
        host.setChildProcessModifier([] {
            // In the child, before the host starts; one that cannot leave root ends with 127.
            if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0)
                _exit(127);
        });
    }
    return run(host, arguments, program, {});
}

void expectExit(const HostRun& run, int exitCode)
{
    // The assertion stops at a run that did not finish, so the crash status and exit code are
    // checked only for a host that ended.
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, exitCode) << run.out.toStdString() << run.err.toStdString();
}
