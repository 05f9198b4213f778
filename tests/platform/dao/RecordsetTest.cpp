// Recordsets as the library drives them: moving and counting, the current row, updatable
// one-table SELECTs against read-only joins and aggregates, and writing rows through Edit,
// AddNew and Delete.
#include "tests/platform/dao/DaoFixture.h"

#include <QDateTime>

// The same moves over the same rows, once updatable (rows known by their key) and once read-only
// (rows kept as read): both must see the same positions, counts and errors.
TEST_F(DaoTest, MovesAndCountsAreTheSameForUpdatableAndReadOnlyRecordsets)
{
    // Each step is a move, then where the list must stand, its RecordCount and the error the move
    // raised; the same table serves both statements.
    struct Step
    {
        // One of "open", "next", "previous", "first" or "last"; "open" matches no branch below, so
        // its step checks the list as it stands right after opening.
        const char* move;
        // "BOF" or "EOF" when the list is off its rows, otherwise field 0 of the current row as
        // text, as `where` reports it.
        QString position;
        // RecordCount counts only the rows reached so far: 1 right after opening, 2 after the
        // first MoveNext, 5 once MoveLast has read them all.
        int count;
        // 0 when the move succeeds; 3021 when the list is already at BOF or EOF and moves further
        // that way.
        int error;
    };
    // Traced: from row 1, next reaches 2, two previous moves reach BOF without error, a third
    // previous fails with 3021 and stays at BOF, and next from BOF lands on row 1 again.
    const Step steps[] = {
        {"open", "1", 1, 0},          {"next", "2", 2, 0},     {"previous", "1", 2, 0}, {"previous", "BOF", 2, 0},
        {"previous", "BOF", 2, 3021}, {"next", "1", 2, 0},     {"last", "5", 5, 0},     {"next", "EOF", 5, 0},
        {"next", "EOF", 5, 3021},     {"previous", "5", 5, 0}, {"first", "1", 5, 0},    {"next", "2", 5, 0},
    };
    auto db = client();
    // Both statements give the same five rows in the same order; only the Group By one is
    // read-only.
    for (const char* statement : {"Select id, 知识点 From knowcount Order By id",
                                  "Select id, 知识点 From knowcount Group By id, 知识点 Order By id"}) {
        auto rs = db->OpenRecordset(QString::fromUtf8(statement));
        // Which statement is updatable is told apart by the word "Group" alone.
        EXPECT_EQ(rs->Updatable(), QByteArray(statement).contains("Group") ? false : true);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(statement) + ": " + step.move);
            const QByteArray move(step.move);
            // errorOf gives 0 when the block raises nothing, which the steps with error 0 rely on.
            const int error = errorOf([&] {
                if (move == "next")
                    rs->MoveNext();
                if (move == "previous")
                    rs->MovePrevious();
                if (move == "first")
                    rs->MoveFirst();
                if (move == "last")
                    rs->MoveLast();
            });
            EXPECT_EQ(error, step.error);
            // Position and count are checked after every step, failed ones too, so a failing move
            // must leave both as they were.
            EXPECT_EQ(where(*rs, [&] { return rs->Fields(0).Value().toString(); }), step.position);
            EXPECT_EQ(rs->RecordCount(), step.count);
        }
    }
}

TEST_F(DaoTest, EmptyRecordsetHasNoCurrentRow)
{
    auto db = client();
    for (const char* statement : {"Select * From TrainInfo Where TrainID=99",
                                  "Select TrainID From TrainInfo Where TrainID=99 Group By TrainID"}) {
        auto rs = db->OpenRecordset(QString::fromUtf8(statement));
        // Both flags hold at once only on a list without rows.
        EXPECT_TRUE(rs->isBOF() && rs->isEOF()) << statement;
        EXPECT_EQ(rs->RecordCount(), 0);
        // With no current row, reading a field fails with the same 3021 as the moves.
        EXPECT_EQ(errorOf([&] { rs->Fields("TrainID").Value(); }), 3021);
        EXPECT_EQ(errorOf([&] { rs->MoveFirst(); }), 3021);
        EXPECT_EQ(errorOf([&] { rs->MoveLast(); }), 3021);
        EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    }
}

