// The review window's data: the grid rows of a practice (the values the question display reads,
// the texts of the visible cells, colours), type names by subject and part, and what the choices
// pane gets for each kind of question, on the sample databases and on rows added to them.
#include "tests/practice_log/ViewPaperTest.h"

#include "platform/com/Collection.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/rtf/RtfReader.h"
#include "practice_log/ViewPaperColumns.h"
#include "practice_log/ViewPaperModel.h"
#include "records/DataAccess.h"
#include "records/TrainResultRow.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace {

// The two colours a grid row can have. In every case below a row is blue exactly when its score
// equals its full score: 2 of 2 is blue, while 7 of 10 and 2.5 of 1 are red.
constexpr qint32 red = PaperQuestionRow::WrongColor;
constexpr qint32 blue = PaperQuestionRow::RightColor;

// A grid row: the values the question display takes from it, the texts of its visible cells and
// its colour.
struct Row
{
    QString recNo;
    QString dataCode;
    int type;
    QStringList shown;
    qint32 color;
};

// One model per test, reused across its calls: ShowQuestionOfRow works on the rows that an earlier
// LoadPaperQuestions on the same model kept.
class ViewPaperModelTest : public ViewPaperTest
{
protected:
    // A practice's paper, built from the sample paths; only the practice number and the subject
    // vary.
    ViewPaperModel::Paper paper(int trainId, int subject = 1) const
    {
        ViewPaperModel::Paper p;
        p.SubjectCode = subject;
        p.DataMdbPath = paths.bankPath;
        p.LocalMdbPath = paths.localPaperMdb;
        p.ClientPath = paths.clientPath;
        p.TrainID = trainId;
        return p;
    }

    // Renders RTF to its paragraphs' text, so tests compare what a reader sees rather than RTF
    // markup.
    static QString shown(const QString& rtf)
    {
        QTextDocument document;
        RtfReader::read(rtf, &document);
        return rtftest::paragraphs(document);
    }

    ViewPaperModel model;
};

// The visible cells are taken in ViewPaperColumns::all() order, skipping hidden columns; recNo,
// dataCode and type are checked as values.
void expectRows(const QList<PaperQuestionRow>& rows, const QList<Row>& expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(rows[i].recNo, expected[i].recNo);
        EXPECT_EQ(rows[i].dataCode, expected[i].dataCode);
        EXPECT_EQ(rows[i].type, expected[i].type);
        QStringList shown;
        for (const ViewPaperColumns::Column& column : ViewPaperColumns::all()) {
            if (!column.hidden)
                shown << ViewPaperColumns::text(rows[i], column.id);
        }
        EXPECT_EQ(shown, expected[i].shown);
        EXPECT_EQ(rows[i].color(), expected[i].color);
    }
}

// Practice 1's six rows come ordered by type (1, 1, 11, 26, 27, 28), not by record number. The
// visible cells are the question number, full score, score, type name, standard answer and
// candidate's answer, and a multiple choice joins its letters with "、".
TEST_F(ViewPaperModelTest, WrittenPaperRowsInTypeOrder)
{
    expectRows(
        model.LoadPaperQuestions(paths.clientPath, 1),
        {
            {"1101001", "JC01", 1, {"1", "2", "2", "单选题", "A", "A"}, blue},
            {"1101002", "JC01", 1, {"2", "2", "0", "单选题", "B", "C"}, red},
            {"1102001", "JC01", 11, {"3", "3", "3", "多选题", "A、B、D", "A、B、D"}, blue},
            {"1104002", "JC01", 26, {"4", "2", "2", "填空题", "运算器 或 ALU 与 控制器", "运算器 与 控制器"}, blue},
            {"1103001", "JC01", 27, {"5", "1", "1", "是非题", "对", "对"}, blue},
            // Any type but the four written ones is named by subject and part.
            {"1105001", "JC01", 28, {"6", "10", "7", "基本操作题", "", ""}, red},
        });
}

