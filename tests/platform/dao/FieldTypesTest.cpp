// Values as the layer hands them out and takes them in: converted by the column's declared
// type whatever SQLite stored, Null as a null QVariant, and assignments that do not fit a
// column refused with the engine's error instead of stored as something else.
#include "tests/platform/dao/DaoFixture.h"

#include <QDateTime>

namespace {

// One row of the read table: a statement, a column read from its first row, the Field type the
// layer must report, the QVariant type id the value must carry, and the value itself.
struct ReadCase
{
    const char* statement;
    const char* field;
    int type;     // Field.Type
    int metaType; // what the QVariant holds
    QVariant value;
};

} // namespace

// Type, QVariant type id and value are checked apart, because QVariant can compare numbers of
// different types as equal; a Single read back as a double would pass the value check and fail
// only the type id check.
TEST_F(DaoTest, FieldsReadAsTheirDeclaredType)
{
    // Computed columns get a type from their result: Count(*) reads as Long, and Sum(UseTime) /
    // 2.0 reads as Double, 1815 / 2.0 = 907.5.
    const ReadCase cases[] = {
        {"Select * From TrainInfo Where TrainID=1", "UseTime", JetType::Long, QMetaType::Int, 1815},
        {"Select * From TrainInfo Where TrainID=1", "TrainID", JetType::Long, QMetaType::Int, 1},
        {"Select * From TrainInfo Where TrainID=1", "Score", JetType::Single, QMetaType::Float, 15.0f},
        {"Select * From TrainInfo Where TrainID=4", "AnswerScore", JetType::Single, QMetaType::Float, 88.5f},
        {"Select * From TrainInfo Where TrainID=1", "EndDate", JetType::Date, QMetaType::QDateTime,
         QDateTime(QDate(2011, 3, 1), QTime(9, 30, 15))},
        {"Select * From Notes Where NoteId=3", "IsShared", JetType::Boolean, QMetaType::Bool, true},
        {"Select * From Notes Where NoteId=1", "IsShared", JetType::Boolean, QMetaType::Bool, false},
        {"Select * From Notes Where NoteId=1", "Name", JetType::Text, QMetaType::QString, QStringLiteral("存储单位")},
        {"Select * From Notes Where NoteId=1", "Content", JetType::Memo, QMetaType::QString,
         QStringLiteral("位是最小单位，字节是基本单位。")},
        {"Select Count(*) As N From Notes", "N", JetType::Long, QMetaType::Int, 8},
        {"Select Sum(UseTime) / 2.0 As Half From TrainInfo Where TrainID=1", "Half", JetType::Double, QMetaType::Double,
         907.5},
        // Text that holds digits stays text: the declared type decides, not the look of the value.
        {"Select * From Tbl_SetUser Where UserID=1", "考号", JetType::Text, QMetaType::QString,
         QStringLiteral("2011010001")},
        {"Select * From Tbl_QuestionType Where I_TypeID=44", "SubjectCode", JetType::Text, QMetaType::QString,
         QStringLiteral("5")},
    };
    auto db = client();
    for (const ReadCase& c : cases) {
        // Names the statement and column, so a failure inside the loop points at its own case.
        SCOPED_TRACE(std::string(c.statement) + " / " + c.field);
        auto rs = db->OpenRecordset(QString::fromUtf8(c.statement));
        const Field field = rs->Fields(c.field);
        EXPECT_EQ(field.Type(), c.type);
        EXPECT_EQ(field.Value().typeId(), c.metaType);
        EXPECT_EQ(field.Value(), c.value);
    }
}

// The LongBinary column comes back as a QByteArray holding its bytes, and a Null in the other
// binary column reads as a null QVariant.
TEST_F(DaoTest, BinaryColumnsReadAsBytes)
{
    auto bank = DBEngine::instance().OpenDatabase(paths.bankPath + QStringLiteral("/CZ01.mdb"));
    // The record number is bound as a parameter, not written into the statement text.
    auto rs = bank->OpenRecordset("Select * From TBL_OPERATION Where C_RecNo=?", {QStringLiteral("2106002")});
    EXPECT_EQ(rs->Fields("O_AimCont").Type(), JetType::LongBinary);
    EXPECT_EQ(rs->Fields("O_AimCont").Value(), QVariant(QByteArray("aim-2106002")));
    EXPECT_TRUE(rs->Fields("O_RudeCont").Value().isNull());
}

