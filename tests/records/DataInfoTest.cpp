// DataInfo driven as a host drives it: bank descriptions from Total.mdb and from the local paper
// database, the edition-dependent path writes and their errors, and how InitDb and
// LoadFromDataCode report failures.
#include "tests/records/QuestionBankTest.h"

#include "platform/com/LateBinding.h"
#include "platform/com/VariantConversion.h"
#include "records/DataInfo.h"
#include "tests/support/DispatchCaller.h"
#include "tests/support/WriteProtected.h"

#include <QDir>
#include <QFile>

class DataInfoTest : public BankVariantTest
{
protected:
    // Every property and method is reached through this IDispatch, the same way a host reaches
    // them.
    IDispatch* d() const { return info->asDispatch(); }

    // IsNet is set before the path because a path write only acts in its own edition.
    void standalone(const QString& folder)
    {
        setProperty(d(), "IsNet", false);
        setProperty(d(), "TotalPath", folder);
    }
    void networked(const QString& localPaper)
    {
        setProperty(d(), "IsNet", true);
        setProperty(d(), "LocalMdbPath", localPaper);
    }
    bool initDb()
    {
        // The preset text lets the tests tell whether InitDb wrote to its by-reference argument. A
        // success leaves it untouched.
        errMsg = QStringLiteral("as passed");
        return callWithText(d(), QStringLiteral("InitDb"), errMsg);
    }
    bool loadFromDataCode(const QString& code, int subject)
    {
        return callMethod(d(), "LoadFromDataCode", {code, subject}).toBool();
    }
    QString text(const char* property) const { return getProperty(d(), property).toString(); }

    // Some tests replace info to start from a fresh object in each case.
    ComPtr<DataInfo> info = ComPtr<DataInfo>::make();
    QString errMsg;
};
// Each TEST_P below runs once for every parameter this macro supplies.
INSTANTIATE_FOR_EVERY_VARIANT(DataInfoTest);

namespace {

// One lookup and the property values expected after it. A failed lookup keeps the values of the
// last success, as XX01 does after CZ01.
struct Bank
{
    QString code;
    int subject;
    bool found;
    QString description; // what Description and MdbName read afterwards
    QString mdbName;
    int subjectAfter;
};

} // namespace

