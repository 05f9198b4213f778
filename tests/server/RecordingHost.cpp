// Driving the writer process through its arguments, its input lines and its printed practices.
#include "tests/server/RecordingHost.h"

#include <QStringList>
#include <algorithm>

// Delegates with a default Launch: the writer at PRACTICE_WRITER_PATH, run in the current
// environment.
RecordingHost::RecordingHost(const QString& clientPath, const char* mode, int practices)
    : RecordingHost(clientPath, mode, practices, Launch())
{}

RecordingHost::RecordingHost(const QString& clientPath, const char* mode, int practices, const Launch& launch)
{
    // The arguments are the client folder, the practice count and "1", followed by the mode when
    // one is given. For example, ("/tmp/c", "hold", 35) gives /tmp/c 35 1 hold.
    QStringList arguments{clientPath, QString::number(practices), QStringLiteral("1")};
    if (mode)
        arguments.append(QString::fromLatin1(mode));
    if (launch.inChild)
        mProcess.setChildProcessModifier(launch.inChild);
    mProcess.setProcessEnvironment(launch.environment);
    // start does not wait; the wait methods below read whatever the process prints.
    mProcess.start(launch.program, arguments);
}

bool RecordingHost::waitForPractices(int count)
{
    // Each read is appended to mOutput and the practices are parsed again on every pass. The loop
    // gives up when 60 s pass without output or when the process has ended.
    while (practices().size() < count) {
        if (!mProcess.waitForReadyRead(60000))
            return false;
        mOutput += mProcess.readAllStandardOutput();
    }
    return true;
}

bool RecordingHost::waitUntilHolding()
{
    while (!mOutput.contains("holding\n")) {
        if (!mProcess.waitForReadyRead(60000))
            return false;
        mOutput += mProcess.readAllStandardOutput();
    }
    return true;
}

int RecordingHost::recordOne()
{
    const int before = int(practices().size());
    // One empty line asks an idle host for one practice, and the new practice number is the last
    // one parsed.
    mProcess.write("\n");
    return waitForPractices(before + 1) ? practices().last() : -1;
}

int RecordingHost::countPractices()
{
    mProcess.write("count\n");
    // from marks the end of everything read so far, so the first newline at or after it ends the
    // host's reply to count.
    const qsizetype from = mOutput.size();
    while (!mOutput.mid(from).contains('\n')) {
        if (!mProcess.waitForReadyRead(60000))
            return -1;
        mOutput += mProcess.readAllStandardOutput();
    }
    const QByteArray line = mOutput.mid(from, mOutput.indexOf('\n', from) - from);
    // A reply of "count 7" gives 7; any other line gives -1.
    return line.startsWith("count ") ? line.mid(6).toInt() : -1;
}

bool RecordingHost::dieWhileRecording(const char* file, int transaction, int write)
{
    // For example, file "journal", transaction 2 and write 3 sends "die journal 2 3".
    mProcess.write(QByteArray("die ") + file + ' ' + QByteArray::number(transaction) + ' ' + QByteArray::number(write)
                   + '\n');
    const bool finished = mProcess.waitForFinished(110000);
    mOutput += mProcess.readAllStandardOutput();
    // Only a crash exit counts as dying while recording; a normal exit returns false.
    return finished && mProcess.exitStatus() == QProcess::CrashExit;
}

bool RecordingHost::end()
{
    askToEnd();
    const bool finished = mProcess.waitForFinished(110000);
    mOutput += mProcess.readAllStandardOutput();
    return finished && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
}

void RecordingHost::kill()
{
    mProcess.kill();
    mProcess.waitForFinished();
}

QList<int> RecordingHost::practices() const
{
    QList<int> ids;
    for (const QByteArray& line : mOutput.split('\n')) {
        // Only non-empty lines made entirely of digits count as practice numbers, so lines such as
        // "holding" and "count 7" are skipped.
        if (!line.isEmpty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
            ids.append(line.toInt());
    }
    return ids;
}
