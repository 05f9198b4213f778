// The Jet dialect as the library's statements use it, run against the sample databases:
// each case is Jet text in and the rows that come out.
#include "tests/platform/dao/DaoFixture.h"

#include "platform/dao/JetSql.h"

#include <QDateTime>

namespace {

// One case: a name for the trace, the Jet statement, and the rows it must return, in order.
struct TranslationCase
{
    const char* name;
    const char16_t* statement;
    Rows rows;
};

QVariant dateTime(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

} // namespace

TEST_F(DaoTest, JetStatementsGiveTheirRows)
{
    // Worked cases: every date form finds TrainID 4, the 2011-04-01 08:03:07 row; "#04/12/11
    // 1:30:00 PM#" is month 4, day 12, 2011 at 13:30; Top, #, True and brackets inside quoted text
    // are left as they are; CInt gives 2.5 → 2, 3.5 → 4, -2.5 → -2, trims ' 12 ' and keeps Null.
    const TranslationCase cases[] = {
        {"top", u"Select Top 2 TrainID From TrainInfo Order by TrainID Desc", {{12}, {11}}},
        {"top with star",
         u"Select top 1 * From knowcount Order By id Desc",
         {{5, QStringLiteral("因特网基础与简单应用"), 4, 2}}},
        {"top inside a subquery",
         u"Select TrainID From TrainInfo Where TrainID In (Select Top 2 TrainID From TrainInfo Order By TrainID)"
         u" Order by TrainID",
         {{1}, {2}}},
        {"date y-m-d unpadded", u"Select TrainID From TrainInfo Where StartDate=#2011-4-1 8:3:7#", {{4}}},
        {"date y-m-d padded", u"Select TrainID From TrainInfo Where StartDate=#2011-04-01 08:03:07#", {{4}}},
        {"date y/m/d", u"Select TrainID From TrainInfo Where StartDate=#2011/4/1 8:03:07#", {{4}}},
        {"date m/d/yyyy", u"Select TrainID From TrainInfo Where StartDate=#4/1/2011 8:03:07#", {{4}}},
        {"date 12-hour", u"Select TrainID From TrainInfo Where StartDate=#4/5/2011 8:00:00 AM#", {{5}}},
        {"date two-digit year", u"Select TrainID From TrainInfo Where StartDate=#04/12/11 1:30:00 PM#", {{6}}},
        {"date alone is midnight", u"Select Count(*) As N From TrainInfo Where StartDate>=#2011-5-1#", {{2}}},
        {"date read back", u"Select StartDate From TrainInfo Where TrainID=4", {{dateTime(2011, 4, 1, 8, 3, 7)}}},
        {"true and false",
         u"Select NoteId From Notes Where IsShared=True And boolkz=False Order by NoteId",
         {{3}, {7}}},
        {"true in lower case", u"Select NoteId From Notes Where boolkz=true", {{6}}},
        {"bracketed names",
         u"Select [知识点],[单选] From [knowcount] Where [id]=2",
         {{QStringLiteral("Windows操作系统"), 8}}},
        {"double-quoted text", u"Select UserID From Tbl_SetUser Where 姓名=\"李四\"", {{2}}},
        {"double-quoted text holding a quote",
         u"Select \"it's\" As T From knowcount Where id=1",
         {{QStringLiteral("it's")}}},
        {"quoted text is never rewritten",
         u"Select 'Top 1 #1/1/2011# True [x] \"y\"' As T From knowcount Where id=1",
         {{QStringLiteral("Top 1 #1/1/2011# True [x] \"y\"")}}},
        {"CInt rounds halves to even",
         u"Select CInt(2.5) As A, CInt(3.5) As B, CInt(-2.5) As C, CInt(' 12 ') As D, CInt(Null) As E From knowcount "
         u"Where id=1",
         {{2, 4, -2, 12, null()}}},
        {"CInt of a text column",
         u"Select I_TypeID From Tbl_QuestionType Where Cint(SubjectCode)=5 And I_TypeID>40",
         {{44}}},
    };
    auto db = client();
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(query(*db, QString::fromUtf16(c.statement)), c.rows);
    }
}

