// One practice as the practice-log window lists it: a row of the practice join, and the texts,
// hidden sort copies and look that the list and the chart make of it.
#pragma once

#include "records/PracticeJoinRow.h"

#include <QString>
#include <QStringList>

struct PracticeRow : PracticeJoinRow
{
    PracticeRow() = default;
    explicit PracticeRow(const PracticeJoinRow& row) : PracticeJoinRow(row) {}

    // "NOTE" followed by the practice's number: the list item's key.
    QString key() const;
    // The start as "yy/mm/dd hh:mm": the list item's own text.
    QString dateText() const;
    // "笔试" for a practice with a written part only, "上机" for every other.
    QString kind() const;
    // hh:mm:ss, hours taking as many digits as they need; empty for an unknown time (-1).
    QString useTimeText() const;
    // Marks obtained over full marks in per cent, at most 100; 0 when the full marks are 0.
    float rate() const;
    // The chart's value: the rate rounded to one decimal.
    double chartRate() const;
    // Passed at 60 per cent of the full marks (uncapped); never with full marks 0.
    bool passed() const;
    // Sub-items 1 to 8: kind, time, full marks, marks, rate, then the zero-padded copies of the
    // full marks, the marks and the rate that sort as numbers.
    QStringList subItems() const;
};