TEST_F(DaoTest, OnlyOneTableSelectsAreUpdatable)
{
    // Aliased tables, with or without As, still count as one table; joins, aggregates, Group By,
    // Distinct, computed columns and Union give read-only lists.
    const std::pair<const char*, bool> cases[] = {
        {"Select * From TrainInfo Where TrainId=1", true},
        {"Select top 1 * From TrainResult", true},
        {"Select TI.UseTime From TrainInfo TI Where TI.TrainID=1", true},
        {"Select T.UseTime From TrainInfo As T Where T.TrainID=1", true},
        {"Select * From [TBL_OTHER_NAME_IS_NOT_HERE]", false},
        {"Select * From TrainInfo TI,TrainResult TR Where TI.TrainID = TR.TrainID", false},
        {"Select * From TrainInfo Inner Join TrainResult On TrainInfo.TrainID = TrainResult.TrainID", false},
        {"Select Count(*) As RowsCount From TrainInfo", false},
        {"Select Sum(QuestionScore) As TrainScore From TrainResult Where TrainID=1", false},
        {"Select DataCode From Notes Group by DataCode", false},
        {"Select Distinct DataCode From Notes", false},
        {"Select UseTime * 2 As Twice From TrainInfo", false},
        {"Select TrainID From TrainInfo Union Select TrainID From TrainResult", false},
    };
    auto db = client();
    for (const auto& [statement, updatable] : cases) {
        // A table that does not exist fails already at OpenRecordset with 3078, so no recordset is
        // left to check.
        if (QByteArray(statement).contains("NOT_HERE")) {
            EXPECT_EQ(errorOf([&] { db->OpenRecordset(QString::fromUtf8(statement)); }), 3078);
            continue;
        }
        auto rs = db->OpenRecordset(QString::fromUtf8(statement));
        EXPECT_EQ(rs->Updatable(), updatable) << statement;
        // On a read-only list each way to start a write is refused with 3027.
        if (!updatable) {
            EXPECT_EQ(errorOf([&] { rs->Edit(); }), 3027) << statement;
            EXPECT_EQ(errorOf([&] { rs->AddNew(); }), 3027) << statement;
            EXPECT_EQ(errorOf([&] { rs->Delete(); }), 3027) << statement;
        }
    }
}

TEST_F(DaoTest, EditUpdateWritesOnlyTheAssignedColumns)
{
    auto db = client();
    auto rs = db->OpenRecordset("Select * From TrainInfo Where TrainId=12");
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), Recordset::dbEditInProgress);
    // Only these three columns are assigned; the Update must leave the other columns of row 12 as
    // stored.
    rs->Fields("EndDate").setValue(QDateTime(QDate(2011, 5, 2), QTime(8, 30, 15)));
    rs->Fields("UseTime").setValue(1815);
    rs->Fields("Score").setValue(17.5f);
    // Reading during the edit gives the pending values.
    EXPECT_EQ(rs->Fields("UseTime").Value(), QVariant(1815));
    rs->Update();
    EXPECT_EQ(rs->EditMode(), Recordset::dbEditNone);
    // The recordset shows the row as written.
    EXPECT_EQ(rs->Fields("Score").Value(), QVariant(17.5f));
    // StartDate and AnswerScore keep their stored values, 8:00 on the same day and null, so Update
    // wrote the assigned columns only.
    EXPECT_EQ(query(*db, "Select EndDate, UseTime, Score, StartDate, AnswerScore From TrainInfo Where TrainID=12"),
              (Rows{{QDateTime(QDate(2011, 5, 2), QTime(8, 30, 15)), 1815, 17.5f,
                     QDateTime(QDate(2011, 5, 2), QTime(8, 0)), null()}}));
    // Two rows: row 12 now, and TrainID 1, which already held 1815.
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainInfo Where UseTime=1815"), (Rows{{2}}));
}