// @@IDENTITY becomes last_insert_rowid() only outside quotes. Single-quoted text is left alone,
// double-quoted text becomes single-quoted, and a bracketed name becomes a double-quoted
// identifier, all keeping @@IDENTITY as written.
TEST(JetSql, IdentityBecomesTheLastInsertedRowidOutsideQuotes)
{
    struct Case
    {
        const char16_t* jet;
        const char16_t* sqlite;
    };
    const Case cases[] = {
        {u"Select @@IDENTITY As TrainId", u"Select last_insert_rowid() As TrainId"},
        {u"select @@identity+1 As N", u"select last_insert_rowid()+1 As N"},
        {u"Select '@@IDENTITY' As T", u"Select '@@IDENTITY' As T"},
        {u"Select \"@@IDENTITY\" As T", u"Select '@@IDENTITY' As T"},
        {u"Select [@@IDENTITY] From T", u"Select \"@@IDENTITY\" From T"},
    };
    for (const Case& c : cases) {
        const QString jet = QString::fromUtf16(c.jet);
        // Only the `sql` text of the translation is compared; the second argument is the source
        // name, as errors in this suite report it.
        EXPECT_EQ(JetSql::translate(jet, QStringLiteral("DAO.Database")).sql, QString::fromUtf16(c.sqlite))
            << jet.toStdString();
    }
}

TEST_F(DaoTest, IdentityIsTheNumberOfTheConnectionsOwnInsert)
{
    const QString insert = QStringLiteral("Insert Into TrainInfo (UserId,SubjectCode,StartDate,TheoryNo,OperationNo)"
                                          " Values(1,1,#2011/4/5 10:00:00#,4,0)");
    // Two connections to the same file each insert a row. Each connection's @@IDENTITY must be its
    // own insert's TrainID, not the newest row in the table.
    auto mine = client();
    auto other = client();
    mine->Execute(insert);
    const Rows newest = query(*mine, "Select Max(TrainID) From TrainInfo");
    other->Execute(insert);
    const Rows othersNewest = query(*other, "Select Max(TrainID) From TrainInfo");
    // If both inserts gave the same maximum, the two checks below could not tell the connections
    // apart.
    ASSERT_NE(newest, othersNewest);
    EXPECT_EQ(query(*mine, "Select @@IDENTITY As TrainId"), newest);
    EXPECT_EQ(query(*other, "Select @@IDENTITY As TrainId"), othersNewest);
}

TEST_F(DaoTest, TextIsComparedWithoutRegardToCase)
{
    auto total = DBEngine::instance().OpenDatabase(paths.totalMdb);
    const Rows rows = {{QStringLiteral("JC01.mdb")}};
    // The code in three letter cases, bound as a parameter and then written as a literal, finds
    // the same row.
    for (const char* code : {"JC01", "jc01", "Jc01"})
        EXPECT_EQ(query(*total, "Select C_DataName From Tbl_Subject Where C_DataCode=?", {QString::fromLatin1(code)}),
                  rows)
            << code;
    EXPECT_EQ(query(*total, "Select C_DataName From Tbl_Subject Where C_DataCode='jc01'"), rows);
}

TEST_F(DaoTest, MalformedStatementsFailWithTheEngineNumbers)
{
    struct Case
    {
        const char* statement;
        int number;
    };
    // CInt(32767.5) rounds half to even to 32768, one past the 16-bit maximum 32767, so it fails
    // with 6 as 40000 does. CInt('abc') fails with 3464, the number used when text is put into a
    // number column.
    const Case cases[] = {
        {"Select 'abc From TrainInfo", 3075},
        {"Select TrainID From TrainInfo Where StartDate=#2011-13-45#", 3075},
        {"Select TrainID From TrainInfo Where StartDate=#2011-1-1", 3075},
        {"Select TrainID From TrainInfo Where StartDate=#yesterday#", 3075},
        {"Select * From [TrainInfo", 3075},
        {"Select Top From TrainInfo", 3075},
        {"Select * From NoSuchTable", 3078},
        {"Select NoSuchColumn From TrainInfo", 3000},
        {"Select CInt('abc') From knowcount", 3464},
        {"Select CInt(40000) From knowcount", 6},
        {"Select CInt(32767.5) From knowcount", 6},
    };
    auto db = client();
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { db->OpenRecordset(QString::fromUtf8(c.statement)); }), c.number) << c.statement;
}

// A missing table gets the engine's description naming the table, with source "DAO.Database". A
// missing column gets the SQLite message as its description.
TEST_F(DaoTest, ErrorsCarryTheEngineDescriptions)
{
    auto db = client();
    try {
        db->OpenRecordset("Select * From NoSuchTable");
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The Microsoft Jet database engine cannot find the input table or "
                                                  "query 'NoSuchTable'.  Make sure it exists and that its name is "
                                                  "spelled correctly."));
        EXPECT_EQ(e.source(), QStringLiteral("DAO.Database"));
    }
    try {
        db->OpenRecordset("Select NoSuchColumn From TrainInfo");
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("no such column: NoSuchColumn"));
    }
}
