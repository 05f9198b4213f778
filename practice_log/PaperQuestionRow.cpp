// Presenting one question of the review grid.
#include "practice_log/PaperQuestionRow.h"

#include "platform/vb/ResumeNext.h"
#include "question_text/AnswerText.h"

namespace {

QString answerText(int type, const QString& answer)
{
    QString text;
    // A formatting failure is skipped, so `text` stays empty.
    resumeNext([&] { text = AnswerText::FormatAnswerText(type, answer); });
    return text;
}

} // namespace

QString PaperQuestionRow::standardAnswerText() const
{
    return answerText(type, answer);
}

QString PaperQuestionRow::studentAnswerText() const
{
    return answerText(type, studentAnswer);
}

qint32 PaperQuestionRow::color() const
{
    // Both scores are optional and a missing one counts as wrong: a question worth 5 with no
    // answer score shows red.
    const bool right = questionScore && answerScore && *questionScore == *answerScore;
    return right ? RightColor : WrongColor;
}
