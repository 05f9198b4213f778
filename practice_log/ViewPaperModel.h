// ViewPaperModel: what the paper review window shows, without widgets. It reads a practice's
// results into the rows of the question grid, and loads the question of a row for display: its
// title, and what the choices pane holds for its type (the choices to join, the two answers, or
// the grading message). It holds the question object across displays, so a networked paper keeps
// its local paper database open; the rich-text work happens in a scratch document, not a widget.
#pragma once

#include "platform/com/runtime/ComPtr.h"
#include "question_text/QuestionText.h"

#include <QList>
#include <QString>
#include <QStringList>

class Collection;
class QuestionItem;
class Recordset;
struct TrainResultRow;

class ViewPaperModel
{
public:
    // What the window's creator sets before showing it.
    struct Paper
    {
        int SubjectCode = 0;
        QString DataMdbPath;
        QString LocalMdbPath;
        bool IsNet = false;
        QString ClientPath;
        int TrainID = 0;
    };

    // Grid layout: hidden columns 0 to 2 carry what the display needs.
    enum Column {
        RecNoColumn,
        DataCodeColumn,
        TypeColumn,
        NumberColumn,
        QuestionScoreColumn,
        AnswerScoreColumn,
        TypeNameColumn,
        StandardAnswerColumn,
        StudentAnswerColumn,
        ColumnCount
    };
    // One column of the grid, each named once in GridColumns: its header (row 1), the template
    // whose width it takes (its piece of the format string, left-aligned), whether it is hidden,
    // and its text for the result of question `number` (from 1).
    struct GridColumn
    {
        QString header;
        QString widthTemplate;
        bool hidden = false;
        QString (*cell)(const TrainResultRow& result, int number) = nullptr;
    };
    // The columns in Column order, ColumnCount of them.
    static const QList<GridColumn>& GridColumns();
    // The grid's format string, made of the columns' templates.
    static QString FormatString();
    static constexpr qint32 WrongColor = 255;      // red, 0xBBGGRR
    static constexpr qint32 RightColor = 0xC00000; // dark blue

    struct GridRow
    {
        QStringList cells; // ColumnCount texts
        qint32 color = RightColor;
    };

    // The practice's results in paper order, kept for the questions' displays and returned for
    // the grid; empty when it has none or they cannot be read (the result class logs that). A
    // row whose values do not convert still shows, with empty cells where they failed; a row
    // without both scores counts as wrong.
    const QList<GridRow>& LoadPaperQuestions(const QString& clientPath, int nTrainId);
    // The type code in a grid row's hidden type column: its whole number, or 0.
    static int TypeCodeOf(const QString& typeText);

    enum class Pane { Choices, Answers, Grading };
    struct QuestionView
    {
        bool loaded = false;
        QString titleRtf;
        Pane pane = Pane::Choices;
        // The caption over the choices pane and, unless the window joins choices, its rich text.
        QString caption;
        QString paneRtf;
        // A choice question's options, to be joined by the window, and the letters of its answer.
        ComPtr<Collection> choices;
        QString answerLetters;
    };

    // Whether the choices pane has the loading mask with its progress bar: the builds that join
    // choices piece by piece have it.
    static bool HasLoadingMask();

    // The question texts are rendered in a scratch document whose plain text takes `scratchFont`.
    explicit ViewPaperModel(const QFont& scratchFont = QFont());
    ~ViewPaperModel();

    // The grid rows before the first question: the hidden header row and the column titles.
    static constexpr int FirstQuestionRow = 2;
    // Loads the question of grid row `row` as ShowQuestionItem does, from the row's hidden bank
    // code, question number and type and its two answer texts. A row without a question (the
    // empty row of a practice without results) has all of them empty.
    QuestionView ShowQuestionOfRow(const Paper& paper, int row);

    // Loads question `recNo` of bank `dataCode` for a grid row of type `type`, whose answer
    // columns read `standardText` and `studentText`. A question that cannot be loaded is logged
    // (type 4) and comes back not loaded.
    QuestionView ShowQuestionItem(const Paper& paper, const QString& dataCode, const QString& recNo, int type,
                                  const QString& standardText, const QString& studentText);

private:
    QuestionText mText;
    QList<GridRow> mRows;
};
