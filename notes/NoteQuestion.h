// NoteQuestion: the question pane's data: the note's question loaded from its bank, rendered
// for the pane, and the three values kept for its buttons (type text, standard answer and the
// analysis key "bank code,question number,KZ flag"). No widgets but the window's hidden
// scratch box, which the rendering helpers work in.
#pragma once

#include "notes/NotesModel.h"

#include <QString>
#include <optional>

class RichTextBox;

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
    explicit NoteQuestion(RichTextBox& scratch) : mScratch(scratch) {}

    // Loads question `recNo` of bank `dataCode` and keeps its values. A question that cannot be
    // loaded is logged and forgets the values of the one before, so the buttons act on nothing.
    std::optional<QuestionView> GetQuestionItem(const NotesSettings& settings, int subjectCode,
                                                 const QString& dataCode, const QString& recNo, bool kz);
    // The standard answer as the answer viewer shows it; empty for nothing to show. A true-or-
    // false answer that is no truth value raises the runtime's type mismatch.
    QString answerMessage() const;
    // The analysis of the kept question as rich text, traced from step 80; nothing before a
    // question was loaded. Raises when the lookup fails.
    std::optional<QString> analysis(const NotesSettings& settings) const;

    QString typeText() const { return mTypeText; }
    QString analysisKey() const { return mAnalysisKey; }

private:
    void forget();

    RichTextBox& mScratch;
    QString mTypeText;
    QString mAnswer;
    QString mAnalysisKey;
};
