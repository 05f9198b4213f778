// QuestionType over the sample client database: looking a type up by its code, the reset
// before each lookup, the ClientPath check, a logged failure, and the members by name.
#include "records/QuestionType.h"
#include "platform/com/LateBinding.h"
#include "tests/records/PracticeTest.h"
#include "tests/support/DispatchCaller.h"

// Each test gets a fresh QuestionType from ComPtr::make, runs once per build variant, and points
// ClientPath at a client database before calling Init. Each lookup is checked through TypeCode,
// Description and AppExeName. The failure cases damage copies made by clientCopy rather than the
// shared samples. The last test drives the same object through asDispatch, by member name.
class QuestionTypes : public PracticeTest
{
protected:
    ComPtr<QuestionType> type = ComPtr<QuestionType>::make();
};
INSTANTIATE_FOR_EVERY_VARIANT(QuestionTypes);

TEST_P(QuestionTypes, InitLooksTheTypeUpAndResetsFirst)
{
    // Before any Init the code reads 0, while every unfound lookup below reads -1, so a fresh
    // object and a failed lookup can be told apart.
    EXPECT_EQ(type->TypeCode(), 0);
    type->setClientPath(samples().clientPath);
    struct Case
    {
        int code, typeCode;
        QString description, program;
    };
    // Rows run in order on one object, so each Init must clear what the row before it found; codes
    // 0 and -1 end unfound just like 99.
    const Case cases[] = {
        {41, 41, "Windows操作", "WinOper.exe"},
        {1, 1, "单选题", ""},
        {43, 43, "程序调试", "VbDebug.exe"},
        // A missing code after a found one: nothing of the found type survives.
        {99, -1, "", ""},
        {44, 44, "程序设计", ""},
        {0, -1, "", ""},
        {-1, -1, "", ""},
    };
    for (const Case& c : cases) {
        type->Init(c.code);
        EXPECT_EQ(type->TypeCode(), c.typeCode) << c.code;
        EXPECT_EQ(type->Description(), c.description) << c.code;
        EXPECT_EQ(type->AppExeName(), c.program) << c.code;
    }
    // Missing codes are not failures: unlike the damaged databases below, they add nothing to the
    // log.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(QuestionTypes, ClientPathNeedsClientMdb)
{
    // The accepted path is kept exactly as given, trailing slash included.
    type->setClientPath(samples().clientPath + '/');
    // A folder without the client database is refused with this error code, and the next check
    // shows the earlier path is left in place.
    EXPECT_EQ(errorOf([&] { type->setClientPath(temp.path()); }), std::int32_t(0x80040001u));
    EXPECT_EQ(type->ClientPath(), samples().clientPath + '/');
}

TEST_P(QuestionTypes, AFailedLookupIsLoggedAndLeavesTheTypeUnfound)
{
    struct Case
    {
        const char* name;
        QString arrange;
    };
    const Case cases[] = {
        {"vanished", ""},
        {"nostartexe", "ALTER TABLE Tbl_QuestionType DROP COLUMN C_Startexe;"},
        {"notable", "DROP TABLE Tbl_QuestionType;"},
    };
    for (const Case& c : cases) {
        const QString folder = clientCopy(c.name);
        type->setClientPath(folder);
        // A successful first lookup makes the second one prove it clears a found type, not merely
        // leaves a fresh one unset.
        type->Init(41);
        ASSERT_EQ(type->TypeCode(), 41);
        // An empty arrange deletes the database file; otherwise the SQL breaks the table or column
        // the lookup reads.
        if (c.arrange.isEmpty())
            QFile::remove(SampleData::clientMdbIn(folder));
        else
            execSql(folder, c.arrange);
        type->Init(41);
        EXPECT_EQ(type->TypeCode(), -1) << c.name;
        EXPECT_EQ(type->Description(), "") << c.name;
        EXPECT_EQ(type->AppExeName(), "") << c.name;
        // Each damaged copy must log exactly one failure, under LoadFromID.
        expectOneFailure("QuestionType.LoadFromID");
    }
}

TEST_P(QuestionTypes, AHostDrivesTheMembersByName)
{
    const DispatchCaller caller(type->asDispatch());
    const QStringList members = {"AppExeName", "Description", "ClientPath", "Init", "TypeCode"};
    // Dispatch ids follow the listed order from 1, e.g. "typecode" is 5; the names are asked in
    // lower case, so lookup must ignore case.
    for (int slot = 0; slot < members.size(); ++slot)
        EXPECT_EQ(caller.idOf(members[slot].toLower()), slot + 1) << members[slot].toStdString();
    // LoadFromID is not reachable by name.
    EXPECT_EQ(caller.idOf("LoadFromID"), DISPID_UNKNOWN);

    IDispatch* object = type->asDispatch();
    setProperty(object, "ClientPath", samples().clientPath);
    callMethod(object, "Init", {42});
    EXPECT_EQ(getProperty(object, "TypeCode"), QVariant(42));
    EXPECT_EQ(getProperty(object, "Description"), QVariant("文字处理"));
    EXPECT_EQ(getProperty(object, "AppExeName"), QVariant("WordOper.exe"));
    // The writers only store.
    setProperty(object, "TypeCode", 7);
    setProperty(object, "Description", "自定义");
    EXPECT_EQ(getProperty(object, "TypeCode"), QVariant(7));
    EXPECT_EQ(getProperty(object, "Description"), QVariant("自定义"));
}
