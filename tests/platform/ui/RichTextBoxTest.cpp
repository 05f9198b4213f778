// The rich-text box: its text as RTF and as plain text, selections counted with CR LF, formats
// of the selection, Find, copy and paste through the process's clipboard, and the way the
// windows use them to give question texts their look and join choice lists.
#include "platform/ui/RichTextBox.h"
#include "platform/rtf/RtfReader.h"
#include "platform/ui/RichTextClipboard.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/RtfTestPictures.h"

#include <QTextBlock>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

class RichTextBoxTest : public testing::Test
{
protected:
    RichTextBoxTest() { RichTextClipboard::clear(); }

    // The document an RTF text describes, read on its own; runs without a font show the default one.
    static QString described(const QString& rtf)
    {
        QTextDocument document;
        RtfReader::read(rtf, &document);
        return describe(document, true);
    }

    void selectAll(RichTextBox& target)
    {
        target.setSelStart(0);
        target.setSelLength(int(target.Text().size()));
    }

    RichTextBox box;
};

TEST_F(RichTextBoxTest, TakesRtfAsRtfAndAnythingElseAsPlainText)
{
    const struct
    {
        QString set;
        QString text;
    } cases[] = {
        {R"({\rtf1 a\par b\par })", "a\r\nb"},
        {"plain\r\ntext", "plain\r\ntext"},
        {"line\nfeed\rreturn", "line\r\nfeed\r\nreturn"},
        {"\r\n\r\n", "\r\n\r\n"},
        {"", ""},
        {R"({\RTF1 a})", R"({\RTF1 a})"},
        {R"( {\rtf1 a})", R"( {\rtf1 a})"},
        {R"({\rtf1 a\line b})", "a\vb"},
    };
    for (const auto& c : cases) {
        box.setTextRTF(c.set);
        EXPECT_EQ(box.Text(), c.text) << c.set.toStdString();
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), 0);
    }
}

TEST_F(RichTextBoxTest, PlainTextIsInTheBoxFont)
{
    box.setFont(QFont("宋体", 10));
    box.setTextRTF("A、");
    EXPECT_EQ(described(box.TextRTF()), "{}<A、|宋体,10>");
    box.setText("B\r\n");
    EXPECT_EQ(described(box.TextRTF()), "{}<B|宋体,10>\n{}");
}

TEST_F(RichTextBoxTest, TextRtfGivesBackWhatWasSet)
{
    const QString rtf
        = R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset134 \'cb\'ce\'cc\'e5;}}{\colortbl ;\red0\green0\blue255;})"
          R"(\f0\fs21 \'d6\'d0\cf1\b \u25991?\par\qc second\par })";
    box.setTextRTF(rtf);
    EXPECT_EQ(box.Text(), "中文\r\nsecond");
    EXPECT_EQ(described(box.TextRTF()), described(rtf));
}

TEST_F(RichTextBoxTest, SelectionCountsEachParagraphBreakAsTwoCharacters)
{
    box.setText("ab\r\ncd");
    const struct
    {
        int start;
        int length;
        int selStart;
        int selLength;
        QString selText;
    } cases[] = {
        {0, 10240000, 0, 6, "ab\r\ncd"},
        {4, 1, 4, 1, "c"},
        {1, 3, 1, 3, "b\r\n"},
        {10240000, 5, 6, 0, ""},
        {-5, 2, 0, 2, "ab"},
        {3, 0, 2, 0, ""},
        {2, -1, 2, 0, ""},
    };
    for (const auto& c : cases) {
        box.setSelStart(c.start);
        box.setSelLength(c.length);
        EXPECT_EQ(box.SelStart(), c.selStart) << c.start << "," << c.length;
        EXPECT_EQ(box.SelLength(), c.selLength) << c.start << "," << c.length;
        EXPECT_EQ(box.SelText(), c.selText) << c.start << "," << c.length;
    }
}

