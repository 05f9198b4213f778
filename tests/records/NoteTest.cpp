// Note over the sample client database, driven mostly as a host drives it (by name through
// IDispatch): adding with the duplicate test, loading with and without counting a view,
// saving, deleting, counting by user and subject, the caller's queries, and every failure's
// log entry and default result, under each variant's feature set.
#include "records/Note.h"
#include "platform/com/LateBinding.h"
#include "platform/com/VariantConversion.h"
#include "platform/dao/Field.h"
#include "platform/vb/VbDates.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"
#include "tests/records/RecordsTest.h"
#include "tests/support/DispatchCaller.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

QString text(BSTR value)
{
    return fromBstr(value);
}

QString notSetDescription()
{
    // The description that ComError gives runtime error 91. Members that fail before a database is
    // held log this text.
    return ComError::runtime(91).description();
}

// A sample note as the loaders must show it.
struct SampleNote
{
    int id;
    int subject;
    int user;
    const char* dataCode;
    const char* recNo;
    const char* name;
    const char* content;
    const char* created; // empty: Null in the row
    // The count that is stored in the sample before any test loads the note.
    int viewTimes;
    bool shared;
    // The row's boolkz column. It reaches mBoolkz only in builds that have the flag.
    bool kz;
};

// Four of the eight sample notes: one shared, one flagged, and note 8, whose content and date are
// Null. A Null content loads as an empty text.
const SampleNote sampleNotes[] = {
    {1, 1, 1, "JC01", "1101001", "存储单位", "位是最小单位，字节是基本单位。", "2011-03-02 10:00:00", 3, false, false},
    {3, 1, 1, "JC01", "1104002", "CPU的组成", "CPU = 运算器 + 控制器", "2011-03-11 08:30:00", 1, true, false},
    {6, 1, 1, "JC01", "1101002", "第一台计算机", "ENIAC，1946年。", "2011-04-03 09:10:00", 5, false, true},
    {8, 5, 2, "CZ01", "2106003", "累加求和", "", "", 0, false, false},
};

} // namespace

class NoteRecords : public VariantTest
{
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        // The tests rely on the sample's starting rows (eight notes, so a new note gets id 9), so
        // each test must start from its own copy at clientPath.
        clientPath = samples().clientPath;
    }

    // Whether this variant's build has the KZ flag members. Slot numbers, Add's argument count and
    // view counting all depend on it.
    bool kz() const { return GetParam().hasNoteKz; }

    // Sets ClientPath and opens the database, as every caller does first.
    void open(Note& target)
    {
        target.setClientPath(clientPath);
        QString message;
        ASSERT_TRUE(target.Init(message)) << message.toStdString();
    }

    // One column of a stored note, read through a connection of the test's own.
    QVariant stored(int noteId, const char* column)
    {
        // A separate connection, so the check reads what is stored rather than what the note holds
        // in memory.
        auto database = openDatabase(ClientFolder::databasePath(clientPath));
        auto rows = database->OpenRecordset("Select * From Notes Where NoteId=" + QString::number(noteId));
        // When the id has no row, an invalid QVariant is returned, so toInt gives 0 and toBool
        // gives false.
        return rowFound(*rows) ? rows->Fields(QLatin1String(column)).Value() : QVariant();
    }
    int storedCount(const QString& condition)
    {
        auto database = openDatabase(ClientFolder::databasePath(clientPath));
        auto rows = database->OpenRecordset("Select Count(*) As N From Notes Where " + condition);
        return rows->Fields(u"N").Value().toInt();
    }
    void execute(const QString& statement) { openDatabase(ClientFolder::databasePath(clientPath))->Execute(statement); }

    // The entry a failing member writes to the component log: type 4 under its procedure name.
    bool logged(const QString& procedure, const QString& description)
    {
        // Matches the part of a CreateLog entry after the date stamp: the procedure name, then
        // type 4 and the description, each line ending in CR LF. The stamp is left out because its
        // time varies.
        const QString entry = " 函数名:[" + procedure + "]\r\n4 " + description + "\r\n";
        return QString::fromUtf8(libraryFile("Pevrolog.Log")).contains(entry);
    }
    // Members that succeed, or that only return False, write no log entry, so the file must not
    // exist at all.
    bool logIsEmpty() const { return !libraryFileExists("Pevrolog.Log"); }

    QString clientPath;
    ComPtr<Note> note = ComPtr<Note>::make();
    DispatchCaller host{note->asDispatch()};
};
INSTANTIATE_FOR_EVERY_VARIANT(NoteRecords);

