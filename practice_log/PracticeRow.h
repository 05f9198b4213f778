// One practice as the practice-log window lists it: the columns of the practice join, and the
// texts, hidden sort copies and look that the list and the chart make of them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Recordset;

struct PracticeRow
{
    int trainId = 0;
    QDateTime startDate;
    int theoryNo = -1;
    int operationNo = -1;
    int useTime = -1;
    float paperScore = 0;
    float getScore = 0;

    // Where the join's columns stand in a recordset, found once for all its rows (-1: missing).
    struct Positions
    {
        int trainId = -1, startDate = -1, theoryNo = -1, operationNo = -1, useTime = -1, paperScore = -1,
            getScore = -1;
        static Positions of(const Recordset& rows);
    };

    // The current row of a practice-join recordset. A column that is Null, missing or does not
    // convert reads as its default: the date 0, -1 for the numbers, 0 for the two score sums.
    static PracticeRow read(const Recordset& rows, const Positions& at);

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