TEST_F(RichTextBoxTest, SettingSelStartCollapsesTheSelection)
{
    box.setText("abcdef");
    box.setSelStart(1);
    box.setSelLength(3);
    box.setSelStart(2);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(RichTextBoxTest, SelTextTakesTheFormatOfTheFirstSelectedCharacter)
{
    box.setTextRTF(R"({\rtf1{\colortbl ;\red255\green0\blue0;}x {\b\cf1 [%us}{\i er%]} y})");
    box.setSelStart(2);
    box.setSelLength(8);
    box.setSelText("/exam/");
    EXPECT_EQ(box.Text(), "x /exam/ y");
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(described(box.TextRTF()), described(R"({\rtf1{\colortbl ;\red255\green0\blue0;}x {\b\cf1 /exam/} y})"));
}

TEST_F(RichTextBoxTest, SelTextBreaksParagraphsAtLineEnds)
{
    box.setText("ab");
    box.setSelStart(1);
    box.setSelText("1\r\n2\n3");
    EXPECT_EQ(box.Text(), "a1\r\n2\r\n3b");
    EXPECT_EQ(box.SelStart(), 8);
}

TEST_F(RichTextBoxTest, FormatOfAnEmptySelectionAppliesToWhatIsInsertedThere)
{
    box.setText("ab");
    box.setSelStart(2);
    box.setSelColor(0x0000FF);
    box.setSelText("c");
    const QString shown = described(box.TextRTF());
    EXPECT_TRUE(
        shown.endsWith("<c|" + box.font().family() + "," + QString::number(box.font().pointSizeF()) + ",fg#ff0000>"))
        << shown.toStdString();
}

TEST_F(RichTextBoxTest, EachSelectionFormatChangesOnlyItsOwnAttribute)
{
    box.setTextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl ;\red255\green0\blue0;})"
                   R"(\f0\fs20\b bold\b0\f1\fs30\cf1\i red\i0\cf0\ul under\par\f0 next})");
    selectAll(box);
    box.setSelFontName("宋体");
    EXPECT_EQ(described(box.TextRTF()),
              "{}<bold|宋体,10,b><red|宋体,15,fg#ff0000,i><under|宋体,15,u1>\n{}<next|宋体,15,u1>");
    box.setSelFontSize(10.5);
    EXPECT_EQ(described(box.TextRTF()),
              "{}<bold|宋体,10.5,b><red|宋体,10.5,fg#ff0000,i><under|宋体,10.5,u1>\n{}<next|宋体,10.5,u1>");
    box.setSelColor(0xFF0000);
    EXPECT_EQ(described(box.TextRTF()), "{}<bold|宋体,10.5,fg#0000ff,b><red|宋体,10.5,fg#0000ff,i>"
                                        "<under|宋体,10.5,fg#0000ff,u1>\n{}<next|宋体,10.5,fg#0000ff,u1>");
}

TEST_F(RichTextBoxTest, ReadingSelectionFormatsGivesNullWhenTheyDiffer)
{
    box.setTextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl ;\red255\green0\blue0;})"
                   R"(\f0\fs20\cf1 ab\f1\fs30 cd})");
    box.setSelStart(0);
    box.setSelLength(2);
    EXPECT_EQ(box.SelColor(), QVariant::fromValue(qint32(0x0000FF)));
    EXPECT_EQ(box.SelFontName(), QVariant("Arial"));
    EXPECT_EQ(box.SelFontSize(), QVariant::fromValue(10.0f));
    box.setSelLength(4);
    EXPECT_EQ(box.SelColor(), QVariant::fromValue(qint32(0x0000FF)));
    EXPECT_TRUE(box.SelFontName().isNull());
    EXPECT_TRUE(box.SelFontSize().isNull());
}

TEST_F(RichTextBoxTest, FindIgnoresCaseAndFormatsAndRunsForwardFromTheCaret)
{
    const struct
    {
        QString rtf;
        int caret;
        QString find;
        int found;
    } cases[] = {
        {R"({\rtf1 ab[%USER%]c})", 0, "[%user%]", 2},
        {R"({\rtf1 a{\b [%u}{\i se}r%]c})", 0, "[%user%]", 1},
        {R"({\rtf1 x\par [%user%]})", 0, "[%user%]", 3},
        {R"({\rtf1 %user% %user%})", 1, "%user%", 7},
        {R"({\rtf1 %user% %user%})", 8, "%user%", -1},
        {R"({\rtf1 中文})", 0, "%user%", -1},
        {R"({\rtf1 abc})", 0, "", -1},
    };
    for (const auto& c : cases) {
        box.setTextRTF(c.rtf);
        box.setSelStart(c.caret);
        EXPECT_EQ(box.Find(c.find), c.found) << c.rtf.toStdString();
        if (c.found >= 0) {
            EXPECT_EQ(box.SelStart(), c.found);
            EXPECT_EQ(box.SelText().toLower(), c.find.toLower());
        }
    }
}

