// The RTF writer: the header, the ending that spliced texts rely on, the escapes for text,
// the tables and pictures written back from their kept bytes.
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/RtfReader.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/RtfTestPictures.h"

#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Builds a one-block document in a single format and returns what the writer makes of it.
// QTextCursor::insertText turns each '\n' into a block break, so "one\n\n" becomes three
// paragraphs, the last two empty.
QString writePlain(const QString& text, const QTextCharFormat& format = {})
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text, format);
    return RtfWriter::write(&document);
}

TEST(RtfWriter, StartsWithTheHeaderOfCodePage936)
{
    EXPECT_TRUE(writePlain("x").startsWith("{\\rtf1\\ansi\\ansicpg936"));
}

struct EndingCase
{
    const char* name;
    QString text; // paragraphs separated by '\n'
};

class RtfWriterEnding : public testing::TestWithParam<EndingCase>
{};

TEST_P(RtfWriterEnding, EndsTheLastParagraphAsSplicingExpects)
{
    const QString rtf = writePlain(GetParam().text);
    ASSERT_TRUE(rtf.endsWith("\r\n\\par }\r\n")) << rtf.toStdString();
    // The ending "\par }\r\n" is fixed by the assert above, so its backslash is at size - 8. That
    // is why the cut below is expected at size - 7.
    EXPECT_EQ(rtf.right(8).count("\\par"), 1);
    // The splicing cuts a document right after the backslash of its closing mark.
    EXPECT_EQ(findLastPar(rtf), rtf.size() - 7);
    // A text without '\n' is one paragraph, so its only "\par " is the closing one. For the case
    // "\par }", this also shows the text's own backslash was escaped rather than written as a
    // mark.
    if (!GetParam().text.contains('\n')) {
        EXPECT_EQ(rtf.count("\\par "), 1) << rtf.toStdString();
    }

    QTextDocument again;
    RtfReader::read(rtf, &again);
    // paragraphs() joins paragraphs with '|', so "one\n\n" must read back as "one||" and the empty
    // text as an empty string.
    EXPECT_EQ(paragraphs(again), QString(GetParam().text).replace('\n', '|'));
}

void PrintTo(const EndingCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case's name becomes its test name, so names must stay unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, RtfWriterEnding,
                         testing::Values(EndingCase{"Empty", ""}, EndingCase{"OneParagraph", "A、"},
                                         EndingCase{"TwoParagraphs", "one\ntwo"},
                                         EndingCase{"EndsWithEmptyParagraphs", "one\n\n"},
                                         EndingCase{"OnlyEmptyParagraphs", "\n\n"},
                                         EndingCase{"TextThatLooksLikeMarkup", "\\par }"}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

struct EscapeCase
{
    const char* name;
    QString text;
    QString written;
};

class RtfWriterEscapes : public testing::TestWithParam<EscapeCase>
{};

TEST_P(RtfWriterEscapes, WritesTextSoItReadsBack)
{
    const QString rtf = writePlain(GetParam().text);
    EXPECT_TRUE(rtf.contains(GetParam().written)) << rtf.toStdString();
    QTextDocument again;
    RtfReader::read(rtf, &again);
    EXPECT_EQ(paragraphs(again), GetParam().text);
}

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfWriterEscapes,
    testing::Values(EscapeCase{"BackslashAndBraces", "a\\b{c}d", "a\\'5cb\\{c\\}d"},
                    EscapeCase{"ChineseAsUnicodeWithGbkBytes", "中文", "\\uc2\\u20013\\'d6\\'d0\\u25991\\'ce\\'c4"},
                    EscapeCase{"ChinesePunctuation", "A、", "A\\uc2\\u12289\\'a1\\'a2"},
                    EscapeCase{"CharacterOutsideGbk", "ก", "\\uc1\\u3585 ?"},
                    EscapeCase{"HighUnitsAreNegative", "\uff01", "\\uc2\\u-255\\'a3\\'a1"},
                    EscapeCase{"SurrogatePair", "😀", "\\uc1\\u-10179 ?\\u-8704 ?"},
                    EscapeCase{"TabAndLine", QString("a\tb") + QChar(0x2028) + "c", "a\\tab b\\line c"},
                    EscapeCase{"WordLikeTextAfterControlWord", "\tb", "\\tab b"},
                    EscapeCase{"NoBreakSpaceAndHyphens", QString("a") + QChar(0xA0) + "b" + QChar(0xAD) + "c",
                               "a\\~b\\-c"},
                    EscapeCase{"Latin", "café", "caf\\uc2\\u233\\'a8\\'a6"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(RtfWriter, NamesFontsInTheCodePageOfTheDocument)
{
    QTextCharFormat format;
    format.setFontFamilies({"宋体"});
    format.setFontPointSize(10.5);
    const QString rtf = writePlain("x", format);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}")) << rtf.toStdString();
    // Sizes are in half points: 10.5 points becomes \fs21.
    EXPECT_TRUE(rtf.contains("\\f0\\fs21 x")) << rtf.toStdString();
}

TEST(RtfWriter, WritesBlackTextWithTheOneEntryColourTable)
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 0));
    const QString rtf = writePlain("x", format);
    // The table's first entry is empty, the automatic colour. Explicit black is therefore entry 1,
    // and the text refers to it with \cf1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue0;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cf1")) << rtf.toStdString();
}