TEST_F(DaoTest, AddNewInsertsAssignedColumnsAndTheRestTakeTheirDefaults)
{
    auto db = client();
    // Top 1 gives a list of one row before AddNew, so RecordCount reads 2 afterwards.
    auto rs = db->OpenRecordset("Select top 1 * From Notes");
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), Recordset::dbEditAdd);
    rs->Fields("DataCode").setValue(QStringLiteral("JC01"));
    rs->Fields("QuestionRecNo").setValue(QStringLiteral("1101003"));
    rs->Fields("Name").setValue(QStringLiteral("合法文件名"));
    rs->Fields("CreateUserID").setValue(-1);
    rs->Fields("CreateDate").setValue(QDateTime(QDate(2011, 6, 1), QTime(7, 5, 9)));
    rs->Update();
    // The current row is still the one before AddNew; the new one joins the end.
    EXPECT_EQ(rs->Fields("NoteId").Value(), QVariant(1));
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    // NoteId was never assigned; the 9 comes from the table itself.
    EXPECT_EQ(rs->Fields("NoteId").Value(), QVariant(9));
    // Columns left unassigned read back as the table's defaults: null Content and SubjectCode,
    // ViewTimes 0, IsShared and boolkz false.
    EXPECT_EQ(query(*db,
                    "Select NoteId, Name, Content, CreateUserID, CreateDate, ViewTimes, IsShared, SubjectCode, boolkz"
                    " From Notes Where QuestionRecNo=?",
                    {QStringLiteral("1101003")}),
              (Rows{{9, QStringLiteral("合法文件名"), null(), -1, QDateTime(QDate(2011, 6, 1), QTime(7, 5, 9)), 0,
                     false, null(), false}}));
}

TEST_F(DaoTest, AddNewOnAnEmptyRecordsetLeavesItAtTheEnd)
{
    auto db = client();
    auto rs = db->OpenRecordset("Select * From TrainResult Where TrainID=11");
    rs->AddNew();
    rs->Fields("TrainID").setValue(11);
    // An empty string is stored as empty, not null, while the unassigned Distin reads back as
    // null.
    rs->Fields("ErrInfo").setValue(QString());
    rs->Update();
    EXPECT_TRUE(rs->isEOF());
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("TrainID").Value(), QVariant(11));
    EXPECT_EQ(rs->Fields("ErrInfo").Value(), QVariant(QString("")));
    EXPECT_EQ(rs->Fields("Distin").Value(), null());
}

TEST_F(DaoTest, CancelledOrAbandonedEditsWriteNothing)
{
    auto db = client();
    const Rows before = query(*db, "Select * From Notes Order By NoteId");
    // Three ways to leave an edit without Update: CancelUpdate, closing the list, and moving off
    // the row.
    const std::function<void(Recordset&)> endings[] = {
        [](Recordset& rs) { rs.CancelUpdate(); },
        [](Recordset& rs) { rs.Close(); },
        [](Recordset& rs) { rs.MoveNext(); },
    };
    for (const auto& end : endings) {
        // Each ending is tried once for Edit and once for AddNew, each on a fresh recordset.
        for (bool adding : {false, true}) {
            auto rs = db->OpenRecordset("Select * From Notes Order By NoteId");
            adding ? rs->AddNew() : rs->Edit();
            rs->Fields("Name").setValue(QStringLiteral("未保存"));
            end(*rs);
        }
    }
    {
        // Releasing the recordset object drops a pending AddNew too.
        auto rs = db->OpenRecordset("Select * From Notes");
        rs->AddNew();
        rs->Fields("Name").setValue(QStringLiteral("未保存"));
    }
    // The whole table must match its state before any of the abandoned edits.
    EXPECT_EQ(query(*db, "Select * From Notes Order By NoteId"), before);
}

TEST_F(DaoTest, WritingWithoutEditIsRefused)
{
    auto db = client();
    auto rs = db->OpenRecordset("Select * From Notes Where NoteId=1");
    // Outside an edit, assigning a field, Update and CancelUpdate all fail with 3020.
    EXPECT_EQ(errorOf([&] { rs->Fields("Name").setValue(QStringLiteral("x")); }), 3020);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs->CancelUpdate(); }), 3020);
    // The statement yields one row, so MoveNext leaves the list at EOF and Edit fails with 3021
    // for want of a current row.
    rs->MoveNext();
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), 3021);
    // A computed column alone is enough to make the list read-only.
    auto sum = db->OpenRecordset("Select NoteId, ViewTimes + 1 As Next From Notes Where NoteId=1");
    EXPECT_TRUE(!sum->Updatable());
}

