// A second host process recording practices (the shared-database writer, writer/PracticeWriter):
// it reports each practice it recorded and, told to hold ("hold", or "list" with a practice list
// open), keeps the database open until its input ends, recording one more practice for each line
// it reads. It can be killed from outside, or kill itself at a chosen point of a commit.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

class RecordingHost
{
public:
    static constexpr int practicesRecorded = 35;

    // How the host process starts: the writer program, its environment, and what the child does
    // before the program runs (limits, another user).
    struct Launch
    {
        QString program = QStringLiteral(PRACTICE_WRITER_PATH);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        std::function<void()> inChild;
    };

    RecordingHost(const QString& clientPath, const char* mode, int practices = practicesRecorded);
    RecordingHost(const QString& clientPath, const char* mode, int practices, const Launch& launch);

    // Waits until the host has acknowledged `count` practices in all; false when it ended first.
    bool waitForPractices(int count);
    // Waits until the host has recorded its practices and holds the database open between calls.
    bool waitUntilHolding();

    // An idle host records one more practice; its number, or -1.
    int recordOne();
    // An idle host counts the practices it reads through the library; -1 when it could not.
    int countPractices();
    // An idle host starts one more practice and is killed inside it, just before its `write`-th
    // write into `file` ("file" or "journal") within the practice's `transaction`-th commit; true
    // when it died that way.
    bool dieWhileRecording(const char* file, int transaction, int write);

    // Asks the host to end without waiting for it (see end).
    void askToEnd() { mProcess.closeWriteChannel(); }
    // The host ends as a host ends normally, releasing what it holds; true when it ended that way.
    bool end();
    // The host is killed, as by a power cut or the task manager: nothing it holds is released.
    void kill();

    QString errors() { return QString::fromLocal8Bit(mProcess.readAllStandardError()); }
    QList<int> practices() const;

private:
    QProcess mProcess;
    QByteArray mOutput;
};