// The placeholder replacement the windows make with Find and SelText.
QString replacePlaceholders(RichTextBox& box, const QString& rtf, const QString& folder)
{
    box.setTextRTF(rtf);
    for (const QString placeholder : {"[%user%]", "%user%"}) {
        int at;
        while ((at = box.Find(placeholder)) != -1) {
            box.setSelStart(at);
            box.setSelLength(int(placeholder.size()));
            box.setSelText(folder);
        }
    }
    return box.Text();
}

TEST_F(RichTextBoxTest, PlaceholdersAreReplacedThroughFindAndSelText)
{
    EXPECT_EQ(replacePlaceholders(box, R"({\rtf1 [%user%]a[%USER%]b})", "D:/k"), "D:/kaD:/kb");
    EXPECT_EQ(replacePlaceholders(box, R"({\rtf1 %User%a%user%})", "K"), "KaK");
    EXPECT_EQ(replacePlaceholders(box, R"({\rtf1 [%user%] and %user%})", "/x/%user%/"), "/x/%user%/ and /x/%user%/");
    EXPECT_EQ(replacePlaceholders(box, R"({\rtf1 a{\b [%us}er%]b})", ""), "ab");
}

TEST_F(RichTextBoxTest, GivingTheStandardLookKeepsColoursBoldAndPictures)
{
    const QByteArray png = encoded(filled(3, 3, Qt::red), "PNG");
    const QString rtf = R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;}\f0\fs30\cf1\b a)"
                        + pict("\\pngblip", png) + R"(\b0 b\par c})";
    box.setTextRTF("");
    box.setTextRTF(rtf);
    selectAll(box);
    box.setSelFontSize(10.5);
    box.setSelFontName("宋体");
    const QString shown = described(box.TextRTF());
    EXPECT_TRUE(shown.startsWith("{}<a|宋体,10.5,fg#ff0000,b>[picture")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("<b|宋体,10.5,fg#ff0000>\n{}<c|宋体,10.5,fg#ff0000>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex())));
}

TEST_F(RichTextBoxTest, SelectingBeyondTheTextColoursEverything)
{
    box.setTextRTF(R"({\rtf1 a\par b})");
    box.setSelStart(0);
    box.setSelLength(int(box.TextRTF().size()) - 1);
    box.setSelColor(0xFF0000);
    EXPECT_EQ(described(box.TextRTF()), described(R"({\rtf1{\colortbl ;\red0\green0\blue255;}\cf1 a\par b})"));
}

TEST_F(RichTextBoxTest, CopyAndPasteCarryRichTextAndPictures)
{
    const QByteArray png = encoded(filled(2, 2, Qt::green), "PNG");
    RichTextBox source;
    source.setTextRTF(R"({\rtf1{\colortbl ;\red0\green0\blue255;}x\cf1\b sel)" + pict("\\pngblip", png)
                      + "\\cf0\\b0 y}");
    source.setSelStart(1);
    source.setSelLength(4);
    source.Copy();

    box.setText("12");
    box.setSelStart(1);
    box.Paste();
    EXPECT_EQ(box.Text(), QString("1sel") + QChar::ObjectReplacementCharacter + "2");
    EXPECT_EQ(box.SelStart(), 5);
    const QString shown = described(box.TextRTF());
    EXPECT_TRUE(shown.contains("<sel|" + source.font().family())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(",fg#0000ff,b>[picture")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex())));
}

TEST_F(RichTextBoxTest, CopyWithoutSelectionKeepsTheClipboard)
{
    box.setText("keep");
    selectAll(box);
    box.Copy();
    RichTextBox other;
    other.setText("other");
    other.Copy();
    other.setSelStart(5);
    other.Paste();
    EXPECT_EQ(other.Text(), "otherkeep");
}

TEST_F(RichTextBoxTest, LockedBoxRefusesPasteButADisabledOneTakesIt)
{
    box.setText("x");
    selectAll(box);
    box.Copy();

    RichTextBox target;
    target.setLocked(true);
    target.Paste();
    EXPECT_EQ(target.Text(), "");
    target.setLocked(false);
    target.setEnabled(false);
    target.Paste();
    EXPECT_EQ(target.Text(), "x");
}

