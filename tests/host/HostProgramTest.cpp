// pevrolog-host as a user meets it: help and refused arguments, registration that fails and
// says why without crashing, the class listing, and the demo's folder. Every run has no
// display and no Qt platform set, as on a server or in a container.
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct HostRun
{
    bool finished = false;
    bool crashed = true;
    int exitCode = -1;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(PEVROLOG_HOST), arguments);
    HostRun run;
    run.finished = host.waitForFinished(60000);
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

class HostProgramTest : public TempFolderTest
{
};

TEST_F(HostProgramTest, HelpListsEveryCommandWithoutADisplay)
{
    for (const char* form : {"--help", "-h", "help"}) {
        SCOPED_TRACE(form);
        const HostRun run = runHost({QString::fromLatin1(form)});
        expectExit(run, 0);
        for (const char* command : {"register", "unregister", "classes", "demo [--out FOLDER]"})
            EXPECT_TRUE(run.out.contains(QLatin1String(command))) << command;
    }
}

TEST_F(HostProgramTest, ArgumentsThatMakeNoCommandAreRefusedWithTheUsage)
{
    const QList<QStringList> refused = {
        {},
        {"frobnicate"},
        {"demo", "--out"},
        {"demo", "--out", ""},
        {"demo", "--folder", "x"},
        {"classes", "extra"},
        {"register", "a.so", "b.so"},
        {"help", "register"},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const HostRun run = runHost(arguments);
        expectExit(run, 2);
        EXPECT_TRUE(run.err.startsWith("usage: pevrolog-host")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(HostProgramTest, ARegistryThatCannotBeWrittenFailsWithItsDescription)
{
    temp.write("config/com", "a file where the registry's folder should be");
    for (const char* command : {"register", "unregister"}) {
        SCOPED_TRACE(command);
        const HostRun run = runHost({QString::fromLatin1(command)});
        expectExit(run, 1);
        EXPECT_TRUE(run.err.contains("Cannot write the class registry")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST_F(HostProgramTest, ALibraryThatCannotBeRegisteredIsNamedWithTheReason)
{
    const QString text = temp.write("notes.txt", "not a library");
    const struct
    {
        QString library;
        const char* reason;
    } cases[] = {
        {temp.file("missing/libnothing.so"), "no such file"},
        {temp.path(), "is a folder"},
        {text, "cannot be loaded as a library"},
        {QStringLiteral(COMRT_LIBRARY), "has no DllRegisterServer"},
        {QString(), "no library was named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const HostRun run = runHost({QStringLiteral("register"), c.library});
        expectExit(run, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.library));
        EXPECT_FALSE(run.out.contains("registered"));
    }
}

TEST_F(HostProgramTest, ClassesShowWhichLibraryServesEachClass)
{
    const QString full = QStringLiteral(PEVROLOG92_PATH);
    const QString older = QStringLiteral(PEVROLOG80_PATH);
    HostRun run = runHost({"classes"});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains("is empty")) << run.out.toStdString();

    expectExit(runHost({"register", full}), 0);
    run = runHost({"classes"});
    expectExit(run, 0);
    const QStringList lines = run.out.split(u'\n');
    const auto trainInfo = std::find_if(lines.begin(), lines.end(),
                                        [](const QString& line) { return line.startsWith("Pevrolog.TrainInfo "); });
    ASSERT_NE(trainInfo, lines.end()) << run.out.toStdString();
    EXPECT_TRUE(trainInfo->contains(u'{'));
    EXPECT_TRUE(trainInfo->endsWith(full)) << trainInfo->toStdString();

    run = runHost({"register", older});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains("replaces " + full)) << run.out.toStdString();

    run = runHost({"unregister", full});
    expectExit(run, 1);
    EXPECT_TRUE(run.err.contains("is not registered")) << run.err.toStdString();
    expectExit(runHost({"unregister", older}), 0);
    EXPECT_TRUE(runHost({"classes"}).out.contains("is empty"));
}

TEST_F(HostProgramTest, TheDemoExplainsItsStepsAndKeepsItsFolder)
{
    const QString folder = temp.file("demo out");
    HostRun run = runHost({"demo", "--out", folder});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains("\n== 1. ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("[Pevrolog.VARAUser]"));
    // The single-choice answer reads as a letter, not as the stored mask.
    EXPECT_TRUE(run.out.contains("answer: C ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.trimmed().endsWith(folder)) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/data/sysdata/Client.mdb"));
    EXPECT_FALSE(run.out.contains("already exists"));

    run = runHost({"demo", "--out", folder});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(folder + "/data already exists")) << run.out.toStdString();
}

} // namespace
