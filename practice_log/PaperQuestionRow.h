// One question of a practice's paper as the review grid lists it: the result row read from the
// client database, its place in the paper, and what the grid and the answers pane make of them.
// The grid's columns (ViewPaperColumns) format these values; nothing reads a cell's text back.
#pragma once

#include "records/TrainResultRow.h"

#include <QString>
#include <QtGlobal>

struct PaperQuestionRow : TrainResultRow
{
    static constexpr qint32 WrongColor = 255;      // red, 0xBBGGRR
    static constexpr qint32 RightColor = 0xC00000; // dark blue

    PaperQuestionRow() = default;
    PaperQuestionRow(const TrainResultRow& result, int place) : TrainResultRow(result), number(place) {}

    // The question's place in the paper, from 1; 0 for the empty row of a paper without results.
    int number = 0;

    // The standard and the candidate's answers as the grid and the answers pane show them, by the
    // question's type; an answer that cannot be formatted shows as empty text.
    QString standardAnswerText() const;
    QString studentAnswerText() const;
    // The colour of the row's texts: right only with both scores there and equal.
    qint32 color() const;
};
