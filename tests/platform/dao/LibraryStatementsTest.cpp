// Every statement the data classes and windows pass to the engine, as they build it, run
// against the sample databases: each must run and give the rows the sample data holds.
#include "tests/platform/dao/DaoFixture.h"

namespace {

// The sample database a case runs against. path() turns each value into a file under the fixture's
// paths.
enum class File { Client, Total, Bank, CzBank, KzTotal, LocalPaper };

// One statement with the parameters bound to its ? marks in order, and the expected values of one
// column in row order. For the join cases the statement pointer is null, and the text is passed to
// check() separately.
struct StatementCase
{
    File file;
    const char16_t* statement;
    QVariantList parameters;
    const char* column;  // the column whose values are checked
    QVariantList values; // that column, row by row
};

// Reads from the recordset's current row to EOF and collects the named field of each row, so the
// recordset is left at EOF. A statement that matches nothing gives an empty list. A case expecting
// {} therefore checks that no row came back, as with note 7 asked for under user 1.
QVariantList column(Recordset& rs, const char* name)
{
    QVariantList values;
    for (; !rs.isEOF(); rs.MoveNext())
        values.append(rs.Fields(name).Value());
    return values;
}

// Builds the practice-list join, one row per practice with its question scores and answer scores
// summed. Because TrainInfo and TrainResult are inner-joined, a practice with no result rows is
// left out. Training 11 is an example: its score sum is null, and it is missing from the default
// join's list. `filters` goes straight after the join condition, so it must begin with " And".
// `order` goes after the Group By. With both empty the text ends at the Group By, and the caller
// adds its own Order By.
QString practiceJoin(const QString& filters, const QString& order)
{
    return QStringLiteral("SELECT TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,")
           + QStringLiteral("TI.UseTime,TI.TheoryNo,TI.OperationNo,")
           + QStringLiteral(" Sum(TR.QuestionScore) As PaperScore,")
           + QStringLiteral(" Sum(TR.AnswerScore) As GetScore ") + QStringLiteral(" From TrainInfo TI,TrainResult TR")
           + QStringLiteral(" Where TI.TrainID = TR.TrainID ") + filters
           + QStringLiteral(
               " Group By TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,TI.UseTime,TI.TheoryNo,TI.OperationNo")
           + order;
}

// Builds a practice's result rows with each question type's style and subject code. `trainId` is
// written into the text as a number, not bound as a parameter. The Cint condition compares the
// type's subject code as an integer with the practice's. Rows whose type belongs to another
// subject fail it and drop out.
QString resultJoin(int trainId, const QString& order)
{
    return QStringLiteral("SELECT TR.*,TQ.C_TestStyle,TQ.SubjectCode")
           + QStringLiteral(" From TrainInfo TI,TrainResult TR,Tbl_QuestionType TQ")
           + QStringLiteral(" Where TI.TrainID = TR.TrainID And TR.TrainID =") + QString::number(trainId)
           + QStringLiteral(" And TQ.I_TypeID = TR.QuestionType")
           + QStringLiteral(" And Cint(TQ.SubjectCode) = TI.SubjectCode") + order;
}

} // namespace

class LibraryStatementsTest : public DaoTest
{
protected:
    // The trailing empty return is reached only for a value outside the enum; an empty path then
    // reaches OpenDatabase.
    QString path(File file) const
    {
        switch (file) {
        case File::Client: return paths.clientMdb;
        case File::Total: return paths.totalMdb;
        case File::Bank: return paths.bankPath + QStringLiteral("/JC01.mdb");
        case File::CzBank: return paths.bankPath + QStringLiteral("/CZ01.mdb");
        case File::KzTotal: return paths.kzPath + QStringLiteral("/total.mdb");
        case File::LocalPaper: return paths.localPaperMdb;
        }
        return {};
    }

    // Opens the case's file afresh for every statement, so no recordset or state carries over
    // between cases. SCOPED_TRACE tags any failure with the statement text.
    void check(const StatementCase& c, const QString& statement)
    {
        SCOPED_TRACE(statement.toStdString());
        auto db = DBEngine::instance().OpenDatabase(path(c.file));
        auto rs = db->OpenRecordset(statement, c.parameters);
        EXPECT_EQ(column(*rs, c.column), c.values);
    }
};