TEST_F(DaoTest, NullReadsAsNullInEveryType)
{
    auto db = client();
    // Puts Null into a Boolean and a whole-number column of Notes, so the cases below cover those
    // types as well as the TrainInfo ones.
    db->Execute("Update Notes Set IsShared=Null, ViewTimes=Null Where NoteId=1");
    const std::pair<const char*, const char*> cases[] = {
        {"Select * From TrainInfo Where TrainID=12", "EndDate"},
        {"Select * From TrainInfo Where TrainID=12", "UseTime"},
        {"Select * From TrainInfo Where TrainID=12", "Score"},
        {"Select * From TrainResult Where TrainID=12", "StudentAnswer"},
        {"Select * From Tbl_SubjectBrief Where SubjectCode=5", "StudentKnow"},
        {"Select * From Notes Where NoteId=1", "IsShared"},
        {"Select * From Notes Where NoteId=1", "ViewTimes"},
        {"Select Sum(UseTime) As S From TrainInfo Where TrainID=12", "S"},
    };
    // The case's statement and column go into each failure message, since this loop sets no
    // SCOPED_TRACE.
    for (const auto& [statement, field] : cases) {
        auto rs = db->OpenRecordset(QString::fromUtf8(statement));
        const QVariant value = rs->Fields(field).Value();
        // The type id must be Nullptr; a QVariant that is null but still typed, such as a null
        // Int, would fail here.
        EXPECT_EQ(value.typeId(), QMetaType::Nullptr) << statement << " / " << field;
        EXPECT_TRUE(value.isNull()) << statement << " / " << field;
    }
}

// Reads never rely on how SQLite chose to store a value: a table without the sample schemas'
// checks may hold anything, and the declared type still decides.
TEST_F(DaoTest, StoredValuesConvertByDeclaredTypeOrFail)
{
    auto db = client();
    // Loose has no checks, so each Insert below keeps its texts, reals and big numbers in the
    // columns whatever types they declare.
    db->Execute("Create Table Loose (Id INTEGER PRIMARY KEY, N LONG, S SINGLE, D DATETIME, B YESNO, T MEMO TEXT)");
    // Row 1 holds values that convert: '12' reads 12, '2.5' reads 2.5f, 7 in the text column reads
    // "7", 1 reads true, and 40000.5 as a date counts days from 1899-12-30, so it is 2009-07-06
    // and the half day makes 12:00.
    db->Execute("Insert Into Loose (Id, N, S, D, B, T) Values (1, '12', '2.5', 40000.5, 1, 7)");
    db->Execute("Insert Into Loose (Id, N, S, D, B, T) Values (2, 'abc', 'x', 'not a date', 'maybe', '007')");
    db->Execute("Insert Into Loose (Id, N) Values (3, 2.5)");
    db->Execute("Insert Into Loose (Id, N) Values (4, 5000000000)");
    db->Execute("Insert Into Loose (Id, N, S) Values (5, 1e300, -1e300)");

    auto rs = db->OpenRecordset("Select * From Loose Order By Id");
    EXPECT_EQ(rs->Fields("N").Value(), QVariant(12));
    EXPECT_EQ(rs->Fields("S").Value(), QVariant(2.5f));
    EXPECT_EQ(rs->Fields("D").Value(), QVariant(QDateTime(QDate(2009, 7, 6), QTime(12, 0))));
    EXPECT_EQ(rs->Fields("B").Value(), QVariant(true));
    EXPECT_EQ(rs->Fields("T").Value(), QVariant(QStringLiteral("7")));
    rs->MoveNext();
    // In row 2 none of the four texts can be read as its column's type, so each read fails with
    // 13.
    for (const char* field : {"N", "S", "D", "B"})
        EXPECT_EQ(errorOf([&] { rs->Fields(field).Value(); }), 13) << field;
    // The text column keeps '007' with its zeros, because a text column is never read as a number.
    EXPECT_EQ(rs->Fields("T").Value(), QVariant(QStringLiteral("007")));
    rs->MoveNext();
    // 2.5 stored in a Long column rounds half to even and reads as 2.
    EXPECT_EQ(rs->Fields("N").Value(), QVariant(2));
    rs->MoveNext();
    // 5000000000 is past the Long maximum of 2147483647, so the read fails with 3349 and is not
    // cut down to fit.
    EXPECT_EQ(errorOf([&] { rs->Fields("N").Value(); }), 3349);
    // Numbers past a whole number's or a single's range overflow rather than cast.
    rs->MoveNext();
    // 1e300 is past the Long range, and -1e300 is far past the range of a Single, about ±3.4e38.
    for (const char* field : {"N", "S"})
        EXPECT_EQ(errorOf([&] { rs->Fields(field).Value(); }), 3349) << field;
}

