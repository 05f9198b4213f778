// The chart: rows and their values, the bar and line forms, and the regression line, checked
// against a least-squares fit worked out here.
#include "platform/ui/Chart.h"
#include "platform/com/ComError.h"

#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <gtest/gtest.h>

namespace {

// The fit the chart should find, computed from the normal equations directly.
std::pair<double, double> fit(const std::vector<double>& y)
{
    const double n = double(y.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        mx += double(i + 1) / n;
        my += y[i] / n;
    }
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        sxy += (double(i + 1) - mx) * (y[i] - my);
        sxx += (double(i + 1) - mx) * (double(i + 1) - mx);
    }
    return {sxy / sxx, my - sxy / sxx * mx};
}

void fill(Chart& chart, const std::vector<double>& values)
{
    chart.setRowCount(int(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        chart.setRow(int(i + 1));
        chart.setData(QString::number(values[i]));
    }
}

TEST(ChartTest, RowsTakeTheirValuesFromText)
{
    Chart chart;
    fill(chart, {85.3, 100, 0});
    EXPECT_EQ(chart.RowCount(), 3);
    EXPECT_DOUBLE_EQ(chart.value(1), 85.3);
    EXPECT_DOUBLE_EQ(chart.value(2), 100);
    EXPECT_DOUBLE_EQ(chart.value(3), 0);
    std::optional<int> error;
    try {
        chart.setRow(4);
    } catch (const ComError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, 380);
}

TEST(ChartTest, BarAndLineChartsDrawTheValuesInRowOrder)
{
    Chart chart;
    fill(chart, {50, 70.5, 60});
    QList<QAbstractSeries*> drawn = chart.drawnSeries();
    ASSERT_EQ(drawn.size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(drawn[0]);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->barSets().size(), 1);
    EXPECT_EQ(bars->barSets()[0]->at(1), 70.5);

    chart.setChartType(Chart::line2d);
    drawn = chart.drawnSeries();
    ASSERT_EQ(drawn.size(), 1);
    auto* line = qobject_cast<QLineSeries*>(drawn[0]);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->count(), 3);
    EXPECT_EQ(line->at(2).y(), 60);
}

TEST(ChartTest, TheRegressionLineIsTheLeastSquaresFitOnTheLineChartOnly)
{
    const std::vector<std::vector<double>> cases = {
        {50, 70, 60},
        {10, 20, 30, 40},
        {100, 0, 100, 0, 55.5},
        {80, 80, 80},
    };
    for (const auto& values : cases) {
        Chart chart;
        fill(chart, values);
        chart.setStatLineFlag(Chart::statRegression);
        const auto [slope, intercept] = fit(values);
        ASSERT_TRUE(chart.regression());
        EXPECT_NEAR(chart.regression()->slope, slope, 1e-9);
        EXPECT_NEAR(chart.regression()->intercept, intercept, 1e-9);

        EXPECT_EQ(chart.drawnSeries().size(), 1) << "the bar chart has no regression line";
        chart.setChartType(Chart::line2d);
        const QList<QAbstractSeries*> drawn = chart.drawnSeries();
        ASSERT_EQ(drawn.size(), 2);
        auto* trend = qobject_cast<QLineSeries*>(drawn[1]);
        ASSERT_TRUE(trend);
        const QPointF first = trend->at(0), last = trend->at(trend->count() - 1);
        EXPECT_NEAR(first.y(), slope * 1 + intercept, 1e-9);
        EXPECT_NEAR(last.y(), slope * double(values.size()) + intercept, 1e-9);

        chart.setStatLineFlag(0);
        EXPECT_EQ(chart.drawnSeries().size(), 1);
    }
}

TEST(ChartTest, FewerThanTwoRowsHaveNoRegression)
{
    Chart chart;
    EXPECT_FALSE(chart.regression());
    fill(chart, {42});
    chart.setChartType(Chart::line2d);
    chart.setStatLineFlag(Chart::statRegression);
    EXPECT_FALSE(chart.regression());
    EXPECT_EQ(chart.drawnSeries().size(), 1);
}

} // namespace
