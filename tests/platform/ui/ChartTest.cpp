// The chart: rows and their values, the bar and line forms, and the regression line, checked
// against a least-squares fit worked out here.
#include "platform/ui/Chart.h"
#include "platform/com/ComError.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <gtest/gtest.h>

namespace {

// The fit the chart should find, computed from the normal equations directly.
std::pair<double, double> fit(const std::vector<double>& y)
{
    const double n = double(y.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        // Dividing each term by n makes the sums come out as the means directly.
        mx += double(i + 1) / n;
        my += y[i] / n;
    }
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        sxy += (double(i + 1) - mx) * (y[i] - my);
        sxx += (double(i + 1) - mx) * (double(i + 1) - mx);
    }
    // Row i has x = i + 1. For {50, 70, 60} the means are 2 and 60, sxy = 10 and sxx = 2, which
    // gives slope 5 and intercept 50.
    return {sxy / sxx, my - sxy / sxx * mx};
}

// The row count must be set first, because setRow to a row beyond it throws (error 380 in the test
// below). setRow picks the 1-based current row, and setData then writes the value into it as text.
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
    // Stays empty when nothing is thrown, so the check fails if row 4 were accepted.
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
    // A new chart draws bars: one series with one bar set, indexed from 0, so at(1) is row 2.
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
    // {10, 20, 30, 40} gives slope 10 and intercept 0, and {80, 80, 80} gives slope 0 and
    // intercept 80, so a flat line is covered too.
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
        // The trend is drawn after the values, as the second series.
        auto* trend = qobject_cast<QLineSeries*>(drawn[1]);
        ASSERT_TRUE(trend);
        const QPointF first = trend->at(0), last = trend->at(trend->count() - 1);
        // The trend runs from row 1 to the last row; for {50, 70, 60} its ends are 55 and 65.
        EXPECT_NEAR(first.y(), slope * 1 + intercept, 1e-9);
        EXPECT_NEAR(last.y(), slope * double(values.size()) + intercept, 1e-9);

        // Clearing the flag takes the trend away again.
        chart.setStatLineFlag(0);
        EXPECT_EQ(chart.drawnSeries().size(), 1);
    }
}

TEST(ChartTest, FewerThanTwoRowsHaveNoRegression)
{
    Chart chart;
    // There is no regression before any row is filled, and with one row there is still none, even
    // on a line chart with the flag set.
    EXPECT_FALSE(chart.regression());
    fill(chart, {42});
    chart.setChartType(Chart::line2d);
    chart.setStatLineFlag(Chart::statRegression);
    EXPECT_FALSE(chart.regression());
    EXPECT_EQ(chart.drawnSeries().size(), 1);
}

// Every row's bar shows, whatever the number of rows: rows of 20 with a row of 100 every `every`
// rows. Each bar is at least a pixel wide in the bar's own colour; where rows share a pixel
// column, the column is as tall as the highest of them. Row numbers are labelled whole.
TEST(ChartTest, BarsStayWholePixelsInTheirColourAndLabelsStayWholeAtAnyNumberOfRows)
{
    struct Case
    {
        int rows;
        int every;
    } const cases[] = {{6, 2}, {99, 7}, {300, 7}, {999, 31}, {10000, 97}, {12345, 97}, {100000, 997}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Chart chart;
        // A fixed size keeps the plot area, and so the pixels per row, the same on every run. The
        // larger cases put many rows into each pixel column.
        chart.resize(467, 223);
        std::vector<double> values(size_t(c.rows), 20.0);
        for (size_t i = 0; i < values.size(); i += size_t(c.every))
            values[i] = 100;
        fill(chart, values);
        chart.show();
        const QImage image = chart.grab().toImage();
        const QRect plot = chart.chart()->plotArea().toRect();
        auto* bars = qobject_cast<QBarSeries*>(chart.drawnSeries().value(0));
        ASSERT_TRUE(bars);
        const QRgb colour = bars->barSets().first()->color().rgb();

        // Per pixel column of the plot, the height of the bar's colour standing on the axis.
        int columns = 0;
        int tallColumns = 0;
        for (int x = plot.left(); x <= plot.right(); ++x) {
            int height = 0;
            // Counts upward from the plot's bottom edge while pixels keep the bar set's colour;
            // the first other pixel ends the column.
            for (int y = plot.bottom(); y >= plot.top() && image.pixel(x, y) == colour; --y)
                ++height;
            // A row of 20 stands a fifth as high as a row of 100, which the next line expects to
            // fill the plot's height. Each threshold allows 2 pixels of slack.
            columns += height >= 0.2 * plot.height() - 2;
            tallColumns += height >= plot.height() - 2;
        }
        // For {99, 7}, rows 1, 8, …, 99 hold 100, so this gives (99 + 6) / 7 = 15.
        const int tallRows = (c.rows + c.every - 1) / c.every;
        // Every row needs a column unless rows outnumber the plot's pixel columns; then all but 2
        // columns must show a bar.
        EXPECT_GE(columns, std::min(c.rows, plot.width() - 2));
        // Full-height columns must at least match the rows of 100, capped at half the plot's width
        // when those rows outnumber it.
        EXPECT_GE(tallColumns, std::min(tallRows, plot.width() / 2));

        QStringList labels;
        for (const QGraphicsItem* item : chart.scene()->items()) {
            // Hidden text items are skipped; only the labels the chart shows are checked.
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
                labels << text->toPlainText();
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("1"))) << labels.join(u' ').toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("100"))) << labels.join(u' ').toStdString();
        for (const QString& label : labels) {
            // U+2026 is the ellipsis character; neither it nor three dots may end any label.
            EXPECT_FALSE(label.endsWith(QChar(0x2026)) || label.endsWith(QStringLiteral("..."))) << label.toStdString();
        }
    }
}

} // namespace