TEST_F(ViewPaperModelTest, OperationPapersAreNamedBySubjectAndPart)
{
    // Practice 3's on-computer rows: type 41 is named 基本操作题 or 综合应用题 depending on the row, 42 is
    // 简单应用题, and the answer cells stay empty.
    expectRows(model.LoadPaperQuestions(paths.clientPath, 3),
               {
                   {"2106001", "CZ01", 41, {"1", "10", "10", "基本操作题", "", ""}, blue},
                   {"2106003", "CZ01", 41, {"2", "10", "4", "综合应用题", "", ""}, red},
                   {"2106002", "CZ01", 42, {"3", "10", "4", "简单应用题", "", ""}, red},
               });
    // Subject 3 keeps the type's own name.
    const QList<PaperQuestionRow> rows = model.LoadPaperQuestions(paths.clientPath, 5);
    ASSERT_EQ(rows.size(), 3);
    for (const PaperQuestionRow& row : rows)
        EXPECT_EQ(ViewPaperColumns::text(row, ViewPaperColumns::TypeName), "程序调试");
}

TEST_F(ViewPaperModelTest, PracticesWithoutRowsGiveNone)
{
    // Practice 11 has no result rows, and 999 and -1 do not exist. A missing client database also
    // gives an empty list, not an error.
    for (int trainId : {11, 999, -1})
        EXPECT_TRUE(model.LoadPaperQuestions(paths.clientPath, trainId).isEmpty()) << trainId;
    EXPECT_TRUE(model.LoadPaperQuestions(temp.file("nowhere"), 1).isEmpty());
}

// Values that are missing or do not convert empty their own cell; the row still shows.
TEST_F(ViewPaperModelTest, RowsWithBadValuesStillShow)
{
    // Practice 30 holds bad values. Row one has a NULL full score and row two a NULL score.
    // Answers given as numbers ('2147483647', '4294967296', '-3', '0') or as 'abc' show empty. Row
    // three also has a NULL data code and record number. A true-or-false row has a NULL standard
    // answer and the candidate's answer 'x', which still shows 错. Each bad value empties only its
    // own cell.
    runSql(paths.clientMdb,
           "INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, TheoryNo, OperationNo) "
           "VALUES (30, 1, 1, '2011-05-01 08:00:00', 6, 0);"
           "INSERT INTO TrainResult (TrainID, QuestionType, DataCode, QuestionRecNo, QuestionNo, QuestionScore,"
           " AnswerScore, Answer, StudentAnswer) VALUES"
           " (30, 1, 'JC01', '1101001', 1, NULL, 2, '2147483647', '4294967296'),"
           " (30, 1, 'JC01', '1101002', 2, 2, NULL, 'abc', NULL),"
           " (30, 11, NULL, NULL, 3, 1.5, 1.5, '-3', '0'),"
           " (30, 27, 'JC01', '1103001', 4, 1, 2.5, NULL, 'x'),"
           " (30, 26, 'JC01', '1104002', 5, 2, 2, '[YY]a#@b', '[NN]');");
    expectRows(model.LoadPaperQuestions(paths.clientPath, 30),
               {
                   {"1101001", "JC01", 1, {"1", "", "2", "单选题", "", ""}, red},
                   {"1101002", "JC01", 1, {"2", "2", "", "单选题", "", ""}, red},
                   {"", "", 11, {"3", "1.5", "1.5", "多选题", "", ""}, blue},
                   {"1104002", "JC01", 26, {"4", "2", "2", "填空题", "a 或  与 b", ""}, blue},
                   {"1103001", "JC01", 27, {"5", "1", "2.5", "是非题", "", "错"}, red},
               });
}

