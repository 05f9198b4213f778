// FillAnswer as a host calls it: blank counts, the accepted answers of each blank handed back
// in the caller's text array, the display text, and the blank numbers outside the count (False
// above it, a subscript error below 1, the caller's array untouched either way).
#include "records/FillAnswer.h"
#include "platform/com/VariantConversion.h"
#include "tests/records/RecordsTest.h"
#include "tests/support/DispatchCaller.h"

#include <vector>

namespace {

// A caller's array of texts as a host holds it.
SAFEARRAY* textArray(const QStringList& texts)
{
    // The array is taken out of the variant without clearing the variant, so the caller owns it
    // and destroys it after each use; going through toComVariant gives it the layout a host's own
    // text array has.
    VARIANT v = {};
    EXPECT_EQ(toComVariant(QVariant(texts), &v), S_OK);
    return v.parray;
}

// Reads back the array that GetAnswer left in the caller's by-reference slot.
QStringList textsOf(SAFEARRAY* array)
{
    VARIANT v = {};
    // A borrowed variant of text-array type wraps the array only so that fromComVariant can turn
    // it into a string list; it is never cleared, so the array stays the caller's to destroy.
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = array;
    QVariant value;
    EXPECT_EQ(fromComVariant(v, value), S_OK);
    return value.toStringList();
}

// One answer text with the blanks and the display text that it must give. The rows show the rules:
// "@" separates blanks and "#" separates the accepted answers of one blank, so "a#b@c" has two
// blanks, {a, b} and {c}. A single blank is shown as "答案：" with no blank number.
struct Example
{
    QString answer;
    std::vector<QStringList> blanks; // the accepted answers of blanks 1, 2, ...
    QString display;
};

// Empty pieces are kept, not dropped: "" is one blank with one empty answer, and "a##b" keeps its
// empty middle answer. The last row checks that blank numbers past one digit are shown in full.
const Example examples[] = {
    {"x#y", {{"x", "y"}}, "答案：[x]或[y]"},
    {"a#b@c", {{"a", "b"}, {"c"}}, "第[1]空答案：[a]或[b]\r\n第[2]空答案：[c]"},
    {"", {{""}}, "答案：[]"},
    {"a@", {{"a"}, {""}}, "第[1]空答案：[a]\r\n第[2]空答案：[]"},
    {"a##b", {{"a", "", "b"}}, "答案：[a]或[]或[b]"},
    {"@#", {{""}, {"", ""}}, "第[1]空答案：[]\r\n第[2]空答案：[]或[]"},
    {"运算器#ALU@控制器", {{"运算器", "ALU"}, {"控制器"}}, "第[1]空答案：[运算器]或[ALU]\r\n第[2]空答案：[控制器]"},
    {"1@2@3@4@5@6@7@8@9@10@11",
     {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}, {"11"}},
     "第[1]空答案：[1]\r\n第[2]空答案：[2]\r\n第[3]空答案：[3]\r\n第[4]空答案：[4]\r\n第[5]空答案：[5]\r\n"
     "第[6]空答案：[6]\r\n第[7]空答案：[7]\r\n第[8]空答案：[8]\r\n第[9]空答案：[9]\r\n第[10]空答案：[10]\r\n"
     "第[11]空答案：[11]"},
};

} // namespace

class FillAnswers : public RecordsTest
{
protected:
    // Each test gets a new object, so state left by one test cannot reach another.
    ComPtr<FillAnswer> fill = ComPtr<FillAnswer>::make();
    // host drives the same object by name through its IDispatch, so a test can mix direct calls on
    // fill with calls as a host makes them.
    DispatchCaller host{fill->asDispatch()};
};

TEST_F(FillAnswers, MembersTakeTheirSlotsInOrder)
{
    // Dispatch ids start at 1 and follow this order. The names are looked up in lower case, so the
    // lookup must ignore case.
    const QStringList members = {"Answer", "GetFillCount", "ToString", "GetAnswer", "InitClass"};
    for (int slot = 0; slot < members.size(); ++slot)
        EXPECT_EQ(host.idOf(members[slot].toLower()), slot + 1) << members[slot].toStdString();
}

