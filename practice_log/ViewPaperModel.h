// ViewPaperModel: what the paper review window shows, without widgets. It reads a practice's
// results into the rows of the question grid, keeping their values, and loads the question of a
// row for display: its title, and what the choices pane holds for its type (the choices to join,
// the two answers, or the grading message). It holds the question object across displays, so a
// networked paper keeps its local paper database open; the rich-text work happens in a scratch
// document, not a widget.
#pragma once

#include "platform/com/runtime/ComPtr.h"
#include "practice_log/PaperQuestionRow.h"
#include "question_text/QuestionText.h"

#include <QList>
#include <QString>

class Collection;
class QuestionItem;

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

    // The practice's results in paper order, kept for the questions' displays and returned for
    // the grid (whose columns are ViewPaperColumns); empty when it has none or they cannot be read
    // (the result class logs that). A row whose values do not convert still shows, with empty
    // cells where they failed; a row without both scores counts as wrong.
    const QList<PaperQuestionRow>& LoadPaperQuestions(const QString& clientPath, int nTrainId);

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
    // Loads the question of grid row `row` as ShowQuestionItem does, from the bank code, question
    // number, type and the two answers of the row kept for it. A row without a question (the
    // empty row of a practice without results) has none of them.
    QuestionView ShowQuestionOfRow(const Paper& paper, int row);

    // Loads question `recNo` of bank `dataCode` for a grid row of type `type`, whose answer
    // columns read `standardText` and `studentText`. A question that cannot be loaded is logged
    // (type 4) and comes back not loaded.
    QuestionView ShowQuestionItem(const Paper& paper, const QString& dataCode, const QString& recNo, int type,
                                  const QString& standardText, const QString& studentText);

private:
    QuestionText mText;
    QList<PaperQuestionRow> mRows;
};