TEST_F(DaoTest, FailedUpdateLeavesTheRowAndKeepsTheEditPending)
{
    auto db = client();
    auto rs = db->OpenRecordset("Select * From Tbl_SetUser Where UserID=2");
    rs->Edit();
    rs->Fields("姓名").setValue(QStringLiteral("王五"));
    rs->Fields("UserID").setValue(1); // already taken
    // 3022 because UserID 1 is already taken; nothing is written and the edit stays open with both
    // pending values.
    EXPECT_EQ(errorOf([&] { rs->Update(); }), 3022);
    EXPECT_EQ(rs->EditMode(), Recordset::dbEditInProgress);
    EXPECT_EQ(query(*db, "Select UserID, 姓名 From Tbl_SetUser Order By UserID"),
              (Rows{{1, QStringLiteral("张三")}, {2, QStringLiteral("李四")}}));
    // Corrected, the same edit goes through.
    rs->Fields("UserID").setValue(3);
    rs->Update();
    EXPECT_EQ(query(*db, "Select UserID, 姓名 From Tbl_SetUser Order By UserID"),
              (Rows{{1, QStringLiteral("张三")}, {3, QStringLiteral("王五")}}));
}

TEST_F(DaoTest, DeleteRemovesTheCurrentRow)
{
    auto db = client();
    // CreateUserID 2 has the rows 7 and 8.
    auto rs = db->OpenRecordset("Select * From Notes Where CreateUserID=2 Order By NoteId");
    EXPECT_EQ(rs->Fields("NoteId").Value(), QVariant(7));
    rs->Delete();
    // A deleted row stays current but reads as 3167; the list is not moved to EOF.
    EXPECT_EQ(errorOf([&] { rs->Fields("NoteId").Value(); }), 3167);
    EXPECT_FALSE(rs->isEOF());
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("NoteId").Value(), QVariant(8));
    // RecordCount drops the deleted row: two rows, one deleted, gives 1.
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->Delete();
    rs->MoveNext();
    EXPECT_TRUE(rs->isEOF());
    // 6 rows remain in Notes after the two deletes.
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{6}}));
}

// A change this process makes while a recordset is open: an updatable one reads its rows again by
// key and sees the change at once (a deleted row reads as deleted), a read-only one keeps the rows
// it had.
TEST_F(DaoTest, ChangesWhileARecordsetIsOpen)
{
    auto db = client();
    auto live = db->OpenRecordset("Select TrainID, UseTime From TrainInfo Order By TrainID");
    // Group By makes this list read-only, so it keeps the rows it read at opening, while `live`
    // reads each row again by key.
    auto kept = db->OpenRecordset("Select TrainID, UseTime From TrainInfo Group By TrainID, UseTime Order By TrainID");
    db->Execute("Update TrainInfo Set UseTime=7 Where TrainID=1 Or TrainID=3");
    db->Execute("Delete From TrainInfo Where TrainID=2");
    db->Execute("Insert Into TrainInfo (UserId) Values (1)");

    EXPECT_EQ(live->Fields("UseTime").Value(), QVariant(7));
    EXPECT_EQ(kept->Fields("UseTime").Value(), QVariant(1815));
    live->MoveNext();
    kept->MoveNext();
    // TrainID 2 was deleted, so the updatable list reads 3167 there while the kept one still shows
    // 2700.
    EXPECT_EQ(errorOf([&] { live->Fields("UseTime").Value(); }), 3167);
    EXPECT_EQ(kept->Fields("UseTime").Value(), QVariant(2700));
    live->MoveNext();
    kept->MoveNext();
    // The third row, TrainID 3, shows the Update's 7 on the live list and its old 3600 on the kept
    // one.
    EXPECT_EQ(live->Fields("UseTime").Value(), QVariant(7));
    EXPECT_EQ(kept->Fields("UseTime").Value(), QVariant(3600));
    live->MoveLast();
    kept->MoveLast();
    EXPECT_EQ(live->RecordCount(), 12);
    EXPECT_EQ(kept->RecordCount(), 12);
}

