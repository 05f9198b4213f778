// The question type codes (I_TypeID of Tbl_QuestionType, the QuestionType of a result) that the
// library tells apart: the four written kinds, whose answers it shows and which keep their type's
// own name. Every other code is a question whose result is shown by its grading message.
#pragma once

struct QuestionTypeCode
{
    static constexpr int SingleChoice = 1;
    static constexpr int MultipleChoice = 11;
    static constexpr int FillIn = 26;
    static constexpr int TrueOrFalse = 27;

    static constexpr bool isChoice(int code) { return code == SingleChoice || code == MultipleChoice; }
    static constexpr bool isWritten(int code) { return isChoice(code) || code == FillIn || code == TrueOrFalse; }
};
