// QuestionItem driven as a host drives it, by name through IDispatch: questions of every kind
// from the sample banks in both editions, each way a load fails and what it logs, hostile
// names inside the bank files, the two documents as byte arrays, and the path check.
#include "tests/records/QuestionBankTest.h"

#include "platform/com/LateBinding.h"
#include "platform/com/VariantConversion.h"
#include "records/QuestionItem.h"
#include "tests/support/DispatchCaller.h"
#include "tests/support/WriteProtected.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// The two texts InitQuestionItem leaves in its by-reference argument on failure, paired by the
// cases below. initFailed is for an index, bank file or local paper database that cannot be used;
// questionFailed is for a question that cannot be found or read.
const QString initFailed = QStringLiteral("无法完成对题库的初始化!所对应的题库可能不存或者题库已损坏!");
const QString questionFailed = QStringLiteral("无法获得指定号试题的内容!可能题库中指定的题号不存在!");

// Log text for a bank code with no usable file in the index. The code is placed between the
// brackets as given, so an empty code gives empty brackets.
QString missingBank(const QString& dataCode)
{
    return QStringLiteral("从Total.mdb中得到的科目代码为[") + dataCode + QStringLiteral("]题库不存在!");
}

// What a load should show. Option keys in order, each with a piece of its text; no keys means
// that no options were loaded at all.
struct Question
{
    QString bank;
    QString recNo;
    // Only the networked test passes this on; the standalone test loads with subject 0.
    int subject;
    QString type;
    QString answer;
    bool theory;
    // A fragment of the Title's raw RTF source, escapes and all, matched as text without decoding.
    QString titlePiece;
    QList<std::pair<QString, QString>> options;
    // Both documents default to a single zero byte, which is what a loaded question without that
    // document returns. A fresh object returns an empty array instead.
    QByteArray result = QByteArray(1, '\0');
    QByteArray init = QByteArray(1, '\0');
};

const QByteArray none(1, '\0');

} // namespace

// Parameterised by Build, so every test runs under each variant. Tests replace `item` where a case
// needs an object with nothing left from an earlier load.
class QuestionItemTest : public BankVariantTest
{
protected:
    // All access goes through this IDispatch by member name, as a host calls it.
    IDispatch* q() const { return item->asDispatch(); }

    void standalone(const QString& folder)
    {
        // Standalone mode reads the index and the bank files from the folder in DataMdbPath.
        setProperty(q(), "IsNet", false);
        setProperty(q(), "DataMdbPath", folder);
    }
    void networked(const QString& localPaper)
    {
        // Networked mode reads from the one database in LocalPaperMdb. That setter refuses a path
        // naming no file, so the file must exist when it is set.
        setProperty(q(), "LocalPaperMdb", localPaper);
        setProperty(q(), "IsNet", true);
    }

    // Loads a question through the dispatch interface; the message comes back in `message`,
    // which starts as a text no failure writes.
    bool load(const QString& bank, const QString& recNo, int subject = 0)
    {
        // All three properties are set on every load, so nothing from the previous load decides
        // which question is read.
        setProperty(q(), "DataCode", bank);
        setProperty(q(), "RecNo", recNo);
        setProperty(q(), "SubjectCode", subject);
        message = QStringLiteral("as passed");
        return callWithText(q(), QStringLiteral("InitQuestionItem"), message);
    }

    QString text(const char* property) const { return getProperty(q(), property).toString(); }
    // Null when the question has no options object at all, which is distinct from an empty
    // collection.
    DispatchPtr choices() const { return getProperty(q(), "ChoiceItems").value<DispatchPtr>(); }

    // Everything the host reads after a load, checked against `expected`.
    void expectQuestion(const Question& expected)
    {
        const std::string where = (expected.bank + u' ' + expected.recNo).toStdString();
        EXPECT_EQ(text("QuestionType"), expected.type) << where;
        EXPECT_EQ(text("Answer"), expected.answer) << where;
        EXPECT_EQ(getProperty(q(), "IsTheory").toBool(), expected.theory) << where;
        // The Title is RTF text; only its opening and one fragment are checked.
        EXPECT_TRUE(text("Title").startsWith("{\\rtf1")) << where;
        EXPECT_TRUE(text("Title").contains(expected.titlePiece)) << where;
        // The array passed in is "x", so a member that left the host's array in place would return
        // "x" and fail the comparison.
        EXPECT_EQ(callWithBytes(q(), "GetResultDocBin", "x"), expected.result) << where;
        EXPECT_EQ(callWithBytes(q(), "GetInitDocBin", "x"), expected.init) << where;

        const DispatchPtr options = choices();
        // No expected keys means ChoiceItems must be null, not merely empty.
        if (expected.options.isEmpty()) {
            EXPECT_FALSE(options) << where;
            return;
        }
        ASSERT_TRUE(options) << where;
        ASSERT_EQ(getProperty(options.get(), "Count").toInt(), expected.options.size()) << where;
        for (int i = 0; i < expected.options.size(); ++i) {
            const auto& [key, piece] = expected.options[i];
            // Item takes both a 1-based position and a key, and both must give the same option.
            // Keys are checked in the collection's order, so position i + 1 must hold the i-th
            // expected key.
            const QString byPosition = callMethod(options.get(), "Item", {i + 1}).toString();
            EXPECT_EQ(callMethod(options.get(), "Item", {key}).toString(), byPosition) << where << " " << i;
            EXPECT_TRUE(byPosition.contains(piece)) << where << " option " << key.toStdString();
        }
    }