TEST_F(ViewPaperModelTest, TypeNamesBySubjectAndPart)
{
    const QString path = temp.file("types.mdb");
    // Each row of t gives a type name from QuestionType, C_TestStyle, SubjectCode and Distin, read
    // in n order to line up with `expected`. Type 41 becomes 程序修改题 for subject 8 part 2, 基本操作题 for
    // subject 1 with no part and 综合应用题 for subject 12 part 3, but keeps 操作 for subject 9 part 4.
    // Type 44 is 程序设计题 for subjects 5 and 7. Type 43 keeps 调试 for any subject, even 'x' or NULL. A
    // NULL type for subject 8 part 1 gives 程序填空题, and a NULL style with type 41, subject 2, part 1
    // gives an empty name.
    runSql(path, "CREATE TABLE t (n LONG, QuestionType LONG, C_TestStyle TEXT, SubjectCode TEXT, Distin LONG);"
                 "INSERT INTO t VALUES"
                 " (1, 1, '单选题', '8', 2), (2, 27, '是非题', '1', 3),"
                 " (3, 41, '操作', '8', 2), (4, 41, '操作', '1', NULL), (5, 41, '操作', '12', 3),"
                 " (6, 41, '操作', '9', 4), (7, 44, '设计', '5', 9), (8, 44, '设计', '7', NULL),"
                 " (9, 43, '调试', '3', 1), (10, 43, '调试', '13', 1), (11, 43, '调试', 'x', 1),"
                 " (12, 43, '调试', NULL, 1), (13, NULL, '无', '8', 1), (14, 41, NULL, '2', 1),"
                 " (15, 41, NULL, '10', 2);");
    const QStringList expected = {"单选题", "是非题",     "程序修改题", "基本操作题", "综合应用题",
                                  "操作",   "程序设计题", "程序设计题", "调试",       "调试",
                                  "调试",   "调试",       "程序填空题", "",           "简单应用题"};
    const auto database = openDatabase(path);
    auto results = database->OpenRecordset("SELECT * FROM t ORDER BY n");
    QStringList names;
    // The reader is built once on the recordset, and current() reads the row at its cursor, so
    // each MoveNext gives the next name.
    const TrainResultRow::Reader reader(*results);
    for (; !results->isEOF(); results->MoveNext())
        names << reader.current().typeName;
    EXPECT_EQ(names, expected);
}

TEST_F(ViewPaperModelTest, EachKindOfQuestionFillsTheChoicesPaneItsWay)
{
    const struct
    {
        const char* name;
        QString recNo;
        int type;
        ViewPaperModel::Pane pane;
        QString caption;
        QString paneText;
        int choices;
        QString letters;
    } cases[] = {
        {"single choice", "1101002", 1, ViewPaperModel::Pane::Choices, "选择项：", "", 4, "B"},
        {"multiple choice", "1102001", 11, ViewPaperModel::Pane::Choices, "选择项：", "", 4, "ABD"},
        {"fill-in", "1104002", 26, ViewPaperModel::Pane::Answers, "答案：", "标准答案：a 或 b\r\n考生答案：", 0, ""},
        {"true or false", "1103001", 27, ViewPaperModel::Pane::Answers, "答案：", "标准答案：a 或 b\r\n考生答案：", 0,
         ""},
        {"essay", "1105001", 28, ViewPaperModel::Pane::Grading, "错误信息：", "", 0, ""},
        {"type 0", "1105001", 0, ViewPaperModel::Pane::Grading, "错误信息：", "", 0, ""},
    };
    for (const auto& c : cases) {
        // The last two arguments are the standard and candidate's answers. For fill-in and
        // true-or-false they appear verbatim after 标准答案： and 考生答案：, joined by CRLF, and paneRtf
        // equals that plain text. Choice questions get four choices and the correct letters, and
        // essays and type 0 get the grading pane.
        const auto view = model.ShowQuestionItem(paper(1), "JC01", c.recNo, c.type, "a 或 b", "");
        ASSERT_TRUE(view.loaded) << c.name;
        EXPECT_FALSE(shown(view.titleRtf).isEmpty()) << c.name;
        EXPECT_EQ(view.pane, c.pane) << c.name;
        EXPECT_EQ(view.caption, c.caption) << c.name;
        EXPECT_EQ(view.paneRtf, c.paneText) << c.name;
        EXPECT_EQ(view.choices ? view.choices->Count() : 0, c.choices) << c.name;
        EXPECT_EQ(view.answerLetters, c.letters) << c.name;
    }
    // An on-computer question shows its stored grading message.
    const auto graded = model.ShowQuestionItem(paper(3), "CZ01", "2106002", 42, "", "");
    EXPECT_EQ(graded.pane, ViewPaperModel::Pane::Grading);
    EXPECT_EQ(shown(graded.paneRtf), "标题字体不是黑体。");
    EXPECT_TRUE(logEntries().isEmpty()) << logEntries().join("\n").toStdString();
}

TEST_F(ViewPaperModelTest, TitleGetsTheExamFolder)
{
    g_strKaoShiPath = "D:\\Exam\\";
    // The title reads the exam folder from g_strKaoShiPath when the question is shown.
    const auto view = model.ShowQuestionItem(paper(1), "JC01", "1101003", 1, "", "");
    EXPECT_TRUE(shown(view.titleRtf).contains("考生文件夹D:\\Exam\\下")) << shown(view.titleRtf).toStdString();
}

