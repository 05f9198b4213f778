// The practice-log window's data: its six properties, the practices it lists (newest first,
// kept by their item keys) and charts (oldest first), read through TrainInfo with the practice
// join, the rules of its header-click sorting and of the chart's regression box, and the features
// of the running build that change the window. The list's columns are PracticeLogColumns.
#pragma once

#include "practice_log/PracticeRow.h"
#include "practice_log/ViewPaperModel.h"
#include "records/PracticeJoin.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The window's six properties, copied in by its caller before loading; the practice log's entry
// keeps the host's values in one of these, and the single window of TrainInfo.ShowDlg another.
struct PracticeLogSettings
{
    bool IsNet = false;
    QString DataMdbPath;
    QString LocalPaperMdbPath;
    qint32 UserId = 0;
    qint32 SubjectCode = 0;
    QString ClientPath;
};

class PracticeLogModel
{
public:
    PracticeLogSettings settings;

    // Reads the practices of UserId in SubjectCode that have results, newest first, and keeps
    // them by key. Setting TrainInfo's ClientPath raises the path error when "Client.mdb" is
    // missing; False (nothing read, no error) when the database does not open or the statement
    // fails.
    bool loadPractices();
    // The practices read, newest first: the list's rows.
    const QList<PracticeRow>& practices() const { return mRows; }
    // The chart's practices, oldest first, as positions in practices(): the order the chart's
    // statement (the list's, ordered by start the other way) gives them, which keeps equal starts
    // in the order read. Nothing when the practices could not be read.
    std::optional<QList<qsizetype>> chartOrder() const;

    // Sort state of the list: the column that orders it (from 0) and the direction.
    struct SortState
    {
        int key = 0;
        bool descending = true;
        bool operator==(const SortState&) const = default;
    };
    struct HeaderIcon
    {
        int position = 0; // from 1
        int icon = 0;     // 0 none, 1 ascending arrow, 2 descending arrow
        bool operator==(const HeaderIcon&) const = default;
    };
    struct SortChange
    {
        SortState state;
        QList<HeaderIcon> icons; // in the order they are set
    };
    // What a click on the header at `position` (from 1) does to the list sorted as `current`,
    // by the column table's sort keys; a click on a header that does not sort does nothing.
    static std::optional<SortChange> columnClick(int position, const SortState& current);

    // The regression box is offered on the line chart of three practices or more.
    static bool regressionAvailable(bool lineChart, int rows);

    // The practice a command acts on: the listed practice of item key `key`, with its number,
    // whether it is written ("笔试") and its score rate as shown (one decimal). Nothing for a key
    // that names no listed practice.
    struct Practice
    {
        qint32 number = 0;
        bool written = false;
        double rate = 0;
    };
    std::optional<Practice> practice(const QString& key) const;

    // What re-doing the wrong questions asks for at a shown rate.
    enum class WrongQuestions { FullMarks, WrongOnly, WholePaper };
    static WrongQuestions wrongQuestionsRequest(double rate);

    // The print request's archive name: "paper", the number formatted "0000", ".zip".
    static QString archiveName(qint32 number);
    // Asks the document component for a printable copy of `practice`'s paper: reads the saved
    // paper title, creates the component (error 429 when it is not registered), and, when a
    // practice is given, passes it the archive folder, the title and the archive name. Any
    // failure is raised with its description after "无法打印试卷: ".
    void printPaper(const std::optional<Practice>& practice) const;
    // What the review window of practice `number` loads from: this window's paths and subject.
    ViewPaperModel::Paper reviewPaper(qint32 number) const;

    // Features of the running build that shape the window.
    static bool skinnedButtons();
    static bool hasPrint();
    static bool activeTabRaised();

private:
    bool mRead = false;
    QList<PracticeRow> mRows;
    QHash<QString, qsizetype> mByKey;

    void sendPrintRequest(const std::optional<Practice>& practice) const;
};
