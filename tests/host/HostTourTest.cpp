// The host's tour run end to end without a display, as CI runs it: every window the tour
// shows is saved as a picture that is not blank, the requests raised by the windows reach the
// host's event sink, and what the tour did is in the client database afterwards.
#include "tests/host/HostProcess.h"
#include "tests/support/TempFolder.h"

#include "samples/SampleData.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The first column of the first row `sql` returns from the database at `path`.
QVariant databaseValue(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

struct Colours
{
    int distinct = 0;
    double commonestShare = 1.0; // the share of the pixels that have the commonest colour
};

Colours coloursOf(const QImage& image)
{
    QHash<QRgb, int> counts;
    int commonest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            commonest = std::max(commonest, ++counts[image.pixel(x, y)]);
    }
    if (image.isNull())
        return {};
    return {int(counts.size()), double(commonest) / (double(image.width()) * image.height())};
}

class HostTourTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        folder = temp.file(QStringLiteral("tour"));
        run = runHost({QStringLiteral("demo"), QStringLiteral("--out"), folder});
        expectExit(run, 0);
    }

    // Picture file name (without .png) -> the window title printed with it.
    QHash<QString, QString> pictures() const
    {
        static const QRegularExpression line(QStringLiteral("picture of the window \"(.*)\": (.*\\.png)$"),
                                             QRegularExpression::MultilineOption);
        QHash<QString, QString> found;
        for (auto match = line.globalMatch(run.out); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            found.insert(m.captured(2), m.captured(1));
        }
        return found;
    }

    // The number of the practice the tour recorded (empty when it printed none).
    QString practiceId() const
    {
        static const QRegularExpression recorded(QStringLiteral("practice (\\d+) recorded"));
        return recorded.match(run.out).captured(1);
    }

    // Where the tour's sample installation lies.
    SampleData::Paths data() const { return SampleData::layout(folder + QStringLiteral("/data")); }

    QString folder;
    HostRun run;
};

TEST_F(HostTourTest, EveryWindowIsSavedAsAPictureThatIsNotBlank)
{
    struct Window
    {
        const char* file;
        const char* title;
    };
    const Window windows[] = {
        {"practice-log", "练习记录"}, {"practice-log-chart", "练习记录"}, {"review", "查看试卷"},
        {"notes", "笔记本"},          {"notes-analysis", "试题评析"},     {"knowdot-picture", "知识点"},
        {"knowdot-table", "知识点"},
    };
    const QHash<QString, QString> printed = pictures();
    for (const Window& window : windows) {
        const QString path = folder + QStringLiteral("/windows/") + QLatin1String(window.file) + QStringLiteral(".png");
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(printed.contains(path)) << run.out.toStdString();
        EXPECT_EQ(printed.value(path), QString::fromUtf8(window.title));
        const QImage image(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 200);
        EXPECT_GE(image.height(), 150);
        // A window drawn without its controls is one colour or nearly so; text drawn with
        // smoothed edges brings many shades.
        const Colours colours = coloursOf(image);
        EXPECT_GE(colours.distinct, 16);
        EXPECT_LT(colours.commonestShare, 0.97);
    }
    EXPECT_EQ(printed.size(), std::size(windows)) << run.out.toStdString();
}

TEST_F(HostTourTest, WhatTheTourDidIsInTheClientDatabase)
{
    const QString id = practiceId();
    ASSERT_FALSE(id.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(
        databaseValue(data().clientMdb, QStringLiteral("SELECT Score FROM TrainInfo WHERE TrainID = ") + id).toDouble(),
        2.0);
    EXPECT_EQ(databaseValue(data().clientMdb, QStringLiteral("SELECT COUNT(*) FROM TrainResult WHERE TrainID = ") + id)
                  .toInt(),
              2);

    // The note the tour opened counts one more viewing than the fresh samples give it.
    TempFolder fresh;
    const SampleData::Paths samples = SampleData::build(fresh.file(QStringLiteral("data")));
    const QString viewTimes = QStringLiteral("SELECT ViewTimes FROM Notes WHERE Name = '存储单位'");
    EXPECT_EQ(databaseValue(data().clientMdb, viewTimes).toInt(),
              databaseValue(samples.clientMdb, viewTimes).toInt() + 1);
}

TEST_F(HostTourTest, TheRequestsReachTheHostsSinkAndTheDocumentComponent)
{
    const QString id = practiceId();
    ASSERT_FALSE(id.isEmpty()) << run.out.toStdString();
    // The re-do of a written practice's whole paper, received once, while the window closed.
    const QString redo
        = QStringLiteral("the host received ReDoQuestionPaper(nTrainId %1, blnbs True, blnre False)\n").arg(id);
    EXPECT_EQ(run.out.count(redo), 1) << run.out.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral("the host received")), 1);
    EXPECT_LT(run.out.indexOf(QStringLiteral("review.png")), run.out.indexOf(redo));

    const QString print = QStringLiteral("Scrivlet.CreatDoc received the request: archive folder %1, "
                                         "exam title \"计算机基础知识练习\", archive paper%2.zip\n")
                              .arg(data().paperArchive, id.rightJustified(4, u'0'));
    EXPECT_TRUE(run.out.contains(print)) << run.out.toStdString();
}

