// The question pane's data: each question type's text, type label and answer button, the
// answer viewer's messages, the analysis from the bank set and from the "KZ" set with its trace
// steps, and the failures: a question that does not load forgets the one before, and every
// failed lookup raises.
#include "tests/notes/NotesTest.h"

#include "notes/NoteQuestion.h"
#include "platform/com/ComError.h"
#include "platform/ui/RichTextBox.h"
#include "records/QuestionAnalysis.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

namespace {

using Button = QuestionView::AnswerButton;

class NoteQuestionTest : public NotesTest
{
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        settings = standalone(1, 1);
    }

    // Loads a question for the user id 1, passing the bank code and record number as Latin-1 text.
    // It returns an empty optional when the question does not load, and it also leaves `question`
    // holding the state that the answer and analysis checks read.
    std::optional<QuestionView> load(const char* bank, const char* recNo, bool kz = false)
    {
        return question.GetQuestionItem(settings, 1, QString::fromLatin1(bank), QString::fromLatin1(recNo), kz);
    }

    // Passes the question's RTF through a RichTextBox and returns only its plain text, so the
    // checks do not depend on RTF control words.
    QString shownText(const QString& rtf)
    {
        RichTextBox box;
        box.setTextRTF(rtf);
        return box.Text();
    }

    // Reads the M_Analysis column for one record straight from a bank file with SQL, without going
    // through NoteQuestion. This gives the value that `question.analysis` is expected to return.
    QString storedAnalysis(const QString& bankFile, const char* recNo) const
    {
        return databaseValue(
                   bankFile,
                   QStringLiteral("SELECT M_Analysis FROM tbl_public WHERE C_Recno = '%1'").arg(QLatin1String(recNo)))
            .toString();
    }

    // Hashes a file's full contents so tests can compare them before and after. A file that cannot
    // be opened hashes as an empty string.
    static std::string hashOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toStdString()
                   : std::string();
    }

    QString bankFile(const char* name) const { return samples().bankPath + u'/' + QString::fromLatin1(name); }

    // Overwrites the answer of one record in the table given, always in the JC01 bank file. The
    // record number is quoted as SQL text.
    void writeAnswer(const char* table, const char* recNo, const char* answer) const
    {
        databaseSql(bankFile("JC01.mdb"),
                    QStringLiteral("UPDATE %1 SET C_Answer = '%2' WHERE C_RecNo = '%3'")
                        .arg(QLatin1String(table), QString::fromUtf8(answer), QLatin1String(recNo)));
    }

    NoteQuestion question{QFont()};
    NotesSettings settings;
};

TEST_F(NoteQuestionTest, EachQuestionTypeShowsItsTextTypeAndAnswerButton)
{
    struct Case
    {
        const char* bank;
        const char* recNo;
        const char* type;
        Button button;
        bool choices;
        const char* message;
    };
    // Each case names its expected type label, button state, whether the text carries both the
    // "A、" and "D、" choice markers, and the exact answer message. Empty messages go with the Keep
    // and Hide buttons.
    const Case cases[] = {
        {"JC01", "1101001", "单选题", Button::Show, true, "答案为:[A]"},
        {"JC01", "1102001", "多选题", Button::Show, true, "答案为:[A、B、D]"},
        {"JC01", "1103001", "是非题", Button::Show, false, "答案为：[正确]"},
        {"JC01", "1103002", "是非题", Button::Show, false, "答案为：[错误]"},
        {"JC01", "1104002", "填空题", Button::Show, false, "第[1]空答案：[运算器]或[ALU]\r\n第[2]空答案：[控制器]"},
        {"JC01", "1105001", "论述题", Button::Keep, false, ""},
        {"CZ01", "2106001", "操作题", Button::Hide, false, ""},
    };
    for (const Case& c : cases) {
        const std::optional<QuestionView> view = load(c.bank, c.recNo);
        ASSERT_TRUE(view.has_value()) << c.recNo;
        EXPECT_EQ(view->typeLabel, QStringLiteral("试题类型：") + QString::fromUtf8(c.type)) << c.recNo;
        EXPECT_EQ(view->answerButton, c.button) << c.recNo;
        const QString text = shownText(view->rtf);
        // The RTF must show some visible text, not just formatting.
        EXPECT_FALSE(text.trimmed().isEmpty()) << c.recNo;
        // Only the single and multiple choice cases list choices, so both markers must be present
        // exactly when `choices` is set.
        EXPECT_EQ(text.contains(QStringLiteral("A、")) && text.contains(QStringLiteral("D、")), c.choices) << c.recNo;
        EXPECT_EQ(question.answerMessage(), QString::fromUtf8(c.message)) << c.recNo;
        // After each load the analysis key is the bank and record just asked for, with the KZ flag
        // false, because `load` defaults to it.
        EXPECT_EQ(question.analysisKey(),
                  (NoteQuestion::AnalysisKey{QString::fromLatin1(c.bank), QString::fromLatin1(c.recNo), false}));
    }
}