// The statements are kept exactly as the data classes build them, doubled spaces included. A Sum
// over no rows is expected as null, not zero, as for training 11.
TEST_F(LibraryStatementsTest, ReadStatementsRunAndGiveTheSampleRows)
{
    // The choice letters expected from Tbl_ChoiceVice. The third one is named `cc` because `c` is
    // the loop variable below.
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), cc = QStringLiteral("C"), d = QStringLiteral("D");
    const StatementCase cases[] = {
        {File::Client, u"Select Count(*) As RowsCount From TrainInfo ", {}, "RowsCount", {12}},
        {File::Client,
         u"Select Count(*) As RowsCount From TrainInfo  Where  UserId=1 And  SubjectCode=1",
         {},
         "RowsCount",
         {5}},
        {File::Client, u"Select Count(*) As RowsCount From TrainInfo  Where  SubjectCode=3", {}, "RowsCount", {2}},
        {File::Client,
         u"Select Sum(QuestionScore) As TrainScore From TrainResult Where TrainID=1",
         {},
         "TrainScore",
         {20.0}},
        {File::Client,
         u"Select Sum(QuestionScore) As TrainScore From TrainResult Where TrainID=11",
         {},
         "TrainScore",
         {null()}},
        {File::Client, u"Select * From TrainInfo Where TrainId=4", {}, "UseTime", {4200}},
        {File::Client, u"Select Top 1 * From TrainInfo Order by TrainID Desc", {}, "TrainId", {12}},
        {File::Client, u"Select top 1 * From TrainResult", {}, "TrainID", {1}},
        {File::Client,
         u"Select * From TrainResult Where TrainID=1 And DataCode=? And QuestionRecNo=?",
         {QStringLiteral("JC01"), QStringLiteral("1101002")},
         "StudentAnswer",
         {QStringLiteral("4")}},
        {File::Client, u"Select * From Tbl_SetUser Where UserID=1", {}, "姓名", {QStringLiteral("张三")}},
        {File::Client, u"Select * From Tbl_SubjectBrief Where SubjectCode=5", {}, "StudentKnow", {null()}},
        {File::Client,
         u"Select * From Tbl_QuestionType Where I_TypeID=43",
         {},
         "C_TestStyle",
         {QStringLiteral("程序调试")}},
        {File::Client, u"Select Count(*) As RowsCount From Notes", {}, "RowsCount", {8}},
        {File::Client,
         u"Select Count(*) As RowsCount From Notes Where  CreateUserId=1 And  SubjectCode=1",
         {},
         "RowsCount",
         {6}},
        {File::Client, u"Select Count(*) As RowsCount From Notes Where  CreateUserId=2", {}, "RowsCount", {2}},
        {File::Client,
         u"Select * From Notes Where DataCode=? And QuestionRecNo=? And SubjectCode=1 And CreateUserId=1",
         {QStringLiteral("JC01"), QStringLiteral("1101001")},
         "NoteId",
         {1}},
        {File::Client,
         u"Select * From Notes Where DataCode=? And QuestionRecNo=?",
         {QStringLiteral("CZ01"), QStringLiteral("2106003")},
         "NoteId",
         {8}},
        {File::Client, u"Select top 1 * From Notes", {}, "NoteId", {1}},
        {File::Client, u"Select * From Notes Where NoteId=7 And CreateUserID=2", {}, "Name", {QStringLiteral("CPU")}},
        {File::Client, u"Select * From Notes Where NoteId=7 And CreateUserID=1", {}, "Name", {}},
        {File::Client,
         u"Select DataCode From Notes  Group by DataCode",
         {},
         "DataCode",
         {QStringLiteral("CZ01"), QStringLiteral("JC01")}},
        {File::Client,
         u"Select DataCode From Notes  Where  SubjectCode=5 And CreateUserId=2 Group by DataCode",
         {},
         "DataCode",
         {QStringLiteral("CZ01")}},
        {File::Client,
         u"Select * From Notes Where DataCode=? And CreateUserId=1 And SubjectCode=1 Order By CreateDate",
         {QStringLiteral("JC01")},
         "NoteId",
         {1, 2, 3, 6}},
        {File::Client, u"Select * from knowcount order by [id]", {}, "id", {1, 2, 3, 4, 5}},
        {File::Total,
         u"Select * From Tbl_Subject Where C_DataCode=?",
         {QStringLiteral("CZ01")},
         "C_DataName",
         {QStringLiteral("CZ01.mdb")}},
        {File::Total,
         u"Select * From tbl_totalinfo Where C_DataCode=?",
         {QStringLiteral("JC01")},
         "C_DataName",
         {QStringLiteral("JC01.mdb")}},
        {File::KzTotal,
         u"Select * From tbl_totalinfo Where C_DataCode=?",
         {QStringLiteral("JC01")},
         "C_DataName",
         {QStringLiteral("JC01KZ.mdb")}},
        {File::Bank,
         u"Select * From Tbl_Information Where C_TblCode=?",
         {QStringLiteral("08")},
         "C_Tblname",
         {QStringLiteral("tbl_fill")}},
        {File::Bank,
         u"Select * From [tbl_fill] Where C_RecNo=?",
         {QStringLiteral("1108001")},
         "C_Answer",
         {QStringLiteral("1024")}},
        {File::Bank,
         u"Select * From [TBL_CHOICES] Where C_RecNo=?",
         {QStringLiteral("1102001")},
         "C_Answer",
         {QStringLiteral("11")}},
        {File::Bank,
         u"Select * From Tbl_ChoiceVice Where C_RecNo=? Order by C_ChoiceAnswer",
         {QStringLiteral("1101001")},
         "C_choiceanswer",
         {a, b, cc, d}},
        {File::Bank, u"Select * From tbl_public Where C_Recno=?", {QStringLiteral("1105001")}, "M_Analysis", {null()}},
        {File::CzBank,
         u"Select * From [TBL_OPERATION] Where C_RecNo=?",
         {QStringLiteral("2106002")},
         "O_RudeCont",
         {null()}},
        {File::LocalPaper,
         u"Select * From Tbl_Subject Where C_DataCode=? And SubjectCode=3",
         {QStringLiteral("JC03")},
         "C_DataName",
         {QStringLiteral("JC03.mdb")}},
        {File::LocalPaper,
         u"Select * From Tbl_Information Where C_TblCode=?",
         {QStringLiteral("01")},
         "C_Tblname",
         {QStringLiteral("TBL_CHOICE")}},
        {File::LocalPaper,
         u"Select * From [TBL_CHOICE] Where C_RecNo=? And C_DataCode=? And SubjectCode=3",
         {QStringLiteral("1101001"), QStringLiteral("JC03")},
         "C_Answer",
         {QStringLiteral("8")}},
        {File::LocalPaper,
         u"Select * From Tbl_ChoiceVice Where C_RecNo=? And C_DataCode=? And SubjectCode=3 Order by C_ChoiceAnswer",
         {QStringLiteral("1101001"), QStringLiteral("JC03")},
         "C_ChoiceAnswer",
         {a, cc, d}},
    };
    // The statements are UTF-16 literals and are turned into QString one case at a time.
    for (const StatementCase& c : cases)
        check(c, QString::fromUtf16(c.statement));
}

