// Each variant library, registered in a private class registry and driven by programmatic
// id through the automation runtime, as a host would. Each test loads a copy of the library
// from its temporary folder, so the library's logs are written there too.
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/CreateByProgId.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// One build of the library under test, with the features in which the builds differ.
struct Variant
{
    const char* name;
    // The path of the built library; SetUp copies it into the test's folder before using it.
    const char* path;
    // Whether GetGlobalObject hands out Pevrolog.Utilities for this build.
    bool globalClasses;
    // Whether Note's interface has mBoolkz at dispatch id 1; without it, GetNotesCount moves to id
    // 1.
    bool hasNoteKz;
};

const Variant variants[] = {
    {"v92", PEVROLOG92_PATH, true, true},
    {"v80", PEVROLOG80_PATH, true, false},
    {"v7", PEVROLOG7_PATH, false, false},
};

// gtest prints a parameter through this overload, so failures name the variant instead of dumping
// its bytes.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class VariantLibrary : public testing::TestWithParam<Variant>
{
protected:
    void SetUp() override
    {
        const QString built = QString::fromLatin1(GetParam().path);
        QDir().mkpath(temp.file(QStringLiteral("lib")));
        // The copy keeps the built file's name, and it is this copy that is registered. The
        // library therefore runs from temp/lib, where the log test later looks for Pevrolog.Log.
        library = temp.file(QStringLiteral("lib/") + QFileInfo(built).fileName());
        ASSERT_TRUE(QFile::copy(built, library));
        ASSERT_EQ(callExport(library, "DllRegisterServer"), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    TempFolder temp;
    QString library;
    SampleData::Paths samples;
};

TEST_P(VariantLibrary, CreatesClassesByProgIdAndLoadsSampleRows)
{
    DispatchPtr user = createByProgId("Pevrolog.VARAUser");
    ASSERT_TRUE(user);
    setProperty(user.get(), QStringLiteral("ClientPath"), samples.clientPath);
    callMethod(user.get(), QStringLiteral("Init"), {2});
    // Init with 2 selects the second sample user, whose name is then checked.
    EXPECT_EQ(getProperty(user.get(), QStringLiteral("UserName")).toString(), QStringLiteral("李四"));

    DispatchPtr subject = createByProgId("Pevrolog.SubjectInfo");
    ASSERT_TRUE(subject);
    setProperty(subject.get(), QStringLiteral("ClientPath"), samples.clientPath);
    // Init with subject code 3 must leave SubjectCode reading 3.
    callMethod(subject.get(), QStringLiteral("Init"), {3});
    EXPECT_EQ(getProperty(subject.get(), QStringLiteral("SubjectCode")).toInt(), 3);
}

TEST_P(VariantLibrary, LoadsAChoiceQuestionWithItsOptionsFromTheBankFolder)
{
    DispatchPtr question = createByProgId("Pevrolog.QuestionItem");
    ASSERT_TRUE(question);
    setProperty(question.get(), QStringLiteral("DataMdbPath"), samples.bankPath);
    setProperty(question.get(), QStringLiteral("LocalPaperMdb"), samples.localPaperMdb);
    setProperty(question.get(), QStringLiteral("DataCode"), QStringLiteral("JC01"));
    setProperty(question.get(), QStringLiteral("RecNo"), QStringLiteral("1101001"));
    // The question is found by DataCode JC01 and RecNo 1101001 in the bank folder.
    ASSERT_TRUE(callMethod(question.get(), QStringLiteral("InitQuestionItem"), {QString()}).toBool());
    EXPECT_EQ(getProperty(question.get(), QStringLiteral("QuestionType")).toString(), QStringLiteral("单选题"));
    const QVariant choices = getProperty(question.get(), QStringLiteral("ChoiceItems"));
    // ChoiceItems must come back as an object before its Count can be read; the sample
    // single-choice question has four options.
    ASSERT_TRUE(holdsObject(choices));
    EXPECT_EQ(getProperty(choices.value<DispatchPtr>().get(), QStringLiteral("Count")).toInt(), 4);
}

TEST_P(VariantLibrary, AHostRecordsAPracticeAndFindsItInThePracticeList)
{
    // 2.0.0.7 writes the start in the locale's own date text: take one the engine reads.
    const QLocale locale;
    // The default locale is switched for the whole test. The scope guard restores it even when an
    // ASSERT returns early.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(locale); });
    DispatchPtr practice = createByProgId("Pevrolog.TrainInfo");
    DispatchPtr results = createByProgId("Pevrolog.TrainResult");
    ASSERT_TRUE(practice && results);
    setProperty(practice.get(), QStringLiteral("ClientPath"), samples.clientPath);
    setProperty(results.get(), QStringLiteral("ClientPath"), samples.clientPath);
    ASSERT_EQ(callMethod(practice.get(), QStringLiteral("Init"), {QString()}), QVariant(true));

    const QDateTime start(QDate(2011, 4, 5), QTime(10, 0, 0));
    // The arguments after the start time are the values passed to AddNewTrain. A positive id means
    // the new practice row was created.
    const int id = callMethod(practice.get(), QStringLiteral("AddNewTrain"), {start, 1, 2, 0, 1}).toInt();
    ASSERT_GT(id, 0);
    // Two results with full marks 2.0 and 1.5 make the practice's PaperScore 3.5 in the list
    // below.
    const QVariantList paper[] = {
        {id, 1, QStringLiteral("JC01"), QStringLiteral("1101001"), 2.0f, 0.0f, QStringLiteral("1"), QString(),
         QString(), 1, 2, 1},
        {id, 27, QStringLiteral("JC01"), QStringLiteral("1103001"), 1.5f, 0.0f, QStringLiteral("-1"), QString(),
         QString(), 1, 2, 2},
    };
    for (const QVariantList& question : paper)
        ASSERT_EQ(callMethod(results.get(), QStringLiteral("Add"), question), QVariant(true));
    // This gives question 1101001 its full 2.0 marks.
    EXPECT_EQ(callMethod(results.get(), QStringLiteral("Update"),
                         {id, QStringLiteral("JC01"), QStringLiteral("1101001"), 2.0f, QStringLiteral("1"), QString(),
                          QString()}),
              QVariant(true));
    // Record 9999999 is not among this practice's results, so Update returns false and changes
    // nothing.
    EXPECT_EQ(
        callMethod(results.get(), QStringLiteral("Update"),
                   {id, QStringLiteral("JC01"), QStringLiteral("9999999"), 2.0f, QString(), QString(), QString()}),
        QVariant(false));
    // The end time is 1815 seconds after the start, which is 30 minutes 15 seconds, read back
    // below as UserTime. The score passed here, 2.0, is the GetScore expected in the list.
    EXPECT_EQ(callMethod(practice.get(), QStringLiteral("Update"), {id, start.addSecs(1815), 2.0f}), QVariant(true));

    callMethod(practice.get(), QStringLiteral("LoadFromID"), {id});
    EXPECT_EQ(getProperty(practice.get(), QStringLiteral("UserTime")).toInt(), 1815);
    const DispatchPtr user = getProperty(practice.get(), QStringLiteral("TrainUser")).value<DispatchPtr>();
    ASSERT_TRUE(user);
    EXPECT_EQ(getProperty(user.get(), QStringLiteral("UserName")).toString(), QStringLiteral("张三"));

    // An empty query string is passed, and the returned list is walked to EOF looking for the new
    // id.
    const DispatchPtr list
        = callMethod(practice.get(), QStringLiteral("GetRecordset"), {QString()}).value<DispatchPtr>();
    ASSERT_TRUE(list);
    bool found = false;
    for (; !getProperty(list.get(), QStringLiteral("EOF")).toBool();
         callMethod(list.get(), QStringLiteral("MoveNext"))) {
        // Each field lookup goes through Fields(name) and then the Value property of the returned
        // field object.
        auto field = [&](const char* name) {
            const DispatchPtr f
                = callMethod(list.get(), QStringLiteral("Fields"), {QString::fromLatin1(name)}).value<DispatchPtr>();
            return getProperty(f.get(), QStringLiteral("Value"));
        };
        if (field("TrainID").toInt() != id)
            continue;
        found = true;
        EXPECT_FLOAT_EQ(field("PaperScore").toFloat(), 3.5f);
        EXPECT_FLOAT_EQ(field("GetScore").toFloat(), 2.0f);
    }
    // found fails the test if the new practice never appeared in the list.
    EXPECT_TRUE(found);
    callMethod(list.get(), QStringLiteral("Close"));
}

TEST_P(VariantLibrary, ClientPathWithoutDatabaseFailsWithPathError)
{
    DispatchPtr user = createByProgId("Pevrolog.VARAUser");
    ASSERT_TRUE(user);
    const QString folder = temp.file(QStringLiteral("empty"));
    QDir().mkpath(folder);
    try {
        // The ClientPath setter itself must throw; the folder exists but holds no Client.mdb.
        setProperty(user.get(), QStringLiteral("ClientPath"), folder);
        FAIL() << "a folder without Client.mdb was accepted";
    } catch (const ComError& e) {
        EXPECT_EQ(quint32(e.hresult()), 0x80040001u);
        EXPECT_EQ(e.source(), QStringLiteral("Pevrolog"));
        // The description must embed the folder exactly as it was passed in.
        EXPECT_EQ(e.description(), QStringLiteral("路径[%1]错误,路径下不存在Client.mdb数据库").arg(folder));
    }
}

TEST_P(VariantLibrary, ClientPathAcceptsAFolderHoldingTheDatabaseAndKeepsItsText)
{
    const QString hidden = temp.file(QStringLiteral(".hidden"));
    SampleData::copyClientMdb(samples, hidden);
    const QString readOnly = temp.file(QStringLiteral("readonly"));
    // The copied database is made read-only to its owner and group; a read-only file must still be
    // accepted.
    QFile::setPermissions(SampleData::copyClientMdb(samples, readOnly), QFile::ReadOwner | QFile::ReadGroup);

    // The four cases are the sample folder, the same folder with a trailing slash, a hidden
    // folder, and a folder with a read-only database.
    const QString cases[] = {samples.clientPath, samples.clientPath + QLatin1Char('/'), hidden, readOnly};
    DispatchPtr user = createByProgId("Pevrolog.VARAUser");
    ASSERT_TRUE(user);
    for (const QString& folder : cases) {
        setProperty(user.get(), QStringLiteral("ClientPath"), folder);
        // The getter returns the text as it was set, so the trailing slash survives the round
        // trip.
        EXPECT_EQ(getProperty(user.get(), QStringLiteral("ClientPath")).toString(), folder);
    }
}

TEST_P(VariantLibrary, FailureOfADataMemberIsAppendedToTheLogBesideTheLibrary)
{
    const QString logPath = temp.file(QStringLiteral("lib/Pevrolog.Log"));
    // The log must not exist yet, so anything found later was written by this test.
    ASSERT_FALSE(QFile::exists(logPath));

    const QString folder = temp.file(QStringLiteral("client"));
    SampleData::copyClientMdb(samples, folder);
    DispatchPtr subject = createByProgId("Pevrolog.SubjectInfo");
    ASSERT_TRUE(subject);
    setProperty(subject.get(), QStringLiteral("ClientPath"), folder);
    // The database is removed only after ClientPath has accepted the folder, so the failure
    // happens inside Init instead of in the setter.
    QFile::remove(SampleData::clientMdbIn(folder));
    callMethod(subject.get(), QStringLiteral("Init"), {1});

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString added = QString::fromUtf8(log.readAll());
    // The log entry is expected to name SubjectInfo.LoadFromID and then to continue on a CRLF line
    // beginning with 4.
    EXPECT_TRUE(added.contains(QStringLiteral(" 函数名:[SubjectInfo.LoadFromID]\r\n4 "))) << added.toStdString();
}

TEST_P(VariantLibrary, GlobalInstanceOnlyWhereTheVariantHasGlobalClasses)
{
    DispatchPtr shared, again;
    const HRESULT hr = GetGlobalObject(QStringLiteral("Pevrolog.Utilities"), shared);
    if (GetParam().globalClasses) {
        ASSERT_EQ(hr, S_OK);
        ASSERT_EQ(GetGlobalObject(QStringLiteral("Pevrolog.Utilities"), again), S_OK);
        EXPECT_EQ(shared.get(), again.get());
    } else {
        // Builds without global classes fail the request and leave the pointer empty.
        EXPECT_TRUE(FAILED(hr));
        EXPECT_FALSE(shared);
    }
    // Releases the shared instance so it does not carry over into the next test.
    ReleaseGlobalObjects();
}

TEST_P(VariantLibrary, NoteSlotsFollowTheVariantsInterface)
{
    DispatchPtr note = createByProgId("Pevrolog.Note");
    ASSERT_TRUE(note);
    auto idOf = [&](const char16_t* name) {
        OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
        DISPID id = DISPID_UNKNOWN;
        // GetIDsOfNames looks up a single name with locale 0; any failure is reported as
        // DISPID_UNKNOWN.
        const HRESULT hr = note->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
        return SUCCEEDED(hr) ? id : DISPID_UNKNOWN;
    };
    // Where a note has no KZ flag its interface begins with GetNotesCount.
    EXPECT_EQ(idOf(u"mBoolkz"), GetParam().hasNoteKz ? 1 : DISPID_UNKNOWN);
    // The lookup uses a lower-case spelling, which finds the same id.
    EXPECT_EQ(idOf(u"getnotescount"), GetParam().hasNoteKz ? 2 : 1);
}

TEST_P(VariantLibrary, TrainInfoShowDlgLoadsThePracticeLogWindow)
{
    // Nothing gives the single window a folder, so its loading meets the missing database.
    DispatchPtr practice = createByProgId("Pevrolog.TrainInfo");
    ASSERT_TRUE(practice);
    try {
        // ShowDlg is called without a ClientPath ever having been set.
        callMethod(practice.get(), QStringLiteral("ShowDlg"));
        FAIL() << "the window loaded without a client database";
    } catch (const ComError& e) {
        EXPECT_EQ(quint32(e.hresult()), 0x80040001u);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Client.mdb"))) << e.description().toStdString();
    }
}

TEST_P(VariantLibrary, KnowledgePointWindowShowsThroughTheLibraryWhereTheVariantHasIt)
{
    DispatchPtr knowDot;
    const HRESULT hr = CreateObject(QStringLiteral("Pevrolog.KnowDot"), knowDot);
    // Only v7 cannot create KnowDot; every other build must.
    if (std::string_view(GetParam().name) == "v7") {
        EXPECT_TRUE(FAILED(hr));
        return;
    }
    ASSERT_EQ(hr, S_OK);
    setProperty(knowDot.get(), QStringLiteral("Picname"),
                QFileInfo(samples.picture).path() + QStringLiteral("/none.png"));
    // A picture path that does not exist makes ShowForm return false and set ErrMsg.
    EXPECT_FALSE(callMethod(knowDot.get(), QStringLiteral("ShowForm")).toBool());
    EXPECT_EQ(getProperty(knowDot.get(), QStringLiteral("ErrMsg")).toString(), QStringLiteral("53  File not found"));

    // The user closes the window with its close picture.
    QString caption;
    QTimer poll;
    poll.setInterval(10);
    // ShowForm blocks inside its modal window, so a 10 ms timer, whose events still run inside
    // that loop, finds the window by object name and clicks cmdExit.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window->objectName() != QStringLiteral("frmknowDot"))
            return;
        poll.stop();
        caption = window->windowTitle();
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    });
    poll.start();
    setProperty(knowDot.get(), QStringLiteral("Picname"), samples.picture);
    EXPECT_TRUE(callMethod(knowDot.get(), QStringLiteral("ShowForm")).toBool());
    EXPECT_EQ(caption, QStringLiteral("知识点"));
    // A successful ShowForm still leaves the previous ErrMsg text in place.
    EXPECT_EQ(getProperty(knowDot.get(), QStringLiteral("ErrMsg")).toString(), QStringLiteral("53  File not found"));
}