TEST_F(NoteQuestionTest, ChoiceAnswersOfZeroOrNoNumberHaveTheirOwnMessages)
{
    struct Case
    {
        const char* answer;
        const char* message;
    };
    // Each case rewrites the answer before loading, so the messages come from these values rather
    // than the sample's. "0" gives empty brackets. An empty answer and a non-numeric one both give
    // the empty-answer text. "5" is expected to give choices A and C.
    for (const Case& c :
         {Case{"0", "答案为:[]"}, Case{"", "答案为空!"}, Case{"AB", "答案为空!"}, Case{"5", "答案为:[A、C]"}}) {
        writeAnswer("TBL_CHOICE", "1101001", c.answer);
        ASSERT_TRUE(load("JC01", "1101001").has_value());
        EXPECT_EQ(question.answerMessage(), QString::fromUtf8(c.message)) << c.answer;
    }
}

TEST_F(NoteQuestionTest, OnlyTheEarliestBuildShowsQuestionTextWithoutTheStandardLook)
{
    // Replaces the title with plain text that has no RTF formatting, so the check is about what
    // the loader adds around it.
    databaseSql(bankFile("JC01.mdb"),
                QStringLiteral("UPDATE TBL_YESNO SET M_Title = 'plain title' WHERE C_RecNo = '1103001'"));
    // Runs the same record under three builds. TearDown restores v92 afterwards.
    for (const Build& features : {Build::v92(), Build::v80(), Build::v7()}) {
        setBuild(features);
        const std::optional<QuestionView> view = load("JC01", "1103001");
        ASSERT_TRUE(view.has_value());
        RichTextBox shown;
        shown.setTextRTF(view->rtf);
        EXPECT_EQ(shown.Text().trimmed(), QStringLiteral("plain title"));
        // Selects the first five characters, "plain", to read the font applied to the title
        // itself.
        shown.setSelStart(0);
        shown.setSelLength(5);
        EXPECT_EQ(shown.SelFontName() == QStringLiteral("宋体") && shown.SelFontSize() == 10.5,
                  features.version != QLatin1String("2.0.0.7"))
            << features.version.toStdString();
    }
}

TEST_F(NoteQuestionTest, ATrueOrFalseAnswerThatIsNoTruthValueRaises)
{
    // Writes an answer that is neither of the true/false values. The load still succeeds, and only
    // building the answer message raises.
    writeAnswer("TBL_YESNO", "1103001", "也许");
    ASSERT_TRUE(load("JC01", "1103001").has_value());
    EXPECT_THROW(question.answerMessage(), ComError);
}

