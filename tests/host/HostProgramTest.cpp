// pevrolog-host as a user meets it: help and refused arguments, registration that fails and
// says why without crashing, the class listing, and the demo's folder. Every run has no
// display and no Qt platform set, as on a server or in a container.
#include "tests/host/HostProcess.h"
#include "tests/support/TempFolder.h"

#include "samples/SampleData.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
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

// The last line of `text`: the demo's report of a failure, after whatever Qt printed on start.
std::string lastLine(const QString& text)
{
    return text.trimmed().section(u'\n', -1).toStdString();
}

class HostProgramTest : public TempFolderTest
{};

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

TEST_F(HostProgramTest, ArgumentsThatMakeNoCommandAreRefusedNamingTheArgument)
{
    const struct
    {
        QStringList arguments;
        const char* error;
    } refused[] = {
        {{}, "no command was given"},
        {{"frobnicate"}, "\"frobnicate\" is no command"},
        {{"demo", "--out"}, "\"--out\" needs the demo's folder after it"},
        {{"demo", "--out", ""}, "the folder after \"--out\" is an empty text"},
        {{"demo", "--folder", "x"}, "\"--folder\" is no option of \"demo\", which takes only --out FOLDER"},
        {{"demo", "--out", "x", "y"}, "\"demo\" takes only --out FOLDER; \"y\" is one too many"},
        {{"classes", "extra"}, "\"classes\" takes no arguments; \"extra\" is one too many"},
        {{"register", "a.so", "b.so"}, "\"register\" takes at most one library; \"b.so\" is one too many"},
        {{"help", "register"}, "\"help\" takes no arguments; \"register\" is one too many"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const HostRun run = runHost(c.arguments);
        expectExit(run, 2);
        const QStringList lines = run.err.split(u'\n');
        ASSERT_GE(lines.size(), 2) << run.err.toStdString();
        EXPECT_EQ(lines.at(0).toStdString(), "pevrolog-host: " + std::string(c.error));
        EXPECT_TRUE(lines.at(1).startsWith("usage: pevrolog-host")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// Bytes that are text nowhere: no reading of them finds a section or a key.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(3000);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// What lies at the registry's path: its kind, and its bytes when it is a file.
QString describe(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link to " + info.symLinkTarget();
    if (info.isDir())
        return "folder of " + QString::number(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QStringLiteral("nothing");
}

// A registry that cannot be read or written: each command says, in one line, what failed,
// the registry's path and the system's reason, exits 1 and leaves what lies there as it was.
TEST_F(HostProgramTest, ARegistryThatCannotBeUsedIsReportedWithItsReasonAndLeftAsItIs)
{
    const QString registry = temp.file("config/com/classes.ini");
    const QString folder = temp.file("config/com");
    const QString library = QStringLiteral(PEVROLOG92_PATH);
    const QString gone = temp.file("gone/libpevrolog.so");
    const struct
    {
        const char* what;
        std::function<void()> make;
        QString read;  // what `classes` says, and the registration exports where they only read
        QString write; // what the registration exports say where they cannot write
    } cases[] = {
        {"3,000 random bytes",
         [&] { temp.write("config/com/classes.ini", noise(3000)); },
         "cannot read the class registry " + registry
             + ": it is not a class registry (it holds bytes that are not text)",
         {}},
        {"a link to itself",
         [&] {
             QDir().mkpath(folder);
             QFile::link(registry, registry);
         },
         "cannot read the class registry " + registry + ": too many levels of symbolic links",
         {}},
        {"a link to a file in a missing folder",
         [&] {
             QDir().mkpath(folder);
             QFile::link(temp.file("gone/classes.ini"), registry);
         },
         "cannot read the class registry " + registry + ": it is a link to " + temp.file("gone/classes.ini")
             + ", which does not exist",
         {}},
        {"a relative link to a missing file beside it",
         [&] {
             QDir().mkpath(folder);
             QFile::link("other.ini", registry);
         },
         "cannot read the class registry " + registry + ": it is a link to " + folder + "/other.ini"
             + ", which does not exist",
         {}},
        {"a folder",
         [&] { QDir().mkpath(registry); },
         "cannot read the class registry " + registry + ": it is a folder, not a file",
         {}},
        {"below a file", [&] { temp.write("config/com", "in the way"); },
         "cannot read the class registry " + registry + ": " + folder + " is a file, not a folder",
         "cannot write the class registry " + registry + ": " + folder + " is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(temp.file("config")).removeRecursively();
        c.make();
        const QString before = describe(registry);
        const QString write = c.write.isEmpty() ? c.read : c.write;
        const struct
        {
            QStringList arguments;
            QString error;
        } commands[] = {
            {{"classes"}, c.read},
            {{"register"}, "cannot register " + library + ": " + write},
            {{"unregister"}, "cannot unregister " + library + ": " + write},
            {{"unregister", gone}, "cannot unregister " + gone + ": " + c.read},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command.arguments.join(u' ').toStdString());
            const HostRun run = runHost(command.arguments);
            expectExit(run, 1);
            EXPECT_EQ(run.err.toStdString(), (command.error + u'\n').toStdString());
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
            EXPECT_EQ(describe(registry), before);
        }
    }
}

// Folders and files the user may not write or read: the system's reason is in the message. The
// user runs a copy of the host in the test's folder, since the build's may lie out of reach.
TEST_F(HostProgramTest, WhatTheUserMayNotUseIsReportedAsPermissionDenied)
{
    const QString registry = temp.file("config/com/classes.ini");
    const QString folder = temp.file("config/com");
    const QString locked = temp.file("locked");
    const QString host = copyHost(temp.file("build"));
    const QString library = temp.file("build/lib/92/libpevrolog92.so");
    expectExit(runHost({"register"}, host), 0);
    ASSERT_TRUE(QDir().mkpath(locked));
    // The test's folder open to everyone; the registry's folder and `locked` read-only.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(temp.path(), everyone));
    ASSERT_TRUE(QFile::setPermissions(temp.file("config"), everyone));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    if (const QString closed = folderClosedToUser(host); !closed.isEmpty())
        GTEST_SKIP()
            << "the user nobody, who runs the host here, may not enter " << closed.toStdString()
            << " on the way to the test's temporary folder; with TMPDIR naming a folder everyone may enter, it runs";
    const QString before = describe(registry);

    const struct
    {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"register"},
         "cannot register " + library + ": cannot write the class registry " + registry + ": its lock file " + registry
             + ".lock cannot be made: permission denied"},
        {{"demo", "--out", locked + "/demo"},
         "step 1 failed: cannot make the folder " + locked + "/demo/data: " + locked
             + "/demo cannot be made: permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const HostRun run = runHostAsUser(c.arguments, host);
        expectExit(run, 1);
        EXPECT_EQ(lastLine(run.err), c.error.toStdString());
    }
    ASSERT_TRUE(QFile::setPermissions(registry, QFile::ReadOwner | QFile::WriteOwner));
    const HostRun run = runHostAsUser({"classes"}, host);
    expectExit(run, 1);
    EXPECT_EQ(run.err.toStdString(),
              ("cannot read the class registry " + registry + ": permission denied\n").toStdString());
    EXPECT_EQ(describe(registry), before);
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
    EXPECT_TRUE(run.out.startsWith("there is no class registry yet: it would be " + registry)) << run.out.toStdString();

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

// A library file deleted while registered: `classes` marks its classes, and unregistering it
// by its path removes them without the library.
TEST_F(HostProgramTest, ALibraryWhoseFileIsGoneIsMarkedAndCanBeUnregistered)
{
    const QString older = QStringLiteral(PEVROLOG80_PATH);
    const QString gone = temp.file("lib/7/libpevrolog.so");
    const QString registry = temp.file("config/com/classes.ini");
    copyFile(QStringLiteral(PEVROLOG7_PATH), gone);
    expectExit(runHost({"register", older}), 0);
    expectExit(runHost({"register", gone}), 0);
    ASSERT_TRUE(QFile::remove(gone));

    HostRun run = runHost({"classes"});
    expectExit(run, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const auto marked = [&](const QString& library) {
        return std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.endsWith(library + "  (missing: there is no such file)");
        });
    };
    EXPECT_EQ(marked(gone), 12) << run.out.toStdString();
    EXPECT_EQ(marked(older), 0);
    EXPECT_TRUE(lines.last().startsWith("12 classes name a library that is missing")) << run.out.toStdString();

    run = runHost({"unregister", gone});
    expectExit(run, 0);
    EXPECT_EQ(run.out.toStdString(),
              ("unregistered " + gone + ", a file that no longer exists: 12 classes removed from " + registry
               + "\n1 class stays registered to " + older + ": Pevrolog.KnowDot\n")
                  .toStdString());
    run = runHost({"classes"});
    EXPECT_FALSE(run.out.contains(gone)) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("missing"));

    run = runHost({"unregister", gone});
    expectExit(run, 1);
    EXPECT_EQ(run.err.toStdString(), ("cannot unregister " + gone + ": there is no such file, and the class registry "
                                      + registry + " names no class of it\n")
                                         .toStdString());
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
    EXPECT_TRUE(run.out.contains(QStringLiteral("): 在考生文件夹[%user%]下，下列文件名中合法的是( )。\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("    C. ab.txt\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.trimmed().endsWith(folder)) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(SampleData::layout(folder + "/data").clientMdb));
    EXPECT_FALSE(run.out.contains("already exists"));

    run = runHost({"demo", "--out", folder});
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains(folder + "/data already exists")) << run.out.toStdString();
}

TEST_F(HostProgramTest, ADemoThatCannotMakeItsFolderSaysWhyAndNamesNoDataFolder)
{
    const QString file = temp.write("afile.txt", "a file where the demo's folder should be");
    const struct
    {
        QString out;
        QString error;
    } cases[] = {
        {file, "step 1 failed: cannot make the folder " + file + "/data: " + file + " is a file, not a folder"},
        {file + "/demo",
         "step 1 failed: cannot make the folder " + file + "/demo/data: " + file + " is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const HostRun run = runHost({"demo", "--out", c.out});
        expectExit(run, 1);
        EXPECT_EQ(lastLine(run.err), c.error.toStdString());
        EXPECT_FALSE(run.out.contains("data folder")) << run.out.toStdString();
    }
}

// The build tree is shared with tests that run at the same time and write logs beside the
// library, so the host and the libraries it registers are laid out as the build lays them out
// in a folder of this test's own; the configuration home and the temporary folder lie in the
// same folder. The demo starts Qt without a login session's runtime folder, and Qt warns of none.
TEST_F(HostProgramTest, TheDemoWritesNothingOutsideItsFolder)
{
    const QString host = copyHost(temp.file("build"));
    const QString folder = temp.file("demo");
    const QString tmp = temp.file("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    const QStringList before = filesUnder(temp.path());
    QProcessEnvironment environment;
    environment.insert("TMPDIR", tmp);

    const HostRun run = runHost({"demo", "--out", folder}, host, environment);
    expectExit(run, 0);
    EXPECT_TRUE(run.out.contains("registered " + folder + "/lib/libpevrolog92.so")) << run.out.toStdString();
    EXPECT_FALSE(run.err.contains("XDG_RUNTIME_DIR")) << run.err.toStdString();
    QStringList outside;
    for (const QString& file : filesUnder(temp.path())) {
        if (!file.startsWith(folder + u'/') && !before.contains(file))
            outside.append(file);
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
    EXPECT_TRUE(QDir(tmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
    for (const char* log : {"CreatePaper.Log", "Scrivlet.log"})
        EXPECT_TRUE(QFile::exists(folder + "/lib/" + QLatin1String(log))) << log;
}

} // namespace
