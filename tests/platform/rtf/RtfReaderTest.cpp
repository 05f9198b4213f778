// The RTF reader: text, code pages, Unicode escapes, destinations, character and paragraph
// formats, read from hand-made RTF whose meaning is known.
#include "platform/rtf/RtfReader.h"
#include "tests/support/RtfDocumentText.h"

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Fixture for text cases. The expected strings join paragraphs with '|'.
class RtfReaderText : public testing::TestWithParam<RtfCase>
{};

TEST_P(RtfReaderText, ReadsTheShownText)
{
    forEachReading(GetParam().rtf,
                   [](const QTextDocument& document) { EXPECT_EQ(paragraphs(document), GetParam().expected); });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    testing::Values(
        RtfCase{"Plain", R"({\rtf1 Hello})", "Hello"},
        RtfCase{"DelimiterSpaceBelongsToTheWord", R"({\rtf1\b bold\b0  normal})", "bold normal"},
        RtfCase{"EscapedSymbols", R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
        RtfCase{"SpecialSymbols", R"({\rtf1 a\~b\-c\_d})",
                QString("a") + QChar(0xA0) + "b" + QChar(0xAD) + "c" + QChar(0x2011) + "d"},
        RtfCase{"Paragraphs", R"({\rtf1 one\par two})", "one|two"},
        RtfCase{"FinalParagraphMarkAddsNoParagraph", R"({\rtf1 one\par two\par })", "one|two"},
        RtfCase{"EmptyParagraphs", R"({\rtf1 one\par\par two\par})", "one||two"},
        RtfCase{"BackslashBeforeLineEndIsAParagraph", "{\\rtf1 one\\\r\ntwo\\\nthree\\\rfour}", "one|two|three|four"},
        RtfCase{"RawLineEndsAreIgnored", "{\\rtf1 one\r\ntwo\nthree}", "onetwothree"},
        RtfCase{"LineAndTab", R"({\rtf1 a\line b\tab c})", QString("a") + QChar(0x2028) + "b\tc"},
        RtfCase{"BytesInTheDocumentCodePage", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4})", "中文"},
        RtfCase{"BytesInTheFontCharsetGbk", R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset134 SimSun;}}\f0 \'d6\'d0})",
                "中"},
        RtfCase{"BytesInTheFontCharsetBig5", R"({\rtf1\ansi{\fonttbl{\f1\fcharset136 MingLiU;}}\f1 \'a4\'a4})", "中"},
        RtfCase{"BytesInTheFontCharsetShiftJis", R"({\rtf1\ansi{\fonttbl{\f2\fcharset128 MS Mincho;}}\f2 \'82\'a0})",
                "あ"},
        RtfCase{"FontCharsetAnsiOverridesTheDocumentCodePage",
                R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset0 Arial;}}\f0 caf\'e9})", "café"},
        RtfCase{"DefaultCharsetUsesTheDocumentCodePage",
                R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset1 X;}}\f0 \'d6\'d0})", "中"},
        RtfCase{"AnsiWithoutCodePageIs1252", R"({\rtf1\ansi caf\'e9})", "café"},
        RtfCase{"TrailByteAsPlainCharacter", R"({\rtf1\ansicpg936 \'81@\'d6\'d0})", "丂中"},
        RtfCase{"TrailByteAsEscapedSymbol", R"({\rtf1\ansi\ansicpg936\f0 \'81\\ \'81\{ \'81\} end})", "乗 亄 亇 end"},
        RtfCase{"TrailByteAsEscapedSymbolShiftJis", R"({\rtf1\ansi\ansicpg932 \'83\\\'95\\})", "ソ表"},
        RtfCase{"EscapedSymbolAfterACompleteCharacter", R"({\rtf1\ansicpg936 \'d6\'d0\{\'d6\'d0\\})", "中{中\\"},
        RtfCase{"UnicodeSkipsOneByDefault", R"({\rtf1 \u20013?x})", "中x"},
        RtfCase{"UnicodeSkipsTwoHexBytes", R"({\rtf1\uc2\u20013\'d6\'d0x})", "中x"},
        RtfCase{"UnicodeWithoutFallback", R"({\rtf1\uc0\u20013 x})", "中x"},
        RtfCase{"NegativeUnicode", R"({\rtf1 \u-28647?})", "這"},
        RtfCase{"FallbackControlWordIsSkipped", R"({\rtf1\uc1\u8220\ldblquote x})", QString(QChar(0x201C)) + "x"},
        RtfCase{"SkippingStopsAtAGroup", R"({\rtf1\uc2\u20013{x}y})", "中xy"},
        RtfCase{"UnicodeSkipCountBelongsToItsGroup", R"({\rtf1{\uc2 \u20013\'d6\'d0}\u20013?})", "中中"},
        RtfCase{"StarredUnknownDestinationIsSkipped", R"({\rtf1 a{\*\foo hidden}b})", "ab"},
        RtfCase{"UnknownWordKeepsItsText", R"({\rtf1 a{\foo shown}b})", "ashownb"},
        RtfCase{"KnownDestinationsAreSkipped", R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}a})", "a"},
        RtfCase{"FieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}})", "link"},
        RtfCase{"ObjectShowsItsResult", R"({\rtf1{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result shown}}})",
                "shown"},
        RtfCase{"UnicodeAlternativeReplacesItsAnsiText", R"({\rtf1{\upr{ansi}{\*\ud{uni}}}})", "uni"},
        RtfCase{"HiddenTextIsNotShown", R"({\rtf1 a{\v hidden}b})", "ab"},
        RtfCase{"BinaryDataIsNotText", R"({\rtf1 a{\*\x\bin3 }}}}b})", "ab"},
        RtfCase{"NestedDocument", R"({\rtf1{\rtf1 inner\par}outer})", "inner|outer"},
        RtfCase{"ParagraphMarkBeforeAGroup", R"({\rtf1 a\par{\b b}c})", "a|bc"},
        RtfCase{"LiteralTab", "{\\rtf1 a\tb}", "a\tb"},
        RtfCase{"ControlCharactersAreDropped", QString("{\\rtf1 a") + QChar(1) + QChar(0) + "b}", "ab"},
        RtfCase{"DocumentMarksFromUnicodeAreDropped", R"({\rtf1 a\u8233?b\u-560?c\u10?d})", "abcd"},
        RtfCase{"TextAfterTheDocumentIsNotRead", R"({\rtf1 a}b)", "a"},
        RtfCase{"NamedCharacters", R"({\rtf1\emdash\endash\bullet\lquote\rquote})", "—–•‘’"},
        RtfCase{"TableCellsAndRows", R"({\rtf1 a\cell b\cell\row c})", "a\tb\t|c"},
        RtfCase{
            "NestedTableFallbackIsNotReadTwice",
            R"({\rtf1 a\cell in1\nestcell in2\nestcell{\*\nesttableprops\nestrow}{\nonesttables in1\par in2\par}\cell\row b})",
            "a\tin1\tin2\t\t|b"},
        RtfCase{"CharactersAboveAsciiStandForThemselves", R"({\rtf1 中\'d6\'d0})", "中\u00d6\u00d0"},
        RtfCase{"BinaryDataPassedOverMayHoldBraces", R"({\rtf1 a{\*\unknown\bin4 }{\}}b})", "ab"},
        RtfCase{"BinaryDataOfASkippedWordIsSkippedWithIt", R"({\rtf1 \u20013\bin2 }}z})", "中z"}),
    caseName);

