// The client folder's layout: the database in a client folder, the two ClientPath checks and
// their messages, the database an installation's picture leads to, the paper archive folder, and
// the sample installation laid out where the library looks.
#include "records/ClientFolder.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"
#include "tests/records/RecordsTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

// What a call raised: its number, source and description; nothing when it returned.
struct Raised
{
    std::int32_t number;
    QString source;
    QString description;
    bool operator==(const Raised&) const = default;
};

void PrintTo(const Raised& raised, std::ostream* os)
{
    *os << raised.number << " " << raised.source.toStdString() << ": " << raised.description.toStdString();
}

std::optional<Raised> raisedBy(const std::function<void()>& call)
{
    const std::optional<ComError> error = ComError::raisedBy(call);
    if (!error)
        return std::nullopt;
    return Raised{error->number(), error->source(), error->description()};
}

} // namespace

class ClientFolderTest : public RecordsTest
{
protected:
    // A copy of the sample client database in the new client folder `name`, under `fileName`.
    QString clientFolderWith(const QString& name, const QString& fileName)
    {
        const QString folder = temp.file(name);
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(samples().clientMdb, joinPath(folder, fileName)));
        return folder;
    }
};

TEST(ClientFolder, DatabasePathJoinsTheFolderAndTheNameWithOneSlash)
{
    struct Case
    {
        const char* clientPath;
        const char* database;
    };
    const Case cases[] = {
        {"/exam/sysdata", "/exam/sysdata/Client.mdb"},
        {"/exam/sysdata/", "/exam/sysdata/Client.mdb"},
        {"/考试 资料/sys data", "/考试 资料/sys data/Client.mdb"},
        {"sysdata", "sysdata/Client.mdb"},
        {"", "/Client.mdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientFolder::databasePath(QString::fromUtf8(c.clientPath)), QString::fromUtf8(c.database))
            << c.clientPath;
}

TEST_F(ClientFolderTest, BothChecksAcceptAFolderThatHoldsTheDatabaseInAnySpelling)
{
    const QString folders[] = {
        samples().clientPath,
        samples().clientPath + u'/',
        joinPath(samples().root, ClientFolder::underRoot().toUpper()),
        clientFolderWith(QStringLiteral("考试 资料/sys data"), ClientFolder::databaseName()),
        clientFolderWith(QStringLiteral("lower"), ClientFolder::databaseName().toLower()),
    };
    for (const QString& folder : folders) {
        EXPECT_EQ(raisedBy([&] { ClientFolder::check(folder); }), std::nullopt) << folder.toStdString();
        EXPECT_EQ(raisedBy([&] { ClientFolder::checkForNote(folder); }), std::nullopt) << folder.toStdString();
    }
}

TEST_F(ClientFolderTest, EachCheckRefusesAFolderWithoutTheDatabaseInItsOwnWords)
{
    const QString empty = temp.file(QStringLiteral("空 文件夹"));
    const QString named = temp.file(QStringLiteral("a folder named as the database"));
    QDir().mkpath(empty);
    QDir().mkpath(ClientFolder::databasePath(named));
    struct Case
    {
        QString folder;
        QString noteFolder; // the folder as the notes' message names it
    };
    const Case cases[] = {
        {empty, empty + u'/'},
        {empty + u'/', empty + u'/'},
        {temp.file(QStringLiteral("missing")), temp.file(QStringLiteral("missing/"))},
        {named, named + u'/'},
        {samples().clientMdb, samples().clientMdb + u'/'},
        {samples().clientPath + u' ', samples().clientPath + QStringLiteral(" /")},
        {QString(), QStringLiteral("/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(raisedBy([&] { ClientFolder::check(c.folder); }),
                  (Raised{pathErrorNumber, QStringLiteral("Pevrolog"),
                          QStringLiteral("路径[") + c.folder + QStringLiteral("]错误,路径下不存在Client.mdb数据库")}));
        EXPECT_EQ(raisedBy([&] { ClientFolder::checkForNote(c.folder); }),
                  (Raised{pathErrorNumber, QStringLiteral("Note.ClientPath"),
                          QStringLiteral("目录[") + c.noteFolder + QStringLiteral("]不存在Client.mdb")}));
    }
}

TEST(ClientFolder, APicturesDatabaseLiesUnderTheRootBeforeItsLastPictureFolder)
{
    struct Case
    {
        const char* picname;
        const char* database;
    };
    const Case cases[] = {
        {"/exam/picture/know.jpg", "/exam/sysdata/client.mdb"},
        {"/data/Picture/k.bmp", "/data/sysdata/client.mdb"},
        {"/data/PICTURE/k.bmp", "/data/sysdata/client.mdb"},
        {"/picture/a/picture/k.bmp", "/picture/a/sysdata/client.mdb"},
        // A file name holding "picture" is cut there.
        {"/exam/picture/mypicture.jpg", "/exam/picture/mysysdata/client.mdb"},
        {"/exam/picture/", "/exam/sysdata/client.mdb"},
        {"/考试 资料/picture/知识 点.png", "/考试 资料/sysdata/client.mdb"},
        {"picture/k.png", "sysdata/client.mdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientFolder::databaseForPicture(QString::fromUtf8(c.picname)), QString::fromUtf8(c.database))
            << c.picname;
}

TEST(ClientFolder, APictureOutsideAPictureFolderIsAnInvalidArgument)
{
    for (const char* picname : {"/exam/images/k.png", "", "/exam/pictur/k.png", "/考试/图片/k.png"})
        EXPECT_EQ(errorOf([&] { ClientFolder::databaseForPicture(QString::fromUtf8(picname)); }), 5) << picname;
}

TEST(ClientFolder, TheArchiveFolderLiesUnderTheRootBeforeTheLastClientFolderName)
{
    struct Case
    {
        const char* clientPath;
        const char* folder;
    };
    const Case cases[] = {
        {"/exam/sysData/", "/exam/paperbak"},
        {"/exam/sysdata", "/exam/paperbak"},
        {"/A/SYSDATA/X/", "/A/paperbak"},                    // any case
        {"/a/sysdata/b/SysData/c", "/a/sysdata/b/paperbak"}, // the last one counts
        {"/考试 资料/sysdata/", "/考试 资料/paperbak"},
        {"/exam/mysysdata2", "/exam/mypaperbak"}, // found inside a longer name
        {"sysData", "paperbak"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientFolder::archiveFolder(QString::fromUtf8(c.clientPath)), QString::fromUtf8(c.folder))
            << c.clientPath;
}

TEST(ClientFolder, AClientPathWithoutTheClientFolderNameGivesNoArchiveFolder)
{
    for (const char* clientPath : {"/exam/data/", "", "/exam/sys data/", "/考试/系统数据"}) {
        const QString path = QString::fromUtf8(clientPath);
        EXPECT_EQ(raisedBy([&] { ClientFolder::archiveFolder(path); }),
                  (Raised{ComError::runtime(5).number(), ComError::runtime(5).source(),
                          QStringLiteral("路径[%1]中没有sysData,无法确定试卷存档文件夹").arg(path)}))
            << clientPath;
    }
}

// The sample builder lays its installations out by the inline names alone; the library finds its
// files there through the members that look at the disk.
TEST_F(ClientFolderTest, TheSampleInstallationLiesWhereTheLibraryLooks)
{
    const SampleData::Paths& paths = samples();
    EXPECT_EQ(ClientFolder::databasePath(paths.clientPath), paths.clientMdb);
    EXPECT_EQ(raisedBy([&] { ClientFolder::check(paths.clientPath); }), std::nullopt);
    const QString fromPicture = resolvePath(ClientFolder::databaseForPicture(paths.picture));
    EXPECT_EQ(QFileInfo(fromPicture).canonicalFilePath(), QFileInfo(paths.clientMdb).canonicalFilePath());
    EXPECT_EQ(ClientFolder::archiveFolder(paths.clientPath), paths.paperArchive);
    EXPECT_EQ(QFileInfo(paths.paperArchive).path(), paths.root);
    for (const QString& folder : {paths.clientPath, temp.file(QStringLiteral("考试 资料/其他")), QStringLiteral("rel")})
        EXPECT_EQ(SampleData::clientMdbIn(folder), ClientFolder::databasePath(folder)) << folder.toStdString();
    const QString copy = SampleData::copyClientMdb(paths, temp.file(QStringLiteral("copy")));
    EXPECT_EQ(copy, ClientFolder::databasePath(temp.file(QStringLiteral("copy"))));
    EXPECT_EQ(raisedBy([&] { ClientFolder::check(temp.file(QStringLiteral("copy"))); }), std::nullopt);
}
