// AnswerText: a stored answer as the windows show it. A choice answer is a bit mask (1 = A,
// 2 = B, 4 = C, ...) shown as letters joined by "、"; a fill-in answer separates blanks by "@"
// and alternatives by "#"; a true-or-false answer of a practice is "-1" for true.
#pragma once

#include <QString>

class AnswerText
{
public:
    // The letters of a numeric choice answer ("AC" for 5); empty text for a text that is not a
    // number, a value below 1, or a mask too large to name letters.
    static QString AnswerLetters(const QString& answer);
    // The same letters joined by "、" ("A、C").
    static QString ChoiceLetters(const QString& answer);

    // An answer of a practice's result in the question grid, by the question's type code
    // (QuestionTypeCode): choice letters, fill-in alternatives joined by " 或 " and blanks by " 与 "
    // (without the grading marks "[YN]", "[NN]", "[YY]"), "对" or "错"; empty for other types and
    // empty answers.
    static QString FormatAnswerText(int nType, const QString& strAnswer);

    // The message that shows a bank question's standard answer, by its type text ("单选题",
    // "多选题", "填空题", "是非题"); empty for any other type. A true-or-false answer that is not a
    // truth value raises the runtime's type mismatch.
    static QString AnswerMessage(const QString& typeText, const QString& answer);
};
