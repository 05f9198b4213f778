// Read, write, read again: the second reading has the same text, formats and picture bytes as
// the first, and writing it again gives the same RTF. Run on hand-made texts for each feature
// and on every RTF text of the sample banks.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "samples/SampleData.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/RtfTestPictures.h"

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Checks the round trip of `rtf` and returns the first reading's description.
QString expectRoundTrip(const QString& rtf)
{
    QTextDocument first;
    RtfReader::read(rtf, &first);
    // The writer works from the document alone, so anything it leaves out shows up as a difference
    // in the second reading.
    const QString written = RtfWriter::write(&first);
    QTextDocument second;
    RtfReader::read(written, &second);
    // A run in the document's default font is written with that font named.
    EXPECT_EQ(describe(second, true), describe(first, true)) << "written: " << written.toStdString();
    // Block counts are compared as well, so a trailing empty paragraph gained or lost in writing
    // fails the test.
    EXPECT_EQ(second.blockCount(), first.blockCount());
    // Writing the second reading must reproduce the first writing exactly, so write, read and
    // write again reaches a fixed point.
    EXPECT_EQ(RtfWriter::write(&second), written);
    return describe(first);
}

// A named RTF input for the parameterized round trip.
struct RoundTripCase
{
    const char* name;
    QString rtf;
};

// Lets googletest name a case by its name field in test output.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase>
{};

TEST_P(RtfRoundTrip, ReadsBackTheSameDocument)
{
    expectRoundTrip(GetParam().rtf);
}

const QString bankHeader
    = R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f1\fswiss\fcharset0 Arial;}})"
      "\r\n"
      R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
      "\r\n"
      R"(\viewkind4\uc1\pard\lang2052\f0\fs21 )";