TEST_F(NoteQuestionTest, AnalysisComesFromTheBankSetOrTheKzSetWithItsTraceSteps)
{
    struct Case
    {
        const char* recNo;
        bool kz;
        QString folder;
        QString file;
        QStringList trace;
    };
    // These are the statements expected in the trace log. The bank statement looks up the set's
    // row in tbl_totalinfo, and the analysis statement looks up the record in tbl_public.
    const QString bankStatement = QStringLiteral("Select * From tbl_totalinfo Where C_DataCode=?");
    const QString analysisStatement = QStringLiteral("Select * From tbl_public Where C_Recno=?");
    // Each trace line is a two-digit step code, a tab, then a value. For the bank set the folder
    // is logged under 77 before the statement. The KZ case logs no folder line, only the
    // statement, its file JC01KZ.mdb and the analysis statement.
    const Case cases[] = {
        {"1101001",
         false,
         samples().bankPath,
         QStringLiteral("JC01.mdb"),
         {QStringLiteral("80\tFalse"), QStringLiteral("77\t") + samples().bankPath,
          QStringLiteral("77\t") + bankStatement, QStringLiteral("78\tJC01.mdb"),
          QStringLiteral("79\t") + analysisStatement}},
        {"1101002",
         true,
         samples().kzPath,
         QStringLiteral("JC01KZ.mdb"),
         {QStringLiteral("80\tTrue"), QStringLiteral("77\t") + bankStatement, QStringLiteral("78\tJC01KZ.mdb"),
          QStringLiteral("79\t") + analysisStatement}},
    };
    for (const Case& c : cases) {
        // Removes the trace log so that each case reads only the lines its own lookup writes.
        QFile::remove(temp.file(QStringLiteral("CreatePaper.Log")));
        ASSERT_TRUE(load("JC01", c.recNo, c.kz).has_value());
        const std::optional<QString> analysis = question.analysis(settings);
        ASSERT_TRUE(analysis.has_value()) << c.recNo;
        EXPECT_EQ(*analysis, storedAnalysis(c.folder + u'/' + c.file, c.recNo)) << c.recNo;
        QStringList steps;
        // Keeps only lines shaped like "80\tFalse": a digit first and a tab as the third
        // character. This drops the log's other text.
        for (const QString& line : traceLog().split(QStringLiteral("\r\n")))
            if (line.size() > 2 && line.at(0).isDigit() && line.at(2) == u'\t')
                steps.append(line);
        EXPECT_EQ(steps, c.trace) << c.recNo;
    }
}

// The KZ folder is the bank folder's path followed directly by "KZ": without a trailing
// separator that names the sibling folder, with one the subfolder. An installation may hold a
// set in each place; each spelling reads its own.
TEST_F(NoteQuestionTest, TheKzFolderIsTheBankFolderPathFollowedDirectlyByKz)
{
    struct Folder
    {
        const char* bankFolder;
        bool kz;
        const char* folder;
    };
    // Appending "KZ" with no separator of its own: "/data/Bank" gives the sibling "/data/BankKZ",
    // and "/data/Bank/" gives "/data/Bank/KZ". With the flag off, the folder comes back unchanged,
    // trailing slash included.
    const Folder folders[] = {
        {"/data/Bank", true, "/data/BankKZ"},
        {"/data/Bank/", true, "/data/Bank/KZ"},
        {"/data/Bank/", false, "/data/Bank/"},
    };
    for (const Folder& f : folders)
        EXPECT_EQ(QuestionAnalysis::folder(QString::fromLatin1(f.bankFolder), f.kz), QString::fromLatin1(f.folder))
            << f.bankFolder;

    // Builds a second KZ set inside the bank folder, copying both files from the sibling set. The
    // copy's record 1101002 is then marked 'subfolder', so the two sets can be told apart.
    const QString subfolder = samples().bankPath + QStringLiteral("/KZ");
    ASSERT_TRUE(QDir().mkpath(subfolder));
    for (const QString& name : {QStringLiteral("total.mdb"), QStringLiteral("JC01KZ.mdb")})
        ASSERT_TRUE(QFile::copy(samples().kzPath + u'/' + name, subfolder + u'/' + name));
    databaseSql(subfolder + QStringLiteral("/JC01KZ.mdb"),
                QStringLiteral("UPDATE tbl_public SET M_Analysis = 'subfolder' WHERE C_Recno = '1101002'"));

    struct Lookup
    {
        QString dataMdbPath;
        QString bankFile;
    };
    // Without a trailing slash the lookup must read the sibling set. With one, it must read the
    // subfolder copy.
    const Lookup lookups[] = {
        {samples().bankPath, samples().kzPath + QStringLiteral("/JC01KZ.mdb")},
        {samples().bankPath + u'/', subfolder + QStringLiteral("/JC01KZ.mdb")},
    };
    for (const Lookup& l : lookups) {
        // Only DataMdbPath changes between the lookups. The load and the key are the same for
        // both.
        settings.DataMdbPath = l.dataMdbPath;
        ASSERT_TRUE(load("JC01", "1101002", true).has_value());
        EXPECT_EQ(question.analysisKey(),
                  (NoteQuestion::AnalysisKey{QStringLiteral("JC01"), QStringLiteral("1101002"), true}));
        EXPECT_EQ(question.analysis(settings), storedAnalysis(l.bankFile, "1101002")) << l.dataMdbPath.toStdString();
    }
    // Confirms the subfolder copy still holds its marker. So a match in the second lookup could
    // only come from that copy, not from the sibling set.
    EXPECT_EQ(storedAnalysis(subfolder + QStringLiteral("/JC01KZ.mdb"), "1101002"), QStringLiteral("subfolder"));
}