TEST_P(VariantLibrary, UnregisterRemovesTheProgIds)
{
    // The copy is unregistered through the same export path it was registered with.
    ASSERT_EQ(callExport(library, "DllUnregisterServer"), S_OK);
    DispatchPtr object;
    EXPECT_TRUE(FAILED(CreateObject(QStringLiteral("Pevrolog.VARAUser"), object)));
    EXPECT_FALSE(object);
}

TEST_P(VariantLibrary, NotesEntryIsCreatableOnlyAndStartsWithEveryUserAndSubject)
{
    DispatchPtr shared;
    // This class must not be available through GetGlobalObject.
    EXPECT_TRUE(FAILED(GetGlobalObject(QStringLiteral("Pevrolog.UIManageNotes"), shared)));
    ReleaseGlobalObjects();
    DispatchPtr notes = createByProgId("Pevrolog.UIManageNotes");
    ASSERT_TRUE(notes);
    // A new object starts with UserId and SubjectCode at -1 and IsNet false.
    EXPECT_EQ(getProperty(notes.get(), QStringLiteral("UserId")).toInt(), -1);
    EXPECT_EQ(getProperty(notes.get(), QStringLiteral("SubjectCode")).toInt(), -1);
    EXPECT_FALSE(getProperty(notes.get(), QStringLiteral("IsNet")).toBool());
    auto idOf = [&](const char16_t* name) {
        OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
        DISPID id = DISPID_UNKNOWN;
        return SUCCEEDED(notes->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ? id : DISPID_UNKNOWN;
    };
    EXPECT_EQ(idOf(u"DataMdbPath"), 1);
    // DataMdbPath at id 1 and ShowDlg at id 8 fix the order of the interface's first members; in
    // v92 alone KaoShiPath follows at id 9.
    EXPECT_EQ(idOf(u"ShowDlg"), 8);
    // Only the build with the exam-folder setting has KaoShiPath, after ShowDlg.
    EXPECT_EQ(idOf(u"KaoShiPath"), std::string(GetParam().name) == "v92" ? 9 : DISPID_UNKNOWN);
}

TEST_P(VariantLibrary, NotesWindowShowsUntilClosedAndAMissingClientDatabaseFailsShowDlg)
{
    DispatchPtr notes = createByProgId("Pevrolog.UIManageNotes");
    ASSERT_TRUE(notes);
    setProperty(notes.get(), QStringLiteral("ClientPath"), samples.clientPath);
    setProperty(notes.get(), QStringLiteral("TotalPath"), samples.bankPath);
    setProperty(notes.get(), QStringLiteral("DataMdbPath"), samples.bankPath);
    setProperty(notes.get(), QStringLiteral("LocalPaperPath"), samples.localPaperMdb);
    setProperty(notes.get(), QStringLiteral("UserId"), 2);

    int treeNodes = -1;
    QTimer poll;
    // The window is found by its title, and the number of children under the tree's first
    // top-level item is recorded before the window is closed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || window->windowTitle() != QStringLiteral("笔记本"))
            return;
        poll.stop();
        if (auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TvNotes")))
            treeNodes = tree->topLevelItem(0)->childCount();
        window->close();
    });
    poll.start(10);
    callMethod(notes.get(), QStringLiteral("ShowDlg"));
    EXPECT_EQ(treeNodes, 2);

    // Pointing the same object at a folder that does not exist must make the next ShowDlg throw,
    // with the source Note.ClientPath.
    setProperty(notes.get(), QStringLiteral("ClientPath"), temp.file(QStringLiteral("nowhere")));
    try {
        callMethod(notes.get(), QStringLiteral("ShowDlg"));
        FAIL() << "ShowDlg returned";
    } catch (const ComError& e) {
        EXPECT_EQ(quint32(e.hresult()), 0x80040001u);
        EXPECT_EQ(e.source(), QStringLiteral("Note.ClientPath"));
    }
}

// Each test is instantiated once per entry in variants and named by the variant's name, for
// example VariantLibrary.UnregisterRemovesTheProgIds/v7.
INSTANTIATE_TEST_SUITE_P(Variants, VariantLibrary, testing::ValuesIn(variants),
                         [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

} // namespace