namespace {

// One assignment on a TrainInfo column: the value given to setValue, the value read back after
// Update, and the error number expected, 0 when the assignment succeeds.
struct AssignCase
{
    const char* field;
    QVariant assigned;
    QVariant stored; // read back after Update; invalid when the assignment fails
    int error;
};

} // namespace

TEST_F(DaoTest, AssignmentsConvertToTheFieldTypeOrFail)
{
    // Worked cases: " 123 " is trimmed and gives 123; 2.5 gives 2 and 3.5 gives 4 (halves go to
    // the even number); true is stored as -1; 3.0e9 is past 2147483647; bytes are refused even
    // when they hold digits; a date of 0.0 is 1899-12-30 at midnight; 1e9 days is out of range.
    const AssignCase cases[] = {
        {"UseTime", 42, 42, 0},
        {"UseTime", QStringLiteral(" 123 "), 123, 0},
        {"UseTime", 2.5, 2, 0},
        {"UseTime", 3.5, 4, 0},
        {"UseTime", true, -1, 0},
        {"UseTime", QStringLiteral("abc"), {}, 3421},
        {"UseTime", QString(), {}, 3421},
        {"UseTime", 3.0e9, {}, 3349},
        {"UseTime", QByteArray("12"), {}, 3421},
        {"UseTime", null(), null(), 0},
        {"Score", QStringLiteral("1.5"), 1.5f, 0},
        {"Score", 7, 7.0f, 0},
        {"Score", 1e40, {}, 3349},
        {"StartDate", QDateTime(QDate(2011, 12, 31), QTime(23, 59, 5)),
         QDateTime(QDate(2011, 12, 31), QTime(23, 59, 5)), 0},
        {"StartDate", QStringLiteral("2011-2-1 0:0:0"), QDateTime(QDate(2011, 2, 1), QTime(0, 0)), 0},
        {"StartDate", QStringLiteral("2/1/2011 1:02:03 PM"), QDateTime(QDate(2011, 2, 1), QTime(13, 2, 3)), 0},
        {"StartDate", QStringLiteral("next week"), {}, 3421},
        {"StartDate", 0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {"StartDate", 1e9, {}, 3349},
        {"StartDate", QByteArray("2011-1-1"), {}, 3421},
    };
    auto db = client();
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.assigned.toString().toStdString());
        // Each case opens a new recordset on row 2. Stored values carry over between cases, so
        // each case checks only the value it wrote itself.
        auto rs = db->OpenRecordset("Select * From TrainInfo Where TrainID=2");
        rs->Edit();
        // errorOf gives 0 when the call raises nothing, so a successful case expects 0 here.
        EXPECT_EQ(errorOf([&] { rs->Fields(c.field).setValue(c.assigned); }), c.error);
        // Update runs even after an assignment was refused. The read-back is checked only when no
        // error was expected, because the row then still holds an earlier case's value.
        rs->Update();
        auto check = db->OpenRecordset("Select * From TrainInfo Where TrainID=2");
        if (c.error == 0) {
            EXPECT_EQ(check->Fields(c.field).Value(), c.stored);
            // The type id check makes the null() case read back as Nullptr, and makes Score 7 read
            // back as a Single, not as an integer.
            EXPECT_EQ(check->Fields(c.field).Value().typeId(), c.stored.typeId());
        }
    }
}

TEST_F(DaoTest, YesNoAndTextAssignmentsStoreTheEngineForms)
{
    auto db = client();
    auto rs = db->OpenRecordset("Select * From Notes Where NoteId=1");
    rs->Edit();
    // A text that is no yes/no word is refused with 3421, but "No" is accepted and reads back as
    // false straight away, before Update.
    EXPECT_EQ(errorOf([&] { rs->Fields("IsShared").setValue(QStringLiteral("perhaps")); }), 3421);
    rs->Fields("IsShared").setValue(QStringLiteral("No"));
    EXPECT_EQ(rs->Fields("IsShared").Value(), QVariant(false));
    rs->Fields("IsShared").setValue(true);
    rs->Fields("Name").setValue(QString()); // a null text is stored as empty text, never as Null
    rs->Fields("Content").setValue(12.5);
    rs->Update();
    // The row shows the stored forms: true as -1, the null QString as empty text, and 12.5 in the
    // Memo column as the text "12.5".
    EXPECT_EQ(query(*db, "Select NoteId, Name, Content From Notes Where IsShared=-1 And NoteId=1"),
              (Rows{{1, QString(""), QStringLiteral("12.5")}}));
    // No Notes row holds a Null Name, so the null QString assignment did not store Null.
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes Where Name Is Null"), (Rows{{0}}));
}

