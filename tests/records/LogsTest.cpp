// The bytes of the component log and the trace log: line layout, the two colons, CR LF,
// appending in call order, a folder that cannot be written, and the variant without a trace log.
#include "platform/vb/VbDates.h"
#include "platform/vb/VbPaths.h"
#include "records/Utilities.h"
#include "records/WriteCreatePaperLog.h"
#include "tests/records/RecordsTest.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The date and time texts a log line may carry when written between `before` and `after`.
struct Clock
{
    QDateTime before = Now();

    // Component log line 1 before any procedure name: "[date time]".
    QStringList componentStamps() const
    {
        QStringList stamps;
        for (const QDateTime& t : {before, Now()})
            stamps << QStringLiteral("[") + shortDateText(t) + u' ' + timeText(t) + u']';
        return stamps;
    }
    // Trace log line 1 before the tag: date, two blanks, time, two TABs.
    QStringList traceStamps() const
    {
        QStringList stamps;
        for (const QDateTime& t : {before, Now()})
            stamps << shortDateText(t) + QStringLiteral("  ") + timeText(t) + QStringLiteral("\t\t");
        return stamps;
    }
};

// True when `bytes` are the UTF-8 of one of the stamps followed by `rest`.
::testing::AssertionResult isEntry(const QByteArray& bytes, const QStringList& stamps, const QString& rest)
{
    for (const QString& stamp : stamps)
        if (bytes == (stamp + rest).toUtf8())
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got \"" << bytes.toStdString() << "\", wanted \""
                                         << (stamps.value(0) + rest).toStdString() << "\"";
}

// Makes a folder refuse new files for as long as it lives. Permission bits do not stop the
// super-user, so then the folder is also made immutable; where neither works the test skips.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path) : mPath(QFile::encodeName(path))
    {
        ::chmod(mPath.constData(), 0555);
        if (!canWrite())
            return;
        setImmutable(true);
        mImmutable = !canWrite();
    }
    ~ReadOnlyFolder()
    {
        if (mImmutable)
            setImmutable(false);
        ::chmod(mPath.constData(), 0755);
    }
    bool canWrite() const
    {
        const QByteArray probe = mPath + "/probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

private:
    void setImmutable(bool on)
    {
        const int fd = ::open(mPath.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QByteArray mPath;
    bool mImmutable = false;
};

} // namespace

class Logs : public VariantTest
{
protected:
    Utilities utilities;
};
INSTANTIATE_FOR_EVERY_VARIANT(Logs);

TEST_P(Logs, CreateLogWritesTwoLinesWithAnOptionalProcedureName)
{
    struct Case
    {
        int type;
        QString message, procedure, rest;
    };
    const Case cases[] = {
        {4, "没有当前记录。", "TrainInfo.GetTrainTimes", " 函数名:[TrainInfo.GetTrainTimes]\r\n4 没有当前记录。\r\n"},
        {4, "Type mismatch", "", "\r\n4 Type mismatch\r\n"},
        {1, "", "FrmNotes.SaveNote", " 函数名:[FrmNotes.SaveNote]\r\n1 \r\n"},
        {4, "first\r\nsecond", "P", " 函数名:[P]\r\n4 first\r\nsecond\r\n"},
        {-7, "x", "", "\r\n-7 x\r\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(temp.file("Pevrolog.Log"));
        const Clock clock;
        utilities.CreateLog(c.type, c.message, c.procedure);
        EXPECT_TRUE(isEntry(libraryFile("Pevrolog.Log"), clock.componentStamps(), c.rest));
    }
    QFile::remove(temp.file("Pevrolog.Log"));
    const Clock clock;
    utilities.CreateLog(4, "no name");
    EXPECT_TRUE(isEntry(libraryFile("Pevrolog.Log"), clock.componentStamps(), "\r\n4 no name\r\n"));
}

TEST_P(Logs, EntriesAreAppendedInCallOrder)
{
    temp.write("Pevrolog.Log", "earlier entry\r\n");
    temp.write("CreatePaper.Log", "earlier step\r\n");
    const Clock clock;
    for (const char* message : {"one", "two", "three"}) {
        utilities.CreateLog(4, message, "Order");
        WriteCreatePaperLog(1, message, "Order");
    }
    QByteArray component = libraryFile("Pevrolog.Log");
    ASSERT_TRUE(component.startsWith("earlier entry\r\n"));
    const QList<QByteArray> lines = component.mid(15).split('\n');
    ASSERT_EQ(lines.size(), 7); // six lines, each ending in CR LF, and the empty rest
    EXPECT_EQ(lines[1], "4 one\r");
    EXPECT_EQ(lines[3], "4 two\r");
    EXPECT_EQ(lines[5], "4 three\r");

    const QByteArray trace = libraryFile("CreatePaper.Log");
    if (!GetParam().hasTraceLog) {
        EXPECT_EQ(trace, "earlier step\r\n");
        return;
    }
    ASSERT_TRUE(trace.startsWith("earlier step\r\n"));
    const QList<QByteArray> steps = trace.mid(14).split('\n');
    ASSERT_EQ(steps.size(), 7);
    EXPECT_EQ(steps[1], "1\tone\r");
    EXPECT_EQ(steps[3], "1\ttwo\r");
    EXPECT_EQ(steps[5], "1\tthree\r");
}

TEST_P(Logs, TraceLogWritesTheStepUnderItsTagWhereTheVariantHasOne)
{
    struct Case
    {
        qint32 step;
        QString message, tag, rest;
    };
    const Case cases[] = {
        {5, "ss5", "ss5", "函数：[ss5]\r\n5\tss5\r\n"},
        {22, "加载练习记录", "", "\r\n22\t加载练习记录\r\n"},
        {-1, "", "FrmTrain", "函数：[FrmTrain]\r\n-1\t\r\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(temp.file("CreatePaper.Log"));
        const Clock clock;
        WriteCreatePaperLog(c.step, c.message, c.tag);
        if (GetParam().hasTraceLog)
            EXPECT_TRUE(isEntry(libraryFile("CreatePaper.Log"), clock.traceStamps(), c.rest));
        else
            EXPECT_FALSE(libraryFileExists("CreatePaper.Log"));
    }
}

TEST_P(Logs, AFolderThatCannotBeWrittenLosesTheEntriesSilently)
{
    const ReadOnlyFolder readOnly(temp.path());
    if (readOnly.canWrite())
        GTEST_SKIP() << "this file system lets the folder be written";
    EXPECT_NO_THROW(utilities.CreateLog(4, "lost", "Proc"));
    EXPECT_NO_THROW(WriteCreatePaperLog(5, "lost", "Proc"));
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
    EXPECT_FALSE(libraryFileExists("CreatePaper.Log"));
}

TEST_P(Logs, AMissingLibraryFolderLosesTheEntriesSilently)
{
    setLibraryFolder(temp.file("gone"));
    EXPECT_NO_THROW(utilities.CreateLog(4, "lost", "Proc"));
    EXPECT_NO_THROW(WriteCreatePaperLog(5, "lost", "Proc"));
    EXPECT_FALSE(QDir(temp.file("gone")).exists());
}