TEST_F(FillAnswers, AnswersAreTakenApartBlankByBlank)
{
    for (const Example& e : examples) {
        SCOPED_TRACE(e.answer.toStdString());
        // Writing Answer and InitClass have the same effect.
        for (const char* how : {"Answer", "InitClass"}) {
            // Every example is loaded twice in a row on the one object, and the examples follow
            // each other on it too, so each load must fully replace the blanks of the one before.
            if (QByteArray(how) == "Answer")
                ASSERT_EQ(host.put("Answer", textArg(e.answer)), S_OK);
            else
                ASSERT_EQ(host.call("InitClass", DISPATCH_METHOD, {textArg(e.answer)}), S_OK);
            ASSERT_EQ(host.get("Answer"), S_OK);
            EXPECT_EQ(host.resultText(), e.answer);
            ASSERT_EQ(host.call("GetFillCount", DISPATCH_METHOD), S_OK);
            EXPECT_EQ(host.result().lVal, int(e.blanks.size()));
            ASSERT_EQ(host.call("ToString", DISPATCH_METHOD), S_OK);
            EXPECT_EQ(host.resultText(), e.display);
            for (int blank = 1; blank <= int(e.blanks.size()); ++blank) {
                // Filled with four stale entries so the test can see the array replaced rather
                // than written into: a blank with fewer answers must come back with exactly its
                // own entries.
                SAFEARRAY* answers = textArray({"old", "old", "old", "old"});
                // The array goes by reference, so GetAnswer can put a new array in the caller's
                // slot.
                ASSERT_EQ(host.call("GetAnswer", DISPATCH_METHOD, {intArg(blank), byRef(VT_ARRAY | VT_BSTR, &answers)}),
                          S_OK);
                EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
                EXPECT_EQ(textsOf(answers), e.blanks[blank - 1]) << blank;
                SafeArrayDestroy(answers);
            }
        }
    }
}

TEST_F(FillAnswers, BlankNumbersOutsideTheCountLeaveTheArrayAlone)
{
    // This text has two blanks, so 3 is the first blank number above the count.
    fill->InitClass("a#b@c");
    const QStringList kept = {"keep", "these"};
    for (int blank : {3, 4, 1000}) {
        SAFEARRAY* answers = textArray(kept);
        ASSERT_EQ(host.call("GetAnswer", DISPATCH_METHOD, {intArg(blank), byRef(VT_ARRAY | VT_BSTR, &answers)}), S_OK);
        EXPECT_EQ(host.result().boolVal, VARIANT_FALSE) << blank;
        EXPECT_EQ(textsOf(answers), kept) << blank;
        SafeArrayDestroy(answers);
    }
    // Blank numbers below 1 raise an error instead of returning False. This is checked both
    // through the host and by a direct call.
    for (int blank : {0, -1}) {
        SAFEARRAY* answers = textArray(kept);
        ASSERT_EQ(host.call("GetAnswer", DISPATCH_METHOD, {intArg(blank), byRef(VT_ARRAY | VT_BSTR, &answers)}),
                  DISP_E_EXCEPTION);
        // The host sees the error 9 that the direct call raises, carried inside this scode.
        EXPECT_EQ(host.exception().scode, SCODE(0x800A0009u)) << blank;
        EXPECT_EQ(textsOf(answers), kept) << blank;
        SafeArrayDestroy(answers);

        QStringList direct = kept;
        EXPECT_EQ(errorOf([&] { fill->GetAnswer(blank, direct); }), 9);
        EXPECT_EQ(direct, kept);
    }
    // The object is still usable and nothing was logged.
    EXPECT_EQ(fill->ToString(), "第[1]空答案：[a]或[b]\r\n第[2]空答案：[c]");
    // A raised GetAnswer error reaches only the caller, so the component log file is never
    // created.
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
}