TEST_F(HostTourTest, TheWindowsShowTheExamFolderTheHostGaveThem)
{
    const QString examFolder = folder + QStringLiteral("/data/KaoShi");
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("question 1 (the choice question) clicked, the review shows: 在考生文件夹%1下，")
            .arg(examFolder)))
        << run.out.toStdString();
    EXPECT_TRUE(QFileInfo(examFolder).isDir());
}

TEST_F(HostTourTest, ThePracticeLogIsSaidToListCandidateOnesPracticesInSubjectOne)
{
    // The window lists the practices that have results.
    const int practices = databaseValue(data().clientMdb,
                                        QStringLiteral("SELECT COUNT(DISTINCT TI.TrainID) FROM TrainInfo TI"
                                                       " JOIN TrainResult TR ON TR.TrainID = TI.TrainID"
                                                       " WHERE TI.UserId = 1 AND TI.SubjectCode = 1"))
                              .toInt();
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("the practice log lists the %1 practices of candidate 1 in subject 1\n").arg(practices)))
        << run.out.toStdString();
}

// Step 9 lists the practices that have results (the practice join's rows), and says so.
TEST_F(HostTourTest, ThePracticeListIsSaidToHoldThePracticesThatHaveResults)
{
    const qsizetype start = run.out.indexOf(QStringLiteral("\n== 9. "));
    const qsizetype end = run.out.indexOf(QStringLiteral("\n== 10. "));
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    const QString step = run.out.mid(start, end - start);
    EXPECT_TRUE(step.startsWith(
        QStringLiteral("\n== 9. List the practices in Client.mdb that have results, of every candidate and subject")))
        << step.toStdString();
    QStringList listed;
    static const QRegularExpression row(QStringLiteral("^ +(\\d+) +\\d+ +\\d{4}-"),
                                        QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(step); match.hasNext();)
        listed.append(match.next().captured(1));
    listed.sort();
    const auto ids = [&](const char* where) {
        QStringList found = databaseValue(data().clientMdb,
                                          QStringLiteral("SELECT group_concat(TrainID) FROM TrainInfo TI WHERE ")
                                              + QLatin1String(where))
                                .toString()
                                .split(u',', Qt::SkipEmptyParts);
        found.sort();
        return found;
    };
    EXPECT_EQ(listed, ids("EXISTS (SELECT 1 FROM TrainResult TR WHERE TR.TrainID = TI.TrainID)"));
    const QStringList withoutResults = ids("NOT EXISTS (SELECT 1 FROM TrainResult TR WHERE TR.TrainID = TI.TrainID)");
    ASSERT_FALSE(withoutResults.isEmpty()) << "the samples hold a practice without results";
    for (const QString& id : withoutResults)
        EXPECT_FALSE(listed.contains(id)) << id.toStdString();
}

// The review's grid is clicked on each question's row, and each shows its own text.
TEST_F(HostTourTest, TheReviewShowsTheQuestionItsRowWasClickedFor)
{
    static const QRegularExpression shown(
        QStringLiteral("question (\\d) \\(the (.*) question\\) clicked, the review shows: (.*)$"),
        QRegularExpression::MultilineOption);
    QHash<QString, QString> texts;
    for (auto match = shown.globalMatch(run.out); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        texts.insert(m.captured(1) + u' ' + m.captured(2), m.captured(3));
    }
    ASSERT_EQ(texts.keys().size(), 2) << run.out.toStdString();
    EXPECT_TRUE(texts.value(QStringLiteral("1 choice")).startsWith(QStringLiteral("在考生文件夹")));
    EXPECT_FALSE(texts.value(QStringLiteral("2 fill-in")).isEmpty());
    EXPECT_NE(texts.value(QStringLiteral("2 fill-in")), texts.value(QStringLiteral("1 choice")));
}

TEST_F(HostTourTest, TheOffscreenPlatformsSizeHintWarningStaysOutOfTheOutput)
{
    EXPECT_FALSE(run.err.contains(QStringLiteral("propagateSizeHints"))) << run.err.toStdString();
}

} // namespace
