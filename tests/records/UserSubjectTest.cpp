// VARAUser and SubjectInfo over the sample client database: the ClientPath check both share,
// loading a row, a missing row, Null columns, and how each reports a failure (VARAUser raises,
// SubjectInfo logs and returns).
#include "platform/dao/DBEngine.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"
#include "records/SubjectInfo.h"
#include "records/VARAUser.h"
#include "tests/records/RecordsTest.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// Builds the exact description a refused ClientPath must carry, with the refused text placed
// between the brackets as given, so an empty QString gives empty brackets.
QString pathError(const QString& value)
{
    return QStringLiteral("路径[") + value + QStringLiteral("]错误,路径下不存在Client.mdb数据库");
}

} // namespace

// Holds one default-constructed VARAUser and one SubjectInfo; gtest builds a new fixture for each
// test, so no test sees another's settings.
class UserSubject : public VariantTest
{
protected:
    // A copy of the sample Client.mdb in a new folder `name`, stored as `fileName`.
    QString copyClientTo(const QString& name, const QString& fileName = ClientFolder::databaseName())
    {
        // QFile::copy does not create missing directories, so the folder is made first; a failed
        // copy only records a failed expectation and the folder is still returned.
        const QString folder = temp.file(name);
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(samples().clientMdb, folder + u'/' + fileName));
        return folder;
    }

    // One ClientPath property for the table of cases.
    struct PathProperty
    {
        const char* owner;
        // Both lambdas capture this, so a PathProperty must not outlive the fixture whose user or
        // subject it reads and writes.
        std::function<void(const QString&)> set;
        std::function<QString()> get;
    };
    // Lets each ClientPath test run the same cases once for VARAUser and then once for
    // SubjectInfo.
    std::vector<PathProperty> pathProperties()
    {
        return {
            {"VARAUser", [this](const QString& v) { user.setClientPath(v); }, [this] { return user.ClientPath(); }},
            {"SubjectInfo", [this](const QString& v) { subject.setClientPath(v); },
             [this] { return subject.ClientPath(); }},
        };
    }

    // The tests rely on the defaults: UserId 0 with empty texts, and SubjectCode "0" with an empty
    // Brief.
    VARAUser user;
    SubjectInfo subject;
};
INSTANTIATE_FOR_EVERY_VARIANT(UserSubject);