TEST_F(DaoTest, FieldsByNameWithoutRegardToCaseAndByPosition)
{
    auto db = client();
    // PaperScore is the alias of an aggregate; the two other fields are qualified by the TI alias.
    auto rs = db->OpenRecordset(
        "SELECT TI.TrainID, TI.userid, Sum(TR.QuestionScore) As PaperScore From TrainInfo TI,"
        " TrainResult TR Where TI.TrainID = TR.TrainID And TI.TrainID=1 Group By TI.TrainID, TI.UserID");
    EXPECT_EQ(rs->Fields().Count(), 3);
    // The field's name is the column name without its table alias; the qualified form is refused
    // with 3265 below.
    EXPECT_EQ(rs->Fields(0).Name(), QStringLiteral("TrainID"));
    EXPECT_EQ(rs->Fields(2).Name(), QStringLiteral("PaperScore"));
    // Names match regardless of case.
    for (const char* name : {"TrainID", "trainid", "TRAINID", "TrainId"})
        EXPECT_EQ(rs->Fields(name).index(), 0) << name;
    for (const char* name : {"UserID", "UserId", "userID"})
        EXPECT_EQ(rs->Fields(name).Value(), QVariant(1)) << name;
    // The same lookup works with a UTF-16 literal and with a QString.
    EXPECT_EQ(rs->Fields(u"paperscore").Value().toDouble(), 20.0);
    EXPECT_EQ(rs->Fields(QStringLiteral("PAPERSCORE")).Value().toDouble(), 20.0);
    EXPECT_EQ(rs->Fields().Item("UserId").Value(), QVariant(1));
    EXPECT_EQ(errorOf([&] { rs->Fields("TI.TrainID"); }), 3265);
    EXPECT_EQ(errorOf([&] { rs->Fields("Nothing"); }), 3265);
    // Positions run from 0 to 2 here; 3 and -1 both fail with 3265.
    EXPECT_EQ(errorOf([&] { rs->Fields(3); }), 3265);
    EXPECT_EQ(errorOf([&] { rs->Fields(-1); }), 3265);
}

TEST_F(DaoTest, RecordsetOfAClosedOrReleasedDatabaseFailsWith3420)
{
    // Close is among the uses, so closing a recordset of a closed database also fails with 3420.
    const std::function<void(Recordset&)> uses[] = {
        [](Recordset& rs) { rs.isEOF(); },
        [](Recordset& rs) { rs.MoveNext(); },
        [](Recordset& rs) { rs.MoveLast(); },
        [](Recordset& rs) { rs.RecordCount(); },
        [](Recordset& rs) { rs.Fields("TrainID").Value(); },
        [](Recordset& rs) { rs.Fields().Count(); },
        [](Recordset& rs) { rs.Edit(); },
        [](Recordset& rs) { rs.Close(); },
    };
    for (bool release : {false, true}) {
        for (const auto& use : uses) {
            auto db = client();
            auto rs = db->OpenRecordset("Select * From TrainInfo");
            // A Field taken before the database goes away must fail as well, not keep reading.
            const Field field = rs->Fields("TrainID");
            // An edit is left pending when the database is closed or released.
            rs->Edit();
            // Releasing this handle and closing the database must fail in the same way while the
            // recordset is still held.
            release ? db.reset() : db->Close();
            EXPECT_EQ(errorOf([&] { use(*rs); }), 3420);
            EXPECT_EQ(errorOf([&] { field.Value(); }), 3420);
        }
    }
    auto db = client();
    auto rs = db->OpenRecordset("Select * From TrainInfo");
    // After its own Close a recordset fails with 3420, and a second Close fails too.
    rs->Close();
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3420);
    EXPECT_EQ(errorOf([&] { rs->Close(); }), 3420);
    // Once the database is closed, opening, executing and closing it again each fail with 3420.
    db->Close();
    EXPECT_EQ(errorOf([&] { db->OpenRecordset("Select * From TrainInfo"); }), 3420);
    EXPECT_EQ(errorOf([&] { db->Execute("Delete From Notes"); }), 3420);
    EXPECT_EQ(errorOf([&] { db->Close(); }), 3420);
}

// The rows a list keeps are packed: a row of TrainResult's 13 columns, as the practice log keeps
// them, takes at most 160 bytes, read-only or updatable (with its rowid).
TEST_F(DaoTest, AListKeepsARowOfTrainResultInAtMost160Bytes)
{
    const SampleData::Paths large = SampleData::buildLarge(temp.file("large"), 100, 100, 0);
    auto db = DBEngine::instance().OpenDatabase(large.clientMdb);
    for (const char* statement :
         {"Select * From TrainResult", "Select * From TrainResult Union All Select * From TrainResult Where 0"}) {
        auto rs = db->OpenRecordset(QString::fromLatin1(statement));
        // MoveLast reads every row, so keptBytes covers all 10000 before it is divided.
        rs->MoveLast();
        ASSERT_EQ(rs->RecordCount(), 10000);
        // The bound is on the average per row, not on any single row.
        EXPECT_LE(double(rs->keptBytes()) / rs->RecordCount(), 160.0) << statement;
    }
}
