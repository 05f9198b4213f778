// The score chart over QtCharts: one series of values, one per row, shown as a bar chart
// (type 1) or a line chart (type 3). A series whose statistics flag is 16 also shows its
// regression line, the least-squares line of the values against their row numbers, as a second
// line series on the line chart. Rows are numbered from 1; data is set on the current row.
// However many rows there are, each bar is drawn at least a pixel wide in its full colour, and
// the row numbers labelled are thinned out so that each is written whole.
#pragma once

#include <QChartView>
#include <QList>
#include <optional>

class QCategoryAxis;

class Chart : public QChartView
{
    Q_OBJECT

public:
    static constexpr int bar2d = 1;
    static constexpr int line2d = 3;
    static constexpr int statRegression = 16;

    explicit Chart(QWidget* parent = nullptr);

    int chartType() const { return mChartType; }
    void setChartType(int type);
    int RowCount() const { return int(mValues.size()); }
    // New rows hold 0; rows beyond the count are dropped.
    void setRowCount(int rows);
    int Row() const { return mRow; }
    // The current row; outside 1..RowCount is error 380.
    void setRow(int row);
    // The current row's value, from its text as the locale writes numbers; text that is no number
    // is error 13.
    void setData(const QString& text);
    double value(int row) const { return mValues.value(row - 1); }
    // The statistics flag of series 1 (the only series): 16 regression line, 0 none.
    int statLineFlag() const { return mStatFlag; }
    void setStatLineFlag(int flag);

    struct Line
    {
        double slope = 0;
        double intercept = 0;
    };
    // The least-squares line of the values against 1, 2, 3, ...; none below two rows.
    std::optional<Line> regression() const;

    // The series as drawn now: the values (on a bar chart with more rows than its plot has pixel
    // columns, a bar per column as tall as the highest of its rows), then the regression line
    // when it is shown.
    QList<QAbstractSeries*> drawnSeries();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void markChanged();
    void redraw();
    void layOut();
    // The bars of a chart with more rows than pixel columns: a bar per column, as tall as the
    // highest of its rows.
    QList<double> columnHeights() const;
    // Labels as many row numbers as fit whole under the plot.
    void labelRows(QCategoryAxis* rows) const;
    // The smallest of 1, 2, 5, 10, 20, 50, ... that is at least `rows`.
    static qsizetype roundStep(double rows);

    int mChartType = bar2d;
    int mRow = 1;
    int mStatFlag = 0;
    QList<double> mValues;
    bool mRedrawPending = false;
    // The plot's width in whole pixels at the last drawing, and the number of bars when each
    // stands for a pixel column rather than a row (0: a bar per row).
    int mPlotWidth = 0;
    qsizetype mBarColumns = 0;
};
