// Starting the host with the display variables removed from its environment.
#include "tests/host/HostProcess.h"

#include <QProcess>
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

HostRun run(QProcess& host, const QStringList& arguments, const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    host.setProcessEnvironment(environment);
    host.start(program, arguments);
    HostRun run;
    run.finished = host.waitForFinished(90000);
    run.crashed = host.exitStatus() == QProcess::CrashExit;
    run.exitCode = host.exitCode();
    run.out = QString::fromLocal8Bit(host.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(host.readAllStandardError());
    return run;
}

} // namespace

HostRun runHost(const QStringList& arguments, const QString& program)
{
    QProcess host;
    return run(host, arguments, program);
}

HostRun runHostAsUser(const QStringList& arguments)
{
    QProcess host;
    if (geteuid() == 0) {
        host.setChildProcessModifier([] {
            // In the child, before the host starts; one that cannot leave root ends with 127.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(127);
        });
    }
    return run(host, arguments, QStringLiteral(PEVROLOG_HOST));
}

void expectExit(const HostRun& run, int exitCode)
{
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, exitCode) << run.out.toStdString() << run.err.toStdString();
}
