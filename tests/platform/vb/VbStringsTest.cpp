// String functions: positions from 1, compare modes, the runtime's edge rules for empty
// texts and out-of-range starts, and its invalid-argument error.
#include "platform/vb/VbStrings.h"

#include "tests/platform/vb/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

// Converts UTF-8 literals so that the tables can hold Chinese text.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// One search row. A non-zero error is the runtime error number the call must raise; expected is
// checked only when error is 0.
struct SearchCase
{
    int start;
    const char* text;
    const char* sought;
    int compare;
    int expected;
    int error;
};

} // namespace

TEST(VbStrings, InStrFindsFirstPositionFromStart)
{
    // In "XXpXXpXXPXXP" a compare-0 search for "P" skips the lower-case 'p's at 3 and 6 and finds
    // 9. From 4 with compare 1 it finds the 'p' at 6. Overlaps count: "aa" from 2 in "aaa" gives
    // 2, and mode 2 also ignores case. A start past the end gives 0. An empty sought text gives
    // the start (2) while it lies inside the text, else 0. Start 0 and compare 3, -1 or 7 raise 5,
    // even with an empty text, so arguments are checked first.
    const SearchCase cases[] = {
        {1, "XXpXXpXXPXXP", "P", 0, 9, 0},
        {4, "XXpXXpXXPXXP", "P", 1, 6, 0},
        {1, "XXpXXpXXPXXP", "W", 0, 0, 0},
        {1, "ABC", "b", 2, 2, 0},
        {1, "aaa", "aa", 0, 1, 0},
        {2, "aaa", "aa", 0, 2, 0},
        {3, "abc", "c", 0, 3, 0},
        {4, "abc", "c", 0, 0, 0},
        {1, "a中文b", "文", 0, 3, 0},
        {1, "", "a", 0, 0, 0},
        {1, "", "", 0, 0, 0},
        {2, "abc", "", 0, 2, 0},
        {4, "abc", "", 0, 0, 0},
        {0, "abc", "a", 0, 0, 5},
        {1, "abc", "a", 3, 0, 5},
        {1, "abc", "a", -1, 0, 5},
        {1, "", "a", 7, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sought + " from " + std::to_string(c.start));
        // Starts at -1 so that a call which raised without assigning cannot pass as a 0 result.
        int got = -1;
        EXPECT_EQ(runtimeError([&] { got = InStr(c.start, q(c.text), q(c.sought), c.compare); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
    // The overload without a start begins at 1. Without a compare mode the comparison is
    // case-sensitive, so "DATA" is not found in "sysData".
    EXPECT_EQ(InStr(q("sysData"), q("DATA"), vbTextCompare), 4);
    EXPECT_EQ(InStr(q("sysData"), q("DATA")), 0);
}

TEST(VbStrings, InStrRevFindsLastOccurrenceEndingByStart)
{
    // The start -1 means the whole text. In "xabxab", "ab" sits at 2 and 5, and a match must end
    // by the start. Start 5 rejects the one ending at 6 and gives 2, while start 6 gives 5. A
    // start of 7, past the six characters, gives 0. An empty sought text gives the start, or the
    // length 3 for -1. In the path row, text compare finds "sysdata" at 16, not "SYSDATA" at 6.
    const SearchCase cases[] = {
        {-1, "xabxab", "ab", 0, 5, 0},
        {4, "xabxab", "ab", 0, 2, 0},
        {5, "xabxab", "ab", 0, 2, 0},
        {6, "xabxab", "ab", 0, 5, 0},
        {1, "xabxab", "ab", 0, 0, 0},
        {7, "xabxab", "ab", 0, 0, 0},
        {-1, "ab", "abc", 0, 0, 0},
        {-1, "", "a", 0, 0, 0},
        {-1, "ABC", "b", 0, 0, 0},
        {-1, "ABC", "b", 1, 2, 0},
        {-1, "C:/A/SYSDATA/X/sysdata/", "sysData", 1, 16, 0},
        {-1, "abc", "", 0, 3, 0},
        {2, "abc", "", 0, 2, 0},
        {0, "abc", "a", 0, 0, 5},
        {-2, "abc", "a", 0, 0, 5},
        {-1, "abc", "a", 4, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sought + " by " + std::to_string(c.start));
        int got = -1;
        // The argument order differs from InStr: text, sought, then start and compare.
        EXPECT_EQ(runtimeError([&] { got = InStrRev(q(c.text), q(c.sought), c.start, c.compare); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(VbStrings, MidLeftAndRightCutByPositionAndLength)
{
    EXPECT_EQ(Mid(q("abcdef"), 2, 3), q("bcd"));
    // Without a length, Mid takes everything from the start; "Note12" from 5 gives the number
    // "12".
    EXPECT_EQ(Mid(q("abcdef"), 5), q("ef"));
    EXPECT_EQ(Mid(q("Note12"), 5), q("12"));
    // A start past the end gives an empty text, and a length running past the end is cut to what
    // remains.
    EXPECT_EQ(Mid(q("abc"), 4, 1), q(""));
    EXPECT_EQ(Mid(q("abc"), 2, 10), q("bc"));
    EXPECT_EQ(Mid(q("abc"), 2, 0), q(""));
    EXPECT_EQ(Left(q("abc"), 2), q("ab"));
    EXPECT_EQ(Left(q("abc"), 5), q("abc"));
    EXPECT_EQ(Right(q("abc"), 2), q("bc"));
    EXPECT_EQ(Right(q("abc"), 0), q(""));
    // Counts characters, not bytes: the last two of three Chinese characters.
    EXPECT_EQ(Right(q("中文字"), 2), q("文字"));
    // A start below 1 or a negative length raises error 5 in all three functions.
    EXPECT_EQ(runtimeError([] { Mid(q("abc"), 0); }), 5);
    EXPECT_EQ(runtimeError([] { Mid(q("abc"), 0, 1); }), 5);
    EXPECT_EQ(runtimeError([] { Mid(q("abc"), 1, -1); }), 5);
    EXPECT_EQ(runtimeError([] { Left(q("abc"), -1); }), 5);
    EXPECT_EQ(runtimeError([] { Right(q("abc"), -1); }), 5);
}

struct ReplaceCase
{
    const char* text;
    const char* find;
    const char* with;
    int start;
    int count;
    int compare;
    const char* expected;
    int error;
};

TEST(VbStrings, ReplaceWorksLeftToRightWithoutRescanning)
{
    // The inserted "aa" is not searched again, so "aaa" gives six a's rather than looping. Start 3
    // drops "ab" from the result, leaving "cxbc". Count 1 replaces only the first match, and
    // "aaaa" with "aa" matches twice, without overlap. An empty find and count 0 return the text
    // unchanged. Start 4, past the three characters, gives an empty text. Start 0, count -2 and
    // compare 9 raise 5.
    const ReplaceCase cases[] = {
        {"aaa", "a", "aa", 1, -1, 0, "aaaaaa", 0},   {"abcabc", "a", "x", 3, -1, 0, "cxbc", 0},
        {"abcabc", "b", "", 1, 1, 0, "acabc", 0},    {"AbcABC", "b", "x", 1, -1, 1, "AxcAxC", 0},
        {"AbcABC", "b", "x", 1, -1, 0, "AxcABC", 0}, {"[YY]x[nn]", "[yy]", "", 1, -1, 1, "x[nn]", 0},
        {"aaaa", "aa", "b", 1, -1, 0, "bb", 0},      {"abc", "", "x", 1, -1, 0, "abc", 0},
        {"abc", "a", "x", 1, 0, 0, "abc", 0},        {"abc", "a", "x", 4, -1, 0, "", 0},
        {"abc", "a", "x", 0, -1, 0, "", 5},          {"abc", "a", "x", 1, -2, 0, "", 5},
        {"abc", "a", "x", 1, -1, 9, "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        QString got;
        EXPECT_EQ(runtimeError([&] { got = Replace(q(c.text), q(c.find), q(c.with), c.start, c.count, c.compare); }),
                  c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, q(c.expected));
        }
    }
}

struct SplitCase
{
    const char* text;
    const char* delimiter;
    int limit;
    int compare;
    QStringList expected;
    int error;
};

TEST(VbStrings, SplitGivesThePiecesBetweenDelimiters)
{
    // Leading or trailing delimiters and adjacent ones give empty pieces. Limit 2 leaves the
    // remainder "b,c" unsplit in the last piece, and limit 1 returns the whole text. Limit 0 and
    // an empty text give no pieces. An empty delimiter returns the text as one piece, and "<>"
    // shows multi-character delimiters. Limit -2 and compare 5 raise 5.
    const SplitCase cases[] = {
        {"a,b,c", ",", -1, 0, {"a", "b", "c"}, 0},
        {"a,b,", ",", -1, 0, {"a", "b", ""}, 0},
        {",a", ",", -1, 0, {"", "a"}, 0},
        {"a@@b", "@", -1, 0, {"a", "", "b"}, 0},
        {"a,b,c", ",", 2, 0, {"a", "b,c"}, 0},
        {"a,b,c", ",", 1, 0, {"a,b,c"}, 0},
        {"a,b,c", ",", 0, 0, {}, 0},
        {"", ",", -1, 0, {}, 0},
        {"a,b,c", "", -1, 0, {"a,b,c"}, 0},
        {"aXbxc", "x", -1, 1, {"a", "b", "c"}, 0},
        {"aXbxc", "x", -1, 0, {"aXb", "c"}, 0},
        {"a<>b<>c", "<>", -1, 0, {"a", "b", "c"}, 0},
        {"a b", " ", -1, 0, {"a", "b"}, 0},
        {"a,b", ",", -2, 0, {}, 5},
        {"a,b", ",", -1, 5, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.delimiter);
        QStringList got;
        EXPECT_EQ(runtimeError([&] { got = Split(q(c.text), q(c.delimiter), c.limit, c.compare); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
    // The default delimiter is a single space.
    EXPECT_EQ(Split(q("a b")), QStringList({"a", "b"}));
}

TEST(VbStrings, TrimRemovesBlanksOnlyAndCaseFunctionsKeepOtherCharacters)
{
    EXPECT_EQ(Trim(q("  a b  ")), q("a b"));
    // Only spaces are trimmed; tabs stay.
    EXPECT_EQ(Trim(q("\ta\t")), q("\ta\t"));
    EXPECT_EQ(Trim(q("   ")), q(""));
    EXPECT_EQ(LTrim(q("  a  ")), q("a  "));
    EXPECT_EQ(RTrim(q("  a  ")), q("  a"));
    // Characters without case, such as Chinese, pass through unchanged.
    EXPECT_EQ(UCase(q("abc中x")), q("ABC中X"));
    EXPECT_EQ(LCase(q("ABC中X")), q("abc中x"));
    // Len counts characters: two Chinese characters give 2.
    EXPECT_EQ(Len(q("中文")), 2);
    EXPECT_EQ(Len(q("")), 0);
}
