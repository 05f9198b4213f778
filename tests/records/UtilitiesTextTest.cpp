// The text and answer helpers of Utilities, case by case: choice letters, rich-text colour
// tables, reverse search, splitting, trimming and replacing, with their overflow errors.
#include "records/Utilities.h"
#include "tests/records/RecordsTest.h"

#include <limits>

namespace {

// The black colour table with a blank after \colortbl; the next line is the same table without it.
const QString blackTable = QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;}");
const QString blackTableNoBlank = QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}");

} // namespace

// The helpers behave alike in every variant.
class UtilitiesText : public VariantTest
{
protected:
    Utilities utilities;
};
INSTANTIATE_FOR_EVERY_VARIANT(UtilitiesText);

TEST_P(UtilitiesText, DeleteRtfTxtColorMarkCutsOneOfEachForm)
{
    struct Case
    {
        QString source, expected;
    };
    // One occurrence of each form is cut per call, the first one: in the fourth case the leading
    // no-blank table and the first blanked table go, and the later copies stay. Letter case is
    // ignored, and a table that is not black stays.
    const Case cases[] = {
        {"{\\rtf1" + blackTable + "x}", "{\\rtf1x}"},
        {"{\\rtf1" + blackTableNoBlank + "x}", "{\\rtf1x}"},
        {blackTable + "a" + blackTable + "b", "a" + blackTable + "b"},
        {blackTableNoBlank + "a" + blackTable + "b" + blackTable + blackTableNoBlank,
         "ab" + blackTable + blackTableNoBlank},
        {"{\\COLORTBL ;\\RED0\\Green0\\blue0;}x", "x"},
        {"{\\colortbl ;\\red255\\green0\\blue0;}x", "{\\colortbl ;\\red255\\green0\\blue0;}x"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utilities.DeleteRtfTxtColorMark(c.source), c.expected) << c.source.toStdString();
}

TEST_P(UtilitiesText, GetChoiceAnswerStringGivesLettersInRisingOrder)
{
    struct Case
    {
        qint32 mask;
        QVariant expected;
    };
    // Bit n, counted from 0, gives the character 'A' + n: 5 has bits 0 and 2 and gives "AC", bit
    // 25 gives 'Z', and bits 26 to 29 go on to '[', '\', ']' and '^'. Zero and these negative
    // masks give an invalid QVariant.
    const Case cases[] = {
        {0, QVariant()},
        {-4, QVariant()},
        {std::numeric_limits<qint32>::min(), QVariant()},
        {1, QStringLiteral("A")},
        {2, QStringLiteral("B")},
        {5, QStringLiteral("AC")},
        {12, QStringLiteral("CD")},
        {15, QStringLiteral("ABCD")},
        {64, QStringLiteral("G")},
        {1 << 25, QStringLiteral("Z")},
        {1 << 29, QStringLiteral("^")},
        {(1 << 30) - 1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^")},
    };
    for (const Case& c : cases) {
        const QVariant result = utilities.GetChoiceAnswerString(c.mask);
        // Validity is compared on its own so that a failure tells an invalid result apart from an
        // empty string.
        EXPECT_EQ(result.isValid(), c.expected.isValid()) << c.mask;
        EXPECT_EQ(result, c.expected) << c.mask;
    }
}

TEST_P(UtilitiesText, GetChoiceAnswerStringOverflowsFromTwoToTheThirty)
{
    // 2^30, 2^30 + 1 and the largest qint32 each fail with error 6, which the test name calls an
    // overflow; valid masks use bits 0 to 29.
    for (qint32 mask : {1 << 30, (1 << 30) + 1, std::numeric_limits<qint32>::max()})
        EXPECT_EQ(errorOf([&] { utilities.GetChoiceAnswerString(mask); }), 6) << mask;
}

TEST_P(UtilitiesText, InStrRevVb5FindsTheLastMatchEndingBeforeStart)
{
    struct Case
    {
        QString check, match;
        qint32 start, compare, expected;
    };
    // Positions count from 1 and 0 means no match; the match must end at or before start, with -1
    // meaning the end. In "xabxab", start 5 skips the "ab" at 5 (it ends at 6) and finds the one
    // at 2, and start 1 finds none. Compare 1 ignores case; 0 and 2 do not. An empty match gives
    // start + 1, so 7 for -1 and 4 for 3.
    const Case cases[] = {
        {"xabxab", "ab", -1, 0, 5}, {"xabxab", "ab", 6, 0, 5},  {"xabxab", "ab", 5, 0, 2},  {"xabxab", "ab", 4, 0, 2},
        {"xabxab", "ab", 1, 0, 0},  {"xabxab", "ab", 10, 0, 5}, {"xabxab", "ab", 0, 0, 0},  {"ab", "abc", -1, 0, 0},
        {"", "a", -1, 0, 0},        {"", "", -1, 0, 0},         {"ABCABC", "bc", -1, 0, 0}, {"ABCABC", "bc", -1, 1, 5},
        {"abcabc", "BC", 4, 1, 2},  {"ABCABC", "bc", -1, 2, 0}, {"xabxab", "", -1, 0, 7},   {"xabxab", "", 3, 0, 4},
    };
    for (const Case& c : cases) {
        const QVariant result = utilities.InStrRevVb5(c.check, c.match, c.start, c.compare);
        // Even "not found" must come back as an Int QVariant.
        EXPECT_EQ(result.typeId(), QMetaType::Int);
        EXPECT_EQ(result.toInt(), c.expected)
            << c.check.toStdString() << " / " << c.match.toStdString() << " from " << c.start;
    }
}

TEST_P(UtilitiesText, SplitVB5ReturnsEveryPieceFromIndexZero)
{
    struct Case
    {
        QString source, delimiter;
        qint32 count, compare;
        QStringList expected;
    };
    // Count -1 means no limit. An empty source gives one empty piece, and leading, trailing or
    // doubled delimiters give empty pieces. Compare 1 also splits on "X", and an empty delimiter
    // returns the source whole.
    const Case cases[] = {
        {"a@b@c", "@", -1, 0, {"a", "b", "c"}},
        {"abc", "@", -1, 0, {"abc"}},
        {"", "@", -1, 0, {""}},
        {"a@b@", "@", -1, 0, {"a", "b", ""}},
        {"@a", "@", -1, 0, {"", "a"}},
        {"@", "@", -1, 0, {"", ""}},
        {"a@@b", "@", -1, 0, {"a", "", "b"}},
        {"a@b@c@d", "@", 2, 0, {"a", "b"}},
        {"a@b@c", "@", 2, 0, {"a", "b", "c"}},
        {"a@b", "@", 0, 0, {""}},
        {"ab", "@", 0, 0, {"ab"}},
        {"aXbxc", "x", -1, 0, {"aXb", "c"}},
        {"aXbxc", "x", -1, 1, {"a", "b", "c"}},
        {"a::b::c", "::", -1, 0, {"a", "b", "c"}},
        {"abc", "", -1, 0, {"abc"}},
    };
    for (const Case& c : cases) {
        // items starts non-empty to show its contents are replaced, not appended to; the result
        // itself is an invalid QVariant.
        QStringList items{"left over", "from before"};
        EXPECT_FALSE(utilities.SplitVB5(c.source, c.delimiter, items, c.count, c.compare).isValid());
        EXPECT_EQ(items, c.expected) << c.source.toStdString() << " count " << c.count;
    }
}

TEST_P(UtilitiesText, SplitVB5RejectsAnUnknownCompareMode)
{
    QStringList items;
    // Compare mode 3 fails with error 5.
    EXPECT_EQ(errorOf([&] { utilities.SplitVB5("a@b", "@", items, -1, 3); }), 5);
}

TEST_P(UtilitiesText, TrimStrStripsEveryRepetition)
{
    struct Case
    {
        QString source, del, left, right;
    };
    // The left trim ignores letter case, so "aAabca" loses "aAa", while the right trim removes
    // only exact-case repeats and stops at "X" in "abcxXx". A delimiter longer than the source, an
    // empty one or an absent one leaves the source as it is.
    const Case cases[] = {
        {"aAabca", "a", "bca", "aAabc"},
        {"abcxXx", "x", "abcxXx", "abcxX"},
        {"xXxabc", "x", "abc", "xXxabc"},
        {"xyXYzxy", "xy", "zxy", "xyXYz"},
        {"xxx", "x", "", ""},
        {"abab", "ab", "", ""},
        {"ab", "abc", "ab", "ab"},
        {"", "x", "", ""},
        {"abc", "", "abc", "abc"},
        {"abc", "x", "abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utilities.LTrimStr(c.source, c.del), c.left) << c.source.toStdString();
        EXPECT_EQ(utilities.RTrimStr(c.source, c.del), c.right) << c.source.toStdString();
    }
}

TEST_P(UtilitiesText, ReplaceStrReplacesWithoutSearchingReplacementsAgain)
{
    struct Case
    {
        QString source, find, repl;
        qint16 type;
        QString expected;
    };
    // Type 0 matches case and type 1 ignores it. "aaa" becomes six a's, so inserted text is not
    // searched again. A lower-case "^p" stands for CRLF in both find and replacement; "^P" stays
    // literal, and a literal "^p" in the source is no match for find "^p". An empty find changes
    // nothing.
    const Case cases[] = {
        {"aaa", "a", "aa", 0, "aaaaaa"},
        {"abab", "ab", "b", 0, "bb"},
        {"abc", "b", "", 0, "ac"},
        {"aAb", "a", "", 0, "Ab"},
        {"aAb", "a", "", 1, "b"},
        {"a@b#c", "@", "", 1, "ab#c"},
        {"a\r\nb\r\nc", "^p", " ", 0, "a b c"},
        {"a,b", ",", "^p", 0, "a\r\nb"},
        {"a^Pb^pc", "^P", "-", 0, "a-b^pc"},
        {"a^pb", "^p", "^P", 0, "a^pb"},
        {"a^pb", "x", "y", 0, "a^pb"},
        {"abc", "", "x", 0, "abc"},
        {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utilities.ReplaceStr(c.source, c.find, c.repl, c.type), c.expected)
            << c.source.toStdString() << " / " << c.find.toStdString();
}

TEST_P(UtilitiesText, ReplaceStrOverflowsOnAnOccurrencePastPosition32767)
{
    // The 'a' sits at position 32767, the last one allowed, and is replaced.
    const QString upTo32767 = QString(32766, u'x') + u'a';
    EXPECT_EQ(utilities.ReplaceStr(upTo32767, "a", "b", 0), QString(32766, u'x') + u'b');

    // One more leading x moves the 'a' to position 32768, which fails with error 6.
    const QString at32768 = QString(32767, u'x') + u'a';
    EXPECT_EQ(errorOf([&] { utilities.ReplaceStr(at32768, "a", "b", 0); }), 6);
    // The first occurrence is fine; the next one, past the limit, is not.
    const QString laterOccurrence = u'a' + QString(32767, u'x') + u'a';
    // The second 'a' is at position 32769, so the call fails even though the first one, at
    // position 1, was within the limit.
    EXPECT_EQ(errorOf([&] { utilities.ReplaceStr(laterOccurrence, "a", "b", 0); }), 6);
}

TEST_P(UtilitiesText, ReplaceStrRejectsAnUnknownCompareMode)
{
    // Type 7 fails with error 5, the same error SplitVB5 gives for mode 3.
    EXPECT_EQ(errorOf([&] { utilities.ReplaceStr("abc", "b", "x", 7); }), 5);
}