TEST_P(NoteRecords, MembersTakeTheSlotsOfTheBuild)
{
    // The slot order in builds without the flag. Builds with it put mBoolkz first and boolkz
    // fourth, which shifts every later member by one or two slots.
    QStringList members = {"GetNotesCount", "mSubjectCode", "NoteID",    "Name",          "CreateDate",
                           "IsShared",      "Content",      "ViewTimes", "DataCode",      "QuestionRecNo",
                           "UserId",        "ClientPath",   "Add",       "LoadFromOther", "LoadFromID",
                           "Update",        "GetRecordset", "Init",      "Delete",        "IsExistNote"};
    if (kz()) {
        members.prepend("mBoolkz");
        members.insert(3, "boolkz");
    }
    // The names are looked up in upper case, so the lookup must ignore case. Ids start at 1.
    for (int slot = 0; slot < members.size(); ++slot)
        EXPECT_EQ(host.idOf(members[slot].toUpper()), slot + 1) << members[slot].toStdString();
    if (!kz()) {
        EXPECT_EQ(host.idOf("mBoolkz"), DISPID_UNKNOWN);
        EXPECT_EQ(host.idOf("boolkz"), DISPID_UNKNOWN);
    }
    // CreateDate can only be read.
    EXPECT_EQ(host.put("CreateDate", doubleArg(1.0)), DISP_E_MEMBERNOTFOUND);
}

TEST_P(NoteRecords, AFreshNoteHoldsEmptyValuesAndTheFlagHasTwoNames)
{
    // A fresh note holds zeros, unlike a load that finds nothing, which sets these to -1.
    EXPECT_EQ(note->NoteID(), 0);
    EXPECT_EQ(note->UserId(), 0);
    EXPECT_EQ(note->mSubjectCode(), 0);
    EXPECT_EQ(note->ViewTimes(), 0);
    EXPECT_TRUE(isDateZero(note->CreateDate()));
    EXPECT_TRUE(note->Name().isEmpty() && note->Content().isEmpty() && note->DataCode().isEmpty());
    EXPECT_FALSE(note->IsShared() || note->mBoolkz);
    if (!kz())
        return;
    // boolkz and mBoolkz are two names for one flag: a value written through either name is seen
    // through the other and in the mBoolkz field.
    ASSERT_EQ(host.put("boolkz", boolArg(true)), S_OK);
    for (const char* name : {"boolkz", "mBoolkz"}) {
        ASSERT_EQ(host.get(name), S_OK);
        EXPECT_EQ(host.result().boolVal, VARIANT_TRUE) << name;
    }
    EXPECT_TRUE(note->mBoolkz);
    ASSERT_EQ(host.put("mBoolkz", boolArg(false)), S_OK);
    EXPECT_FALSE(note->boolkz());
}

TEST_P(NoteRecords, ClientPathIsStoredAsGivenOrRefusedWithTheFolderText)
{
    // The folder is stored exactly as given, with or without a trailing slash.
    for (const QString& folder : {clientPath, clientPath + "/"}) {
        ASSERT_EQ(host.put("ClientPath", textArg(folder)), S_OK);
        ASSERT_EQ(host.get("ClientPath"), S_OK);
        EXPECT_EQ(host.resultText(), folder);
    }
    // A folder without the client database is refused with a raised error. In both spellings the
    // description shows the folder with one trailing slash.
    for (const QString& folder : {temp.path(), temp.path() + "/"}) {
        ASSERT_EQ(host.put("ClientPath", textArg(folder)), DISP_E_EXCEPTION);
        EXPECT_EQ(host.exception().scode, SCODE(0x80040001u));
        EXPECT_EQ(text(host.exception().bstrSource), "Note.ClientPath");
        EXPECT_EQ(text(host.exception().bstrDescription), "目录[" + temp.path() + "/]不存在Client.mdb");
    }
    // The refused writes kept the last accepted value, which is the one ending in a slash.
    EXPECT_EQ(note->ClientPath(), clientPath + "/");
}