TEST_F(LibraryStatementsTest, JoinsRunAsTheWindowsBuildThem)
{
    // These cases carry no statement text. Each one is paired by index with the entry at the same
    // place in `statements` below, so the two arrays must keep the same order and length.
    const StatementCase joins[] = {
        // The practice list (newest first), the chart (oldest first) and the default join.
        {File::Client, nullptr, {}, "TrainID", {12, 4, 3, 2, 1}},
        {File::Client, nullptr, {}, "TrainID", {7, 8}},
        {File::Client, nullptr, {}, "TrainID", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
        // A practice's results in paper order: by place for subjects 2 and 3 and written
        // practices, by part for others; a type of another subject is left out.
        {File::Client, nullptr, {}, "QuestionNo", {1, 2, 3}},
        {File::Client, nullptr, {}, "QuestionNo", {2, 3, 1}},
        {File::Client,
         nullptr,
         {},
         "QuestionRecNo",
         {QStringLiteral("1101001"), QStringLiteral("1101002"), QStringLiteral("1102001"), QStringLiteral("1104002"),
          QStringLiteral("1103001"), QStringLiteral("1105001")}},
        {File::Client,
         nullptr,
         {},
         "C_TestStyle",
         {QStringLiteral("单选题"), QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("是非题")}},
    };
    // Practice list for user 1, subject 1, newest first. Then the chart for user 2, oldest first.
    // Then the unfiltered join, ordered by TrainID. Then result joins for practices 5, 6, 1 and 9,
    // each with the ordering its window uses.
    const QString statements[] = {
        practiceJoin(QStringLiteral(" And TI.UserID=1 And TI.SubjectCode=1"),
                     QStringLiteral(" Order By TI.StartDate Desc")),
        practiceJoin(QStringLiteral(" And TI.UserID=2 And TI.SubjectCode=1"), QStringLiteral(" Order By TI.StartDate")),
        practiceJoin({}, {}) + QStringLiteral(" Order By TI.TrainID"),
        resultJoin(5, QStringLiteral(" Order by TQ.I_TypeID,TR.QuestionNO")),
        resultJoin(6, QStringLiteral(" Order by TQ.I_TypeId,TR.Distin")),
        resultJoin(1, QStringLiteral(" Order by TQ.I_TypeID, TR.QuestionNO")),
        resultJoin(9, QStringLiteral(" Order by TQ.I_TypeID, TR.QuestionNO")),
    };
    // The loop bound comes from `joins`. If `statements` held fewer entries, indexing it would run
    // past its end.
    for (std::size_t i = 0; i < std::size(joins); ++i)
        check(joins[i], statements[i]);
}

// Checks values and reported column types on a grouped join. The scores are compared as doubles
// because they are sums.
TEST_F(LibraryStatementsTest, PracticeJoinGivesTotalsAndTypedColumns)
{
    auto db = client();
    auto rs = db->OpenRecordset(practiceJoin(QStringLiteral(" And TI.UserID=1 And TI.SubjectCode=1"),
                                             QStringLiteral(" Order By TI.StartDate Desc")));
    // The newest-first list runs 12, 4, 3, 2, 1, so one step past the first row lands on practice
    // 4.
    rs->MoveNext(); // practice 4
    EXPECT_EQ(rs->Fields("TrainID").Value(), QVariant(4));
    EXPECT_EQ(rs->Fields("StartDate").Value(), QVariant(QDateTime(QDate(2011, 4, 1), QTime(8, 3, 7))));
    EXPECT_EQ(rs->Fields("PaperScore").Value().toDouble(), 28.0);
    EXPECT_EQ(rs->Fields("GetScore").Value().toDouble(), 22.0);
    // The layer must report these as Date, Long and Double, not as untyped text. A grouped
    // statement gives a recordset that cannot be updated.
    EXPECT_EQ(rs->Fields("StartDate").Type(), JetType::Date);
    EXPECT_EQ(rs->Fields("UseTime").Type(), JetType::Long);
    EXPECT_EQ(rs->Fields("PaperScore").Type(), JetType::Double);
    EXPECT_FALSE(rs->Updatable());
}

// RecordsAffected reflects only the most recent Execute on the same database object.
TEST_F(LibraryStatementsTest, ActionStatementsReportTheRowsTheyChanged)
{
    auto db = client();
    // The date is a #…# literal with single-digit hour and minute. It must read back as 08:03:07
    // on 2011-04-05. EndDate is not given, so it comes back null.
    db->Execute(
        "Insert Into TrainInfo (UserId,SubjectCode,StartDate,TheoryNo,OperationNo) Values(1,3,#2011-4-5 8:3:7#,5,0)");
    EXPECT_EQ(db->RecordsAffected(), 1);
    auto rs = db->OpenRecordset("Select Top 1 * From TrainInfo Order by TrainID Desc");
    // The sample's highest TrainID is 12, so the new row gets 13.
    EXPECT_EQ(rs->Fields("TrainId").Value(), QVariant(13));
    EXPECT_EQ(rs->Fields("StartDate").Value(), QVariant(QDateTime(QDate(2011, 4, 5), QTime(8, 3, 7))));
    EXPECT_EQ(rs->Fields("EndDate").Value(), null());
    rs->Close();

    db->Execute("Delete From Notes Where NoteId=8");
    EXPECT_EQ(db->RecordsAffected(), 1);
    // Note 8 was deleted by the line above, so the same delete now matches nothing. The count must
    // drop to 0 rather than keep the previous 1.
    db->Execute("Delete From Notes Where NoteId=8");
    EXPECT_EQ(db->RecordsAffected(), 0);
    db->Execute("Update TrainResult Set StudentAnswer='' Where TrainID=1");
    // Training 1 has six result rows; resultJoin(1) above also lists six question numbers. Every
    // one of them counts as changed, whatever its earlier answer.
    EXPECT_EQ(db->RecordsAffected(), 6);
}
