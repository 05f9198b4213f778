// Paths and files: the folder join, case-insensitive resolution, the file-exists test, line
// appends in UTF-8 with CR LF, and the library folder.
#include "platform/vb/VbPaths.h"

#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every test starts from the same temporary tree: two folders spelt in mixed case, a dot-named
// file and a file made read-only. Resolution and existence checks meet each of these kinds.
class VbPaths : public TempFolderTest
{
protected:
    void SetUp() override
    {
        temp.write(QStringLiteral("Bank/Total.mdb"), "x");
        temp.write(QStringLiteral("Data/Client.mdb"), "x");
        temp.write(QStringLiteral("Data/.Hidden.mdb"), "x");
        // The read-only file's path is kept so that TearDown can give its owner write permission
        // back after each test.
        readOnly = temp.write(QStringLiteral("Data/ReadOnly.mdb"), "x");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void TearDown() override { QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner); }

    // Turns a relative name into a path under the temporary folder, joined with '/', so the tables
    // can be written relative.
    QString in(const char* relative) const { return temp.path() + u'/' + QString::fromUtf8(relative); }

    QByteArray contents(const QString& path) const
    {
        QFile f(path);
        // An unopenable file gives "<missing>" rather than an empty array, so a missing file and
        // an empty file compare differently.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QString readOnly;
};

struct JoinCase
{
    const char* folder;
    const char* name;
    const char* joined;
};

} // namespace

TEST(VbPathJoin, AddsOneSeparatorOnlyWhenMissing)
{
    // The rows trace the separator rule. "/exam/sysData" plus "Client.mdb" gains one '/'. A
    // trailing '/' is kept as the only one, and an empty folder still yields a leading '/'. With
    // "a//", doubled separators are left as they are, not collapsed. "rel" shows that relative
    // folders are joined the same way.
    const JoinCase cases[] = {
        {"/exam/sysData", "Client.mdb", "/exam/sysData/Client.mdb"},
        {"/exam/sysData/", "Client.mdb", "/exam/sysData/Client.mdb"},
        {"", "Client.mdb", "/Client.mdb"},
        {"a//", "b", "a//b"},
        {"rel", "b", "rel/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.joined));
    }
}

TEST_F(VbPaths, ResolutionFindsEachComponentWithoutRegardToCase)
{
    // Each existing component takes its on-disk spelling. A missing last name ("new.log") keeps
    // its given spelling while its folder is corrected. A missing folder ("nope") leaves
    // everything after it as given, and a trailing '/' survives.
    struct Case
    {
        const char* given;
        const char* resolved;
    } const cases[] = {
        {"Bank/Total.mdb", "Bank/Total.mdb"},
        {"bank/total.MDB", "Bank/Total.mdb"},
        {"BANK/TOTAL.MDB", "Bank/Total.mdb"},
        {"data/.hidden.mdb", "Data/.Hidden.mdb"},
        {"BANK/new.log", "Bank/new.log"},
        {"nope/Total.mdb", "nope/Total.mdb"},
        {"bank/", "Bank/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(resolvePath(in(c.given)), in(c.resolved));
    }
    // An empty path resolves to an empty path.
    EXPECT_EQ(resolvePath(QString()), QString());
}

TEST_F(VbPaths, ExactSpellingWinsAndOtherwiseTheFirstNameInOrder)
{
    temp.write(QStringLiteral("twice/a.txt"), "lower");
    temp.write(QStringLiteral("twice/A.txt"), "upper");
    // An exact match is kept even though another spelling also matches. "A.TXT" matches neither
    // exactly, so it takes "A.txt", which comes before "a.txt" in code-unit order.
    EXPECT_EQ(resolvePath(in("twice/a.txt")), in("twice/a.txt"));
    EXPECT_EQ(resolvePath(in("twice/A.TXT")), in("twice/A.txt"));
}

TEST_F(VbPaths, RelativePathsResolveFromTheCurrentFolder)
{
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    const QString resolved = resolvePath(QStringLiteral("bank/total.mdb"));
    const bool exists = fileExists(QStringLiteral("BANK/Total.Mdb"));
    // The old current folder is restored before any check, so a failure cannot leave later tests
    // running from the temporary folder.
    QDir::setCurrent(old);
    // A relative input stays relative: only the spellings of its components change.
    EXPECT_EQ(resolved, QStringLiteral("Bank/Total.mdb"));
    EXPECT_TRUE(exists);
}

TEST_F(VbPaths, FileExistsOnlyForRegularFiles)
{
    // Case differences still find the file, and hidden and read-only files count. A folder, a
    // missing name, the wildcard patterns, a '/' after a file name and an empty path all give
    // false.
    struct Case
    {
        QString path;
        bool exists;
    } const cases[] = {
        {in("Data/Client.mdb"), true},
        {in("data/client.mdb"), true},
        {in("Data/.Hidden.mdb"), true},
        {in("Data/ReadOnly.mdb"), true},
        {in("Data"), false},
        {in("Data/Missing.mdb"), false},
        {in("Data/*.mdb"), false},
        {in("Data/Client.md?"), false},
        {in("Data/Client.mdb/"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fileExists(c.path), c.exists);
    }
}

TEST_F(VbPaths, AppendLineWritesUtf8WithCrLfToTheExistingSpelling)
{
    const QString log = temp.write(QStringLiteral("Pevrolog.Log"), "");
    // Appended through a lower-case spelling of a file created as "Pevrolog.Log".
    EXPECT_TRUE(appendLine(in("pevrolog.log"), QStringLiteral("[2011/4/5 8:03:07] 函数名:[Note.Update]")));
    EXPECT_TRUE(appendLine(log, QStringLiteral("4 a\r\nb")));
    EXPECT_TRUE(appendLine(log, QString()));
    // Each call adds CR LF after its text. An embedded "\r\n" is written unchanged, an empty line
    // adds only CR LF, and the Chinese text arrives as UTF-8 bytes.
    EXPECT_EQ(contents(log), QStringLiteral("[2011/4/5 8:03:07] 函数名:[Note.Update]\r\n4 a\r\nb\r\n\r\n").toUtf8());
    // No second file with the lower-case name appears, because the appends went to the existing
    // spelling.
    EXPECT_FALSE(QFile::exists(in("pevrolog.log")));
}

TEST_F(VbPaths, AppendLineCreatesAMissingFileAndReportsFailure)
{
    EXPECT_TRUE(appendLine(in("CreatePaper.Log"), QStringLiteral("5\tss5")));
    EXPECT_EQ(contents(in("CreatePaper.Log")), QByteArray("5\tss5\r\n"));
    // Missing parent folders are not created. Appending to a folder fails, and so does an empty
    // path.
    EXPECT_FALSE(appendLine(in("no/such/folder/x.log"), QStringLiteral("x")));
    EXPECT_FALSE(appendLine(in("Data"), QStringLiteral("x")));
    EXPECT_FALSE(appendLine(QString(), QStringLiteral("x")));
}

TEST_F(VbPaths, LibraryFolderIsTheFileHoldingTheCodeUnlessSet)
{
    // Linked into the test program, the code's file is the program itself.
    const QString real = libraryFolder();
    // Compared through canonicalPath so that symbolic links and trailing separators do not affect
    // equality.
    EXPECT_EQ(QDir(real).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    setLibraryFolder(temp.path() + u'/');
    // Set with a trailing '/', it is read back without one.
    EXPECT_EQ(libraryFolder(), temp.path());
    // An empty setting returns to the folder of the code's file, the value read before any
    // setting.
    setLibraryFolder(QString());
    EXPECT_EQ(libraryFolder(), real);
}
