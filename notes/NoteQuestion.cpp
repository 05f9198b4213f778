// NoteQuestion: the note's question, its answer message and its analysis lookup.
#include "notes/NoteQuestion.h"

#include "platform/vb/VbConvert.h"
#include "question_text/AnswerText.h"
#include "question_text/QuestionText.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionAnalysis.h"
#include "records/QuestionItem.h"
#include "records/WriteCreatePaperLog.h"

namespace {
const QString procedure = QStringLiteral("FrmNotes.GetQuestionItem");
}

std::optional<QuestionView> NoteQuestion::GetQuestionItem(const NotesSettings& settings, int subjectCode,
                                                          const QString& dataCode, const QString& recNo, bool kz)
{
    std::optional<QuestionView> shown;
    forget();
    guarded(procedure, [&] {
        auto question = ComPtr<QuestionItem>::make();
        question->setDataCode(dataCode);
        question->setIsNet(settings.IsNet);
        question->setDataMdbPath(settings.DataMdbPath);
        question->setLocalPaperMdb(settings.LocalPaperPath);
        question->setSubjectCode(subjectCode);
        question->setRecNo(recNo);
        QString message;
        if (!question->InitQuestionItem(message)) {
            logFailure(procedure, message);
            return;
        }
        QuestionText text(mScratchFont);
        QuestionView view;
        view.rtf = build().hasStandardNoteQuestionLook ? text.TitleRtf(*question)
                                                       : text.ReplaceUserPlaceholder(question->Title());
        const QString type = question->QuestionType();
        view.typeLabel = QStringLiteral("试题类型：") + type;
        if (type == u"填空题" || type == u"是非题") {
            view.answerButton = QuestionView::AnswerButton::Show;
        } else if (type == u"操作题") {
            view.answerButton = QuestionView::AnswerButton::Hide;
        } else if (type == u"单选题" || type == u"多选题") {
            view.answerButton = QuestionView::AnswerButton::Show;
            if (question->ChoiceItems())
                view.rtf = text.TitleWithChoicesRtf(*question);
        }
        mTypeText = type;
        mAnswer = question->Answer();
        mAnalysisKey = question->DataCode() + u',' + recNo + u',' + (kz ? QStringLiteral("-1") : QStringLiteral("0"));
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
    const QStringList parts = mAnalysisKey.split(u',');
    if (parts.size() < 3)
        return std::nullopt;
    const bool kz = CBool(QVariant(parts.at(2)));
    WriteCreatePaperLog(80, kz ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("ss80"));
    return QuestionAnalysis::lookup(settings.DataMdbPath, kz, parts.at(0), parts.at(1));
}

void NoteQuestion::forget()
{
    mTypeText.clear();
    mAnswer.clear();
    mAnalysisKey.clear();
}
