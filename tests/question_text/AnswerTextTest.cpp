// Answers as the windows show them: the question grid's answer columns by type code, and the
// standard-answer message of a bank question by type text.
#include "question_text/AnswerText.h"

#include "platform/com/ComError.h"
#include "tests/support/RtfDocumentText.h"

#include <gtest/gtest.h>

namespace {

TEST(AnswerTextTest, GridAnswerTextsByType)
{
    const struct
    {
        int type;
        QString answer;
        QString shown;
    } cases[] = {
        {1, "5", "A、C"},
        {11, "1", "A"},
        {11, "11", "A、B、D"},
        {1, "0", ""},
        {1, "-3", ""},
        {1, "abc", ""},
        {1, "2.5", "B"},
        // Masks past the runtime's 32-bit steps, or beyond a whole number, show nothing.
        {1, "2147483647", ""},
        {1, "4294967296", ""},
        {1, "1e300", ""},
        {26, "[YY]x", "x"},
        {26, "[yn]a[NN]b[nn]", "ab"},
        {26, "@a", "a"},
        {26, "#a", "a"},
        {26, "a#", "a 或 "},
        {26, "a@@b", "a 与  与 b"},
        {26, "a#b@c", "a 或 b 与 c"},
        {26, "运算器#ALU@控制器", "运算器 或 ALU 与 控制器"},
        {27, "-1", "对"},
        {27, "0", "错"},
        {27, "True", "错"},
        {27, "", ""},
        {1, "", ""},
        {26, "", ""},
        {0, "5", ""},
        {-1, "5", ""},
        {28, "论述", ""},
        {41, "-1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerText::FormatAnswerText(c.type, c.answer), c.shown) << c.type << " " << c.answer.toStdString();
}

TEST(AnswerTextTest, StandardAnswerMessagesByTypeText)
{
    const struct
    {
        QString type;
        QString answer;
        QString message;
    } cases[] = {
        {"单选题", "5", "答案为:[A、C]"},
        {"多选题", "3", "答案为:[A、B]"},
        {"单选题", "0", "答案为:[]"},
        {"单选题", "", "答案为空!"},
        {"多选题", "AC", "答案为空!"},
        {"填空题", "a#b", "答案：[a]或[b]"},
        {"填空题", "运算器#ALU@控制器", "第[1]空答案：[运算器]或[ALU]\r\n第[2]空答案：[控制器]"},
        {"是非题", "True", "答案为：[正确]"},
        {"是非题", "-1", "答案为：[正确]"},
        {"是非题", "False", "答案为：[错误]"},
        {"是非题", "0", "答案为：[错误]"},
        {"操作题", "5", ""},
        {"论述题", "text", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerText::AnswerMessage(c.type, c.answer), c.message)
            << c.type.toStdString() << " " << c.answer.toStdString();
}

TEST(AnswerTextTest, TrueOrFalseAnswerThatIsNoTruthValueIsATypeMismatch)
{
    for (const QString answer : {"abc", ""}) {
        try {
            AnswerText::AnswerMessage("是非题", answer);
            ADD_FAILURE() << answer.toStdString();
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), 13) << answer.toStdString();
        }
    }
}

} // namespace
