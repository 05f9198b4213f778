// Starting the host with the display variables removed from its environment.
#include "tests/host/HostProcess.h"

#include <QProcess>
#include <gtest/gtest.h>

HostRun runHost(const QStringList& arguments, const QString& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess host;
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

void expectExit(const HostRun& run, int exitCode)
{
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, exitCode) << run.out.toStdString() << run.err.toStdString();
}