TEST(RtfReader, BytesAboveAsciiInAFileAreTextOfTheCodePage)
{
    QTextDocument document;
    // The raw bytes 0xD6 0xD0 are decoded through \ansicpg936, the same as the escaped \'ce\'c4.
    RtfReader::readBytes(QByteArray("{\\rtf1\\ansi\\ansicpg936 \xd6\xd0\\'ce\\'c4 caf}"), &document);
    EXPECT_EQ(paragraphs(document), "中文 caf");
}

TEST(RtfReader, RecognizesRtfByItsOpening)
{
    // Only text that begins exactly with "{\rtf" counts. Nothing after it is required, and a
    // leading space or empty text is rejected.
    EXPECT_TRUE(RtfReader::isRtf(u"{\\rtf1\\ansi x}"));
    EXPECT_TRUE(RtfReader::isRtf(u"{\\rtf"));
    EXPECT_FALSE(RtfReader::isRtf(u" {\\rtf1}"));
    EXPECT_FALSE(RtfReader::isRtf(u"plain"));
    EXPECT_FALSE(RtfReader::isRtf(u""));
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld)
{
    QTextDocument document;
    // The document holds two paragraphs before reading, yet afterwards only "new" is left, so
    // reading replaces the content rather than appending to it.
    document.setPlainText("old\nlines");
    RtfReader::read(u"{\\rtf1 new}", &document);
    EXPECT_EQ(paragraphs(document), "new");
}

// Fixture for format cases. Each block is described as "{paragraph format}" followed by
// "<text|font,size,...>" for each run, one line per block, with '-' where no font is named.
class RtfReaderFormats : public testing::TestWithParam<RtfCase>
{};