// Every accepted folder must read back exactly as given, trailing slash and "/./" included, so the
// setter keeps the text rather than a normalised path.
TEST_P(UserSubject, ClientPathStoresAFolderHoldingClientMdbUnchanged)
{
    const QString readOnly = copyClientTo("readonly");
    // A read-only database is still accepted.
    QFile::setPermissions(SampleData::clientMdbIn(readOnly), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The sample folder plain and with a trailing slash, a hidden folder name, a database file
    // name in lower case, and the read-only folder plain and with "/./".
    const QString folders[] = {
        samples().clientPath,
        samples().clientPath + u'/',
        copyClientTo(".hidden"),
        copyClientTo("lower", ClientFolder::databaseName().toLower()),
        readOnly,
        readOnly + "/./",
    };
    for (const PathProperty& property : pathProperties())
        for (const QString& folder : folders) {
            EXPECT_NO_THROW(property.set(folder)) << property.owner << " " << folder.toStdString();
            EXPECT_EQ(property.get(), folder) << property.owner;
        }
}

TEST_P(UserSubject, ClientPathRefusesAFolderWithoutClientMdbAndKeepsTheOldValue)
{
    // Makes a directory bearing the database's name, so the path exists but is no file.
    QDir().mkpath(SampleData::clientMdbIn(temp.file("dbfolder")));
    // The temp root, a folder that does not exist, an empty string, the database file itself
    // instead of its folder, the folder holding only that directory, and the sample folder with a
    // trailing space.
    const QString folders[] = {
        temp.path(),         temp.file("missing"),  QString(),
        samples().clientMdb, temp.file("dbfolder"), samples().clientPath + u' ',
    };
    for (const PathProperty& property : pathProperties()) {
        // A good value is set first, so each refusal can be shown to leave it in place.
        property.set(samples().clientPath);
        for (const QString& folder : folders) {
            try {
                property.set(folder);
                // Reached only when set returned without raising.
                ADD_FAILURE() << property.owner << " accepted " << folder.toStdString();
            } catch (const ComError& e) {
                EXPECT_EQ(e.hresult(), std::int32_t(0x80040001u));
                EXPECT_EQ(e.source(), "Pevrolog");
                EXPECT_EQ(e.description(), pathError(folder));
            }
            // Checked after either outcome: a refused value never replaces the folder set before.
            EXPECT_EQ(property.get(), samples().clientPath) << property.owner;
        }
    }
}

TEST_P(UserSubject, ClientPathIsCheckedAgainAtEverySet)
{
    const QString folder = copyClientTo("again");
    for (const PathProperty& property : pathProperties())
        property.set(folder);
    // The same folder was accepted a moment ago; once its database is gone, setting it again
    // fails, so acceptance is not remembered per folder.
    QFile::remove(SampleData::clientMdbIn(folder));
    for (const PathProperty& property : pathProperties())
        EXPECT_EQ(errorOf([&] { property.set(folder); }), std::int32_t(0x80040001u)) << property.owner;
}

TEST_P(UserSubject, UserInitLoadsTheRowAndKeepsTheFieldsWhenThereIsNone)
{
    EXPECT_EQ(user.UserId(), 0);
    user.setClientPath(samples().clientPath);
    // The sample has no user 99, so the defaults stay.
    user.Init(99);
    EXPECT_EQ(user.UserId(), 0);
    EXPECT_EQ(user.UserName(), "");
    EXPECT_EQ(user.UserExameID(), "");

    // User -1 does not exist: the previous user stays.
    struct Case
    {
        int id, readsId;
        QString name, number;
    };
    // The cases depend on their order: the -1 case expects user 1's fields because user 1 was
    // loaded just before it.
    const Case cases[] = {{2, 2, "李四", "2011010002"}, {1, 1, "张三", "2011010001"}, {-1, 1, "张三", "2011010001"}};
    for (const Case& c : cases) {
        user.Init(c.id);
        EXPECT_EQ(user.UserId(), c.readsId) << c.id;
        EXPECT_EQ(user.UserName(), c.name) << c.id;
        EXPECT_EQ(user.UserExameID(), c.number) << c.id;
    }
    // Neither a found nor a missing row writes the library's log file.
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
}

TEST_P(UserSubject, UserInitReadsNullTextsAsEmpty)
{
    QDir().mkpath(temp.file("nulls"));
    // A database holding only the user table, with one row whose two text columns are NULL.
    createDatabase(SampleData::clientMdbIn(temp.file("nulls")),
                   "CREATE TABLE Tbl_SetUser (UserID LONG, 姓名 TEXT, 考号 TEXT);"
                   "INSERT INTO Tbl_SetUser VALUES (7, NULL, NULL);");
    user.setClientPath(temp.file("nulls"));
    // Non-empty presets show that Init overwrites them with empty strings instead of skipping the
    // NULL columns.
    user.setUserName("old");
    user.setUserExameID("old");
    user.Init(7);
    EXPECT_EQ(user.UserId(), 7);
    EXPECT_EQ(user.UserName(), "");
    EXPECT_EQ(user.UserExameID(), "");
}

TEST_P(UserSubject, UserInitRaisesItsFailuresWithoutLoggingThem)
{
    // Never set: the client database is looked for at the root.
    const auto neverSet = errorOf([&] { user.Init(1); });
    // Only the presence of an error is required here; its code is not checked.
    ASSERT_TRUE(neverSet.has_value());

    QDir().mkpath(temp.file("partial"));
    // The table lacks the third column that Init reads, so Init fails with 3265 after the id and
    // name are already assigned.
    createDatabase(SampleData::clientMdbIn(temp.file("partial")), "CREATE TABLE Tbl_SetUser (UserID LONG, 姓名 TEXT);"
                                                                  "INSERT INTO Tbl_SetUser VALUES (3, '王五');");
    user.setClientPath(temp.file("partial"));
    EXPECT_EQ(errorOf([&] { user.Init(3); }), 3265);
    // What was read before the missing column stays.
    EXPECT_EQ(user.UserId(), 3);
    EXPECT_EQ(user.UserName(), "王五");
    // The failure is raised to the caller and not written to the log.
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
}

TEST_P(UserSubject, SubjectInitLoadsTheRowWithNullTextsEmpty)
{
    subject.setClientPath(samples().clientPath);
    struct Case
    {
        int code;
        QString brief, know, description;
    };
    // SubjectCode reads back as the decimal text of the code; subject 5 expects an empty
    // StudentKnow, the NULL column read as empty.
    const Case cases[] = {
        {1, "一级计算机基础及MS Office应用", "掌握计算机基础知识，熟练使用Windows、Word和Excel。",
         "全国计算机等级考试一级"},
        {3, "二级Visual Basic语言程序设计", "掌握Visual Basic的基本语法和程序调试。", "全国计算机等级考试二级VB"},
        {5, "二级C语言程序设计", "", "全国计算机等级考试二级C"},
    };
    for (const Case& c : cases) {
        subject.Init(c.code);
        EXPECT_EQ(subject.SubjectCode(), QString::number(c.code));
        EXPECT_EQ(subject.Brief(), c.brief);
        EXPECT_EQ(subject.StudentKnow(), c.know);
        EXPECT_EQ(subject.Description(), c.description);
    }
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
}

TEST_P(UserSubject, SubjectInitOfAMissingSubjectKeepsTheFields)
{
    subject.setClientPath(samples().clientPath);
    // No subject 99 in the sample, so the defaults "0" and an empty Brief stay.
    subject.Init(99);
    EXPECT_EQ(subject.SubjectCode(), "0");
    EXPECT_EQ(subject.Brief(), "");
    subject.Init(3);
    // Code 0 finds no row either, so subject 3's fields stay after it.
    subject.Init(0);
    EXPECT_EQ(subject.SubjectCode(), "3");
    EXPECT_EQ(subject.Brief(), "二级Visual Basic语言程序设计");
}

TEST_P(UserSubject, SubjectInitLogsItsFailureUnderLoadFromIDAndReturns)
{
    const QString folder = copyClientTo("vanishing");
    subject.setClientPath(folder);
    // Subject 1 is loaded while the database exists, so the later checks can show its fields
    // surviving.
    subject.Init(1);
    QFile::remove(SampleData::clientMdbIn(folder));
    // The engine's own description for opening the now-missing file; the log must end with exactly
    // that text, so it must not be empty.
    const QString description = openFailure(SampleData::clientMdbIn(folder));
    ASSERT_FALSE(description.isEmpty());

    // Init does not raise: it logs the failure, returns, and leaves subject 1's fields.
    EXPECT_NO_THROW(subject.Init(3));
    EXPECT_EQ(subject.SubjectCode(), "1");
    EXPECT_EQ(subject.Brief(), "一级计算机基础及MS Office应用");
    const QByteArray log = libraryFile("Pevrolog.Log");
    // One entry of two lines: the first starts with "[" and ends with the function's name, the
    // second is "4 " followed by the engine's description; the count of two CRLFs rules out any
    // further entry.
    const QByteArray expectedTail
        = (QStringLiteral("] 函数名:[SubjectInfo.LoadFromID]\r\n4 ") + description + "\r\n").toUtf8();
    EXPECT_TRUE(log.startsWith("[")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(expectedTail)) << log.toStdString();
    EXPECT_EQ(log.count("\r\n"), 2);
}

TEST_P(UserSubject, SubjectInitKeepsWhatItReadBeforeAFailure)
{
    QDir().mkpath(temp.file("partial"));
    // The table has no StudentKnow column, so Init of 9 reads the code and brief and then fails.
    createDatabase(SampleData::clientMdbIn(temp.file("partial")),
                   "CREATE TABLE Tbl_SubjectBrief (SubjectCode LONG, ExameBrief TEXT, Description TEXT);"
                   "INSERT INTO Tbl_SubjectBrief VALUES (9, '新科目', '说明');");
    subject.setClientPath(temp.file("partial"));
    // Description's column exists, yet it keeps "before", showing that reading stops at the
    // failing column.
    subject.setStudentKnow("before");
    subject.setDescription("before");
    EXPECT_NO_THROW(subject.Init(9));
    EXPECT_EQ(subject.SubjectCode(), "9");
    EXPECT_EQ(subject.Brief(), "新科目");
    EXPECT_EQ(subject.StudentKnow(), "before");
    EXPECT_EQ(subject.Description(), "before");
    EXPECT_TRUE(libraryFile("Pevrolog.Log").contains("函数名:[SubjectInfo.LoadFromID]\r\n4 "));
}

TEST_P(UserSubject, SubjectCodeIsAWholeNumberWrittenAsText)
{
    struct Case
    {
        QString text;
        QString reads;
        std::optional<int> error;
    };
    // The cases run in order and a failure keeps the previous value: " 7 " is trimmed, 12.5 reads
    // 12 and 13.5 reads 14 (halves go to the even number), then "abc", "" and "12abc" fail with 13
    // and 99999999999, beyond qint32, fails with 6, each leaving "14".
    const Case cases[] = {
        {"12", "12", {}},  {" 7 ", "7", {}}, {"-1", "-1", {}},    {"12.5", "12", {}},       {"13.5", "14", {}},
        {"abc", "14", 13}, {"", "14", 13},   {"12abc", "14", 13}, {"99999999999", "14", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { subject.setSubjectCode(c.text); }), c.error) << c.text.toStdString();
        EXPECT_EQ(subject.SubjectCode(), c.reads) << c.text.toStdString();
    }
}
