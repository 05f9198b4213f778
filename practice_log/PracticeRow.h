// One practice as the practice-log window lists it: a row of the practice join with its list key,
// and the values that the list's columns (PracticeLogColumns) and the chart make of it.
#pragma once

#include "records/PracticeJoinRow.h"

#include <QString>

struct PracticeRow : PracticeJoinRow
{
    PracticeRow() = default;
    explicit PracticeRow(const PracticeJoinRow& row);

    // "NOTE" followed by the practice's number: the list item's key.
    QString key;

    // A written practice: one with a written part and no on-computer part.
    bool written() const;
    // "笔试" for a written practice, "上机" for every other.
    QString kind() const;
    // hh:mm:ss, hours taking as many digits as they need; empty for an unknown time (-1).
    QString useTimeText() const;
    // Marks obtained over full marks in per cent, at most 100; 0 when the full marks are 0.
    float rate() const;
    // The rate as the list and the chart show it: rounded to one decimal.
    double shownRate() const;
    // Passed at 60 per cent of the full marks (uncapped); never with full marks 0.
    bool passed() const;
};
