// The practice-log window's data: its six properties, the practices it lists (newest first)
// and charts (oldest first), read through TrainInfo with the practice join, the list's columns,
// the rules of its header-click sorting and of the chart's regression box, and the features of
// the running build that change the window.
#pragma once

#include "practice_log/PracticeRow.h"
#include "practice_log/ViewPaperModel.h"
#include "records/PracticeJoin.h"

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

    // The practices of UserId in SubjectCode that have results, newest first (the list) or
    // oldest first (the chart). Setting TrainInfo's ClientPath raises the path error when
    // "Client.mdb" is missing; nothing (no error) when the database does not open or the
    // statement fails.
    std::optional<QList<PracticeRow>> newestFirst() const;
    std::optional<QList<PracticeRow>> oldestFirst() const;

    struct Column
    {
        QString header;
        // Its width is the width of this text in the window's font plus `extraTwips`; a hidden
        // column has no text to measure and no extra.
        QString measured;
        int extraTwips = 0;
    };
    // The nine columns: the date, kind, time, full marks, marks and rate, and three hidden
    // zero-padded copies.
    static QList<Column> columns();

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
    // What a click on the header at `position` (from 1) does to the list sorted as `current`.
    // "得分" and "得分率(%)" sort by their hidden copies; a click on a hidden column does nothing.
    static std::optional<SortChange> columnClick(int position, const SortState& current);

    // The regression box is offered on the line chart of three practices or more.
    static bool regressionAvailable(bool lineChart, int rows);

    // The practice a command acts on, taken from the selected row: its number (the key less
    // "NOTE"), whether it is written ("笔试" exactly) and its shown score rate. Nothing when no
    // row is selected or the key holds no number.
    struct Practice
    {
        qint32 number = 0;
        bool written = false;
        double rate = 0;
    };
    static std::optional<Practice> practiceOf(const QString& key, const QString& kind, const QString& rateText);

    // What re-doing the wrong questions asks for at a shown rate.
    enum class WrongQuestions { FullMarks, WrongOnly, WholePaper };
    static WrongQuestions wrongQuestionsRequest(double rate);

    // The print request's archive name: "paper", the number formatted "0000", ".zip".
    static QString archiveName(qint32 number);
    // The archive folder: ClientPath before its last "sysData" (in any case) followed by
    // "paperbak"; error 5 when the folder names no "sysData".
    static QString archiveFolder(const QString& clientPath);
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
    std::optional<QList<PracticeRow>> practices(PracticeOrder order) const;
    void sendPrintRequest(const std::optional<Practice>& practice) const;
};
