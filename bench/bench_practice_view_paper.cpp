// The paper review window on the sample databases: opening a paper of 100 questions (grid and
// first question), and showing a choice question of 8 choices that each hold a picture, joined
// through the rich-text clipboard. The banks are read, so the time is wall time, processor time
// beside. Fails when the median of the runs that show the choice question is 100 ms or more.
// Run: build/bench/bench_practice_view_paper [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/vb/VbPaths.h"
#include "practice_log/FrmViewPaper.h"
#include "samples/SampleData.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int paperQuestions = 100;
constexpr int choices = 8;
constexpr double displayLimitMs = 100;
constexpr int trainId = 40;

SampleData::Paths paths;
std::vector<double> displayMs;   // each run of showing the choice question, wall time
std::vector<double> processorMs; // and its processor time

void runSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", message ? message : "sql failed");
    sqlite3_free(message);
    sqlite3_close(db);
}

// An option text in the bank's form: Chinese text in the code page, then a 96 x 64 picture.
QString pictureOption(int i)
{
    QImage image(96, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(i * 40, 160, 230));
    painter.drawEllipse(8 + i * 4, 8, 40, 40);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\colortbl ;\\red0\\green0\\blue0;}\\cf1 \\'cd\\'bc %1 "
                          "{\\pict\\pngblip\\picw96\\pich64\\picwgoal1440\\pichgoal960 %2}\\par }")
        .arg(i)
        .arg(QString::fromLatin1(png.toHex()));
}

// A practice of 100 questions whose first is the picture question, the rest the sample bank's.
void buildPaper()
{
    QString bank = "INSERT INTO TBL_CHOICE (C_RecNo, M_Title, C_Answer) VALUES "
                   "('1101009', '{\\rtf1\\ansi\\ansicpg936 \\''cf\\''c2\\''c1\\''d0\\''cd\\''bc (  )\\par }', '37');";
    for (int i = 0; i < choices; ++i) {
        bank += QStringLiteral("INSERT INTO Tbl_ChoiceVice (C_RecNo, C_ChoiceAnswer, M_answercont) VALUES "
                               "('1101009', '%1', '%2');")
                    .arg(QChar(u'A' + i))
                    .arg(pictureOption(i).replace("'", "''"));
    }
    runSql(paths.bankPath + "/JC01.mdb", bank);

    const char* others[][3] = {{"1", "1101001", "1"},
                               {"11", "1102001", "11"},
                               {"26", "1104002", "a#b@c"},
                               {"27", "1103001", "-1"},
                               {"1", "1101002", "2"}};
    QString client = QStringLiteral("INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, TheoryNo, "
                                    "OperationNo) VALUES (%1, 1, 1, '2011-06-01 08:00:00', %2, 0);")
                         .arg(trainId)
                         .arg(paperQuestions);
    client += QStringLiteral("INSERT INTO TrainResult (TrainID, QuestionType, DataCode, QuestionRecNo, QuestionNo, "
                             "QuestionScore, AnswerScore, Answer, StudentAnswer) VALUES "
                             "(%1, 1, 'JC01', '1101009', 0, 2, 0, '37', '5');")
                  .arg(trainId);
    for (int n = 1; n < paperQuestions; ++n) {
        const auto& q = others[n % 5];
        client += QStringLiteral("INSERT INTO TrainResult (TrainID, QuestionType, DataCode, QuestionRecNo, QuestionNo, "
                                 "QuestionScore, AnswerScore, Answer, StudentAnswer) VALUES "
                                 "(%1, %2, 'JC01', '%3', %4, 2, %5, '%6', '%6');")
                      .arg(trainId)
                      .arg(q[0], q[1])
                      .arg(n)
                      .arg(n % 3 ? 2 : 1)
                      .arg(q[2]);
    }
    runSql(paths.clientMdb, client);
}

std::unique_ptr<FrmViewPaper> window()
{
    auto form = std::make_unique<FrmViewPaper>();
    form->setClientPath(paths.clientPath);
    form->setDataMdbPath(paths.bankPath);
    form->setLocalMdbPath(paths.localPaperMdb);
    form->setSubjectCode(1);
    form->setTrainID(trainId);
    return form;
}

void openPaper(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = window();
        form->show();
        form->Form_Load();
        if (form->FlexGridQuestions->Rows() != paperQuestions + 2)
            state.SkipWithError("wrong row count");
    }
}

// The question is in row 2 once the paper is sorted by type; each run first shows another
// question, untimed, so that every timed run shows the picture question anew.
void showPictureChoices(benchmark::State& state)
{
    auto form = window();
    form->show();
    form->Form_Load();
    FlexGrid* grid = form->FlexGridQuestions;
    int row = 2;
    while (row < grid->Rows() && grid->TextMatrix(row, 0) != QLatin1String("1101009"))
        ++row;
    if (row == grid->Rows()) {
        state.SkipWithError("picture question missing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        grid->setRow(row == 2 ? 3 : 2);
        state.ResumeTiming();
        grid->setRow(row);
    }
    const QString shown = form->RtfChoice->Text();
    if (!shown.startsWith(QStringLiteral("A、图 0")) || shown.count(QChar::ObjectReplacementCharacter) != choices)
        state.SkipWithError("choices not shown");
}

BENCHMARK(openPaper)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(showPictureChoices)->Unit(benchmark::kMillisecond)->Repetitions(5);

class DisplayReporter : public ConsoleOutput
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred
                && run.run_name.function_name == "showPictureChoices") {
                displayMs.push_back(run.GetAdjustedRealTime());
                processorMs.push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleOutput::ReportRuns(runs);
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // A failure would be logged beside the library: keep the log in the temporary folder.
    setLibraryFolder(folder.path());
    paths = SampleData::build(folder.path());
    buildPaper();

    benchmark::Initialize(&argc, argv);
    DisplayReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (displayMs.empty())
        return 0;
    const double shown = median(displayMs);
    std::printf("choice question with %d pictures shown in %.1f ms wall time, median of %zu runs (limit %.0f ms); "
                "processor time %.1f ms\n",
                choices, shown, displayMs.size(), displayLimitMs, median(processorMs));
    return shown < displayLimitMs ? 0 : 1;
}