INSTANTIATE_TEST_SUITE_P(
    Features, RtfRoundTrip,
    testing::Values(
        RoundTripCase{"Plain", R"({\rtf1 Hello})"}, RoundTripCase{"Empty", R"({\rtf1 })"},
        RoundTripCase{"OnlyAParagraphMark", R"({\rtf1\par })"},
        RoundTripCase{"Paragraphs", R"({\rtf1 one\par two\par\par three\par })"},
        RoundTripCase{"TrailingEmptyParagraphs", R"({\rtf1 one\par\par\par })"},
        RoundTripCase{"ChineseInHexBytes", bankHeader + R"(\'d4\'da\'bf\'bc\'c9\'fa\'ce\'c4\'bc\'fe\'bc\'d0\par })"},
        RoundTripCase{
            "ChineseInUnicode",
            R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil \u23435?\u20307?;}}\uc1\pard\f0\fs21 \u19990?\u30028?\u-29791?\par })"},
        RoundTripCase{"Placeholder", bankHeader + R"(\'d4\'da[%user%]\'cf\'c2 %USER%\par })"},
        RoundTripCase{"FontsAndSizes", bankHeader + R"(a\f1\fs30 b\f0\fs9 c\par })"},
        RoundTripCase{"Colours", bankHeader + R"(\cf1 red\cf2\highlight1 blue\cf0\highlight0 auto\par })"},
        RoundTripCase{
            "Flags",
            R"({\rtf1\b b\i bi\b0 i\i0\ul u\uld d\ulwave w\ulnone\strike s\strike0\super p\sub q\nosupersub n})"},
        RoundTripCase{"Alignment", R"({\rtf1\qc c\par\qr r\par\qj j\par\pard l\par })"},
        RoundTripCase{"IndentsAndSpacing", R"({\rtf1\li720\ri360\fi-180\sb120\sa240 x\par\pard\li100 odd twips\par })"},
        RoundTripCase{"LineSpacing", R"({\rtf1\sl360\slmult1 a\par\pard\sl300 b\par\pard\sl-300 c\par })"},
        RoundTripCase{"TabStops", R"({\rtf1\tx720\tqr\tx2880\tqc\tx1440\tqdec\tx4320 a\tab b\par })"},
        RoundTripCase{"SpecialCharacters", R"({\rtf1 a\\b\{c\}d\~e\-f\_g\line h\tab i\emdash\u8364?})"},
        RoundTripCase{"EmptyParagraphSize", R"({\rtf1 a\par\fs40\par\fs20 b\par })"},
        RoundTripCase{"NestedDocuments",
                      R"({\rtf1{\rtf1\ansi{\fonttbl{\f0 A;}}\f0 a\par}\ansi{\fonttbl{\f0 B;}}\f0 b\par})"},
        RoundTripCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})"},
        RoundTripCase{
            "Png", "{\\rtf1 a"
                       + pict("\\picw4\\pich3\\picwgoal60\\pichgoal45\\pngblip", encoded(filled(4, 3, Qt::red), "PNG"))
                       + "b\\par }"},
        RoundTripCase{"PngNaturalSize", "{\\rtf1" + pict("\\pngblip", encoded(filled(4, 3, Qt::red), "PNG")) + "}"},
        RoundTripCase{"Metafile", "{\\rtf1"
                                      + pict("\\wmetafile8\\picw5292\\pich2646\\picwgoal3000\\pichgoal1500", metafile())
                                      + "}"},
        RoundTripCase{"TwoPicturesSideBySide", "{\\rtf1" + pict("\\pngblip", encoded(filled(2, 2, Qt::red), "PNG"))
                                                   + pict("\\pngblip", encoded(filled(2, 2, Qt::red), "PNG")) + "}"},
        RoundTripCase{"Emf",
                      "{\\rtf1" + pict("\\emfblip\\picwgoal1500\\pichgoal750", QByteArray("\x01\x02\x03", 3)) + "}"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(RtfRoundTrip, KeepsEveryPictureByte)
{
    QByteArray data;
    // Every byte value from 0 to 255 appears once, so the hex encoding is tried on all of them.
    for (int i = 0; i < 256; ++i)
        data.append(char(i));
    QTextDocument first;
    RtfReader::read("{\\rtf1" + pict("\\emfblip", data) + "}", &first);
    QTextDocument second;
    RtfReader::read(RtfWriter::write(&first), &second);
    QTextCursor cursor(&second);
    // charFormat gives the format of the character before the cursor, so position 1 reads the
    // picture at position 0.
    cursor.setPosition(1);
    EXPECT_EQ(RtfPicture::fromFormat(cursor.charFormat()).data(), data);
}

// The RTF string literals of an SQL file, with their doubled quotes undone.
QStringList rtfLiterals(const QString& sql)
{
    QStringList texts;
    qsizetype at = 0;
    // Each literal starts at "'{\rtf". The text begins after the opening quote.
    while ((at = sql.indexOf("'{\\rtf", at)) >= 0) {
        QString text;
        qsizetype i = at + 1;
        for (; i < sql.size(); ++i) {
            if (sql[i] == '\'') {
                // Inside a literal, two quotes stand for one. The bound check stops a quote at the
                // very end from reading past the text.
                if (i + 1 < sql.size() && sql[i + 1] == '\'') {
                    text += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            text += sql[i];
        }
        texts << text;
        // Scanning resumes after the closing quote, so no literal is found twice. Without a
        // closing quote, i is the text's size and the next search starts past the end and finds
        // nothing.
        at = i + 1;
    }
    return texts;
}

QStringList sampleTexts()
{
    QStringList texts;
    // The sample SQL files whose RTF literals are round-tripped.
    for (const char* file : {"bank-jc01-rows.sql", "bank-cz01-rows.sql", "kz-bank-jc01-rows.sql", "localpaper-rows.sql",
                             "client-practice-rows.sql"})
        texts << rtfLiterals(SampleData::sqlText(file));
    return texts;
}

TEST(RtfRoundTrip, ReadsBackEverySampleBankText)
{
    const QStringList texts = sampleTexts();
    // Fails instead of passing with nothing checked when no literal is found.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        // Labels each failure with the first 200 characters of its text.
        SCOPED_TRACE(text.left(200).toStdString());
        expectRoundTrip(text);
    }
}

TEST(RtfRoundTrip, SampleQuestionsShowTheirChineseInBothEscapes)
{
    const QStringList texts = sampleTexts();
    // Returns the plain text of the first sample that contains the marker, or an empty string when
    // none does, which then fails the comparison.
    auto shown = [&](const QString& marker) {
        for (const QString& text : texts) {
            if (text.contains(marker)) {
                QTextDocument document;
                RtfReader::read(text, &document);
                return document.toPlainText();
            }
        }
        return QString();
    };
    // One question written in GBK bytes, one in \uN escapes.
    EXPECT_EQ(shown(R"(\'d4\'da\'bf\'bc)"), "在考生文件夹[%user%]下，下列文件名中合法的是(  )。");
    EXPECT_EQ(shown(R"(\u19990?\u30028?\u19978?)"), "世界上第一台电子计算机诞生于(  )年。");
}

} // namespace