// The bank sets are only read: looking an analysis up leaves every byte of their files as it
// was and puts no journal files beside them.
TEST_F(NoteQuestionTest, AnAnalysisLookupLeavesTheBankFilesAsTheyWere)
{
    // These are the index and JC01 files of both the bank set and the KZ set. The loop below reads
    // from both.
    const QString files[] = {
        samples().bankPath + QStringLiteral("/Total.mdb"), samples().bankPath + QStringLiteral("/JC01.mdb"),
        samples().kzPath + QStringLiteral("/total.mdb"), samples().kzPath + QStringLiteral("/JC01KZ.mdb")};
    QHash<QString, std::string> before;
    for (const QString& file : files)
        before.insert(file, hashOf(file));
    // Looks up one analysis from each set: record 1101001 from the bank set and 1101002 with the
    // KZ flag.
    for (bool kz : {false, true}) {
        ASSERT_TRUE(load("JC01", kz ? "1101002" : "1101001", kz).has_value());
        EXPECT_TRUE(question.analysis(settings).has_value()) << kz;
    }
    for (const QString& file : files) {
        EXPECT_EQ(hashOf(file), before.value(file)) << file.toStdString();
        // SQLite writes these companion files beside a database when it opens it for writing or
        // journaling. Their absence shows that the lookups left no journal behind.
        for (const char* companion : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFile::exists(file + QLatin1String(companion))) << file.toStdString() << companion;
    }
}

TEST_F(NoteQuestionTest, EveryFailedAnalysisLookupRaises)
{
    struct Case
    {
        const char* name;
        const char* bank;
        const char* recNo;
        std::function<void()> spoil;
    };
    // The first two cases spoil nothing: the record is missing from tbl_public, or its analysis is
    // Null. The last two damage the data only after the question has loaded, so the load still
    // succeeds and only the lookup fails.
    const Case cases[] = {
        {"question not in tbl_public", "JC01", "1102002", [] {}},
        {"Null analysis", "JC01", "1105001", [] {}},
        {"bank not in tbl_totalinfo", "CZ01", "2101001",
         [&] {
             databaseSql(samples().totalMdb, QStringLiteral("DELETE FROM tbl_totalinfo WHERE C_DataCode = 'CZ01'"));
         }},
        {"bank file missing", "JC01", "1101001",
         [&] { QFile::remove(samples().bankPath + QStringLiteral("/JC01.mdb")); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.bank, c.recNo).has_value()) << c.name;
        // Runs after the load so the question itself is still found. The failure is left to
        // `analysis`.
        c.spoil();
        EXPECT_THROW(question.analysis(settings), ComError) << c.name;
    }
}

TEST_F(NoteQuestionTest, AQuestionThatDoesNotLoadIsLoggedAndForgetsTheOneBefore)
{
    struct Case
    {
        const char* name;
        const char* recNo;
        std::function<void()> spoil;
    };
    // The first case asks for a record the bank lacks. The second points the local paper database
    // at a file that does not exist.
    const Case cases[] = {
        {"question not in its bank", "1109999", [] {}},
        {"local paper database missing", "1101001",
         [&] { settings.LocalPaperPath = temp.file(QStringLiteral("no.mdb")); }},
    };
    for (const Case& c : cases) {
        // Settings are rebuilt each round because the second case changes LocalPaperPath. Record
        // 1102001 is loaded first so that there is a question to forget.
        settings = standalone(1, 1);
        ASSERT_TRUE(load("JC01", "1102001").has_value());
        c.spoil();
        // Clears the component log so the check below sees only what the failing load writes.
        QFile::remove(temp.file(QStringLiteral("Pevrolog.Log")));
        EXPECT_FALSE(load("JC01", c.recNo).has_value()) << c.name;
        // The log must name GetQuestionItem, followed on the next line by an entry starting "4 ".
        EXPECT_TRUE(componentLog().contains(QStringLiteral("函数名:[FrmNotes.GetQuestionItem]\r\n4 "))) << c.name;
        // After the failed load, the previous question's message, key and analysis are all gone,
        // not left over from 1102001.
        EXPECT_EQ(question.answerMessage(), QString()) << c.name;
        EXPECT_FALSE(question.analysisKey().has_value()) << c.name;
        EXPECT_EQ(question.analysis(settings), std::nullopt) << c.name;
    }
}

} // namespace
