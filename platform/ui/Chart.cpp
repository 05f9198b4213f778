// Rebuilding the chart's series from its values: deferred to the event loop, to the moment a
// hidden chart is shown, or to the next read of what is drawn, so filling thousands of rows
// one by one draws once. The bars' width and the row labels follow the plot's width in pixels.
#include "platform/ui/Chart.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbConvert.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

Chart::Chart(QWidget* parent) : QChartView(parent)
{
    chart()->legend()->hide();
    redraw();
}

void Chart::setChartType(int type)
{
    mChartType = type;
    markChanged();
}

void Chart::setRowCount(int rows)
{
    mValues.resize(std::max(rows, 0), 0.0);
    mRow = std::clamp(mRow, 1, std::max(rows, 1));
    markChanged();
}

void Chart::setRow(int row)
{
    if (row < 1 || row > RowCount())
        throw ComError::runtime(380, QStringLiteral("Invalid property value"));
    mRow = row;
}

void Chart::setData(const QString& text)
{
    if (mRow < 1 || mRow > RowCount())
        throw ComError::runtime(380, QStringLiteral("Invalid property value"));
    mValues[mRow - 1] = CDbl(text);
    markChanged();
}

void Chart::setStatLineFlag(int flag)
{
    mStatFlag = flag;
    markChanged();
}

std::optional<Chart::Line> Chart::regression() const
{
    const qsizetype n = mValues.size();
    if (n < 2)
        return std::nullopt;
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = double(i + 1);
        sumX += x;
        sumY += mValues[i];
        sumXY += x * mValues[i];
        sumXX += x * x;
    }
    const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    return Line{slope, (sumY - slope * sumX) / n};
}

QList<QAbstractSeries*> Chart::drawnSeries()
{
    if (mRedrawPending)
        redraw();
    return chart()->series();
}

void Chart::showEvent(QShowEvent* event)
{
    if (mRedrawPending)
        redraw();
    QChartView::showEvent(event);
}

void Chart::markChanged()
{
    if (mRedrawPending)
        return;
    mRedrawPending = true;
    // A hidden chart is drawn when it is shown (or read): filling it costs no drawing.
    if (!isVisible())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (mRedrawPending)
                redraw();
        },
        Qt::QueuedConnection);
}

void Chart::redraw()
{
    mRedrawPending = false;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    // Bars are whole pixels in their own colour; lines are smoothed.
    setRenderHint(QPainter::Antialiasing, mChartType == line2d);

    auto* rows = new QCategoryAxis;
    rows->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* values = new QValueAxis;
    values->setRange(0, std::max(100.0, mValues.isEmpty() ? 0.0 : *std::max_element(mValues.begin(), mValues.end())));
    values->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(rows, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    // The axes are laid out now rather than at some later turn of the event loop: the plot's
    // width decides how the bars and labels are drawn, and what is drawn next (a grab included)
    // shows them.
    layOut();
    mPlotWidth = int(c->plotArea().width());
    mBarColumns = mChartType != line2d && mPlotWidth > 0 && mValues.size() > mPlotWidth ? mPlotWidth : 0;
    const qsizetype places = mBarColumns > 0 ? mBarColumns : mValues.size();
    rows->setRange(-0.5, std::max<double>(double(places) - 0.5, 0.5));

    auto attach = [&](QAbstractSeries* series) {
        c->addSeries(series);
        series->attachAxis(rows);
        series->attachAxis(values);
    };
    if (mChartType == line2d) {
        auto* line = new QLineSeries;
        for (qsizetype i = 0; i < mValues.size(); ++i)
            line->append(double(i), mValues[i]);
        attach(line);
        const std::optional<Line> fit = regression();
        if (mStatFlag == statRegression && fit) {
            auto* trend = new QLineSeries;
            trend->setName(QStringLiteral("regression"));
            const double last = double(mValues.size());
            trend->append(0.0, fit->slope + fit->intercept);
            trend->append(last - 1, fit->slope * last + fit->intercept);
            attach(trend);
        }
    } else {
        auto* set = new QBarSet(QString());
        set->append(mBarColumns > 0 ? columnHeights() : mValues);
        // An outline would cover a narrow bar's colour.
        set->setPen(Qt::NoPen);
        auto* bars = new QBarSeries;
        bars->append(set);
        // A bar is half its place wide, and at least a whole pixel (a little more, so rounding
        // never takes its pixel away); a bar per pixel column fills its column.
        const double pixelsPerPlace = double(mPlotWidth) / double(std::max<qsizetype>(places, 1));
        bars->setBarWidth(mBarColumns > 0 ? 1.0 : std::max(0.5, 1.25 / pixelsPerPlace));
        attach(bars);
    }
    labelRows(rows);
    layOut();
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // The bars and labels follow the plot's width.
    if (!mValues.isEmpty())
        markChanged();
}

void Chart::layOut()
{
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
}

QList<double> Chart::columnHeights() const
{
    QList<double> heights(mBarColumns, 0.0);
    for (qsizetype i = 0; i < mValues.size(); ++i) {
        double& height = heights[i * mBarColumns / mValues.size()];
        height = std::max(height, mValues[i]);
    }
    return heights;
}

void Chart::labelRows(QCategoryAxis* rows) const
{
    if (mValues.isEmpty() || mPlotWidth <= 0)
        return;
    // Row 1 and the multiples of a round step, far enough apart to be written whole.
    const double pixelsPerRow = double(mPlotWidth) / double(mValues.size());
    const QFontMetricsF metrics(rows->labelsFont());
    const double room = 1.25 * metrics.horizontalAdvance(QString::number(mValues.size())) + 8;
    const qsizetype step = roundStep(room / pixelsPerRow);
    auto place = [&](qsizetype row) {
        return mBarColumns > 0 ? double((row - 1) * mBarColumns / mValues.size()) : double(row - 1);
    };
    rows->append(QStringLiteral("1"), place(1));
    for (qsizetype row = step; row <= mValues.size(); row += step) {
        if (row > 1 && double(row - 1) >= 0.7 * double(step))
            rows->append(QString::number(row), place(row));
    }
}

qsizetype Chart::roundStep(double rows)
{
    for (qsizetype power = 1;; power *= 10) {
        for (qsizetype factor : {1, 2, 5}) {
            if (double(factor * power) >= rows)
                return factor * power;
        }
    }
}