TEST_P(NoteRecords, InitReportsAMissingDatabaseWithoutLogging)
{
    // Never set: the database is looked for at the root of the file system.
    BSTR message = SysAllocString(u"before");
    // With no ClientPath the folder text is empty, so the path becomes "/" plus the database name.
    // The by-reference message is overwritten with it.
    ASSERT_EQ(host.call("Init", DISPATCH_METHOD, {byRef(VT_BSTR, &message)}), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_FALSE);
    EXPECT_EQ(text(message), "/" + ClientFolder::databaseName() + "数据库不存在!");

    // Set while the file was there, removed since.
    note->setClientPath(clientPath + "/");
    ASSERT_TRUE(QFile::rename(samples().clientMdb, samples().clientMdb + ".old"));
    ASSERT_EQ(host.call("Init", DISPATCH_METHOD, {byRef(VT_BSTR, &message)}), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_FALSE);
    // The message shows the full path built from the folder that was set.
    EXPECT_EQ(text(message), SampleData::clientMdbIn(clientPath) + "数据库不存在!");
    SysFreeString(message);
    // A missing database is reported only through the message and the False result; nothing is
    // logged.
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, InitOpensOnceAndAFailedOpenDropsTheDatabase)
{
    open(*note);
    QString message;
    // A second Init on a note that already holds the database succeeds without looking at the file
    // again.
    EXPECT_TRUE(note->Init(message)); // already held: not looked for again

    const QString broken = temp.file("broken");
    QDir().mkpath(broken);
    // A file with the database's name but invalid content, so the file is found and the open
    // itself fails.
    temp.write(SampleData::clientMdbIn("broken"), "not a database at all");
    auto other = ComPtr<Note>::make();
    other->setClientPath(broken);
    QString description;
    try {
        // Takes the description from the database layer itself, so the test compares against
        // whatever text it raises rather than a fixed one.
        openDatabase(SampleData::clientMdbIn(broken));
    } catch (const ComError& e) {
        description = e.description();
    }
    ASSERT_FALSE(description.isEmpty());
    EXPECT_FALSE(other->Init(message));
    EXPECT_EQ(message, description);
    // Unlike a missing file, a failed open is logged as well as returned in the message.
    EXPECT_TRUE(logged("Note.Init", description));
    // Nothing is held after the failure: the count has no database to run on.
    EXPECT_EQ(errorOf([&] { other->GetNotesCount(); }), 91);
}

