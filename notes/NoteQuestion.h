// NoteQuestion: the question pane's data: the note's question loaded from its bank, rendered
// for the pane, and the values kept for its buttons (type text, standard answer and where its
// analysis is: bank code, question number, KZ set). No widgets: the rendering helpers work
// in a scratch document.
#pragma once

#include "notes/NotesModel.h"

#include <QFont>
#include <QString>
#include <optional>

// What the pane shows of a loaded question.
struct QuestionView
{
    enum class AnswerButton { Show, Hide, Keep };

    QString rtf;
    QString typeLabel; // "试题类型：" and the type text
    AnswerButton answerButton = AnswerButton::Keep;
};

class NoteQuestion
{
public:
    // Where the analysis of the kept question is looked up.
    struct AnalysisKey
    {
        QString dataCode;
        QString recNo;
        bool kz = false;

        bool operator==(const AnalysisKey&) const = default;
    };

    // The rendering works in a scratch document whose plain text takes `scratchFont`.
    explicit NoteQuestion(const QFont& scratchFont) : mScratchFont(scratchFont) {}

    // Loads question `recNo` of bank `dataCode` and keeps its values. A question that cannot be
    // loaded or shown is logged and forgets the values of the one before, so the buttons act on
    // nothing.
    std::optional<QuestionView> GetQuestionItem(const NotesSettings& settings, int subjectCode, const QString& dataCode,
                                                const QString& recNo, bool kz);
    // The standard answer as the answer viewer shows it; empty for nothing to show. A true-or-
    // false answer that is no truth value raises the runtime's type mismatch.
    QString answerMessage() const;
    // The analysis of the kept question as rich text, traced from step 80; nothing before a
    // question was loaded. Raises when the lookup fails.
    std::optional<QString> analysis(const NotesSettings& settings) const;

    QString typeText() const { return mTypeText; }
    // Nothing while no question is kept.
    const std::optional<AnalysisKey>& analysisKey() const { return mAnalysisKey; }
    // Forgets the kept values: the buttons then act on nothing.
    void forget();

private:
    QFont mScratchFont;
    QString mTypeText;
    QString mAnswer;
    std::optional<AnalysisKey> mAnalysisKey;
};
