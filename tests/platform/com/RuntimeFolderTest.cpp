// The runtime folder a program gives Qt where no login session gave one: private to the user,
// and never in place of one the session gave.
#include "platform/com/RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps XDG_RUNTIME_DIR as it was before the test.
class RuntimeFolderTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (mWasSet)
            qputenv("XDG_RUNTIME_DIR", mBefore);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    const bool mWasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray mBefore = qgetenv("XDG_RUNTIME_DIR");
};

TEST_F(RuntimeFolderTest, WithoutOneAFolderOnlyItsOwnerMayEnterIsMade)
{
    for (const char* unset : {"unset", "empty"}) {
        SCOPED_TRACE(unset);
        if (QByteArray(unset) == "empty")
            qputenv("XDG_RUNTIME_DIR", "");
        else
            qunsetenv("XDG_RUNTIME_DIR");
        RuntimeFolder::provide();
        const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(QFileInfo(folder).path(), QDir::tempPath());
        struct stat info = {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0) << folder.toStdString();
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
}

TEST_F(RuntimeFolderTest, TheSessionsFolderIsKept)
{
    qputenv("XDG_RUNTIME_DIR", "/run/user/the-session");
    RuntimeFolder::provide();
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/the-session");
}

} // namespace