TEST_P(NoteRecords, GetNotesCountFiltersByUserAndSubject)
{
    open(*note);
    struct Case
    {
        int user;
        int subject;
        int count;
    };
    // -1 leaves a condition out, while 0 and -2 are compared like any other value and match
    // nothing. For example, user 2 has two notes, one in subject 5 and one in subject 1, and 6 + 2
    // = 8 notes in all.
    const Case cases[] = {
        {-1, -1, 8}, {1, -1, 6}, {2, -1, 2}, {-1, 1, 7},  {-1, 5, 1}, {2, 5, 1},
        {2, 1, 1},   {1, 5, 0},  {0, -1, 0}, {-2, -1, 0}, {-1, 0, 0}, {-1, -2, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(host.put("UserId", intArg(c.user)), S_OK);
        ASSERT_EQ(host.put("mSubjectCode", intArg(c.subject)), S_OK);
        ASSERT_EQ(host.call("GetNotesCount", DISPATCH_METHOD), S_OK);
        EXPECT_EQ(host.result().lVal, c.count) << c.user << " " << c.subject;
    }
}

TEST_P(NoteRecords, GetNotesCountFailuresReachTheCallerUnlogged)
{
    note->setUserId(-1);
    note->setMSubjectCode(-1);
    // With no database held, the count raises to the host instead of logging.
    ASSERT_EQ(host.call("GetNotesCount", DISPATCH_METHOD), DISP_E_EXCEPTION);
    // This is the same scode form as the 3078 case below: 0x800A0000 plus the runtime error
    // number, here 91.
    EXPECT_EQ(host.exception().scode, SCODE(0x800A005Bu));

    open(*note);
    // Dropping the table after the open makes the count query itself fail. That error also goes
    // straight to the caller.
    execute("Drop Table Notes");
    ASSERT_EQ(host.call("GetNotesCount", DISPATCH_METHOD), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, SCODE(0x800A0000u + 3078));
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, AddStoresANewNoteAndLeavesTheObjectAlone)
{
    open(*note);
    // The stored creation date must fall between one second before the call and the moment after
    // it.
    const QDateTime before = Now().addSecs(-1);
    // Left-out optional arguments: not shared, no user, no KZ flag.
    ASSERT_EQ(host.call("Add", DISPATCH_METHOD,
                        {intArg(3), textArg("JC03"), textArg("1101001"), textArg("标题"), textArg("内容")}),
              S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    // Add writes a row but loads nothing into the object's own fields.
    EXPECT_EQ(note->NoteID(), 0);
    EXPECT_TRUE(note->Name().isEmpty());

    // The sample's ids go up to 8, so the first note added here gets 9.
    const int id = 9;
    EXPECT_EQ(stored(id, "DataCode").toString(), "JC03");
    EXPECT_EQ(stored(id, "QuestionRecNo").toString(), "1101001");
    EXPECT_EQ(stored(id, "Name").toString(), "标题");
    EXPECT_EQ(stored(id, "Content").toString(), "内容");
    // A user left out is stored as -1.
    EXPECT_EQ(stored(id, "CreateUserID").toInt(), -1);
    EXPECT_EQ(stored(id, "SubjectCode").toInt(), 3);
    EXPECT_EQ(stored(id, "ViewTimes").toInt(), 0);
    EXPECT_FALSE(stored(id, "IsShared").toBool());
    EXPECT_FALSE(stored(id, "boolkz").toBool());
    const QDateTime created = stored(id, "CreateDate").toDateTime();
    EXPECT_TRUE(created >= before && created <= Now()) << created.toString().toStdString();

    // Every argument given; the KZ flag is stored only where the build has it.
    VARIANT_BOOL flag = VARIANT_TRUE;
    // The eighth, by-reference flag argument exists only in builds with the KZ parameter. Other
    // builds reject eight arguments as a wrong count, so they are called again with seven.
    std::initializer_list<VARIANT> all = {intArg(3),    textArg("JC03"), textArg("1101002"), textArg("n"),
                                          textArg("c"), boolArg(true),   intArg(2),          byRef(VT_BOOL, &flag)};
    if (kz()) {
        ASSERT_EQ(host.call("Add", DISPATCH_METHOD, all), S_OK);
        EXPECT_EQ(flag, VARIANT_TRUE);
    } else {
        EXPECT_EQ(host.call("Add", DISPATCH_METHOD, all), DISP_E_BADPARAMCOUNT);
        ASSERT_EQ(host.call("Add", DISPATCH_METHOD,
                            {intArg(3), textArg("JC03"), textArg("1101002"), textArg("n"), textArg("c"), boolArg(true),
                             intArg(2)}),
                  S_OK);
    }
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    // Note 10 has its flag stored as True only where the build takes the parameter.
    EXPECT_EQ(stored(10, "boolkz").toBool(), kz());
    EXPECT_TRUE(stored(10, "IsShared").toBool());
    EXPECT_EQ(stored(10, "CreateUserID").toInt(), 2);
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, AddAndIsExistNoteFindTheQuestionsNotes)
{
    open(*note);
    // Note 1 is user 1's, subject 1, on JC01 1101001; -1 leaves a condition out.
    struct Case
    {
        int subject;
        int user;
        const char* dataCode;
        const char* recNo;
        bool exists;
    };
    // The data code is compared without regard to case, so "jc01" finds note 1.
    const Case cases[] = {
        {1, 1, "JC01", "1101001", true},
        {-1, -1, "JC01", "1101001", true},
        {1, -1, "JC01", "1101001", true},
        {-1, 1, "JC01", "1101001", true},
        {1, 2, "JC01", "1101001", false},
        {3, 1, "JC01", "1101001", false},
        {-1, -1, "jc01", "1101001", true},
        {-1, -1, "JC01", "1101009", false},
        {-1, -1, "CZ01", "1101001", false},
        // 0 and -2 are compared like any other value.
        {0, -1, "JC01", "1101001", false},
        {-2, -1, "JC01", "1101001", false},
        {-1, 0, "JC01", "1101001", false},
        // A quote in a text is a value like any other, not part of the statement.
        {-1, -1, "JC01' Or '1'='1", "1101001", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(note->IsExistNote(c.dataCode, c.subject, c.recNo, c.user), c.exists)
            << c.subject << " " << c.user << " " << c.dataCode << " " << c.recNo;
    }
    // Add refuses exactly the cases that IsExistNote reports, so the row count grows by one only
    // for a case that did not exist. Each added note then exists for the check that follows.
    for (const Case& c : cases) {
        const int before = storedCount("1=1");
        EXPECT_EQ(note->Add(c.subject, c.dataCode, c.recNo, "n", "c", false, c.user), !c.exists)
            << c.subject << " " << c.user << " " << c.dataCode << " " << c.recNo;
        EXPECT_EQ(storedCount("1=1"), before + (c.exists ? 0 : 1));
        // Once added, the same question, subject and user is refused.
        EXPECT_TRUE(note->IsExistNote(c.dataCode, c.subject, c.recNo, c.user));
    }
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, LoadFromIDShowsTheRowAndCountsAViewOnRequest)
{
    open(*note);
    for (const SampleNote& s : sampleNotes) {
        // Each note is loaded twice: once without counting a view and once with it.
        for (bool counting : {false, true}) {
            const int before = stored(s.id, "ViewTimes").toInt();
            ASSERT_EQ(host.call("LoadFromID", DISPATCH_METHOD, {intArg(s.id), boolArg(counting)}), S_OK);
            EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
            // A view counted in memory is stored too; builds without the KZ flag count one in
            // memory on every load.
            const int shown = before + (counting || !kz() ? 1 : 0);
            EXPECT_EQ(note->ViewTimes(), shown) << s.id;
            EXPECT_EQ(stored(s.id, "ViewTimes").toInt(), before + (counting ? 1 : 0)) << s.id;
        }
        EXPECT_EQ(note->NoteID(), s.id);
        EXPECT_EQ(note->mSubjectCode(), s.subject);
        EXPECT_EQ(note->UserId(), s.user);
        EXPECT_EQ(note->DataCode(), s.dataCode);
        EXPECT_EQ(note->QuestionRecNo(), s.recNo);
        EXPECT_EQ(note->Name(), s.name);
        EXPECT_EQ(note->Content(), s.content);
        EXPECT_EQ(note->IsShared(), s.shared);
        // The flag is read only where the build has it.
        EXPECT_EQ(note->mBoolkz, kz() && s.kz) << s.id;
        const QString created = s.created;
        // A Null CreateDate loads as the zero date.
        const QDateTime expected = created.isEmpty() ? vbDateZero()
                                                     : QDateTime::fromString(created, "yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(note->CreateDate(), expected) << s.id;
    }
    // Left out, blnTimes counts a view; the user filter admits the note's own author.
    const int before = stored(1, "ViewTimes").toInt();
    // Two loads, each counting one view: the first leaves blnTimes out, the second passes it as
    // missing and asks for user 1, the note's author. Both the stored and the shown counts rise by
    // 2.
    ASSERT_EQ(host.call("LoadFromID", DISPATCH_METHOD, {intArg(1)}), S_OK);
    ASSERT_EQ(host.call("LoadFromID", DISPATCH_METHOD, {intArg(1), missingArg(), intArg(1)}), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    EXPECT_EQ(stored(1, "ViewTimes").toInt(), before + 2);
    EXPECT_EQ(note->ViewTimes(), before + 2);
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, ALoadThatFindsNothingLeavesTheResetValues)
{
    open(*note);
    ASSERT_TRUE(note->LoadFromID(6, false));
    const int views = note->ViewTimes();
    struct Case
    {
        int id;
        int user;
    };
    // An id that does not exist, and note 6 asked for as user 2's.
    for (const Case& c : {Case{99, -1}, Case{6, 2}}) {
        // The failed load sets id, user and subject to -1 and clears the texts, the date and the
        // shared flag, but it leaves ViewTimes and mBoolkz as the last load left them.
        ASSERT_EQ(host.call("LoadFromID", DISPATCH_METHOD, {intArg(c.id), boolArg(true), intArg(c.user)}), S_OK);
        EXPECT_EQ(host.result().boolVal, VARIANT_FALSE);
        EXPECT_EQ(note->NoteID(), -1);
        EXPECT_EQ(note->UserId(), -1);
        EXPECT_EQ(note->mSubjectCode(), -1);
        EXPECT_TRUE(note->Name().isEmpty() && note->Content().isEmpty() && note->DataCode().isEmpty()
                    && note->QuestionRecNo().isEmpty());
        EXPECT_TRUE(isDateZero(note->CreateDate()));
        EXPECT_FALSE(note->IsShared());
        // The view count and the flag keep what the last load gave them.
        EXPECT_EQ(note->ViewTimes(), views);
        EXPECT_EQ(note->mBoolkz, kz());
    }
    // 5 is note 6's sample count, so the counting request in a failed load stored nothing.
    EXPECT_EQ(stored(6, "ViewTimes").toInt(), 5);
}

TEST_P(NoteRecords, AViewPastTheLargestCountFailsTheLoadAndWritesNothing)
{
    // The largest 32-bit count, so adding one view overflows.
    execute("Update Notes Set ViewTimes=2147483647 Where NoteId=1");
    open(*note);
    ASSERT_TRUE(note->LoadFromID(6, false));
    const int views = note->ViewTimes();
    bool counting = true;
    EXPECT_FALSE(note->LoadFromID(1, true));
    note->LoadFromOther("JC01", "1101001", 1, counting);
    // Both loaders fail on the overflow and log it. The stored count and the view count the object
    // shows stay as the earlier load of note 6 left them.
    EXPECT_TRUE(logged("Note.LoadFromID", "Overflow"));
    EXPECT_TRUE(logged("Note.LoadFromOther", "Overflow"));
    EXPECT_EQ(stored(1, "ViewTimes").toInt(), 2147483647);
    EXPECT_EQ(note->ViewTimes(), views);

    // A load that counts no view reads the largest count as it is; builds without the flag count
    // one in memory on every load, so theirs fails too.
    EXPECT_EQ(note->LoadFromID(1, false), kz());
    EXPECT_EQ(note->ViewTimes(), kz() ? 2147483647 : views);
    EXPECT_EQ(stored(1, "ViewTimes").toInt(), 2147483647);
}

TEST_P(NoteRecords, NullColumnsLoadAsTheirDefaults)
{
    execute("Update Notes Set DataCode=Null, QuestionRecNo=Null, Name=Null, CreateUserID=Null, ViewTimes=Null, "
            "IsShared=Null, SubjectCode=Null Where NoteId=8");
    open(*note);
    ASSERT_TRUE(note->LoadFromID(8, false));
    EXPECT_EQ(note->NoteID(), 8);
    // A Null subject and a Null user load as -1, and Null texts load as empty.
    EXPECT_EQ(note->mSubjectCode(), -1);
    EXPECT_EQ(note->UserId(), -1);
    // A Null ViewTimes loads as 0, plus the one view that builds without the flag count in memory.
    EXPECT_EQ(note->ViewTimes(), kz() ? 0 : 1);
    EXPECT_FALSE(note->IsShared());
    EXPECT_TRUE(note->Name().isEmpty() && note->Content().isEmpty() && note->DataCode().isEmpty()
                && note->QuestionRecNo().isEmpty());
    EXPECT_TRUE(isDateZero(note->CreateDate()));
    // The counted view is written over the Null.
    ASSERT_TRUE(note->LoadFromID(8, true));
    // Counting a view over a Null stores 1, so Null is taken as 0.
    EXPECT_EQ(stored(8, "ViewTimes").toInt(), 1);
}

TEST_P(NoteRecords, LoadFromOtherLoadsTheQuestionsFirstNote)
{
    open(*note);
    // blnTimes goes by reference and comes back still False.
    VARIANT_BOOL counting = VARIANT_FALSE;
    ASSERT_EQ(host.call("LoadFromOther", DISPATCH_METHOD,
                        {textArg("jc01"), textArg("1101002"), intArg(1), byRef(VT_BOOL, &counting)}),
              S_OK);
    // LoadFromOther returns nothing, so the host gets an empty result.
    EXPECT_EQ(host.result().vt, VT_EMPTY);
    EXPECT_EQ(note->NoteID(), 6);
    EXPECT_EQ(note->Name(), "第一台计算机");
    EXPECT_EQ(note->mBoolkz, kz());
    EXPECT_EQ(stored(6, "ViewTimes").toInt(), 5);
    EXPECT_EQ(counting, VARIANT_FALSE);

    // Left out, blnTimes counts the view.
    ASSERT_EQ(host.call("LoadFromOther", DISPATCH_METHOD, {textArg("JC01"), textArg("1101002"), intArg(-1)}), S_OK);
    EXPECT_EQ(note->ViewTimes(), 6);
    EXPECT_EQ(stored(6, "ViewTimes").toInt(), 6);

    // Two notes on one question: the first row returned is loaded.
    ASSERT_TRUE(note->Add(1, "JC01", "1101002", "second", "c", false, 2));
    bool blnTimes = false;
    note->LoadFromOther("JC01", "1101002", 1, blnTimes);
    // With no user given, the first row returned is note 6.
    EXPECT_EQ(note->NoteID(), 6);
    // With user 2 the new note is loaded.
    note->LoadFromOther("JC01", "1101002", 1, blnTimes, 2);
    EXPECT_EQ(note->Name(), "second");

    // Pairs of user and subject that match no note. Each one resets the fields to -1.
    for (const auto& [user, subject] : {std::pair{2, 5}, std::pair{1, 3}}) {
        note->LoadFromOther("JC01", "1101002", subject, blnTimes, user);
        EXPECT_EQ(note->NoteID(), -1);
        EXPECT_EQ(note->mSubjectCode(), -1);
    }
    // A question with no note at all.
    note->LoadFromOther("JC01", "1109999", -1, blnTimes);
    EXPECT_EQ(note->NoteID(), -1);
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, UpdateWritesNameContentSharedAndViews)
{
    open(*note);
    ASSERT_TRUE(note->LoadFromID(1, false));
    const int shownViews = note->ViewTimes();
    ASSERT_EQ(host.put("Name", textArg("新标题")), S_OK);
    ASSERT_EQ(host.put("Content", textArg("新内容")), S_OK);
    ASSERT_EQ(host.put("IsShared", boolArg(true)), S_OK);
    // DataCode is set but Update does not write it; the stored value stays JC01.
    ASSERT_EQ(host.put("DataCode", textArg("XX99")), S_OK);
    ASSERT_EQ(host.call("Update", DISPATCH_METHOD), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    EXPECT_EQ(stored(1, "Name").toString(), "新标题");
    EXPECT_EQ(stored(1, "Content").toString(), "新内容");
    EXPECT_TRUE(stored(1, "IsShared").toBool());
    // The count the object holds goes back: unchanged here, one more in builds that count
    // every load in memory.
    EXPECT_EQ(stored(1, "ViewTimes").toInt(), shownViews);
    // Note 1's sample count is 3. Builds without the flag added one on the load, and Update writes
    // back the count the object holds.
    EXPECT_EQ(shownViews, kz() ? 3 : 4);
    EXPECT_EQ(stored(1, "DataCode").toString(), "JC01");

    // Update on an id with no row returns False and logs nothing.
    ASSERT_EQ(host.put("NoteID", intArg(99)), S_OK);
    ASSERT_EQ(host.call("Update", DISPATCH_METHOD), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_FALSE);
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, DeleteRemovesOneNoteAndReportsAMissingOne)
{
    open(*note);
    ASSERT_EQ(host.call("Delete", DISPATCH_METHOD, {intArg(4)}), S_OK);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    EXPECT_EQ(storedCount("NoteId=4"), 0);
    // Deleting note 4 leaves 7 of the 8 sample notes.
    EXPECT_EQ(storedCount("1=1"), 7);
    // Deleting an id with no row, including the one just deleted, returns False and removes
    // nothing.
    for (int id : {4, 99, -1}) {
        ASSERT_EQ(host.call("Delete", DISPATCH_METHOD, {intArg(id)}), S_OK);
        EXPECT_EQ(host.result().boolVal, VARIANT_FALSE) << id;
    }
    EXPECT_EQ(storedCount("1=1"), 7);
    EXPECT_TRUE(logIsEmpty());
}

TEST_P(NoteRecords, GetRecordsetHandsOutTheCallersRows)
{
    open(*note);
    // Only CZ01 and JC01 occur in subject 1, and the grouping gives each code once.
    auto banks = note->GetRecordset("Select DataCode From Notes  Where  SubjectCode=1 Group by DataCode");
    ASSERT_TRUE(banks);
    QStringList codes;
    for (; !banks->isEOF(); banks->MoveNext())
        codes << readText(*banks, u"DataCode");
    banks->Close();
    EXPECT_EQ(codes, QStringList({"CZ01", "JC01"}));

    // A text compared through a parameter, never spliced into the statement.
    auto notes = note->GetRecordset("Select * From Notes Where DataCode=? And CreateUserId=1 Order By CreateDate",
                                    {QStringLiteral("JC01")});
    ASSERT_TRUE(notes);
    QList<int> ids;
    for (; !notes->isEOF(); notes->MoveNext())
        ids << readLong(*notes, u"NoteId");
    // User 1's JC01 notes in order of creation date.
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 6}));

    // Releasing the note closes its database: the rows still held fail, they do not crash.
    auto held = note->GetRecordset("Select * From Notes");
    ASSERT_TRUE(held);
    // Releasing the note closes its database while held is still open.
    note = ComPtr<Note>();
    // errorOf holds a value only when an error was raised, so this shows MoveNext raised an error
    // instead of crashing.
    EXPECT_TRUE(errorOf([&] { held->MoveNext(); }).has_value());
}

TEST_P(NoteRecords, AHostReadsTheRowsOfGetRecordsetByName)
{
    open(*note);
    // The host reaches the rows only by late binding, reading EOF, MoveNext, Fields and Value by
    // name.
    const QVariant rows = callMethod(note->asDispatch(), "GetRecordset",
                                     {QStringLiteral("Select * From Notes Where CreateUserId=2 Order By NoteId")});
    IDispatch* rs = rows.value<DispatchPtr>().get();
    ASSERT_NE(rs, nullptr);
    QVariantList names, contents;
    for (; !getProperty(rs, "EOF").toBool(); callMethod(rs, "MoveNext")) {
        const auto value = [&](const QString& column) {
            const QVariant field = callByName(rs, "Fields", DISPATCH_PROPERTYGET, {column});
            return getProperty(field.value<DispatchPtr>().get(), "Value");
        };
        names << value("Name");
        // The column is asked for in lower case, so the field lookup must ignore case.
        contents << value("content");
    }
    callMethod(rs, "Close");
    EXPECT_EQ(names, (QVariantList{QStringLiteral("CPU"), QStringLiteral("累加求和")}));
    // Through the recordset, note 8's Null content comes back as a null value, whereas LoadFromID
    // turns it into an empty text.
    EXPECT_EQ(contents, (QVariantList{QStringLiteral("中央处理器。"), QVariant::fromValue(nullptr)}));

    // A failing query hands back Nothing and is logged.
    const QVariant nothing = callMethod(note->asDispatch(), "GetRecordset", {QStringLiteral("Select * From Nowhere")});
    // A failing query returns an object variant that holds a null pointer, and the failure is
    // logged.
    EXPECT_TRUE(holdsObject(nothing));
    EXPECT_EQ(nothing.value<DispatchPtr>().get(), nullptr);
    EXPECT_TRUE(QString::fromUtf8(libraryFile("Pevrolog.Log")).contains("函数名:[Note.GetRecordset]\r\n4 "));
}

TEST_P(NoteRecords, EachFailingMemberLogsAndReturnsItsDefault)
{
    // Before Init no database is held: every member fails on the missing object.
    struct Case
    {
        const char* procedure;
        std::function<bool()> failsWithDefault;
    };
    bool blnTimes = true;
    // Each lambda returns true when the member gave back its failure default.
    const Case cases[] = {
        {"Note.Add", [&] { return !note->Add(1, "JC01", "1109999", "n", "c"); }},
        {"Note.LoadFromOther",
         [&] {
             note->LoadFromOther("JC01", "1101001", 1, blnTimes);
             return note->NoteID() == -1;
         }},
        {"Note.LoadFromID", [&] { return !note->LoadFromID(1); }},
        {"Note.Update", [&] { return !note->Update(); }},
        {"Note.GetRecordset", [&] { return !note->GetRecordset("Select * From Notes"); }},
        {"Note.Delete", [&] { return !note->Delete(1); }},
        {"Note.IsExistNote", [&] { return !note->IsExistNote("JC01", 1, "1101001", 1); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.failsWithDefault()) << c.procedure;
        // Each failure is logged under its own procedure name with error 91's description.
        EXPECT_TRUE(logged(c.procedure, notSetDescription())) << c.procedure;
    }

    // With the database held, statements that fail are logged the same way.
    open(*note);
    const QString badQuery = "Select Nothing From Nowhere";
    EXPECT_FALSE(note->GetRecordset(badQuery));
    const QString log = QString::fromUtf8(libraryFile("Pevrolog.Log"));
    // Two GetRecordset entries: the one from before Init and this one.
    EXPECT_EQ(log.count("函数名:[Note.GetRecordset]"), 2);

    // A Null flag cannot be read where the build reads it: the load fails.
    execute("Update Notes Set boolkz=Null Where NoteId=7");
    // Builds with the flag fail on reading the Null and store no view, so note 7's count stays 1.
    // Other builds never read the flag, so the load succeeds and stores 2.
    EXPECT_EQ(note->LoadFromID(7, true), !kz());
    EXPECT_EQ(stored(7, "ViewTimes").toInt(), kz() ? 1 : 2);
    // Error 94's description is logged only where the flag was read.
    EXPECT_EQ(logged("Note.LoadFromID", ComError::runtime(94).description()), kz());
}

TEST_P(NoteRecords, FailuresAfterOpeningAreLoggedUnderEachMember)
{
    open(*note);
    ASSERT_TRUE(note->LoadFromID(1, false));
    // The table is dropped while the note holds its database open, so every later statement fails.
    execute("Drop Table Notes");
    QString description;
    try {
        // Takes the description that the missing table raises on a fresh connection; each member
        // must log that same text.
        openDatabase(ClientFolder::databasePath(clientPath))->OpenRecordset("Select * From Notes");
    } catch (const ComError& e) {
        description = e.description();
    }
    ASSERT_FALSE(description.isEmpty());
    bool blnTimes = true;
    EXPECT_FALSE(note->Add(1, "JC01", "1109999", "n", "c"));
    note->LoadFromOther("JC01", "1101001", 1, blnTimes);
    EXPECT_EQ(note->NoteID(), -1);
    EXPECT_FALSE(note->LoadFromID(1));
    // LoadFromOther above left the id at -1. Setting 1 makes Update's failure come from the
    // missing table rather than from a missing row.
    note->setNoteID(1);
    EXPECT_FALSE(note->Update());
    EXPECT_FALSE(note->Delete(1));
    EXPECT_FALSE(note->IsExistNote("JC01", 1, "1101001", 1));
    for (const char* procedure :
         {"Note.Add", "Note.LoadFromOther", "Note.LoadFromID", "Note.Update", "Note.Delete", "Note.IsExistNote"})
        EXPECT_TRUE(logged(procedure, description)) << procedure;
}
