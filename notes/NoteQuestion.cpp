// NoteQuestion: the note's question, its answer message and its analysis lookup.
#include "notes/NoteQuestion.h"

#include "question_text/AnswerText.h"
#include "question_text/QuestionText.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionAnalysis.h"
#include "records/QuestionItem.h"
#include "records/QuestionSource.h"
#include "records/WriteCreatePaperLog.h"

namespace {
// The procedure name passed to the loader and to guarded when a question fails.
const QString procedure = QStringLiteral("FrmNotes.GetQuestionItem");
}

std::optional<QuestionView> NoteQuestion::GetQuestionItem(const NotesSettings& settings, int subjectCode,
                                                          const QString& dataCode, const QString& recNo, bool kz)
{
    // Forgetting first means every early return below leaves nothing of the previous question for
    // the answer and analysis buttons.
    forget();
    const QuestionSource source{settings.DataMdbPath, settings.LocalPaperPath, settings.IsNet, subjectCode};
    const ComPtr<QuestionItem> question = source.load(dataCode, recNo, procedure);
    // A question the source cannot load ends the call with nothing.
    if (!question)
        return std::nullopt;
    std::optional<QuestionView> shown;
    // The kept values are set only after the view is built, so a rendering failure returns nothing
    // and leaves them cleared.
    guarded(procedure, [&] {
        QuestionText text(mScratchFont);
        QuestionView view;
        view.rtf = build().hasStandardNoteQuestionLook ? text.TitleRtf(*question)
                                                       : text.ReplaceUserPlaceholder(question->Title());
        const QString type = question->QuestionType();
        view.typeLabel = QStringLiteral("试题类型：") + type;
        // Fill-in and true-or-false questions show the answer button and operation questions hide
        // it. Any other type leaves Keep, so the button stays as it was.
        if (type == u"填空题" || type == u"是非题") {
            view.answerButton = QuestionView::AnswerButton::Show;
        } else if (type == u"操作题") {
            view.answerButton = QuestionView::AnswerButton::Hide;
        } else if (type == u"单选题" || type == u"多选题") {
            view.answerButton = QuestionView::AnswerButton::Show;
            // A choice question is re-rendered with its choices only when it has choice items.
            // Otherwise the title rendering from above stays.
            if (question->ChoiceItems())
                view.rtf = text.TitleWithChoicesRtf(*question);
        }
        mTypeText = type;
        mAnswer = question->Answer();
        // The key takes the question's own DataCode rather than the dataCode argument, with the
        // caller's recNo and kz.
        mAnalysisKey = AnalysisKey{question->DataCode(), recNo, kz};
        shown = view;
    });
    return shown;
}

QString NoteQuestion::answerMessage() const
{
    return AnswerText::AnswerMessage(mTypeText, mAnswer);
}

std::optional<QString> NoteQuestion::analysis(const NotesSettings& settings) const
{
    if (!mAnalysisKey)
        return std::nullopt;
    const AnalysisKey& key = *mAnalysisKey;
    // Step 80 is logged before the lookup, so the trace appears even when the lookup raises.
    WriteCreatePaperLog(80, key.kz ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("ss80"));
    return QuestionAnalysis::lookup(settings.DataMdbPath, key.kz, key.dataCode, key.recNo);
}

void NoteQuestion::forget()
{
    mTypeText.clear();
    mAnswer.clear();
    mAnalysisKey.reset();
}