    // A question that shows nothing: what every failed load leaves.
    void expectCleared(const std::string& where)
    {
        // Every text property is empty, IsTheory is false, and there is no options object.
        EXPECT_EQ(text("QuestionType"), "") << where;
        EXPECT_EQ(text("Title"), "") << where;
        EXPECT_EQ(text("Answer"), "") << where;
        EXPECT_FALSE(getProperty(q(), "IsTheory").toBool()) << where;
        EXPECT_FALSE(choices()) << where;
    }

    // The essay question's type text depends on the variant: where hasEssayType is off, it has no
    // type at all.
    QString essayType() const { return GetParam().hasEssayType ? QStringLiteral("论述题") : QString(); }

    ComPtr<QuestionItem> item = ComPtr<QuestionItem>::make();
    QString message;
};
INSTANTIATE_FOR_EVERY_VARIANT(QuestionItemTest);

TEST_P(QuestionItemTest, StandaloneLoadsEveryKindOfQuestionFromItsBankFile)
{
    const QList<std::pair<QString, QString>> jc01Choice = {
        {"A", "(bit)"}, {"B", "(Byte)"}, {"C", "(Word)"}, {"D", "\\'cb\\'ab\\'d7\\'d6"}};
    // The table code, characters 2 and 3 of the number, picks the table: 1101001 reads code 01 and
    // 2106001 code 06. Only the code-06 operation questions have IsTheory false and documents. The
    // first result document is given with its length, 24 bytes (10 header bytes plus 14 letters),
    // because its zero bytes would end a plain literal. The init literal is split so that \x04 is
    // not read together with the letters after it as one hex escape.
    const Question questions[] = {
        {"JC01", "1101001", 0, "单选题", "1", true, "\\'bc\\'c6\\'cb\\'e3\\'bb\\'fa\\'d6\\'d0", jc01Choice},
        {"JC01",
         "1101002",
         0,
         "单选题",
         "2",
         true,
         "\\u19990?\\u30028?",
         {{"A", "1943"}, {"B", "1946"}, {"C", "1949"}, {"D", "1950"}}},
        {"JC01",
         "1102001",
         0,
         "多选题",
         "11",
         true,
         "\\'cf\\'c2\\'c1\\'d0\\'c9\\'e8\\'b1\\'b8",
         {{"A", "\\'bc\\'fc\\'c5\\'cc"},
          {"B", "\\'ca\\'f3\\'b1\\'ea"},
          {"C", "\\'cf\\'d4\\'ca\\'be\\'c6\\'f7"},
          {"D", "\\'c9\\'a8\\'c3\\'e8\\'d2\\'c7"}}},
        {"JC01", "1103001", 0, "是非题", "True", true, "CPU\\'ca\\'c7", {}},
        {"JC01", "1103002", 0, "是非题", "False", true, "\\'c4\\'da\\'b4\\'e6", {}},
        {"JC01", "1104002", 0, "填空题", "运算器#ALU@控制器", true, "CPU\\'d6\\'f7\\'d2\\'aa", {}},
        // Table code 08 names the same table in small letters.
        {"JC01", "1108001", 0, "填空题", "1024", true, "1 KB\\u31561?", {}},
        {"JC01", "1105001", 0, essayType(), "传染性、破坏性、隐蔽性和潜伏性。", true, "\\'bc\\'f2\\'ca\\'f6", {}},
        {"CZ01",
         "2101001",
         0,
         "单选题",
         "2",
         true,
         "Windows\\'d6\\'d0",
         {{"A", "\\'d3\\'b2\\'c5\\'cc"},
          {"B", "\\'c4\\'da\\'b4\\'e6"},
          {"C", "\\'c8\\'ed\\'c5\\'cc"},
          {"D", "\\'b9\\'e2\\'c5\\'cc"}}},
        // A table the library does not know: read, but of no kind (the last type is not kept).
        {"JC01", "1109001", 0, "", "无", true, "\\'d5\\'e2\\'ca\\'c7", {}},
        {"CZ01",
         "2106001",
         0,
         "操作题",
         "1. 新建文件夹EXAM\r\n2. 复制TEST.TXT到EXAM",
         false,
         "[%user%]",
         {},
         QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00result-2106001", 24),
         QByteArray("PK\x03\x04"
                    "aim-2106001")},
        {"CZ01",
         "2106002",
         0,
         "操作题",
         "1. 选中标题\r\n2. 设置字体为黑体、字号为三号",
         false,
         "WORD1.DOC",
         {},
         none,
         "aim-2106002"},
        {"CZ01",
         "2106003",
         0,
         "操作题",
         "使用For循环累加1到100",
         false,
         "\\'b1\\'e0\\'d0\\'b4",
         {},
         "result-2106003",
         "aim-2106003"},
        {"JC01",
         "1101003",
         0,
         "单选题",
         "4",
         true,
         "[%user%]",
         {{"A", "a*b.txt"}, {"B", "a?b.txt"}, {"C", "ab.txt"}, {"D", "a|b.txt"}}},
    };
    // One object for all, as the paper review keeps one; the folder is given with its separator.
    standalone(samples().bankPath + u'/');
    for (const Question& question : questions) {
        // The last load, 1101003, shows that characters such as * ? | in options and the
        // "[%user%]" text in a title come back unchanged. Every load must leave the message as
        // passed.
        ASSERT_TRUE(load(question.bank, question.recNo))
            << question.recNo.toStdString() << " " << message.toStdString();
        EXPECT_EQ(message, "as passed");
        expectQuestion(question);
    }
    // Successful loads write nothing to the log.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(QuestionItemTest, NetworkedLoadsEveryKindOfQuestionOfTheGivenBankAndSubject)
{
    // Networked loads pick by bank code, number and subject together. 1101001 is a JC01 question
    // of subject 1 (answer 1) and also a JC03 question of subject 3 (answer 8, options A, C and D
    // with no B), which shows keys are not renumbered.
    const Question questions[] = {
        {"JC01",
         "1101001",
         1,
         "单选题",
         "1",
         true,
         "\\'bc\\'c6\\'cb\\'e3\\'bb\\'fa\\'d6\\'d0",
         {{"A", "(bit)"}, {"B", "(Byte)"}, {"C", "(Word)"}, {"D", "\\'cb\\'ab\\'d7\\'d6"}}},
        {"JC03",
         "1101001",
         3,
         "单选题",
         "8",
         true,
         "\\'cf\\'c2\\'c1\\'d0\\'d3\\'ef\\'d1\\'d4",
         {{"A", "\\'bb\\'fa\\'c6\\'f7"}, {"C", "\\'bb\\'e3\\'b1\\'e0"}, {"D", "C\\'d3\\'ef\\'d1\\'d4"}}},
        {"JC01",
         "1102001",
         1,
         "多选题",
         "11",
         true,
         "\\'cf\\'c2\\'c1\\'d0\\'c9\\'e8\\'b1\\'b8",
         {{"A", "\\'bc\\'fc\\'c5\\'cc"},
          {"B", "\\'ca\\'f3\\'b1\\'ea"},
          {"C", "\\'cf\\'d4\\'ca\\'be\\'c6\\'f7"},
          {"D", "\\'c9\\'a8\\'c3\\'e8\\'d2\\'c7"}}},
        {"JC01", "1103001", 1, "是非题", "True", true, "CPU\\'ca\\'c7", {}},
        {"JC01", "1104001", 1, "填空题", "输出设备", true, "\\'bc\\'c6\\'cb\\'e3\\'bb\\'fa\\'b5\\'c4", {}},
        {"JC01", "1105001", 1, essayType(), "传染性、破坏性、隐蔽性和潜伏性。", true, "\\'bc\\'f2\\'ca\\'f6", {}},
        {"CZ01",
         "2101001",
         1,
         "单选题",
         "2",
         true,
         "Windows\\'d6\\'d0",
         {{"A", "\\'d3\\'b2\\'c5\\'cc"},
          {"B", "\\'c4\\'da\\'b4\\'e6"},
          {"C", "\\'c8\\'ed\\'c5\\'cc"},
          {"D", "\\'b9\\'e2\\'c5\\'cc"}}},
        {"CZ01",
         "2106001",
         1,
         "操作题",
         "1. 新建文件夹EXAM\r\n2. 复制TEST.TXT到EXAM",
         false,
         "[%user%]",
         {},
         QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00result-2106001", 24),
         QByteArray("PK\x03\x04"
                    "aim-2106001")},
        {"CZ01",
         "2106002",
         1,
         "操作题",
         "1. 选中标题\r\n2. 设置字体为黑体、字号为三号",
         false,
         "WORD1.DOC",
         {},
         none,
         "aim-2106002"},
        // Subject -1 stands for every subject, so the bank code alone decides.
        {"JC03",
         "1101001",
         -1,
         "单选题",
         "8",
         true,
         "\\'cf\\'c2\\'c1\\'d0\\'d3\\'ef\\'d1\\'d4",
         {{"A", "\\'bb\\'fa\\'c6\\'f7"}, {"C", "\\'bb\\'e3\\'b1\\'e0"}, {"D", "C\\'d3\\'ef\\'d1\\'d4"}}},
        {"JC01",
         "1101001",
         -1,
         "单选题",
         "1",
         true,
         "\\'bc\\'c6\\'cb\\'e3\\'bb\\'fa\\'d6\\'d0",
         {{"A", "(bit)"}, {"B", "(Byte)"}, {"C", "(Word)"}, {"D", "\\'cb\\'ab\\'d7\\'d6"}}},
        // An empty bank code leaves the subject to tell the two banks apart.
        {"",
         "1101001",
         3,
         "单选题",
         "8",
         true,
         "\\'cf\\'c2\\'c1\\'d0\\'d3\\'ef\\'d1\\'d4",
         {{"A", "\\'bb\\'fa\\'c6\\'f7"}, {"C", "\\'bb\\'e3\\'b1\\'e0"}, {"D", "C\\'d3\\'ef\\'d1\\'d4"}}},
    };
    networked(samples().localPaperMdb);
    for (const Question& question : questions) {
        ASSERT_TRUE(load(question.bank, question.recNo, question.subject))
            << question.recNo.toStdString() << " " << message.toStdString();
        EXPECT_EQ(message, "as passed");
        expectQuestion(question);
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(QuestionItemTest, NetworkedQuestionOfAnotherBankOrSubjectIsMissing)
{
    networked(samples().localPaperMdb);
    struct Case
    {
        QString bank, recNo;
        int subject;
    };
    // Each row misses on one count. There is a bank and subject that belong to different
    // questions, subject 0 (only -1 means every subject), a number from another bank, 1101003
    // (which loads standalone but is absent here), and a bank code the paper database lacks.
    const Case cases[] = {
        {"JC03", "1101001", 1}, {"JC01", "1101001", 3}, {"JC01", "1101001", 0},
        {"CZ01", "1102001", 1}, {"JC01", "1101003", 1}, {"QS01", "1101001", -1},
    };
    for (const Case& c : cases) {
        // A good question is loaded first each time, so the failure must also clear what it
        // showed.
        ASSERT_TRUE(load("JC01", "1101001", 1));
        EXPECT_FALSE(load(c.bank, c.recNo, c.subject)) << c.bank.toStdString() << " " << c.subject;
        EXPECT_EQ(message, questionFailed);
        expectCleared(c.bank.toStdString());
    }
    // A question that is simply not found is not logged.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(QuestionItemTest, EachFailedStepGivesItsMessageAndLogEntry)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        QString bank, recNo;
        QString message;
        int logType; // 0: nothing logged
        QString procedure;
        QString logMessage; // empty: the engine's description, not checked word for word
        // False starts the fresh object with no question shown before the failing load.
        bool shownBefore = true;
    };
    // An existing but empty folder, so the index is missing rather than the folder.
    const QString noIndex = temp.file("nobank");
    QDir().mkpath(noIndex);
    // Failures of the index, the bank lookup or the bank file give initFailed. A table code the
    // bank does not list, a number too short to hold a code, a missing row or a missing table give
    // questionFailed. Only engine failures (type 4) and an unusable bank code (type 1, with
    // missingBank's text) are logged.
    const Case cases[] = {
        {"missing index",
         [&] { standalone(noIndex); },
         "JC01",
         "1101001",
         initFailed,
         4,
         "QuesitonItem.InitDbQuestion",
         {}},
        {"bank not in the index", [&] { standalone(samples().bankPath); }, "XX01", "1101001", initFailed, 1,
         "InitDbQuestion", missingBank("XX01")},
        {"empty bank code", [&] { standalone(samples().bankPath); }, "", "1101001", initFailed, 1, "InitDbQuestion",
         missingBank("")},
        {"missing bank file",
         [&] { standalone(samples().bankPath); },
         "QS01",
         "1101001",
         initFailed,
         4,
         "QuesitonItem.InitDbQuestion",
         {}},
        {"unknown table code", [&] { standalone(samples().bankPath); }, "JC01", "1107001", questionFailed, 0, {}, {}},
        {"number of three", [&] { standalone(samples().bankPath); }, "JC01", "110", questionFailed, 0, {}, {}},
        {"number of two", [&] { standalone(samples().bankPath); }, "JC01", "11", questionFailed, 0, {}, {}},
        {"missing row", [&] { standalone(samples().bankPath); }, "JC01", "1101999", questionFailed, 0, {}, {}},
        {"table missing from the bank file",
         [&] {
             const QString folder = copyBankFolder("notable");
             // Code 03's table name is pointed at a table the bank lacks, so 1103001 fails inside
             // its own statement and that failure is logged.
             runSql(folder + "/JC01.mdb",
                    "UPDATE Tbl_Information SET C_Tblname = 'NO_SUCH_TABLE' WHERE C_TblCode = '03'");
             standalone(folder);
         },
         "JC01",
         "1103001",
         questionFailed,
         4,
         "QuestionItem.LoadQuesitonFromRecNo",
         {}},
        {"missing operation row",
         [&] { standalone(samples().bankPath); },
         "CZ01",
         "2106999",
         questionFailed,
         0,
         {},
         {}},
        {"local paper never set",
         [&] { setProperty(q(), "IsNet", true); },
         "JC01",
         "1101001",
         initFailed,
         4,
         "QuesitonItem.InitDbQuestion",
         {},
         false},
    };
    for (const Case& c : cases) {
        // A new object per case, so no bank file or connection held from the previous case takes
        // part.
        item = ComPtr<QuestionItem>::make();
        // A question shown before: a failed load must not leave it (or its type) on display.
        if (c.shownBefore) {
            standalone(samples().bankPath);
            ASSERT_TRUE(load("JC01", "1101001"));
        }
        // The log file accumulates across cases; only entries after this count belong to this
        // case.
        const qsizetype logged = logEntries().size();

        c.prepare();
        EXPECT_FALSE(load(c.bank, c.recNo)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        expectCleared(c.what);
        const QList<LogEntry> entries = logEntries().mid(logged);
        if (c.logType == 0) {
            EXPECT_TRUE(entries.isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(entries.size(), 1) << c.what;
        EXPECT_EQ(entries[0].type, c.logType) << c.what;
        EXPECT_EQ(entries[0].procedure, c.procedure) << c.what;
        if (!c.logMessage.isEmpty())
            EXPECT_EQ(entries[0].message, c.logMessage) << c.what;
        else
            EXPECT_FALSE(entries[0].message.isEmpty()) << c.what;
    }
}

TEST_P(QuestionItemTest, StandaloneOpensTheIndexAtEveryLoadAndKeepsTheLastBank)
{
    const QString folder = copyBankFolder("bank");
    standalone(folder);
    ASSERT_TRUE(load("JC01", "1101001"));
    // Removing the index after a good load makes the next load fail, which shows the index is
    // opened again at each load rather than held.
    QFile::remove(folder + "/Total.mdb");
    EXPECT_FALSE(load("JC01", "1101002"));
    EXPECT_EQ(message, initFailed);

    // A bank file that fails to open leaves the one held before; the next good load replaces it.
    QFile::copy(samples().totalMdb, folder + "/Total.mdb");
    QFile::remove(folder + "/CZ01.mdb");
    EXPECT_FALSE(load("CZ01", "2101001"));
    EXPECT_EQ(message, initFailed);
    // JC01 loads after the failed CZ01 load, and its type shows that the whole question was
    // replaced.
    ASSERT_TRUE(load("JC01", "1102001"));
    EXPECT_EQ(text("QuestionType"), "多选题");
}

TEST_P(QuestionItemTest, NetworkedOpensTheLocalPaperDatabaseOnce)
{
    // A copy, because the test deletes it.
    const QString localPaper = copyFile(samples().localPaperMdb, "LocalPaper.mdb");
    networked(localPaper);
    ASSERT_TRUE(load("JC01", "1101001", 1));
    // The file is gone, but the connection held since the first load still reads it.
    ASSERT_TRUE(QFile::remove(localPaper));
    ASSERT_TRUE(load("CZ01", "2106001", 1)) << message.toStdString();
    EXPECT_EQ(text("QuestionType"), "操作题");

    // A new object has no connection and must open the file.
    item = ComPtr<QuestionItem>::make();
    setProperty(q(), "IsNet", true);
    // The new object has no LocalPaperMdb, so it has nothing to open.
    EXPECT_FALSE(load("JC01", "1101001", 1));
    EXPECT_EQ(message, initFailed);

    // Also when the path is given in another spelling than the file's.
    const QString other = copyFile(samples().localPaperMdb, "Other.mdb");
    item = ComPtr<QuestionItem>::make();
    // The file is Other.mdb but the path says OTHER.MDB. The load still finds it, and the removal
    // below shows the connection is held here too.
    networked(temp.file("OTHER.MDB"));
    ASSERT_TRUE(load("JC01", "1101001", 1)) << message.toStdString();
    ASSERT_TRUE(QFile::remove(other));
    EXPECT_TRUE(load("JC01", "1102001", 1)) << message.toStdString();
}

TEST_P(QuestionItemTest, SwitchingToNetworkedLeavesTheHeldBankFileForTheLocalPaperDatabase)
{
    standalone(samples().bankPath);
    ASSERT_TRUE(load("JC01", "1101001"));
    networked(samples().localPaperMdb);
    // After standalone use, the networked load answers from the paper database (JC03 of subject 3
    // gives 8), not from the bank file held before.
    ASSERT_TRUE(load("JC03", "1101001", 3)) << message.toStdString();
    EXPECT_EQ(text("Answer"), "8");

    // Another paper database given later is the one read from then on.
    const QString other = copyFile(samples().localPaperMdb, "Other.mdb");
    // The copy differs from the sample only in this answer, so reading "2" shows the new path was
    // opened.
    runSql(other, "Update TBL_CHOICE Set C_Answer = '2' Where C_DataCode = 'JC03'");
    setProperty(q(), "LocalPaperMdb", other);
    ASSERT_TRUE(load("JC03", "1101001", 3)) << message.toStdString();
    EXPECT_EQ(text("Answer"), "2");
}

TEST_P(QuestionItemTest, ChoiceQuestionWithoutOptionsHasAnEmptyCollection)
{
    const QString folder = copyBankFolder("bank");
    // Every option of 1101001 is removed, and a "b" option is added to 1101002, which already has
    // a B.
    runSql(folder + "/JC01.mdb", "DELETE FROM Tbl_ChoiceVice WHERE C_RecNo = '1101001';"
                                 "INSERT INTO Tbl_ChoiceVice VALUES ('1101002', 'b', 'again');");
    standalone(folder);

    ASSERT_TRUE(load("JC01", "1101001"));
    EXPECT_EQ(text("QuestionType"), "单选题");
    ASSERT_TRUE(choices());
    EXPECT_EQ(getProperty(choices().get(), "Count").toInt(), 0);
    // An empty option set is no failure and is not logged.
    EXPECT_TRUE(logEntries().isEmpty());

    // Two options under one key (keys ignore case): the question loads without options.
    ASSERT_TRUE(load("JC01", "1101002"));
    EXPECT_EQ(text("Answer"), "2");
    // The duplicate key drops the whole collection, not just the second option, and is logged with
    // type 4, while the rest of the question still loads.
    EXPECT_FALSE(choices());
    const QList<LogEntry> entries = logEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].type, 4);
    EXPECT_EQ(entries[0].procedure, "QuestionItem.GetChoiceVice");
}

TEST_P(QuestionItemTest, BankFileNamedOutsideTheBankFolderIsAMissingBank)
{
    // A valid bank file one folder up, where "../Client.mdb" would reach it.
    const QString folder = copyBankFolder("hostile/Bank");
    // A real bank file, so a load that reached it would read a valid bank; its bytes are compared
    // at the end.
    const QString outside = copyFile(samples().bankPath + "/JC01.mdb", "hostile/Client.mdb");
    QFile original(outside);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // Names that climb up with either separator, the absolute path of that file, ".." itself, and
    // a name in a subfolder.
    const QString names[] = {"../Client.mdb", "..\\Client.mdb", outside, "..", "sub/JC01.mdb"};
    standalone(folder);
    for (const QString& name : names) {
        // replace changes the string in place, so the copy keeps `name` intact for the messages;
        // doubling quotes keeps the SQL literal whole.
        QString sqlName = name;
        runSql(folder + "/Total.mdb",
               "UPDATE Tbl_Subject SET C_DataName = '" + sqlName.replace("'", "''") + "' WHERE C_DataCode = 'JC01'");
        const qsizetype logged = logEntries().size();
        EXPECT_FALSE(load("JC01", "1101001")) << name.toStdString();
        EXPECT_EQ(message, initFailed);
        const QList<LogEntry> entries = logEntries().mid(logged);
        ASSERT_EQ(entries.size(), 1) << name.toStdString();
        // Each name is reported exactly as a code the index lacks: type 1 with the missing-bank
        // text.
        EXPECT_EQ(entries[0].type, 1);
        EXPECT_EQ(entries[0].procedure, "InitDbQuestion");
        EXPECT_EQ(entries[0].message, missingBank("JC01"));
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The file outside the bank folder was never written.
    EXPECT_EQ(original.readAll(), before);
}

TEST_P(QuestionItemTest, TableNameIsOnlyEverATableOfTheBankFile)
{
    const QString folder = copyBankFolder("bank");
    const QString bank = folder + "/JC01.mdb";
    // Three table names carry statement text after ';', ']' and '"'. Table x is a witness that
    // nothing after them runs.
    runSql(bank, "CREATE TABLE x (a TEXT); INSERT INTO x VALUES ('kept');"
                 "UPDATE Tbl_Information SET C_Tblname = 'TBL_CHOICE; DROP TABLE x' WHERE C_TblCode = '01';"
                 "UPDATE Tbl_Information SET C_Tblname = 'TBL_CHOICES]; DROP TABLE x; --' WHERE C_TblCode = '02';"
                 "UPDATE Tbl_Information SET C_Tblname = 'TBL_YESNO\"; DROP TABLE x; --' WHERE C_TblCode = '03';");
    standalone(folder);
    // A name that names no table fails the question's statement, which is logged; a name with a
    // bracket cannot be bracketed at all and counts as no table.
    struct Case
    {
        QString recNo;
        bool logged;
    };
    // Code 02 (number 1102001) carries the ']' name and logs nothing. Codes 01 and 03 carry the
    // other names, and each logs one type 4 entry.
    for (const Case& c : {Case{"1101001", true}, Case{"1102001", false}, Case{"1103001", true}}) {
        const qsizetype before = logEntries().size();
        EXPECT_FALSE(load("JC01", c.recNo)) << c.recNo.toStdString();
        EXPECT_EQ(message, questionFailed);
        expectCleared(c.recNo.toStdString());
        const QList<LogEntry> entries = logEntries().mid(before);
        ASSERT_EQ(entries.size(), c.logged ? 1 : 0) << c.recNo.toStdString();
        if (c.logged) {
            EXPECT_EQ(entries[0].type, 4);
            EXPECT_EQ(entries[0].procedure, "QuestionItem.LoadQuesitonFromRecNo");
        }
    }
    // x still has its row and TBL_CHOICE its 3 rows.
    EXPECT_EQ(selectText(bank, "SELECT a FROM x"), "kept");
    EXPECT_EQ(selectText(bank, "SELECT count(*) FROM TBL_CHOICE"), "3");

    // A table that really has such a name is read as a table and nothing more.
    runSql(bank, "CREATE TABLE \"TBL_CHOICE; DROP TABLE x\" (C_RecNo TEXT, M_Title TEXT, C_Answer TEXT);"
                 "INSERT INTO \"TBL_CHOICE; DROP TABLE x\" VALUES ('1101001', '{\\rtf1 odd}', '8');");
    // Once a table of exactly that name exists, the same load reads from it. The type stays empty,
    // as for any table the library does not know.
    ASSERT_TRUE(load("JC01", "1101001")) << message.toStdString();
    EXPECT_EQ(text("Title"), "{\\rtf1 odd}");
    EXPECT_EQ(text("Answer"), "8");
    EXPECT_EQ(text("QuestionType"), "");
    EXPECT_EQ(selectText(bank, "SELECT a FROM x"), "kept");
}

TEST_P(QuestionItemTest, DocumentsPassAsByteArraysAndChoicesAsAnObject)
{
    // A fresh object holds empty documents; writes store a copy of the host's array.
    EXPECT_EQ(callWithBytes(q(), "GetResultDocBin", "host"), QByteArray());
    // "r\0s" is given with length 3 so the zero byte stays, and the setter's argument comes back
    // holding the same three bytes.
    EXPECT_EQ(callWithBytes(q(), "SetResultDocBin", QByteArray("r\0s", 3)), QByteArray("r\0s", 3));
    EXPECT_EQ(callWithBytes(q(), "SetInitDocBin", "init"), "init");
    EXPECT_EQ(callWithBytes(q(), "GetResultDocBin", "host"), QByteArray("r\0s", 3));
    // An empty input array does not change what the getter returns.
    EXPECT_EQ(callWithBytes(q(), "GetInitDocBin", ""), "init");

    auto options = ComPtr<Collection>::make();
    options->Add(QStringLiteral("text"), QStringLiteral("A"));
    setProperty(q(), "ChoiceItems", objectValue(options));
    // The property returns the very object that was set, not a copy.
    EXPECT_EQ(choices().get(), options->asDispatch());

    // A load replaces all of it: a question without options has none, and no documents.
    standalone(samples().bankPath);
    // A question without options or documents clears both: ChoiceItems becomes null and each
    // document a single zero byte.
    ASSERT_TRUE(load("JC01", "1103001"));
    EXPECT_FALSE(choices());
    EXPECT_EQ(callWithBytes(q(), "GetResultDocBin", "host"), none);
    EXPECT_EQ(callWithBytes(q(), "GetInitDocBin", "host"), none);
}

TEST_P(QuestionItemTest, LocalPaperMdbRefusesAPathThatNamesNoFile)
{
    const QString copy = copyFile(samples().localPaperMdb, "Paper.mdb");
    // A folder whose name looks like a database, to be refused as naming no file.
    QDir().mkpath(temp.file("folder.mdb"));
    for (const bool isNet : {false, true}) {
        item = ComPtr<QuestionItem>::make();
        setProperty(q(), "IsNet", isNet);
        DispatchCaller host(q());
        // Names are matched without regard to case.
        ASSERT_EQ(host.put("LocalPaperMdb", textArg(temp.file("PAPER.MDB"))), S_OK);
        EXPECT_EQ(text("LocalPaperMdb"), temp.file("PAPER.MDB"));
        for (const QString& path :
             {temp.file("missing.mdb"), QString(), temp.file("folder.mdb"), QStringLiteral(".")}) {
            EXPECT_EQ(host.put("LocalPaperMdb", textArg(path)), DISP_E_EXCEPTION) << path.toStdString();
            EXPECT_EQ(host.exception().scode, HRESULT(0x80040001u));
            EXPECT_EQ(fromBstr(host.exception().bstrSource), "QuestionItem");
            EXPECT_EQ(fromBstr(host.exception().bstrDescription),
                      QStringLiteral("指定的文件[") + path + QStringLiteral("]不存在!"));
            EXPECT_EQ(text("LocalPaperMdb"), temp.file("PAPER.MDB")) << isNet;
        }
    }
    // The refused writes left the existing file in place.
    EXPECT_TRUE(QFile::exists(copy));
}

// Bank files are only ever read: they load from read-only folders and media, and are left
// byte for byte as they were, in their own journal mode, with no files added beside them.
TEST_P(QuestionItemTest, QuestionsLoadFromReadOnlyBanksThatStayAsTheyWere)
{
    struct Case
    {
        const char* name;
        bool isNet;
        QStringList protectedNames; // inside the case's folder; "." is the folder itself
    };
    // Standalone cases protect the bank folder or its two files. Networked cases copy the paper
    // database into a folder of their own and may protect both.
    const Case cases[] = {
        {"writable bank folder", false, {}},
        {"read-only bank folder", false, {"."}},
        {"read-only bank files", false, {"Total.mdb", "JC01.mdb"}},
        {"writable local paper database", true, {}},
        {"read-only local paper database and folder", true, {".", "LocalPaper.mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.isNet ? temp.file(c.name) : copyBankFolder(c.name);
        if (c.isNet) {
            QDir().mkpath(folder);
            copyFile(samples().localPaperMdb, QString::fromUtf8(c.name) + QStringLiteral("/LocalPaper.mdb"));
        }
        // The fingerprint is taken before protection starts and compared during the load and again
        // after it.
        const QStringList before = folderFingerprint(folder);
        QStringList protectedPaths;
        for (const QString& name : c.protectedNames)
            protectedPaths << QDir(folder).filePath(name);
        {
            // Protection lasts to the end of this block. The object is released inside it, so
            // anything done on release also meets the protected files.
            const WriteProtected readOnly(protectedPaths);
            item = ComPtr<QuestionItem>::make();
            if (c.isNet)
                networked(folder + QStringLiteral("/LocalPaper.mdb"));
            else
                standalone(folder);
            // Subject 1 is passed in both modes; networked mode needs it to find JC01's 1101001.
            ASSERT_TRUE(load(QStringLiteral("JC01"), QStringLiteral("1101001"), 1)) << message.toStdString();
            EXPECT_EQ(text("QuestionType"), QStringLiteral("单选题"));
            EXPECT_EQ(getProperty(choices().get(), "Count").toInt(), 4);
            // Nothing is written, added or removed while the object still holds its files.
            EXPECT_EQ(folderFingerprint(folder), before);
            item = nullptr;
        }
        // Nor after the object is gone and the protection is lifted.
        EXPECT_EQ(folderFingerprint(folder), before);
    }
}

TEST_P(QuestionItemTest, MembersKeepTheirDispatchIdsInSlotOrder)
{
    // Names in slot order; each must have the id of its position, counting from 1.
    const char* names[] = {"QuestionType",    "InitQuestionItem", "DataCode",      "RecNo",       "SubjectCode",
                           "DataMdbPath",     "LocalPaperMdb",    "IsNet",         "ChoiceItems", "GetResultDocBin",
                           "SetResultDocBin", "GetInitDocBin",    "SetInitDocBin", "Title",       "Answer",
                           "IsTheory"};
    DispatchCaller host(q());
    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_EQ(host.idOf(names[i]), i + 1) << names[i];
    // Name lookup ignores case.
    EXPECT_EQ(host.idOf("questiontype"), 1);
}
