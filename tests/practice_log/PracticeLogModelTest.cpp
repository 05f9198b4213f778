// The practice-log window's data: the practices it lists and charts, with their texts, hidden
// copies and look, on the samples and on generated edge cases; the filters; the failures that
// leave the list empty or end the loading; the header-click sort sequences; the regression rule.
#include "practice_log/PracticeLogModel.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "practice_log/PracticeLogColumns.h"
#include "records/DataAccess.h"
#include "records/PracticeJoin.h"
#include "records/TrainInfo.h"
#include "tests/practice_log/PracticeLogTest.h"

#include <QFile>

namespace {

// Builds models on a client folder and reduces their lists and chart to practice numbers, so the
// tests below compare numbers in order instead of whole rows.
class PracticeLogModelTest : public PracticeLogTest
{
protected:
    // Sets only the folder and the two filters and does not load, so every caller must call
    // loadPractices before reading practices() or chartOrder(). The defaults, user 1 and subject
    // 1, are the filters most tests use.
    PracticeLogModel modelFor(const QString& clientPath, int user = 1, int subject = 1)
    {
        PracticeLogModel model;
        model.settings.ClientPath = clientPath;
        model.settings.UserId = user;
        model.settings.SubjectCode = subject;
        return model;
    }

    // The model's practices, read for `user` and `subject`, newest first.
    QList<PracticeRow> listed(const QString& clientPath, int user = 1, int subject = 1)
    {
        PracticeLogModel model = modelFor(clientPath, user, subject);
        // EXPECT, not ASSERT, because gtest's fatal assertions can only be used in functions
        // returning void; a failed load is reported and whatever the model holds is still
        // returned.
        EXPECT_TRUE(model.loadPractices());
        return model.practices();
    }

    // The numbers of the practices the chart plots, in its order.
    static QList<int> chartIds(const PracticeLogModel& model)
    {
        QList<int> result;
        // The chart order holds indexes into practices(), not practice numbers. value() is only
        // reached here on models that loaded; after a failed load the tests check instead that
        // chartOrder() is empty.
        const QList<qsizetype> order = model.chartOrder().value();
        for (qsizetype i : order)
            result.append(model.practices()[i].trainId);
        return result;
    }

    // What the chart's own statement (the list's ordered by start, oldest first) gives, run as
    // its own query.
    static QList<int> chartStatementIds(const QString& clientPath, int user, int subject)
    {
        // Reads the database through TrainInfo and practiceJoin directly, apart from the model, so
        // a test can check the model's chart order against the statement's own order for the same
        // filters.
        auto info = ComPtr<TrainInfo>::make();
        info->setClientPath(clientPath);
        QString message;
        EXPECT_TRUE(info->Init(message));
        auto rows = info->GetRecordset(practiceJoin(user, subject, PracticeOrder::OldestFirst));
        QList<int> result;
        // The null check lets a statement that returns no recordset give an empty list.
        for (; rows && !rows->isEOF(); rows->MoveNext())
            result.append(rows->Fields(u"TrainID").Value().toInt());
        return result;
    }