TEST(RtfWriter, WritesNoColourTableForAutomaticColours)
{
    EXPECT_FALSE(writePlain("x").contains("colortbl"));
}

TEST(RtfWriter, StartsItsTextFromPlainFormats)
{
    // Spliced after a document that left bold on, a written document must still read as written.
    const QString piece = writePlain("x");
    QTextDocument document;
    // mid(6) drops the piece's "{\rtf1" (6 characters) and puts the rest inside a group where \b
    // is already on. The piece must undo that itself.
    RtfReader::read("{\\rtf1\\b " + piece.mid(6), &document);
    EXPECT_EQ(document.toPlainText(), "x");
    EXPECT_FALSE(formatAt(document, 0).fontWeight() > QFont::Medium);
}

TEST(RtfWriter, WritesPicturesBackFromTheirKeptBytes)
{
    const QByteArray png = encoded(filled(3, 2, Qt::red), "PNG");
    QTextDocument document;
    // \picwgoal45 and \pichgoal30 are 15 twips for each pixel of the 3 × 2 image.
    RtfReader::read("{\\rtf1 a{\\*\\shppict{\\pict\\picw3\\pich2\\picwgoal45\\pichgoal30\\pngblip\r\n" + hex(png)
                        + "}}b}",
                    &document);
    const QString rtf = RtfWriter::write(&document);
    EXPECT_TRUE(rtf.contains("{\\pict\\picw3\\pich2\\picwgoal45\\pichgoal30\\pngblip\r\n")) << rtf.toStdString();
    // The hex may be broken across lines, so line ends are removed before looking for the whole
    // PNG.
    EXPECT_TRUE(QString(rtf).remove("\r\n").contains(hex(png)));
}

TEST(RtfWriter, WritesAnImageWithoutKeptBytesAsPng)
{
    QTextDocument document;
    // The image exists only as a document resource, so the writer has no kept bytes for it and
    // must encode it.
    document.addResource(QTextDocument::ImageResource, QUrl("mem:blue"), filled(4, 4, Qt::blue));
    QTextCursor cursor(&document);
    QTextImageFormat image;
    image.setName("mem:blue");
    // A display size of 8 × 8 differs from the 4 × 4 pixels, so the checks below tell the kept
    // width apart from the image's own size.
    image.setWidth(8);
    image.setHeight(8);
    cursor.insertImage(image);

    QTextDocument again;
    RtfReader::read(RtfWriter::write(&document), &again);
    const QTextCharFormat format = formatAt(again, 0);
    ASSERT_TRUE(format.isImageFormat());
    EXPECT_EQ(format.toImageFormat().width(), 8);
    const QImage shown = RtfPicture::fromFormat(format).image();
    EXPECT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::blue));
}

} // namespace