TEST_F(RichTextBoxTest, PastingOverASelectionReplacesIt)
{
    box.setText("new");
    selectAll(box);
    box.Copy();
    RichTextBox target;
    target.setText("a old b");
    target.setSelStart(2);
    target.setSelLength(3);
    target.Paste();
    EXPECT_EQ(target.Text(), "a new b");
}

// A choice list joined the way the review window does it: label and text of each choice
// copied from a scratch box and pasted at the end of the list, with two line breaks after each.
TEST_F(RichTextBoxTest, JoiningChoicesThroughTheClipboardBuildsTheList)
{
    RichTextBox list;
    RichTextBox scratch;
    const QStringList labels = {"A、", "B、"};
    const QStringList choices = {R"({\rtf1\ansi\ansicpg936 \'bc\'d7\par })",
                                 R"({\rtf1\ansi\ansicpg936 {\i \'d2\'d2}\par })"};
    const qint32 colours[] = {0xFF0000, 0};
    auto standardLook = [&](RichTextBox& target, qint32 colour) {
        selectAll(target);
        target.setSelFontName("宋体");
        target.setSelFontSize(10.5);
        target.setSelColor(colour);
    };
    list.setTextRTF("");
    for (int i = 0; i < 2; ++i) {
        scratch.setTextRTF(labels[i]);
        standardLook(scratch, colours[i]);
        selectAll(scratch);
        scratch.Copy();
        list.setSelStart(10240000);
        list.Paste();

        scratch.setText("\r\n\r\n");
        selectAll(scratch);
        scratch.Copy();
        scratch.setTextRTF(choices[i]);
        scratch.setSelStart(10240000);
        scratch.Paste();
        standardLook(scratch, colours[i]);
        scratch.setSelStart(0);
        scratch.setSelLength(10240000);
        scratch.Copy();
        list.setSelStart(10240000);
        list.Paste();
    }
    EXPECT_EQ(list.Text(), "A、甲\r\n\r\nB、乙\r\n\r\n");
    EXPECT_EQ(described(list.TextRTF()), "{}<A、甲|宋体,10.5,fg#0000ff>\n{}\n{}<B、|宋体,10.5,fg#000000>"
                                         "<乙|宋体,10.5,fg#000000,i>\n{}\n{}");
}

TEST_F(RichTextBoxTest, ShowsChineseTextAndPictures)
{
    box.resize(320, 160);
    box.setTextRTF(R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}\f0\fs32 )"
                   R"(\'d6\'d0\'ce\'c4 \u25991?\u23383?)"
                   + pict("\\picwgoal600\\pichgoal600\\pngblip", encoded(filled(4, 4, Qt::red), "PNG")) + "}");
    const QImage shot = box.grab().toImage();
    int red = 0;
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            red += pixel == QColor(Qt::red);
            dark += pixel.lightness() < 100;
        }
    }
    // A 40 x 40 picture, and glyphs drawn for the text.
    EXPECT_GE(red, 40 * 40);
    EXPECT_GT(dark, 100);
}

TEST_F(RichTextBoxTest, TellsEachSelectionChangeOnce)
{
    box.setText("abcdef");
    int changes = 0;
    QObject::connect(&box, &RichTextBox::SelChange, [&] { ++changes; });
    box.setSelStart(2);
    EXPECT_EQ(changes, 1);
    box.setSelLength(3);
    EXPECT_EQ(changes, 2);
    box.setSelStart(2);
    box.setSelLength(0);
    EXPECT_EQ(changes, 3);
    box.setSelStart(2);
    EXPECT_EQ(changes, 3);
}

// The analysis window keeps the caret movable but lets nothing be selected.
TEST_F(RichTextBoxTest, SelectionCanBeCollapsedFromItsOwnChange)
{
    box.setText("abcdef");
    QObject::connect(&box, &RichTextBox::SelChange, [&] { box.setSelLength(0); });
    box.setSelStart(1);
    box.setSelLength(4);
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(RichTextBoxTest, FlagsAreTheBoxOwn)
{
    QWidget window;
    auto* child = new RichTextBox(&window);
    window.setEnabled(false);
    EXPECT_TRUE(child->Enabled());
    child->setEnabled(false);
    EXPECT_FALSE(child->Enabled());
    EXPECT_TRUE(child->Visible());
    child->setVisible(false);
    EXPECT_FALSE(child->Visible());
    child->setLocked(true);
    EXPECT_TRUE(child->Locked());
    EXPECT_TRUE(child->isReadOnly());
}

} // namespace
