// Malformed RTF: unbalanced braces, truncated escapes, huge numbers, deep nesting and junk read
// to the end without a crash, keep what text they hold, and round-trip like any other document.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "tests/support/RtfDocumentText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Each case gives a name, the RTF text and the expected paragraphs joined by '|'. In
// "LoneLeadByte", the paragraph mark still ends an empty first paragraph before "b".
class RtfMalformed : public testing::TestWithParam<RtfCase>
{};

TEST_P(RtfMalformed, ReadsWhatTextThereIs)
{
    forEachReading(GetParam().rtf,
                   [](const QTextDocument& document) { EXPECT_EQ(paragraphs(document), GetParam().expected); });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfMalformed,
    testing::Values(
        RtfCase{"Unclosed", R"({\rtf1 abc)", "abc"}, RtfCase{"UnclosedInnerGroups", R"({\rtf1 a{\b b{\i c)", "abc"},
        RtfCase{"ExtraClosingBraces", R"({\rtf1 a}}}}b)", "a"}, RtfCase{"ClosingBracesFirst", R"(}}}{\rtf1 a})", "a"},
        RtfCase{"TruncatedHexByte", R"({\rtf1 a\')", "a"}, RtfCase{"OneHexDigit", R"({\rtf1 a\'4g})", "ag"},
        RtfCase{"NoHexDigit", R"({\rtf1 a\'zz})", "azz"}, RtfCase{"TruncatedControlWord", R"({\rtf1 a\)", "a"},
        RtfCase{"UnicodeWithoutNumber", R"({\rtf1 a\u b})", "ab"},
        RtfCase{"HugeUnicodeNumber", R"({\rtf1 a\u99999999999 ?b})", "a\ufffdb"},
        RtfCase{"HugeBinaryCount", R"({\rtf1 a\bin99999999999999 abc})", "a"},
        RtfCase{"NegativeBinaryCount", R"({\rtf1 a\bin-5 b})", "ab"},
        RtfCase{"HugeSkipCount", R"({\rtf1 a{\uc99999999\u20013 bcd\'41\par}e})", "a中e"},
        RtfCase{"HugeParameters", R"({\rtf1\li999999999999\fi-999999999\sl99999999999\tx-5 a})", "a"},
        RtfCase{"LongControlWord", "{\\rtf1 \\" + QString(5000, 'a') + " text}", "text"},
        RtfCase{"ManyDigits", "{\\rtf1\\fs" + QString(5000, '9') + " text}", "text"},
        RtfCase{"FontEntryWithoutSemicolon", R"({\rtf1{\fonttbl{\f0 Arial}}\f0 x})", "x"},
        RtfCase{"ColourComponentsWithoutSemicolon", R"({\rtf1{\colortbl\red255}\cf0 x})", "x"},
        RtfCase{"PictureNeverClosed", R"({\rtf1 a{\pict\pngblip 0102)", "a"},
        RtfCase{"LoneLeadByte", R"({\rtf1\ansicpg936 \'d6\par b})", "|b"},
        RtfCase{"UnknownCodePage", R"({\rtf1\ansicpg99999 caf\'e9})", "café"},
        RtfCase{"DeepNesting", "{\\rtf1" + QString(100000, '{') + "x" + QString(100000, '}') + "y}", "xy"},
        RtfCase{"DeepUnbalancedNesting", QString(100000, '{') + "x", "x"}),
    caseName);

TEST(RtfMalformed, DeepNestingKeepsFormatsOfTheGroupsItHonours)
{
    QTextDocument document;
    // Fifty levels past MaxDepth, so the bold is set inside groups beyond the limit.
    const int depth = RtfReader::MaxDepth + 50;
    RtfReader::read("{\\rtf1" + QString(depth, '{') + "\\b x" + QString(depth, '}') + "y}", &document);
    // Expects x bold and y plain. The bold set past the limit applies to x and is gone once every
    // brace has closed.
    EXPECT_EQ(paragraphs(document), "xy");
    EXPECT_TRUE(formatAt(document, 0).fontWeight() > QFont::Medium);
    EXPECT_FALSE(formatAt(document, 1).fontWeight() > QFont::Medium);
}

TEST(RtfMalformed, JunkRoundTripsLikeAnyDocument)
{
    // A fixed seed makes every round's junk the same on each run, so a failing round can be
    // replayed.
    QRandomGenerator random(20240501);
    const QByteArray alphabet("{}\\'abcdefuparlinefsb0123456789- ;\r\n\x80\xd6\xd0*pictbinuc");
    for (int round = 0; round < 40; ++round) {
        QByteArray junk;
        for (int i = 0; i < 4000; ++i)
            junk.append(random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(alphabet.size())]);
        QTextDocument first;
        // readBytes takes the raw bytes, so bytes above 0x7F reach the reader as they are.
        RtfReader::readBytes(junk, &first);
        const QString written = RtfWriter::write(&first);
        QTextDocument second;
        RtfReader::read(written, &second);
        // ASSERT stops at the first failing round instead of reporting up to 40 of them.
        ASSERT_EQ(describe(second, true), describe(first, true)) << "junk round " << round;
    }
}

} // namespace
