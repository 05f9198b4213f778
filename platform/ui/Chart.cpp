// Rebuilding the chart's series from its values: deferred to the event loop, to the moment a
// hidden chart is shown, or to the next read of what is drawn, so filling thousands of rows
// one by one draws once.
#include "platform/ui/Chart.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbConvert.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

Chart::Chart(QWidget* parent) : QChartView(parent)
{
    chart()->legend()->hide();
    setRenderHint(QPainter::Antialiasing);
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

    // Row i stands at x = i - 1. Only about ten row numbers are labelled: a label per row
    // would cost a text item each and be unreadable for a long history.
    const qsizetype count = mValues.size();
    auto* rows = new QCategoryAxis;
    rows->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    rows->setRange(-0.5, std::max<double>(double(count) - 0.5, 0.5));
    const qsizetype step = std::max<qsizetype>(1, (count + 9) / 10);
    for (qsizetype i = 0; i < count; i += step)
        rows->append(QString::number(i + 1), double(i));
    auto* values = new QValueAxis;
    values->setRange(0, std::max(100.0, mValues.isEmpty() ? 0.0 : *std::max_element(mValues.begin(), mValues.end())));
    values->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(rows, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);

    auto attach = [&](QAbstractSeries* series) {
        c->addSeries(series);
        series->attachAxis(rows);
        series->attachAxis(values);
    };
    if (mChartType == line2d) {
        // Category axes place row i at x = i - 1.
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
        for (double v : mValues)
            set->append(v);
        auto* bars = new QBarSeries;
        bars->append(set);
        attach(bars);
    }
    // The axes are laid out now rather than at some later turn of the event loop, so what is
    // drawn next (a grab included) shows them.
    if (c->layout())
        c->layout()->activate();
}
