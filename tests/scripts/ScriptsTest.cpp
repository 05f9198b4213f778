// The scripts as a user meets them: --help and refused arguments answered before anything is
// installed or built, test.sh passing its ctest options on, demo.sh its folder, and Ctrl-C ending
// a script with one line and exit status 130. Each test runs the scripts in a checkout of its
// own: a copy of scripts/ beside a small CMake project (no compiler) whose build step, tests and
// stand-in host finish at once, or, where HOLD names them, wait until they are interrupted.
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString sourceScripts = QStringLiteral(PEVROLOG_SOURCE_DIR "/scripts");

const QByteArray project = R"(cmake_minimum_required(VERSION 3.25)
project(Scripted LANGUAGES NONE)
enable_testing()
add_custom_target(pevrolog-host ALL
  COMMAND ${CMAKE_SOURCE_DIR}/step.sh build
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/step.sh ${CMAKE_BINARY_DIR}/host/pevrolog-host)
foreach(name Alpha.One Alpha.Two Beta.One)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/step.sh test ${name})
endforeach()
)";

// The project's build step, its tests and its host.
const QByteArray step = R"(#!/bin/sh
[ "$HOLD" = "$1" ] || { echo "ran: $*"; exit 0; }
mkfifo "$HOLD_DIR/never" 2>/dev/null
: >"$HOLD_DIR/started"
exec cat "$HOLD_DIR/never"
)";

// Stands in for a program that installs or builds, and notes that it was called.
const QByteArray notedCall = "#!/bin/sh\necho \"$0 $*\" >>\"$CALLS\"\nexit 1\n";

const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

struct ScriptRun
{
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

void expectExit(const ScriptRun& run, int exitCode)
{
    ASSERT_TRUE(run.finished) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.exitCode, exitCode) << run.out.toStdString() << run.err.toStdString();
}

// The names of the tests that ran and passed, as ctest reports them, in order of name.
QStringList testsRun(const QString& out)
{
    QStringList names;
    static const QRegularExpression passed(QStringLiteral(R"(Test +#\d+: (\S+) \.+ +Passed)"));
    for (auto match = passed.globalMatch(out); match.hasNext();)
        names.append(match.next().captured(1));
    names.sort();
    return names;
}

// What a terminal shows on the last line of `output`: what follows the last carriage return,
// without the code that clears the rest of the line.
QString lastShownLine(QString output)
{
    output.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString line = output.trimmed().section(u'\n', -1);
    return line.section(u'\r', -1).remove(QStringLiteral("\x1b[K"));
}

class ScriptsTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(checkout + "/scripts"));
        for (const QFileInfo& script : QDir(sourceScripts).entryInfoList({QStringLiteral("*.sh")}, QDir::Files)) {
            const QString copy = checkout + "/scripts/" + script.fileName();
            ASSERT_TRUE(QFile::copy(script.filePath(), copy)) << copy.toStdString();
        }
        temp.write("checkout/CMakeLists.txt", project);
        QFile::setPermissions(temp.write("checkout/step.sh", step), executable);
    }

    // A run that failed the test may leave its build step or test waiting in its group.
    void TearDown() override
    {
        for (const qint64 group : mGroups)
            ::kill(-pid_t(group), SIGKILL);
    }

    // Packages stay as they are: the build's first stage installs nothing.
    void keepPackages() const
    {
        QFile::setPermissions(temp.write("checkout/scripts/install-deps.sh", "#!/bin/sh\nexit 0\n"), executable);
    }

    // The programs that install and build, on the path before the real ones, each noting its call.
    QMap<QString, QString> noteCalls() const
    {
        for (const char* program : {"apt-get", "sudo", "dpkg-query", "cmake", "ctest", "clang++", "pkg-config"})
            QFile::setPermissions(temp.write(QStringLiteral("stubs/") + QLatin1String(program), notedCall), executable);
        return {{"PATH", temp.file("stubs") + u':' + qEnvironmentVariable("PATH")}, {"CALLS", temp.file("calls")}};
    }

    // Starts `program` in the checkout as the leader of a process group of its own, as a shell
    // starts a command in the foreground, with Ctrl-C's signal at its default.
    void start(QProcess& process, const QString& program, const QStringList& arguments,
               const QMap<QString, QString>& environment)
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("HOLD_DIR"), temp.path());
        // The checkout is no part of a git repository that may hold the temporary folder.
        variables.insert(QStringLiteral("GIT_CEILING_DIRECTORIES"), temp.path());
        for (auto it = environment.begin(); it != environment.end(); ++it)
            variables.insert(it.key(), it.value());
        process.setProcessEnvironment(variables);
        process.setWorkingDirectory(checkout);
        process.setChildProcessModifier([] {
            setpgid(0, 0);
            std::signal(SIGINT, SIG_DFL);
        });
        process.start(program, arguments);
        mGroups.append(process.processId());
    }

    static ScriptRun finish(QProcess& process)
    {
        ScriptRun run;
        run.finished = process.waitForFinished(90000);
        if (!run.finished) {
            ::kill(-pid_t(process.processId()), SIGKILL);
            process.waitForFinished();
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    ScriptRun runScript(const QString& name, const QStringList& arguments,
                        const QMap<QString, QString>& environment = {})
    {
        QProcess process;
        start(process, "scripts/" + name, arguments, environment);
        return finish(process);
    }

    const QString checkout = temp.file(QStringLiteral("checkout"));

private:
    QList<qint64> mGroups;
};

TEST_F(ScriptsTest, HelpAndUnknownOptionsAreAnsweredBeforeAnythingIsBuilt)
{
    const auto environment = noteCalls();
    const QStringList scripts = QDir(sourceScripts).entryList({QStringLiteral("*.sh")}, QDir::Files | QDir::Executable);
    ASSERT_FALSE(scripts.isEmpty());
    for (const QString& name : scripts) {
        SCOPED_TRACE(name.toStdString());
        ScriptRun run = runScript(name, {QStringLiteral("--help")}, environment);
        expectExit(run, 0);
        const QStringList help = run.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GE(help.size(), 2) << run.out.toStdString();
        const QRegularExpression usage("^Usage: scripts/" + QRegularExpression::escape(name) + "( |$)");
        EXPECT_EQ(help.filter(usage).size(), 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

        run = runScript(name, {QStringLiteral("--no-such-option")}, environment);
        expectExit(run, 2);
        const QStringList refusal = run.err.split(u'\n');
        ASSERT_GE(refusal.size(), 3) << run.err.toStdString();
        EXPECT_TRUE(refusal.at(0).startsWith("scripts/" + name + ": \"--no-such-option\" is no "))
            << run.err.toStdString();
        EXPECT_TRUE(refusal.at(1).startsWith("usage: scripts/" + name)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    QFile calls(temp.file("calls"));
    EXPECT_FALSE(calls.exists()) << (calls.open(QIODevice::ReadOnly) ? calls.readAll().toStdString() : "");
    EXPECT_FALSE(QFileInfo::exists(checkout + "/build"));
}

TEST_F(ScriptsTest, RefusedArgumentsNameWhatIsWrong)
{
    const auto environment = noteCalls();
    const struct
    {
        const char* script;
        QStringList arguments;
        const char* error;
    } cases[] = {
        {"test.sh",
         {"HostTourTest"},
         "\"HostTourTest\" is no option; scripts/test.sh -R 'HostTourTest' runs the tests whose names match it"},
        {"test.sh", {"-R"}, "\"-R\" needs a value after it"},
        {"test.sh", {"-R", "Host", "-r", "Tour"}, "\"-r\" is no ctest option that it passes on"},
        {"test.sh", {"--tests-regex=Host", "--bogus=1"}, "\"--bogus=1\" is no ctest option that it passes on"},
        {"test.sh", {"-j2x"}, "\"-j2x\" is no ctest option that it passes on"},
        {"demo.sh", {"--out"}, "\"--out\" needs the demo's folder after it"},
        {"demo.sh", {"--out", ""}, "the folder after \"--out\" is an empty text"},
        {"demo.sh", {"--out", "a", "b"}, "\"b\" is no option: it takes only --out FOLDER"},
        {"build.sh", {"everything"}, "\"everything\" is no option: it takes none"},
        {"fuzz-rtf.sh", {"ten"}, "\"ten\" is no number of seconds: give a whole number above 0"},
        {"fuzz-rtf.sh", {"10", "20"}, "it takes one number of seconds; \"20\" is one too many"},
        {"check-format.sh", {"no-such-revision"}, "\"no-such-revision\" is no git revision of this checkout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QLatin1String(c.script) + u' ' + c.arguments.join(u' ')).toStdString());
        const ScriptRun run = runScript(QLatin1String(c.script), c.arguments, environment);
        expectExit(run, 2);
        EXPECT_EQ(run.err.section(u'\n', 0, 0).toStdString(), "scripts/" + std::string(c.script) + ": " + c.error);
    }
    EXPECT_FALSE(QFileInfo::exists(temp.file("calls")));
}

TEST_F(ScriptsTest, TestShRunsOnlyTheTestsItsOptionsName)
{
    keepPackages();
    const struct
    {
        QStringList arguments;
        QStringList run;
    } cases[] = {
        {{}, {"Alpha.One", "Alpha.Two", "Beta.One"}},
        {{"-R", "Alpha"}, {"Alpha.One", "Alpha.Two"}},
        {{"-E", "Alpha"}, {"Beta.One"}},
        {{"-R", "Alpha", "--exclude-regex", "Two"}, {"Alpha.One"}},
        {{"-j2", "-R", "Beta"}, {"Beta.One"}},
        {{"-R", "Nothing"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ScriptRun run = runScript(QStringLiteral("test.sh"), c.arguments);
        expectExit(run, 0);
        EXPECT_EQ(testsRun(run.out), c.run) << run.out.toStdString();
    }
}

TEST_F(ScriptsTest, DemoShRunsTheHostWithTheFolderGiven)
{
    keepPackages();
    const struct
    {
        QStringList arguments;
        const char* host;
    } cases[] = {
        {{}, "ran: demo"},
        {{"--out", "the demo"}, "ran: demo --out the demo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ScriptRun run = runScript(QStringLiteral("demo.sh"), c.arguments);
        expectExit(run, 0);
        EXPECT_EQ(run.out.trimmed().section(u'\n', -1).toStdString(), c.host) << run.out.toStdString();
    }
}

// The check runs one clang-format over every file and names each file that it would change.
TEST_F(ScriptsTest, CheckFormatNamesEachFileClangFormatWouldChange)
{
    QFile::copy(QStringLiteral(PEVROLOG_SOURCE_DIR "/.clang-format"), checkout + "/.clang-format");
    temp.write("checkout/records/Formatted.cpp", "int formatted = 1;\n");
    const struct
    {
        const char* file;
        QByteArray text;
        const char* out;
        int exitCode;
    } cases[] = {
        {"records/Formatted.h", "#pragma once\n\nint declared();\n", "", 0},
        {"records/Spaced.cpp", "int  spaced ;\nint   twice ;\n",
         "not formatted: ./records/Spaced.cpp (clang-format -i ./records/Spaced.cpp)\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        temp.write("checkout/" + QLatin1String(c.file), c.text);
        const ScriptRun run = runScript(QStringLiteral("check-format.sh"), {});
        expectExit(run, c.exitCode);
        EXPECT_EQ(run.out.toStdString(), c.out);
    }
}

// Ctrl-C reaches every process of the foreground group: from a terminal (through its line
// discipline, which the `script` program gives the script) or as the signal sent to the group.
TEST_F(ScriptsTest, CtrlCEndsAScriptWithOneLineAndStatus130)
{
    keepPackages();
    const struct
    {
        const char* script;
        const char* hold;
        bool terminal;
        const char* lastLine;
    } cases[] = {
        {"build.sh", "build", false, "  interrupted"},
        {"build.sh", "build", true, "Building the library, the host and the tests... interrupted"},
        {"test.sh", "build", false, "  interrupted"},
        {"test.sh", "test", false, "scripts/test.sh: interrupted"},
        {"demo.sh", "build", false, "  interrupted"},
        {"demo.sh", "demo", false, "scripts/demo.sh: interrupted"},
    };
    const QString started = temp.file("started");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " in " + c.hold + (c.terminal ? " on a terminal" : ""));
        QFile::remove(started);
        QProcess process;
        const QMap<QString, QString> environment = {{"HOLD", QLatin1String(c.hold)}};
        const QString script = "scripts/" + QLatin1String(c.script);
        if (c.terminal)
            start(process, QStringLiteral("script"), {"-qec", script, "/dev/null"}, environment);
        else
            start(process, script, {}, environment);
        const bool held = QTest::qWaitFor(
            [&] { return QFileInfo::exists(started) || process.state() == QProcess::NotRunning; }, 60000);
        ASSERT_TRUE(held && QFileInfo::exists(started)) << process.readAllStandardOutput().toStdString();
        if (c.terminal)
            process.write("\x03");
        else
            ::kill(-pid_t(process.processId()), SIGINT);
        const ScriptRun run = finish(process);
        expectExit(run, 130);
        const QString shown = run.out + run.err;
        EXPECT_EQ(shown.count(QStringLiteral("nterrupt")), 1) << shown.toStdString();
        EXPECT_EQ(lastShownLine(run.out).toStdString(), c.lastLine) << run.out.toStdString();
        EXPECT_FALSE(shown.contains("failed")) << shown.toStdString();
    }
}

} // namespace