    // The practice numbers of `rows`, in list order.
    static QList<int> ids(const QList<PracticeRow>& rows)
    {
        QList<int> result;
        for (const PracticeRow& row : rows)
            result.append(row.trainId);
        return result;
    }
};

// One expected list row: the practice number, the text of the first column, the texts of the
// remaining columns in column order, and whether the row counts as passed.
struct ExpectedRow
{
    int trainId;
    QString date;
    QStringList subItems;
    bool passed;
};

// Checks the count with ASSERT first so the indexing below stays in range. Each row must also
// carry the key "NOTE" plus its number, which is what model.practice(key) looks up, and exactly
// PracticeLogColumns::Count texts.
void expectRows(const QList<PracticeRow>& rows, const std::vector<ExpectedRow>& expected)
{
    ASSERT_EQ(rows.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const PracticeRow& row = rows[qsizetype(i)];
        SCOPED_TRACE(expected[i].trainId);
        EXPECT_EQ(row.trainId, expected[i].trainId);
        EXPECT_EQ(row.key, QStringLiteral("NOTE") + QString::number(expected[i].trainId));
        const QStringList texts = PracticeLogColumns::texts(row);
        ASSERT_EQ(texts.size(), PracticeLogColumns::Count);
        EXPECT_EQ(texts.first(), expected[i].date);
        EXPECT_EQ(texts.mid(1), expected[i].subItems);
        EXPECT_EQ(row.passed(), expected[i].passed);
    }
}

// Worked rate for practice 4: 22 of 28 is 78.57 per cent, shown as 78.6. Its hidden copies pad the
// marks to four digits ("0028", "0022") and the rate to five characters ("078.6"); these copies
// are what the header sort uses for 得分 and 得分率. The chart plots the same five practices oldest
// first.
TEST_F(PracticeLogModelTest, ListsTheSamplePracticesNewestFirstWithTheirTexts)
{
    PracticeLogModel model = modelFor(samples().clientPath);
    ASSERT_TRUE(model.loadPractices());
    const QList<PracticeRow>* rows = &model.practices();
    // Practice 12 has results without marks yet; 4 has both parts, so it is "上机".
    expectRows(*rows,
               {
                   {12, "11/05/02 08:00", {"笔试", "", "8", "0", "0.0", "0008", "0000", "000.0"}, false},
                   {4, "11/04/01 08:03", {"上机", "01:10:00", "28", "22", "78.6", "0028", "0022", "078.6"}, true},
                   {3, "11/03/10 10:00", {"上机", "01:00:00", "30", "18", "60.0", "0030", "0018", "060.0"}, true},
                   {2, "11/03/05 14:00", {"笔试", "00:45:00", "20", "17", "85.0", "0020", "0017", "085.0"}, true},
                   {1, "11/03/01 09:00", {"笔试", "00:30:15", "20", "15", "75.0", "0020", "0015", "075.0"}, true},
               });
    EXPECT_EQ(chartIds(model), (QList<int>{1, 2, 3, 4, 12}));
}

// A filter of -1 means any value, and 0 matches no sample practice. With user -1 the list merges
// both users' practices by start, so 8 and 7 of user 2 fall between user 1's practices.
TEST_F(PracticeLogModelTest, FiltersByUserAndSubjectUnlessMinusOne)
{
    struct Case
    {
        int user;
        int subject;
        QList<int> ids;
    };
    const Case cases[] = {
        {2, 1, {8, 7}},
        {1, 3, {5}},
        {-1, 1, {12, 4, 8, 3, 2, 7, 1}},
        {2, -1, {10, 9, 8, 7}},
        {-1, -1, {12, 10, 6, 5, 9, 4, 8, 3, 2, 7, 1}}, // 11 has no results
        {0, 0, {}},                                    // a host that never set them
    };
    for (const Case& c : cases) {
        PracticeLogModel model = modelFor(samples().clientPath, c.user, c.subject);
        ASSERT_TRUE(model.loadPractices());
        EXPECT_EQ(ids(model.practices()), c.ids) << c.user << "/" << c.subject;
        // For every filter pair, the empty one included, the chart's order must equal that of the
        // chart statement run on its own.
        EXPECT_EQ(chartIds(model), chartStatementIds(samples().clientPath, c.user, c.subject))
            << c.user << "/" << c.subject;
    }
}

// Generated practices for user 1 and subject 1, plus 109 of user 2. Times show as
// hours:minutes:seconds without wrapping at a day: 3725 s is 01:02:05 and 360000 s is 100:00:00,
// and a NULL time shows empty. In these rows the kind is 笔试 only where TheoryNo is positive and
// OperationNo is not (106 has -1); a zero or NULL TheoryNo, or a positive OperationNo, gives 上机.
TEST_F(PracticeLogModelTest, EdgeCasesOfScoresTimesAndKinds)
{
    const QString folder = clientWith(QStringLiteral("edges"), QStringLiteral(R"(
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, UseTime, TheoryNo, OperationNo) VALUES
            (101, 1, 1, '2012-01-01 10:00:00', 59, 6, 0),
            (102, 1, 1, '2012-01-02 10:00:00', 3725, 0, 1),
            (103, 1, 1, '2012-01-03 10:00:00', NULL, 3, 2),
            (104, 1, 1, '2012-01-04 10:00:00', 360000, 6, 0),
            (105, 1, 1, '2012-01-05 10:00:00', 0, 0, 0),
            (106, 1, 1, '2012-01-06 10:00:00', 1800, 6, -1),
            (107, 1, 1, NULL, 60, NULL, NULL),
            (108, 1, 1, '2011-12-31 09:00:00', 7200, 6, 0),
            (109, 2, 1, '2012-02-01 10:00:00', 60, 6, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES
            (101, 0, 0), (102, 10, 12), (103, 100, 85.349), (104, 100, 99.96), (105, 10, NULL),
            (106, 2, 1), (106, 3, 2), (107, 4, 1), (108, 2.5, 1.25), (109, 1, 1);
    )"));
    PracticeLogModel model = modelFor(folder);
    ASSERT_TRUE(model.loadPractices());
    // Practice 106 has two result rows whose marks are summed: 2 + 3 = 5 full and 1 + 2 = 3
    // scored. Hidden copies round the marks, so 99.96 gives "0100", and for 108 2.5 gives "0003"
    // and 1.25 gives "0001". The list runs newest first, so 108 (2011) and then 107 (no start)
    // come last.
    expectRows(
        model.practices(),
        {
            // Exactly 60 per cent passes.
            {106, "12/01/06 10:00", {"笔试", "00:30:00", "5", "3", "60.0", "0005", "0003", "060.0"}, true},
            // Marks without a value sum to nothing: read as 0.
            {105, "12/01/05 10:00", {"上机", "00:00:00", "10", "0", "0.0", "0010", "0000", "000.0"}, false},
            {104, "12/01/04 10:00", {"笔试", "100:00:00", "100", "99.96", "100.0", "0100", "0100", "100.0"}, true},
            {103, "12/01/03 10:00", {"上机", "", "100", "85.349", "85.3", "0100", "0085", "085.3"}, true},
            // More marks than full marks: capped at 100 and passed.
            {102, "12/01/02 10:00", {"上机", "01:02:05", "10", "12", "100.0", "0010", "0012", "100.0"}, true},
            // Full marks 0: rate 0, failed, and no division by zero anywhere.
            {101, "12/01/01 10:00", {"笔试", "00:00:59", "0", "0", "0.0", "0000", "0000", "000.0"}, false},
            {108, "11/12/31 09:00", {"笔试", "02:00:00", "2.5", "1.25", "50.0", "0003", "0001", "050.0"}, false},
            // A missing start reads as the date 0.
            {107, "99/12/30 00:00", {"上机", "00:01:00", "4", "1", "25.0", "0004", "0001", "025.0"}, false},
        });

    // The chart runs oldest first, so 107 with its missing start comes first. shownRate is the
    // rate as displayed, rounded to one decimal: 85.349 plots as 85.3 and 99.96 as 100.
    const QList<qsizetype> chart = model.chartOrder().value();
    struct Plotted
    {
        int trainId;
        double rate;
    };
    const Plotted plotted[] = {{107, 25},   {108, 50},  {101, 0}, {102, 100},
                               {103, 85.3}, {104, 100}, {105, 0}, {106, 60}};
    ASSERT_EQ(chart.size(), qsizetype(std::size(plotted)));
    for (qsizetype i = 0; i < chart.size(); ++i) {
        const PracticeRow& row = model.practices()[chart[i]];
        EXPECT_EQ(row.trainId, plotted[i].trainId);
        EXPECT_DOUBLE_EQ(row.shownRate(), plotted[i].rate) << plotted[i].trainId;
    }

    // A command's practice comes by the item's key, its rate as shown: 99.96 is 100.0.
    struct Command
    {
        const char* key;
        std::optional<PracticeLogModel::Practice> practice;
    };
    // Only the exact key of a listed practice finds it. Another user's key, the bare prefix, a
    // bare number or an empty key give no practice. written follows the list's kind and is true
    // for 笔试 rows such as 104 and 101.
    const Command commands[] = {
        {"NOTE104", PracticeLogModel::Practice{104, true, 100}},
        {"NOTE103", PracticeLogModel::Practice{103, false, 85.3}}, // both parts: "上机"
        {"NOTE101", PracticeLogModel::Practice{101, true, 0}},
        {"NOTE109", std::nullopt}, // another user's
        {"NOTE", std::nullopt},
        {"104", std::nullopt},
        {"", std::nullopt},
    };
    for (const Command& c : commands) {
        const auto practice = model.practice(QString::fromLatin1(c.key));
        ASSERT_EQ(practice.has_value(), c.practice.has_value()) << c.key;
        if (!practice)
            continue;
        EXPECT_EQ(practice->number, c.practice->number) << c.key;
        EXPECT_EQ(practice->written, c.practice->written) << c.key;
        EXPECT_DOUBLE_EQ(practice->rate, c.practice->rate) << c.key;
    }
}

TEST_F(PracticeLogModelTest, AValueThatCannotBeReadKeepsItsDefaultAndTheOtherPracticesAreListed)
{
    // Files written by other tools may hold what the columns' checks refuse.
    const QString folder = clientWith(QStringLiteral("unfitting"), QStringLiteral(R"(
        PRAGMA ignore_check_constraints = ON;
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, UseTime, TheoryNo, OperationNo) VALUES
            (201, 1, 1, '2012-01-01 10:00:00', 600, 'six', 0),
            (202, 1, 1, '2012-01-02 10:00:00', 1200, 6, 0),
            (203, 1, 1, '2012-01-03 10:00:00', 'half an hour', 5000000000, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES (201, 10, 5), (202, 10, 8), (203, 10, 9);
    )"));
    // With check constraints ignored, SQLite stores the text 'six', the text time and a number
    // past 32 bits as they are, and loading must still succeed and list all three practices.
    PracticeLogModel model = modelFor(folder);
    ASSERT_TRUE(model.loadPractices());
    const QList<PracticeRow>* rows = &model.practices();
    // Without a written part to read, a practice counts as "上机"; an unreadable time shows empty.
    expectRows(*rows,
               {
                   {203, "12/01/03 10:00", {"上机", "", "10", "9", "90.0", "0010", "0009", "090.0"}, true},
                   {202, "12/01/02 10:00", {"笔试", "00:20:00", "10", "8", "80.0", "0010", "0008", "080.0"}, true},
                   {201, "12/01/01 10:00", {"上机", "00:10:00", "10", "5", "50.0", "0010", "0005", "050.0"}, false},
               });
    // 201 at 50.0 fails while 202 at 80.0 and 203 at 90.0 pass; the chart still holds all three,
    // oldest first.
    EXPECT_EQ(chartIds(model), (QList<int>{201, 202, 203}));
}

TEST_F(PracticeLogModelTest, TheChartTakesTheListedPracticesInTheOrderOfItsOwnStatement)
{
    // Equal starts, inserted out of number order, with Null starts among them; another user and
    // subject so that each filter of the statement is in play.
    const QString folder = clientWith(QStringLiteral("ties"), QStringLiteral(R"(
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, UseTime, TheoryNo, OperationNo) VALUES
            (305, 1, 1, '2012-01-01 10:00:00', 60, 6, 0),
            (302, 1, 1, '2012-01-01 10:00:00', 60, 6, 0),
            (309, 1, 1, '2012-01-02 10:00:00', 60, 6, 0),
            (303, 1, 1, '2012-01-01 10:00:00', 60, 6, 0),
            (307, 1, 2, '2012-01-02 10:00:00', 60, 6, 0),
            (301, 1, 1, NULL, 60, 6, 0),
            (304, 2, 1, NULL, 60, 6, 0),
            (308, 2, 1, '2012-01-01 10:00:00', 60, 6, 0),
            (306, 1, 1, '2012-01-03 10:00:00', 60, 6, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES
            (303, 1, 1), (309, 1, 1), (305, 1, 0), (301, 1, 1), (302, 1, 1), (307, 1, 1), (304, 1, 1),
            (302, 1, 1), (308, 1, 1), (306, 2, 1);
    )"));
    struct Case
    {
        int user;
        int subject;
    };
    // Every filter pair is checked, with -1 standing for any user or subject, so each condition of
    // the statement affects some case.
    for (const Case c : {Case{1, 1}, Case{-1, 1}, Case{1, -1}, Case{-1, -1}, Case{2, 1}}) {
        PracticeLogModel model = modelFor(folder, c.user, c.subject);
        ASSERT_TRUE(model.loadPractices());
        EXPECT_EQ(chartIds(model), chartStatementIds(folder, c.user, c.subject)) << c.user << "/" << c.subject;
    }
    PracticeLogModel model = modelFor(folder);
    ASSERT_TRUE(model.loadPractices());
    // For user 1 and subject 1, 301 with its NULL start comes first, then the three practices at
    // the same start by number (302, 303, 305), though they were inserted as 305, 302, 303. 302
    // has two result rows yet is plotted once.
    EXPECT_EQ(chartIds(model), (QList<int>{301, 302, 303, 305, 309, 306}));
}

TEST_F(PracticeLogModelTest, AMissingClientDatabaseEndsTheLoadingWithThePathError)
{
    PracticeLogModel model = modelFor(temp.file(QStringLiteral("nowhere")));
    // errorOf yields the error number that loading raised: the test expects the path error rather
    // than a false result, and the chart order stays unset.
    EXPECT_EQ(errorOf([&] { model.loadPractices(); }), pathErrorNumber);
    EXPECT_FALSE(model.chartOrder());
}

TEST_F(PracticeLogModelTest, AStatementThatFailsLeavesNothingToListAndIsLogged)
{
    // Dropping TrainResult makes the practices statement fail.
    const QString folder = clientWith(QStringLiteral("noresults"), QStringLiteral("DROP TABLE TrainResult;"));
    // Logs are cleared just before loading, so only this load's entries count: one entry, for
    // GetRecordset.
    clearLogs();
    PracticeLogModel model = modelFor(folder);
    EXPECT_FALSE(model.loadPractices());
    EXPECT_TRUE(model.practices().isEmpty());
    EXPECT_FALSE(model.chartOrder());
    EXPECT_FALSE(model.practice(QStringLiteral("NOTE1")));
    EXPECT_EQ(loggedProcedures(), (QStringList{"GetRecordset"}));
}

TEST(PracticeLogSorting, HeaderClicksFollowTheirSequence)
{
    using Icons = QList<PracticeLogModel::HeaderIcon>;
    struct Click
    {
        int position;
        int key;
        bool descending;
        Icons icons;
    };
    // From the loaded list (date, descending), as a candidate clicks along.
    const Click clicks[] = {
        {5, 7, false, {{1, 0}, {5, 1}}},         // "得分" sorts by its hidden copy, ascending
        {5, 7, true, {{5, 2}}},                  // again: descending
        {1, 0, false, {{8, 0}, {5, 0}, {1, 1}}}, // "日期" clears both arrows of "得分"
        {1, 0, true, {{1, 2}}},
        {1, 0, false, {{1, 1}}},
        {4, 3, false, {{1, 0}, {4, 1}}}, // "总分" by its own text
        {6, 8, false, {{4, 0}, {6, 1}}}, // "得分率(%)" by its hidden copy
        {2, 1, false, {{9, 0}, {6, 0}, {2, 1}}},
        {3, 2, false, {{2, 0}, {3, 1}}},
    };
    PracticeLogModel::SortState state{0, true};
    for (const Click& click : clicks) {
        // Positions count from 1 for visible columns and map to sort keys: 1 to key 0, 2 to 4 to
        // keys 1 to 3, and 5 and 6 to keys 7 and 8. A new column starts ascending and a second
        // click toggles. icons lists only the headers that change as (position, arrow) pairs: 0
        // none, 1 ascending, 2 descending. Leaving a column clears its header and position key +
        // 1, so leaving 得分 (key 7) clears 5 and 8, and leaving 得分率 (key 8) clears 6 and 9.
        const auto change = PracticeLogModel::columnClick(click.position, state);
        ASSERT_TRUE(change) << click.position;
        EXPECT_EQ(change->state, (PracticeLogModel::SortState{click.key, click.descending})) << click.position;
        EXPECT_EQ(change->icons, click.icons) << click.position;
        // Each click starts from the state the previous one returned, so the sequence only holds
        // in this order.
        state = change->state;
    }
    // A hidden column's header (or none at all) changes nothing.
    for (int hidden : {0, 7, 8, 9, 10})
        EXPECT_FALSE(PracticeLogModel::columnClick(hidden, state)) << hidden;
}

// Available only with the line chart and at least three practices: two is refused, three and 50
// are accepted, and three without the line chart are refused.
TEST(PracticeLogChartRule, TheRegressionBoxNeedsTheLineChartAndThreePractices)
{
    struct Case
    {
        bool line;
        int rows;
        bool available;
    };
    const Case cases[] = {{true, 0, false}, {true, 2, false}, {true, 3, true}, {true, 50, true}, {false, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PracticeLogModel::regressionAvailable(c.line, c.rows), c.available) << c.line << " " << c.rows;
}

} // namespace

namespace {

// The rate chooses what is requested: exactly 100 gives FullMarks, exactly 0 gives WholePaper, and
// any rate between, even 0.1 or 99.9, gives WrongOnly.
TEST(PracticeLogCommands, WrongQuestionsAtEachRate)
{
    using W = PracticeLogModel::WrongQuestions;
    EXPECT_EQ(PracticeLogModel::wrongQuestionsRequest(100), W::FullMarks);
    EXPECT_EQ(PracticeLogModel::wrongQuestionsRequest(99.9), W::WrongOnly);
    EXPECT_EQ(PracticeLogModel::wrongQuestionsRequest(0.1), W::WrongOnly);
    EXPECT_EQ(PracticeLogModel::wrongQuestionsRequest(0), W::WholePaper);
}

// The number is padded with zeros to four digits between "paper" and ".zip"; a longer number, such
// as 12345, is kept whole.
TEST(PracticeLogCommands, TheArchiveNameOfAPrintRequest)
{
    EXPECT_EQ(PracticeLogModel::archiveName(7), QStringLiteral("paper0007.zip"));
    EXPECT_EQ(PracticeLogModel::archiveName(123), QStringLiteral("paper0123.zip"));
    EXPECT_EQ(PracticeLogModel::archiveName(12345), QStringLiteral("paper12345.zip"));
}

} // namespace