// Each statement puts text into a number or date column or inserts text as a UserId. Each must
// fail with 3464 and leave RecordsAffected at 0.
TEST_F(DaoTest, TextInANumberColumnIsATypeMismatchAndChangesNothing)
{
    auto db = client();
    const char* statements[] = {
        "Update TrainInfo Set UseTime='abc' Where TrainID=1",
        "Insert Into TrainInfo (UserId, SubjectCode) Values ('x', 1)",
        "Update TrainInfo Set StartDate='2011-4-5' Where TrainID=1",
        "Update TrainResult Set AnswerScore='high'",
    };
    for (const char* statement : statements) {
        EXPECT_EQ(errorOf([&] { db->Execute(QString::fromUtf8(statement)); }), 3464) << statement;
        EXPECT_EQ(db->RecordsAffected(), 0) << statement;
    }
    // Row 1 keeps its UseTime and StartDate after the failed Updates.
    EXPECT_EQ(query(*db, "Select UseTime, StartDate From TrainInfo Where TrainID=1"),
              (Rows{{1815, QDateTime(QDate(2011, 3, 1), QTime(9, 0))}}));
    // The failed Insert added no row, so the count stays 12.
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainInfo"), (Rows{{12}}));
    // The last statement has no Where and would touch every TrainResult row. No AnswerScore became
    // Null.
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainResult Where AnswerScore Is Null"), (Rows{{0}}));
}

namespace {

// Stores values the columns' checks refuse, as files written by other tools hold them.
void storeUnfitting(const QString& path, const char* sql)
{
    OtherConnection other(path);
    ASSERT_EQ(other.exec("PRAGMA ignore_check_constraints = ON"), SQLITE_OK);
    ASSERT_EQ(other.exec(sql), SQLITE_OK);
}

} // namespace

TEST_F(DaoTest, AValueThatDoesNotFitSpoilsItsFieldAlone)
{
    auto db = client();
    const char* columns = "TrainID, UseTime, TheoryNo, OperationNo";
    const Rows stored = query(*db, QStringLiteral("Select %1 From TrainInfo Order By TrainID").arg(columns));
    // This spoils three rows: TheoryNo in row 1, UseTime in row 2, and both columns in row 12.
    storeUnfitting(paths.clientMdb, "Update TrainInfo Set TheoryNo = 5000000000 Where TrainID = 1;"
                                    "Update TrainInfo Set UseTime = 'half an hour' Where TrainID = 2;"
                                    "Update TrainInfo Set UseTime = 'long', TheoryNo = -5000000000 Where TrainID = 12");
    // The error each spoilt field raises, by practice and column.
    const auto errorAt = [](int trainId, int column) {
        // Columns follow the order in `columns`: 0 TrainID, 1 UseTime, 2 TheoryNo, 3 OperationNo.
        // ±5000000000 in TheoryNo overflows (3349) and text in UseTime gives 13; every other field
        // reads without error.
        if ((trainId == 1 || trainId == 12) && column == 2)
            return 3349;
        return (trainId == 2 || trainId == 12) && column == 1 ? 13 : 0;
    };
    const QString oneTable = QStringLiteral("Select %1 From TrainInfo Order By TrainID").arg(columns);
    // A join with a one-row subquery returns the same rows, but its recordset is not updatable.
    const QString joined = QStringLiteral(
        "Select TI.TrainID, TI.UseTime, TI.TheoryNo, TI.OperationNo From TrainInfo TI "
        "Inner Join (Select 1 As One) X On X.One = 1 Order By TI.TrainID");
    for (const QString& statement : {oneTable, joined}) {
        SCOPED_TRACE(statement.toStdString());
        auto rs = db->OpenRecordset(statement);
        EXPECT_EQ(rs->Updatable(), statement == oneTable);
        // Every row is reached, forwards, from the end backwards and from the start again.
        std::size_t reached = 0;
        // Counts rows by walking back from the last row until BOF, so moving over a spoilt row
        // must not fail.
        for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious())
            ++reached;
        ASSERT_EQ(reached, stored.size());
        rs->MoveFirst();
        // Rows are matched to `stored` by position, since both statements order by TrainID.
        for (std::size_t row = 0; !rs->isEOF(); rs->MoveNext(), ++row) {
            const int trainId = stored[row][0].toInt();
            for (int column = 0; column < 4; ++column) {
                SCOPED_TRACE(testing::Message() << "practice " << trainId << ", column " << column);
                const int error = errorAt(trainId, column);
                // Each field is read on its own: a spoilt field raises only when it is read, and
                // the other fields in its row still read as stored.
                EXPECT_EQ(errorOf([&] { rs->Fields(column).Value(); }), error);
                if (!error) {
                    EXPECT_EQ(rs->Fields(column).Value(), stored[row][std::size_t(column)]);
                }
            }
        }
        // After the walk has reached EOF, MoveLast must pass over the spoilt rows without raising.
        EXPECT_EQ(errorOf([&] { rs->MoveLast(); }), 0);
    }

    // A row holding such a value can still be edited and the value mended.
    auto rs = db->OpenRecordset(QStringLiteral("Select %1 From TrainInfo Where TrainID = 12").arg(columns));
    // Editing row 12 must not fail even though two of its fields cannot be read.
    ASSERT_EQ(errorOf([&] { rs->Edit(); }), 0);
    EXPECT_EQ(errorOf([&] { rs->Fields("TheoryNo").Value(); }), 3349);
    const auto row12 = std::find_if(stored.begin(), stored.end(), [](const auto& row) { return row[0].toInt() == 12; });
    ASSERT_NE(row12, stored.end());
    EXPECT_EQ(rs->Fields("OperationNo").Value(), (*row12)[3]);
    // Plain values written over the spoilt ones mend the row, and after Update they read back as
    // plain whole numbers.
    rs->Fields("TheoryNo").setValue(7);
    rs->Fields("UseTime").setValue(60);
    rs->Update();
    EXPECT_EQ(rs->Fields("TheoryNo").Value(), 7);
    EXPECT_EQ(rs->Fields("UseTime").Value(), 60);
}