TEST_P(RtfReaderFormats, GivesEachRunItsFormat)
{
    forEachReading(GetParam().rtf,
                   [](const QTextDocument& document) { EXPECT_EQ(describe(document), GetParam().expected); });
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfReaderFormats,
    testing::Values(
        RtfCase{"FontsAndSizes",
                R"({\rtf1{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1 Arial;}}\f0\fs21 a\f1\fs30 b})",
                "{}<a|宋体,10.5><b|Arial,15>"},
        RtfCase{"FontTableWithoutGroups", R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\froman Times;}\f1 x})",
                "{}<x|Times,12>"},
        RtfCase{"FontNameAlternativeIsNotPartOfTheName",
                R"({\rtf1{\fonttbl{\f0\fnil{\*\falt Song}{\*\panose 02010600030101010101} SimSun;}}x})",
                "{}<x|SimSun,12>"},
        RtfCase{"DefaultFont", R"({\rtf1\deff1{\fonttbl{\f0 A;}{\f1 B;}}x})", "{}<x|B,12>"},
        RtfCase{
            "Colours",
            R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}\cf1 r\cf2\highlight1 b\cf0\highlight0 n})",
            "{}<r|-,12,fg#ff0000><b|-,12,fg#0000ff,bg#ff0000><n|-,12>"},
        RtfCase{"BackgroundColour", R"({\rtf1{\colortbl;\red0\green255\blue0;}\cb1 g})", "{}<g|-,12,bg#00ff00>"},
        RtfCase{"ColourWithoutTableIsAutomatic", R"({\rtf1\cf1 x})", "{}<x|-,12>"},
        RtfCase{"FirstColourEntryCanBeAColour", R"({\rtf1{\colortbl\red0\green0\blue0;}\cf0 x})",
                "{}<x|-,12,fg#000000>"},
        RtfCase{"Flags", R"({\rtf1\b b\b0\i i\i0\ul u\ulnone\strike s\strike0\super p\nosupersub\sub d\nosupersub n})",
                "{}<b|-,12,b><i|-,12,i><u|-,12,u1><s|-,12,s><p|-,12,sup><d|-,12,sub><n|-,12>"},
        RtfCase{"UnderlineStyles", R"({\rtf1\uld a\ulwave b\uldb c\uldash d\ul0 e})",
                "{}<a|-,12,u3><b|-,12,u6><c|-,12,u1><d|-,12,u2><e|-,12>"},
        RtfCase{"PlainResetsCharacters", R"({\rtf1\b\i\fs40 a\plain b})", "{}<a|-,20,b,i><b|-,12>"},
        RtfCase{"GroupRestoresCharacters", R"({\rtf1 a{\b b}c})", "{}<a|-,12><b|-,12,b><c|-,12>"},
        RtfCase{"FontTableReadLaterAppliesAfterIt", R"({\rtf1{\fonttbl{\f0 A;}}\f0 x{\fonttbl{\f0 B;}}\f0 y})",
                "{}<x|A,12><y|B,12>"},
        RtfCase{"ColourTableReadLaterAppliesAfterIt",
                R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 x{\colortbl;\red0\green0\blue255;}\cf1 y})",
                "{}<x|-,12,fg#ff0000><y|-,12,fg#0000ff>"},
        RtfCase{"HugeSizeIsBounded", R"({\rtf1\fs99999999999999999999999 a})", "{}<a|-,1638>"}),
    caseName);

// Twips become pixels at 15 per pixel: \li720 is 48, \ri360 24, \fi-180 -12, \sb120 8 and \sa240
// 16. Line heights use QTextBlockFormat types: \sl360\slmult1 is 360/240, 150 percent proportional
// (type 1). \sl300 with \slmult0 is at least 20 (type 3), and \sl-300 is exactly 20 (type 2). Tab
// digits are QTextOption::TabType (0 left, 1 right, 2 center, 3 delimiter), kept in the order
// written. Positions of 720, 2880, 1440 and 4320 twips give 48, 192, 96 and 288.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, RtfReaderFormats,
    testing::Values(RtfCase{"Alignment", R"({\rtf1\qc c\par\qr r\par\qj j\par\pard l})",
                            "{center}<c|-,12>\n{right}<r|-,12>\n{justify}<j|-,12>\n{}<l|-,12>"},
                    RtfCase{"IndentsAndSpacing", R"({\rtf1\li720\ri360\fi-180\sb120\sa240 x})",
                            "{left=48,right=24,indent=-12,before=8,after=16}<x|-,12>"},
                    RtfCase{"LineSpacingMultiple", R"({\rtf1\sl360\slmult1 x})", "{line1=150}<x|-,12>"},
                    RtfCase{"LineSpacingAtLeast", R"({\rtf1\sl300\slmult0 x})", "{line3=20}<x|-,12>"},
                    RtfCase{"LineSpacingExactly", R"({\rtf1\sl-300 x})", "{line2=20}<x|-,12>"},
                    RtfCase{"TabStops", R"({\rtf1\tx720\tqr\tx2880\tqc\tx1440\tqdec\tx4320 x})",
                            "{tab0@48,tab1@192,tab2@96,tab3@288}<x|-,12>"},
                    RtfCase{"FormatInForceAtTheMarkFormatsItsParagraph", R"({\rtf1 a\qc\par b\par\pard c})",
                            "{center}<a|-,12>\n{center}<b|-,12>\n{}<c|-,12>"},
                    RtfCase{"EmptyParagraphKeepsItsMarkFormat", R"({\rtf1 a\par\fs40\par b})",
                            "{}<a|-,12>\n{}\n{}<b|-,20>"}),
    caseName);

TEST(RtfReader, EmptyParagraphTakesTheSizeOfItsMark)
{
    QTextDocument document;
    RtfReader::read(uR"({\rtf1 a\par\fs40\par b})", &document);
    // The empty middle paragraph takes \fs40, 20 points, from its mark, with no character to carry
    // it.
    EXPECT_EQ(document.findBlockByNumber(1).charFormat().fontPointSize(), 20);
}

} // namespace
