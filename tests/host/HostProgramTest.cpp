// pevrolog-host as a user meets it: help and refused arguments, registration that fails and
// says why without crashing, the class listing, and the demo's folder. Every run has no
// display and no Qt platform set, as on a server or in a container.
#include "tests/host/HostProcess.h"
#include "tests/support/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every file under `folder` with its size and time of change, one per line.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo file(it.next());
        files.append(QStringLiteral("%1 %2 %3")
                         .arg(file.filePath())
                         .arg(file.size())
                         .arg(file.lastModified().toMSecsSinceEpoch()));
    }
    files.sort();
    return files;
}

// Copies `file` to `path`, making its folder.
void copyInto(const QString& file, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFile::copy(file, path)) << path.toStdString();
    QFile::setPermissions(path, QFile(file).permissions());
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
    const QString registry = temp.file("config/com/classes.ini");
    HostRun run = runHost({"classes"});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.startsWith("there is no class registry yet: it would be " + registry))
        << run.out.toStdString();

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

// Build 2.0.0.7 has every class of 2.0.0.80 but Pevrolog.KnowDot, so registering it over
// 2.0.0.80 leaves that one class with 2.0.0.80, and so does removing it again.
TEST_F(HostProgramTest, MixedBuildsSayWhichClassesStayWithTheOtherBuild)
{
    const QString older = QStringLiteral(PEVROLOG80_PATH);
    const QString oldest = QStringLiteral(PEVROLOG7_PATH);
    const QString stays = "1 class stays registered to " + older + ": Pevrolog.KnowDot";
    HostRun run = runHost({"register", older});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(": 13 classes in ")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("stay"));

    run = runHost({"register", oldest});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(": 12 classes in ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nit replaces " + older + "\n" + stays + "\n")) << run.out.toStdString();

    run = runHost({"unregister", oldest});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(": 12 classes removed from ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith("\n" + stays + "\n")) << run.out.toStdString();

    run = runHost({"unregister", older});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(": 1 class removed from ")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("stay"));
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
    // The question's rich text prints as its plain text, choices included.
    EXPECT_TRUE(run.out.contains(QStringLiteral("): 在考生文件夹[%user%]下，下列文件名中合法的是( )。\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("    C. ab.txt\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.trimmed().endsWith(folder)) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/data/sysdata/Client.mdb"));
    EXPECT_FALSE(run.out.contains("already exists"));

    run = runHost({"demo", "--out", folder});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(folder + "/data already exists")) << run.out.toStdString();
}

TEST_F(HostProgramTest, ADemoThatCannotBuildItsDataNamesNoDataFolder)
{
    const QString blocker = temp.write("blocker", "a file where the demo's folder should be");
    const HostRun run = runHost({"demo", "--out", blocker + "/demo"});
    expectExit(run, 1);
    EXPECT_TRUE(run.err.contains("step 1 failed")) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("data folder")) << run.out.toStdString();
}

// The build tree is shared with tests that run at the same time and write logs beside the
// library, so the host and the libraries it registers are laid out as the build lays them out
// in a folder of this test's own; the configuration home lies in the same folder.
TEST_F(HostProgramTest, TheDemoWritesNothingOutsideItsFolder)
{
    const QString tree = temp.file("build");
    copyInto(QStringLiteral(PEVROLOG_HOST), tree + "/host/pevrolog-host");
    copyInto(QStringLiteral(PEVROLOG92_PATH), tree + "/lib/92/libpevrolog92.so");
    copyInto(QStringLiteral(SCRIVLET_PATH), tree + "/lib/scrivlet/libscrivlet.so");
    const QString folder = temp.file("demo");
    const QStringList before = filesUnder(temp.path());

    const HostRun run = runHost({"demo", "--out", folder}, tree + "/host/pevrolog-host");
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains("registered " + folder + "/lib/libpevrolog92.so")) << run.out.toStdString();
    QStringList outside;
    for (const QString& file : filesUnder(temp.path())) {
        if (!file.startsWith(folder + u'/') && !before.contains(file))
            outside.append(file);
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
    for (const char* log : {"CreatePaper.Log", "Scrivlet.log"})
        EXPECT_TRUE(QFile::exists(folder + "/lib/" + QLatin1String(log))) << log;
}

} // namespace
