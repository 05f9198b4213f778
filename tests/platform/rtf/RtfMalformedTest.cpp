// Malformed RTF: unbalanced braces, truncated escapes, huge numbers, deep nesting and junk read
// to the end without a crash, keep what text they hold, and round-trip like any other document.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "tests/platform/rtf/RtfDocumentText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

struct MalformedCase
{
    const char* name;
    QString rtf;
    QString paragraphs;
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfMalformed : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(RtfMalformed, ReadsWhatTextThereIs)
{
    QTextDocument document;
    RtfReader::read(GetParam().rtf, &document);
    EXPECT_EQ(paragraphs(document), GetParam().paragraphs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfMalformed,
    testing::Values(
        MalformedCase{"Unclosed", R"({\rtf1 abc)", "abc"},
        MalformedCase{"UnclosedInnerGroups", R"({\rtf1 a{\b b{\i c)", "abc"},
        MalformedCase{"ExtraClosingBraces", R"({\rtf1 a}}}}b)", "a"},
        MalformedCase{"ClosingBracesFirst", R"(}}}{\rtf1 a})", "a"},
        MalformedCase{"TruncatedHexByte", R"({\rtf1 a\')", "a"},
        MalformedCase{"OneHexDigit", R"({\rtf1 a\'4g})", "ag"},
        MalformedCase{"NoHexDigit", R"({\rtf1 a\'zz})", "azz"},
        MalformedCase{"TruncatedControlWord", R"({\rtf1 a\)", "a"},
        MalformedCase{"UnicodeWithoutNumber", R"({\rtf1 a\u b})", "ab"},
        MalformedCase{"HugeUnicodeNumber", R"({\rtf1 a\u99999999999 ?b})", "a\ufffdb"},
        MalformedCase{"HugeBinaryCount", R"({\rtf1 a\bin99999999999999 abc})", "a"},
        MalformedCase{"NegativeBinaryCount", R"({\rtf1 a\bin-5 b})", "ab"},
        MalformedCase{"HugeSkipCount", R"({\rtf1 a{\uc99999999\u20013 bcd\'41\par}e})", "a中e"},
        MalformedCase{"HugeParameters", R"({\rtf1\li999999999999\fi-999999999\sl99999999999\tx-5 a})", "a"},
        MalformedCase{"LongControlWord", "{\\rtf1 \\" + QString(5000, 'a') + " text}", "text"},
        MalformedCase{"ManyDigits", "{\\rtf1\\fs" + QString(5000, '9') + " text}", "text"},
        MalformedCase{"FontEntryWithoutSemicolon", R"({\rtf1{\fonttbl{\f0 Arial}}\f0 x})", "x"},
        MalformedCase{"ColourComponentsWithoutSemicolon", R"({\rtf1{\colortbl\red255}\cf0 x})", "x"},
        MalformedCase{"PictureNeverClosed", R"({\rtf1 a{\pict\pngblip 0102)", "a"},
        MalformedCase{"LoneLeadByte", R"({\rtf1\ansicpg936 \'d6\par b})", "|b"},
        MalformedCase{"UnknownCodePage", R"({\rtf1\ansicpg99999 caf\'e9})", "café"},
        MalformedCase{"DeepNesting", "{\\rtf1" + QString(100000, '{') + "x" + QString(100000, '}') + "y}", "xy"},
        MalformedCase{"DeepUnbalancedNesting", QString(100000, '{') + "x", "x"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(RtfMalformed, DeepNestingKeepsFormatsOfTheGroupsItHonours)
{
    QTextDocument document;
    const int depth = RtfReader::MaxDepth + 50;
    RtfReader::read("{\\rtf1" + QString(depth, '{') + "\\b x" + QString(depth, '}') + "y}", &document);
    EXPECT_EQ(paragraphs(document), "xy");
    EXPECT_TRUE(formatAt(document, 0).fontWeight() > QFont::Medium);
    EXPECT_FALSE(formatAt(document, 1).fontWeight() > QFont::Medium);
}

TEST(RtfMalformed, JunkRoundTripsLikeAnyDocument)
{
    QRandomGenerator random(20240501);
    const QByteArray alphabet("{}\\'abcdefuparlinefsb0123456789- ;\r\n\x80\xd6\xd0*pictbinuc");
    for (int round = 0; round < 40; ++round) {
        QByteArray junk;
        for (int i = 0; i < 4000; ++i)
            junk.append(random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(alphabet.size())]);
        QTextDocument first;
        RtfReader::readBytes(junk, &first);
        const QString written = RtfWriter::write(&first);
        QTextDocument second;
        RtfReader::read(written, &second);
        ASSERT_EQ(describe(second, true), describe(first, true)) << "junk round " << round;
    }
}

} // namespace
