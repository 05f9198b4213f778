// The practice-log window driven as a candidate uses it, in every variant: loading (list, look,
// selection, buttons, trace steps), header-click sorting, the chart and its options, the tabs,
// the failures of loading and of a handler, and a screenshot of each tab.
#include "practice_log/FrmTrain.h"
#include "controls/xpbn.h"
#include "platform/ui/Chart.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "records/DataAccess.h"
#include "tests/practice_log/PracticeLogTest.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// Runs once per variant and reads the sample client folder's practices.
class FrmTrainTest : public PracticeLogVariantTest
{
protected:
    // Loads without showing. Only the client folder, user and subject are set, which is enough to
    // fill the list.
    std::unique_ptr<FrmTrain> loaded(int user = 1, int subject = 1)
    {
        auto window = std::make_unique<FrmTrain>();
        window->settings().ClientPath = samples().clientPath;
        window->settings().UserId = user;
        window->settings().SubjectCode = subject;
        window->Form_Load();
        return window;
    }

    static void showAndWait(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    static QStringList keys(ListView& list)
    {
        QStringList result;
        // Keys in display order; items are numbered from 1.
        for (int i = 1; i <= list.itemCount(); ++i)
            result << list.item(i)->Key();
        return result;
    }

    static QList<int> headerIcons(ListView& list)
    {
        QList<int> icons;
        // Sort-arrow icon per column: 0 none, 1 after an ascending sort, 2 after a descending one,
        // as the header steps below show.
        for (int i = 1; i <= list.columnHeaderCount(); ++i)
            icons << list.columnHeaderIcon(i);
        return icons;
    }

    static bool buttonEnabled(QWidget* button)
    {
        // Skinned buttons report their state through their own Enabled(), not the widget's.
        if (auto* skinned = qobject_cast<xpbn*>(button))
            return skinned->Enabled();
        return button->isEnabled();
    }

    static bool skinned() { return GetParam().hasSkinnedControls; }

    // Whether the surface has any pixel in the box's text colour (black): a drawn caption.
    static bool hasCaption(const PictureBox* box)
    {
        // The mask drops the alpha byte, so any pure black pixel counts as drawn caption text.
        const QImage& image = box->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                    return true;
        return false;
    }

    static void saveShot(QWidget& window, const QString& name)
    {
        const QByteArray folder = qgetenv("PEVROLOG_SCREENSHOTS");
        // A screenshot is saved only when PEVROLOG_SCREENSHOTS names a folder.
        if (!folder.isEmpty())
            window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
    }
};
INSTANTIATE_FOR_EVERY_VARIANT(FrmTrainTest);

TEST_P(FrmTrainTest, LoadingListsThePracticesSelectsTheNewestAndTracesItsSteps)
{
    auto window = loaded();
    ListView& list = *window->LvTrainInfo;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("练习记录"));
    ASSERT_EQ(list.columnHeaderCount(), 9);
    // Newest first.
    EXPECT_EQ(keys(list), (QStringList{"NOTE12", "NOTE4", "NOTE3", "NOTE2", "NOTE1"}));
    EXPECT_EQ(list.SelectedItem(), list.item(1));
    // Column 1 carries icon 2, showing the list starts sorted descending on it.
    EXPECT_EQ(headerIcons(list), (QList<int>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Columns 7 to 9 have width 0; the header steps sort "得分" by a hidden copy held there.
    for (int hidden : {7, 8, 9})
        EXPECT_EQ(list.columnHeaderWidth(hidden), 0) << hidden;
    EXPECT_GT(list.columnHeaderWidth(1), list.columnHeaderWidth(2));

    // Failed practices are red and bold with the second icon; passed ones plain with the first.
    struct Look
    {
        int index;
        int icon;
        bool red;
    };
    for (const Look& look : {Look{1, 2, true}, Look{2, 1, false}, Look{3, 1, false}}) {
        ListViewItem* item = list.item(look.index);
        EXPECT_EQ(item->SmallIcon(), look.icon) << look.index;
        // 255 is pure red as a BGR colour value with the low byte red.
        EXPECT_EQ(item->ForeColor() == 255, look.red) << look.index;
        EXPECT_EQ(item->Bold(), look.red) << look.index;
    }
    // NOTE12 scored nothing, so it shows "0.0" and is the failed, red row.
    EXPECT_EQ(list.item(1)->SubItems(5), QStringLiteral("0.0"));

    if (skinned()) {
        for (QWidget* button :
             {window->BtnReDo, window->BtnView, window->cmdPrintPaper, window->BtnReDoWr, window->BtnDoMarkQuestion})
            EXPECT_TRUE(buttonEnabled(button)) << button->objectName().toStdString();
        EXPECT_EQ(traceSteps(), (QList<int>{22, 33, 44, 55, 66, 77, 88}));
    } else {
        EXPECT_TRUE(qobject_cast<QPushButton*>(window->BtnView) && buttonEnabled(window->BtnView));
        EXPECT_TRUE(qobject_cast<QPushButton*>(window->BtnReDo) && buttonEnabled(window->BtnReDo));
        // The reduced build has no print, wrong-question or mark buttons, so those members are
        // null.
        EXPECT_EQ(window->cmdPrintPaper, nullptr);
        EXPECT_EQ(window->BtnReDoWr, nullptr);
        EXPECT_EQ(window->BtnDoMarkQuestion, nullptr);
        // Trace steps are recorded only by the skinned build.
        EXPECT_TRUE(traceSteps().isEmpty());
    }
}

TEST_P(FrmTrainTest, APracticeWithAValueThatCannotBeReadIsListedWithItsDefaults)
{
    // Files written by other tools may hold what the columns' checks refuse.
    const QString folder = clientWith(QStringLiteral("unfitting"), QStringLiteral(R"(
        PRAGMA ignore_check_constraints = ON;
        INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, UseTime, TheoryNo, OperationNo) VALUES
            (202, 1, 1, '2012-01-02 10:00:00', 1200, 6, 0),
            (203, 1, 1, '2012-01-03 10:00:00', 'half an hour', 5000000000, 0);
        INSERT INTO TrainResult (TrainID, QuestionScore, AnswerScore) VALUES (202, 10, 8), (203, 10, 9);
    )"));
    auto window = std::make_unique<FrmTrain>();
    window->settings().ClientPath = folder;
    window->settings().UserId = 1;
    window->settings().SubjectCode = 1;
    window->Form_Load();
    ListView& list = *window->LvTrainInfo;
    EXPECT_EQ(keys(list), (QStringList{"NOTE203", "NOTE202"}));
    // The unreadable time shows empty and the unreadable part count leaves it "上机"; the marks
    // read as stored.
    ListViewItem* spoilt = list.item(1);
    EXPECT_EQ(spoilt->SubItems(1), QStringLiteral("上机"));
    EXPECT_EQ(spoilt->SubItems(2), QString());
    EXPECT_EQ(spoilt->SubItems(3), QStringLiteral("10"));
    EXPECT_EQ(spoilt->SubItems(4), QStringLiteral("9"));
    // 1200 seconds shows as 00:20:00.
    EXPECT_EQ(list.item(2)->SubItems(2), QStringLiteral("00:20:00"));
}

TEST_P(FrmTrainTest, AnEmptyListSelectsNothingAndOnlyThePlainButtonsWait)
{
    auto window = loaded(0, 0);
    EXPECT_EQ(window->LvTrainInfo->itemCount(), 0);
    EXPECT_EQ(window->LvTrainInfo->SelectedItem(), nullptr);
    // Skinned buttons stay enabled with an empty list; the plain ones are disabled.
    EXPECT_EQ(buttonEnabled(window->BtnView), skinned());
    EXPECT_EQ(buttonEnabled(window->BtnReDo), skinned());
    showAndWait(*window);
    // Clicking the chart tab builds the chart, which then has no rows.
    QTest::mouseClick(window->Piclst[1], Qt::LeftButton);
    ASSERT_TRUE(window->MSChart);
    EXPECT_EQ(window->MSChart->RowCount(), 0);

    // Selecting a practice is what enables the plain buttons.
    if (!skinned()) {
        auto full = loaded();
        EXPECT_TRUE(buttonEnabled(full->BtnView));
    }
}

TEST_P(FrmTrainTest, HeaderClicksSortTheListAndMoveTheArrows)
{
    auto window = loaded();
    showAndWait(*window);
    ListView& list = *window->LvTrainInfo;
    QHeaderView* header = list.header();
    // Headers are numbered from 1 here and from 0 in QHeaderView. The click lands 4 px inside the
    // section's left edge, away from the boundary.
    auto clickHeader = [&](int position) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(position - 1) + 4, header->height() / 2));
    };
    struct Step
    {
        int position;
        QStringList order;
        QList<int> icons;
    };
    // A first click on a column sorts ascending with icon 1, a repeat sorts descending with icon
    // 2, and every other column's icon clears. Column 4 compares text, so "8" sorts last.
    const Step steps[] = {
        // "得分" by its hidden copy: 0, 15, 17, 18, 22.
        {5, {"NOTE12", "NOTE1", "NOTE2", "NOTE3", "NOTE4"}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {5, {"NOTE4", "NOTE3", "NOTE2", "NOTE1", "NOTE12"}, {0, 0, 0, 0, 2, 0, 0, 0, 0}},
        {1, {"NOTE1", "NOTE2", "NOTE3", "NOTE4", "NOTE12"}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        // "总分" by its own text: "20" < "28" < "30" < "8".
        {4, {"NOTE1", "NOTE2", "NOTE4", "NOTE3", "NOTE12"}, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {6, {"NOTE12", "NOTE3", "NOTE1", "NOTE4", "NOTE2"}, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {2, {"NOTE3", "NOTE4", "NOTE12", "NOTE1", "NOTE2"}, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        clickHeader(step.position);
        EXPECT_EQ(keys(list), step.order) << step.position;
        EXPECT_EQ(headerIcons(list), step.icons) << step.position;
    }
    // A hidden column's header, dragged open, sorts nothing.
    const QStringList before = keys(list);
    // Emitted directly because a zero-width column cannot be clicked.
    emit list.ColumnClick(8);
    EXPECT_EQ(keys(list), before);
    // The arrows stay as the last click left them.
    EXPECT_EQ(headerIcons(list), steps[std::size(steps) - 1].icons);
}

TEST_P(FrmTrainTest, TheChartPlotsTheRatesOldestFirstAndOffersTheRegressionLine)
{
    auto window = loaded();
    showAndWait(*window);
    QTest::mouseClick(window->Piclst[1], Qt::LeftButton);
    Chart& chart = *window->MSChart;
    // Oldest first: NOTE1 at 75 through NOTE12 at 0, the reverse of the list.
    const std::vector<double> rates = {75, 85, 60, 78.6, 0};
    ASSERT_EQ(chart.RowCount(), int(rates.size()));
    for (size_t i = 0; i < rates.size(); ++i)
        EXPECT_DOUBLE_EQ(chart.value(int(i + 1)), rates[i]) << i;
    EXPECT_EQ(chart.chartType(), Chart::bar2d);
    // The regression box is off for bar charts.
    EXPECT_FALSE(window->ChkHG->isEnabled());

    QTest::mouseClick(window->OptChartType[1], Qt::LeftButton);
    EXPECT_EQ(chart.chartType(), Chart::line2d);
    ASSERT_TRUE(window->ChkHG->isEnabled());
    EXPECT_EQ(chart.statLineFlag(), 0);
    QTest::mouseClick(window->ChkHG, Qt::LeftButton);
    EXPECT_EQ(chart.statLineFlag(), Chart::statRegression);
    // Two series: the rates and the regression line.
    ASSERT_EQ(chart.drawnSeries().size(), 2);
    // The least-squares line of 75, 85, 60, 78.6, 0 against 1..5.
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        const double x = double(i + 1);
        sx += x, sy += rates[i], sxy += x * rates[i], sxx += x * x;
    }
    const double n = double(rates.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    EXPECT_NEAR(chart.regression()->slope, slope, 1e-9);
    EXPECT_NEAR(chart.regression()->intercept, (sy - slope * sx) / n, 1e-9);

    // Back to bars: the box is disabled but stays ticked, and the series keeps its setting.
    QTest::mouseClick(window->OptChartType[0], Qt::LeftButton);
    EXPECT_EQ(chart.chartType(), Chart::bar2d);
    EXPECT_FALSE(window->ChkHG->isEnabled());
    EXPECT_TRUE(window->ChkHG->isChecked());
    EXPECT_EQ(chart.statLineFlag(), Chart::statRegression);
    // Bars draw one series even though the regression setting is kept.
    EXPECT_EQ(chart.drawnSeries().size(), 1);
    // Line again with the box ticked: the regression line is back at once.
    QTest::mouseClick(window->OptChartType[1], Qt::LeftButton);
    EXPECT_EQ(chart.drawnSeries().size(), 2);
}

TEST_P(FrmTrainTest, TwoPracticesGiveNoRegressionBox)
{
    // User 2 has only two practices; even as a line chart the box stays disabled.
    auto window = loaded(2, 1);
    showAndWait(*window);
    QTest::mouseClick(window->Piclst[1], Qt::LeftButton);
    ASSERT_EQ(window->MSChart->RowCount(), 2);
    QTest::mouseClick(window->OptChartType[1], Qt::LeftButton);
    EXPECT_EQ(window->MSChart->chartType(), Chart::line2d);
    EXPECT_FALSE(window->ChkHG->isEnabled());
}

TEST_P(FrmTrainTest, TabsSwitchTheirPicturesTagsAndPanels)
{
    auto window = loaded();
    showAndWait(*window);
    PictureBox* list = window->Piclst[0];
    PictureBox* chart = window->Piclst[1];
    // ImgLst[4] is the active tab's picture and ImgLst[3] the inactive one.
    const QImage active = window->ImgLst[4].toImage();
    const QImage inactive = window->ImgLst[3].toImage();
    // The chart's contents wait for the chart's first showing; the list's first paint needs none.
    EXPECT_EQ(window->MSChart, nullptr);
    auto expectState = [&](bool listShown) {
        // The active tab's Tag is "1" and its picture is the active one. Only its panel shows,
        // both captions are redrawn, and the two panels share one geometry.
        EXPECT_EQ(list->Tag(), listShown ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(chart->Tag(), listShown ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(list->Picture().toImage(), listShown ? active : inactive);
        EXPECT_EQ(chart->Picture().toImage(), listShown ? inactive : active);
        EXPECT_EQ(window->PicLv->isVisible(), listShown);
        EXPECT_EQ(window->PicChart->isVisible(), !listShown);
        EXPECT_TRUE(hasCaption(list));
        EXPECT_TRUE(hasCaption(chart));
        EXPECT_EQ(window->PicChart->geometry(), window->PicLv->geometry());
        if (!skinned()) {
            // The older build raises the active tab by 15 twips (one pixel).
            EXPECT_EQ(list->y() - chart->y(), listShown ? -1 : 1);
        } else {
            EXPECT_EQ(list->y(), chart->y());
        }
    };
    expectState(true);
    QTest::mouseClick(chart, Qt::LeftButton);
    expectState(false);
    QTest::mouseClick(chart, Qt::LeftButton); // the active tab: captions again, nothing else
    expectState(false);
    QTest::mouseClick(list, Qt::LeftButton);
    expectState(true);
    const QObjectList siblings = window->children();
    // Later siblings paint above earlier ones, so the chart tab must come after the list tab.
    EXPECT_GT(siblings.indexOf(chart), siblings.indexOf(list)) << "the chart tab lies in front";
}

TEST_P(FrmTrainTest, ASecondWindowTakesThePicturesTheFirstDrew)
{
    auto first = loaded();
    auto second = loaded();
    // The same pixmap, not an equal one drawn again.
    EXPECT_EQ(first->ImgLst[4].cacheKey(), second->ImgLst[4].cacheKey());
    EXPECT_EQ(first->ImgLst[3].cacheKey(), second->ImgLst[3].cacheKey());
    EXPECT_EQ(first->Image1->pixmap().cacheKey(), second->Image1->pixmap().cacheKey());
}

TEST_P(FrmTrainTest, EachTabLooksRightWithSampleData)
{
    auto window = loaded();
    showAndWait(*window);
    const QImage listShot = window->grab().toImage();
    saveShot(*window, QStringLiteral("frmtrain-list-%1.png").arg(GetParam().version));
    QTest::mouseClick(window->Piclst[1], Qt::LeftButton);
    QTest::mouseClick(window->OptChartType[1], Qt::LeftButton);
    QTest::mouseClick(window->ChkHG, Qt::LeftButton);
    window->MSChart->drawnSeries();
    const QImage chartShot = window->grab().toImage();
    saveShot(*window, QStringLiteral("frmtrain-chart-%1.png").arg(GetParam().version));
    // Fixed window size in pixels.
    EXPECT_EQ(listShot.size(), QSize(559, 373));
    // Switching tab and chart options must change what the window shows.
    EXPECT_NE(listShot, chartShot);
}

TEST_P(FrmTrainTest, AMissingClientDatabaseFailsTheLoading)
{
    FrmTrain window;
    window.settings().ClientPath = temp.file(QStringLiteral("nowhere"));
    // The loading error reaches the caller as the path error number.
    EXPECT_EQ(errorOf([&] { window.Form_Load(); }), pathErrorNumber);
}

TEST_P(FrmTrainTest, AFailingHandlerIsLoggedAndTheWindowStaysUsable)
{
    // Before loading the list has no columns, so a header click cannot set its arrows.
    FrmTrain window;
    // Before loading, the header-click handler fails and logs its procedure name. The window still
    // loads normally afterwards.
    emit window.LvTrainInfo->ColumnClick(5);
    EXPECT_EQ(loggedProcedures(), (QStringList{"FrmTrain.LvTrainInfo_ColumnClick"}));
    window.settings().ClientPath = samples().clientPath;
    window.settings().UserId = 1;
    window.settings().SubjectCode = 1;
    window.Form_Load();
    EXPECT_EQ(window.LvTrainInfo->itemCount(), 5);
}

} // namespace