// Kept rows give back every value as stored, across the sizes the packing treats apart: text
// short enough to keep inline and just too long, multi-byte text, text longer than a block,
// whole numbers at their bounds, doubles and singles, and Null; and across blocks of rows.
TEST_F(DaoTest, KeptRowsGiveBackEveryValueAsStored)
{
    auto db = client();
    db->Execute("Create Table Cells (Id INTEGER PRIMARY KEY, T MEMO TEXT, N LONG, D DOUBLE, S SINGLE REAL)");
    // 70000 characters, longer than a block.
    const QString longText(70000, u'x');
    // clang-format off
    const Rows stored = {
        {1, QString(),                 2147483647,  0.1,     1.5f},
        {2, QStringLiteral("abcde"),   -2147483647 - 1, -1e308, -3.4e38f},
        {3, QStringLiteral("abcdef"),  0,           3.0,     0.0f},
        {4, QStringLiteral("汉字"),    null(),      null(),  null()},
        {5, longText,                  7,           2.5,     0.25f},
        {6, QStringLiteral("é"),       -1,          -0.5,    -2.0f},
    };
    // clang-format on
    for (const Row& row : stored)
        db->Execute("Insert Into Cells (Id, T, N, D, S) Values (?, ?, ?, ?, ?)",
                    {row[0], row[1], row[2], row[3], row[4].isNull() ? row[4] : QVariant(row[4].toDouble())});
    // The recursive CTE yields n = 1..3000, so the new rows take Ids 7..3006, T "row n", N n, D
    // n/4.0 (n = 3 gives 0.75) and S n.
    db->Execute("Insert Into Cells (Id, T, N, D, S) Select 6 + value, 'row ' || value, value, value / 4.0, value "
                "From (With Recursive n(value) As (Select 1 Union All Select value + 1 From n Where value < 3000) "
                "Select value From n)");
    Rows expected = stored;
    for (int n = 1; n <= 3000; ++n)
        expected.push_back({6 + n, QStringLiteral("row %1").arg(n), n, n / 4.0, float(n)});
    // The second statement adds a branch that returns no rows. It must give the same 3006 rows, in
    // order, as the plain Select.
    for (const char* statement :
         {"Select * From Cells Order By Id", "Select * From Cells Union All Select * From Cells Where 0 Order By Id"}) {
        auto rs = db->OpenRecordset(QString::fromLatin1(statement));
        const Rows read = readAll(*rs);
        // The sizes are compared first, so the element loop never indexes past the end of
        // `expected`.
        ASSERT_EQ(read.size(), expected.size()) << statement;
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], expected[i]) << statement << " row " << i;
    }
}