TEST_F(ViewPaperModelTest, QuestionsThatCannotLoadAreLoggedAndShowNothing)
{
    const struct
    {
        const char* name;
        QString dataCode, recNo, localMdb;
        QString logged;
    } cases[] = {
        {"empty row", "", "", paths.localPaperMdb, "FrmViewPaper.ShowQuestionItem|4 "},
        {"unknown question", "JC01", "1109999", paths.localPaperMdb, "FrmViewPaper.ShowQuestionItem|4 "},
        {"missing local paper database", "JC01", "1101001", temp.file("gone.mdb"),
         "FrmViewPaper.ShowQuestionItem|4 指定的文件[" + temp.file("gone.mdb") + "]不存在!"},
    };
    // Each failure must give loaded false, an empty title and exactly one FrmViewPaper entry
    // beginning with the expected text; the log is removed before each case so entries do not
    // accumulate.
    for (const auto& c : cases) {
        QFile::remove(temp.file("Pevrolog.Log"));
        ViewPaperModel::Paper p = paper(1);
        p.LocalMdbPath = c.localMdb;
        const auto view = model.ShowQuestionItem(p, c.dataCode, c.recNo, 1, "", "");
        EXPECT_FALSE(view.loaded) << c.name;
        EXPECT_TRUE(view.titleRtf.isEmpty()) << c.name;
        const QStringList entries = logEntries().filter(QRegularExpression("^FrmViewPaper"));
        ASSERT_EQ(entries.size(), 1) << c.name << entries.join("\n").toStdString();
        EXPECT_TRUE(entries[0].startsWith(c.logged)) << c.name << entries[0].toStdString();
    }
}

// The window passes only a grid row: the model finds the question and its answers in the rows it
// kept, and a row past them is the empty row, which loads nothing.
TEST_F(ViewPaperModelTest, TheQuestionOfAGridRowComesFromTheKeptRows)
{
    model.LoadPaperQuestions(paths.clientPath, 1);
    // Grid rows count from FirstQuestionRow, so +3 is the fourth kept row, the fill-in 1104002,
    // whose pane shows its stored answers, and +2 is the multiple choice with the letters ABD.
    const auto fillIn = model.ShowQuestionOfRow(paper(1), ViewPaperModel::FirstQuestionRow + 3);
    ASSERT_TRUE(fillIn.loaded);
    EXPECT_EQ(fillIn.pane, ViewPaperModel::Pane::Answers);
    EXPECT_EQ(fillIn.paneRtf, "标准答案：运算器 或 ALU 与 控制器\r\n考生答案：运算器 与 控制器");
    const auto choice = model.ShowQuestionOfRow(paper(1), ViewPaperModel::FirstQuestionRow + 2);
    ASSERT_TRUE(choice.loaded);
    EXPECT_EQ(choice.answerLetters, "ABD");

    // The row before the first question and the row past the six kept rows are both empty rows:
    // each loads nothing and logs one ShowQuestionItem entry.
    for (int row : {ViewPaperModel::FirstQuestionRow - 1, ViewPaperModel::FirstQuestionRow + 6}) {
        QFile::remove(temp.file("Pevrolog.Log"));
        EXPECT_FALSE(model.ShowQuestionOfRow(paper(1), row).loaded) << row;
        EXPECT_EQ(logEntries().filter(QRegularExpression("^FrmViewPaper.ShowQuestionItem")).size(), 1) << row;
    }
}

// Builds without the clipboard join get the list ready made, the correct choices blue.
TEST_F(ViewPaperModelTest, EarliestBuildGetsTheChoiceListReadyMade)
{
    // v7 has no loading mask and no choices collection. The caption uses an ASCII colon, and
    // paneRtf holds the choices themselves: the correct choice A in blue (fg#0000ff), and B with
    // no colour.
    setBuild(Build::v7());
    EXPECT_FALSE(ViewPaperModel::HasLoadingMask());
    const auto view = model.ShowQuestionItem(paper(1), "JC01", "1101001", 1, "", "");
    EXPECT_FALSE(view.choices);
    EXPECT_EQ(view.caption, "选择项:");
    QTextDocument document;
    RtfReader::read(view.paneRtf, &document);
    const QString described = rtftest::describe(document, true);
    EXPECT_TRUE(described.contains("<A、位(bit)|宋体,10.5,fg#0000ff>")) << described.toStdString();
    EXPECT_TRUE(described.contains("<B、字节(Byte)|宋体,10.5>")) << described.toStdString();
}

} // namespace