TEST_P(DataInfoTest, StandaloneDescribesBanksOfTotalMdbWhateverTheSubject)
{
    const Bank banks[] = {
        {"JC01", 1, true, "计算机基础知识", "JC01.mdb", 1}, {"CZ01", 99, true, "上机操作", "CZ01.mdb", 99},
        {"XX01", 1, false, "上机操作", "CZ01.mdb", 99},     {"QS01", -1, true, "缺失的题库", "QS01.mdb", -1},
        {"", 5, false, "缺失的题库", "QS01.mdb", -1},       {"JC03", 3, false, "缺失的题库", "QS01.mdb", -1},
    };
    standalone(samples().bankPath);
    ASSERT_TRUE(initDb());
    EXPECT_EQ(errMsg, "as passed");
    // DataCode only follows successful lookups, so this tracks the last code found.
    QString lastCode;
    for (const Bank& bank : banks) {
        // Standalone ignores the subject when searching, yet a success stores the subject passed.
        // CZ01 with 99 leaves SubjectCode at 99. An empty code, and codes absent from the index,
        // fail.
        EXPECT_EQ(loadFromDataCode(bank.code, bank.subject), bank.found) << bank.code.toStdString();
        if (bank.found)
            lastCode = bank.code;
        EXPECT_EQ(text("DataCode"), lastCode) << bank.code.toStdString();
        EXPECT_EQ(text("Description"), bank.description) << bank.code.toStdString();
        EXPECT_EQ(text("MdbName"), bank.mdbName) << bank.code.toStdString();
        EXPECT_EQ(getProperty(d(), "SubjectCode").toInt(), bank.subjectAfter) << bank.code.toStdString();
    }
    // A code that is not found is a plain false, not an error, so nothing is logged.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(DataInfoTest, NetworkedDescribesBanksOfTheGivenSubject)
{
    const Bank banks[] = {
        {"JC03", 3, true, "二级公共基础知识", "JC03.mdb", 3},
        {"JC01", 3, false, "二级公共基础知识", "JC03.mdb", 3},
        {"JC01", 1, true, "计算机基础知识", "JC01.mdb", 1},
        {"JC03", 1, false, "计算机基础知识", "JC01.mdb", 1},
        // Subject -1 stands for every subject.
        {"JC03", -1, true, "二级公共基础知识", "JC03.mdb", -1},
        {"CZ01", -1, true, "上机操作", "CZ01.mdb", -1},
        {"QS01", -1, false, "上机操作", "CZ01.mdb", -1},
    };
    networked(samples().localPaperMdb);
    ASSERT_TRUE(initDb());
    // Networked lookups need the subject to match, so JC01 under subject 3 fails. -1 matches any
    // subject.
    for (const Bank& bank : banks) {
        EXPECT_EQ(loadFromDataCode(bank.code, bank.subject), bank.found) << bank.code.toStdString() << bank.subject;
        EXPECT_EQ(text("Description"), bank.description) << bank.code.toStdString() << bank.subject;
        EXPECT_EQ(text("MdbName"), bank.mdbName) << bank.code.toStdString();
        EXPECT_EQ(getProperty(d(), "SubjectCode").toInt(), bank.subjectAfter) << bank.code.toStdString();
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(DataInfoTest, PathWritesActOnlyInTheirEdition)
{
    // The other edition's path is ignored, even when it names nothing.
    setProperty(d(), "IsNet", true);
    // The write happens while IsNet is true, so TotalPath is ignored and no error is raised, even
    // for a missing folder.
    setProperty(d(), "TotalPath", temp.file("missing"));
    setProperty(d(), "IsNet", false);
    setProperty(d(), "LocalMdbPath", temp.file("missing.mdb"));
    EXPECT_EQ(text("TotalPath"), "");
    EXPECT_EQ(text("LocalMdbPath"), "");

    // Each edition's path is stored as given.
    const QString withSeparator = samples().bankPath + u'/';
    // A trailing separator is stored as given, not normalized.
    for (const QString& folder : {samples().bankPath, withSeparator}) {
        standalone(folder);
        EXPECT_EQ(text("TotalPath"), folder);
    }
    networked(samples().localPaperMdb);
    EXPECT_EQ(text("LocalMdbPath"), samples().localPaperMdb);
}

TEST_P(DataInfoTest, PathWritesRefuseWhatNamesNoFile)
{
    const QString empty = temp.file("empty");
    QDir().mkpath(empty);
    // A folder named like a database file checks that LocalMdbPath needs a file, not just a path
    // that exists.
    QDir().mkpath(temp.file("folder.mdb"));
    struct Case
    {
        bool isNet;
        const char* property;
        QString value;
        QString source;
        QString description;
    };
    const Case cases[] = {
        {false, "TotalPath", empty, "DataInfo.TotalPath", "目录[" + empty + "/]中不存在Total.mdb!"},
        {false, "TotalPath", empty + "/", "DataInfo.TotalPath", "目录[" + empty + "/]中不存在Total.mdb!"},
        {false, "TotalPath", "", "DataInfo.TotalPath", "目录[/]中不存在Total.mdb!"},
        {false, "TotalPath", samples().totalMdb, "DataInfo.TotalPath",
         "目录[" + samples().totalMdb + "/]中不存在Total.mdb!"},
        {true, "LocalMdbPath", temp.file("missing.mdb"), "DataInfo.LocalMdbPath",
         "文件[" + temp.file("missing.mdb") + "]不存在!"},
        {true, "LocalMdbPath", "", "DataInfo.LocalMdbPath", "文件[]不存在!"},
        {true, "LocalMdbPath", temp.file("folder.mdb"), "DataInfo.LocalMdbPath",
         "文件[" + temp.file("folder.mdb") + "]不存在!"},
    };
    for (const Case& c : cases) {
        // A fresh object per case, so an earlier refusal cannot colour the next case.
        info = ComPtr<DataInfo>::make();
        // A valid path in the right edition is set first, so the refused write has a stored value
        // to leave alone.
        if (c.isNet)
            networked(samples().localPaperMdb);
        else
            standalone(samples().bankPath);
        const QString before = text(c.property);
        DispatchCaller host(d());
        EXPECT_EQ(host.put(c.property, textArg(c.value)), DISP_E_EXCEPTION) << c.value.toStdString();
        // The refusal reaches the host as exception info with this scode, and the source names the
        // class and property.
        EXPECT_EQ(host.exception().scode, HRESULT(0x80040001u));
        EXPECT_EQ(fromBstr(host.exception().bstrSource), c.source);
        EXPECT_EQ(fromBstr(host.exception().bstrDescription), c.description);
        // A refused write keeps the previous path.
        EXPECT_EQ(text(c.property), before) << c.value.toStdString();
    }
}

TEST_P(DataInfoTest, InitDbOpensTheIndexOnce)
{
    const QString folder = copyBankFolder("bank");
    standalone(folder);
    ASSERT_TRUE(initDb());
    // Removing the index after a successful InitDb shows that the second call reuses the open
    // connection instead of reopening.
    ASSERT_TRUE(QFile::remove(folder + "/Total.mdb"));
    EXPECT_TRUE(initDb());
    EXPECT_EQ(errMsg, "as passed");
    // Subject 0 still finds JC01, since standalone ignores the subject.
    EXPECT_TRUE(loadFromDataCode("JC01", 0));
    EXPECT_EQ(text("Description"), "计算机基础知识");
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(DataInfoTest, FailedInitDbLeavesNoConnection)
{
    // The index vanished after the path was set.
    const QString folder = copyBankFolder("bank");
    standalone(folder);
    // The path write succeeded while Total.mdb existed. Its removal is only noticed when InitDb
    // opens it.
    ASSERT_TRUE(QFile::remove(folder + "/Total.mdb"));
    EXPECT_FALSE(initDb());
    // A failure writes the reason into the by-reference text, and the same text is the logged
    // message.
    EXPECT_NE(errMsg, "as passed");
    EXPECT_FALSE(errMsg.isEmpty());
    // With no connection the lookup fails, logs the second entry and leaves Description empty.
    EXPECT_FALSE(loadFromDataCode("JC01", 0));
    EXPECT_EQ(text("Description"), "");

    const QList<LogEntry> entries = logEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].type, 4);
    EXPECT_EQ(entries[0].procedure, "DataInfo.InitDb");
    EXPECT_EQ(entries[0].message, errMsg);
    EXPECT_EQ(entries[1].type, 4);
    EXPECT_EQ(entries[1].procedure, "DataInfo.LoadFromDataCode");
}

TEST_P(DataInfoTest, LoadFromDataCodeFailuresLeaveTheFieldsAsTheyWere)
{
    // Before InitDb there is nothing to read from.
    EXPECT_FALSE(loadFromDataCode("JC01", 1));
    ASSERT_EQ(logEntries().size(), 1);
    EXPECT_EQ(logEntries()[0].procedure, "DataInfo.LoadFromDataCode");

    // An index whose row lacks a column fails the read after the row was found.
    const QString folder = temp.file("partial");
    QDir().mkpath(folder);
    // The index has only these two columns, so the lookup finds the row and then fails on a column
    // it does not have.
    createDatabase(folder + "/Total.mdb", "CREATE TABLE Tbl_Subject (C_DataCode TEXT, C_DataName TEXT);"
                                          "INSERT INTO Tbl_Subject VALUES ('JC01', 'JC01.mdb');");
    // The fields are preset through their own property writes, so an unchanged value after the
    // failure is observable.
    setProperty(d(), "Description", QStringLiteral("kept"));
    setProperty(d(), "MdbName", QStringLiteral("kept.mdb"));
    setProperty(d(), "DataCode", QStringLiteral("KEPT"));
    standalone(folder);
    ASSERT_TRUE(initDb());
    EXPECT_FALSE(loadFromDataCode("JC01", 1));
    EXPECT_EQ(text("Description"), "kept");
    EXPECT_EQ(text("MdbName"), "kept.mdb");
    EXPECT_EQ(text("DataCode"), "KEPT");
    // Two entries: the one logged before InitDb plus this lookup's failure.
    ASSERT_EQ(logEntries().size(), 2);
    EXPECT_EQ(logEntries()[1].type, 4);
    EXPECT_EQ(logEntries()[1].procedure, "DataInfo.LoadFromDataCode");
}

// The index and the local paper database are only read: they work from read-only folders and
// are left as they were, with nothing added beside them.
TEST_P(DataInfoTest, BanksAreDescribedFromReadOnlyFilesThatStayAsTheyWere)
{
    struct Case
    {
        const char* name;
        bool isNet;
        bool writeProtected;
    };
    const Case cases[] = {
        {"writable index", false, false},
        {"read-only index folder", false, true},
        {"writable local paper database", true, false},
        {"read-only local paper folder", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString folder = temp.file(c.name);
        if (c.isNet) {
            QDir().mkpath(folder);
            copyFile(samples().localPaperMdb, QString::fromUtf8(c.name) + QStringLiteral("/LocalPaper.mdb"));
        } else {
            folder = copyBankFolder(c.name);
        }
        // The fingerprint is taken before anything opens the files, so any change or new file
        // beside them shows.
        const QStringList before = folderFingerprint(folder);
        {
            // The protection is scoped to this block, together with the object's whole lifetime.
            const WriteProtected readOnly(c.writeProtected ? QStringList{folder} : QStringList{});
            info = ComPtr<DataInfo>::make();
            if (c.isNet)
                networked(folder + QStringLiteral("/LocalPaper.mdb"));
            else
                standalone(folder);
            ASSERT_TRUE(initDb()) << errMsg.toStdString();
            ASSERT_TRUE(loadFromDataCode(QStringLiteral("JC01"), 1));
            EXPECT_EQ(text("MdbName"), QStringLiteral("JC01.mdb"));
            // This is checked while the connection is still open.
            EXPECT_EQ(folderFingerprint(folder), before);
            // Releasing the object inside the block closes it while the folder is still protected.
            // The check after the block catches anything left behind on close.
            info = nullptr;
        }
        EXPECT_EQ(folderFingerprint(folder), before);
    }
}

TEST_P(DataInfoTest, MembersKeepTheirDispatchIdsInSlotOrder)
{
    const char* names[] = {"TotalPath", "LocalMdbPath", "IsNet",       "DataCode",        "Description",
                           "MdbName",   "InitDb",       "SubjectCode", "LoadFromDataCode"};
    DispatchCaller host(d());
    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_EQ(host.idOf(names[i]), i + 1) << names[i];
}
