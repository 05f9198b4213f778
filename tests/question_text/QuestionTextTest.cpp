// The question-text helpers on the sample banks' texts and on fragments with pictures and colour
// tables: the standard look, the exam-folder placeholders under each build, the string splicing of
// choice lists, and what the spliced documents show when read back.
#include "tests/question_text/QuestionTextTest.h"

#include "tests/support/RtfTestPictures.h"

#include <QImage>
#include <QRegularExpression>

using namespace rtftest;

namespace {

const QString folder = QStringLiteral("D:\\Exam\\");

TEST_F(QuestionTextTest, PlaceholdersGiveWayToTheExamFolder)
{
    g_strKaoShiPath = folder;
    const struct
    {
        const char* name;
        QString input;
        QString shown;
    } cases[] = {
        {"bracketed at the start and later", "[%user%]a[%user%]", "D:\\Exam\\aD:\\Exam\\"},
        {"bare at the start and later", "%user%a%user%b", "D:\\Exam\\aD:\\Exam\\b"},
        {"any case", "[%USER%] %User%", "D:\\Exam\\ D:\\Exam\\"},
        {"bare before bracketed", "%user%/x/[%user%]", "D:\\Exam\\/x/D:\\Exam\\"},
        {"unclosed bracket keeps it", "[%user%x", "[D:\\Exam\\x"},
        {"none", "no placeholder", "no placeholder"},
        {"across format changes", R"({\rtf1 a[%us{\b er}%]b\par })", "aD:\\Exam\\b"},
        {"Chinese bytes around", R"({\rtf1\ansi\ansicpg936 \'d4\'da[%user%]\'cf\'c2\par })", "在D:\\Exam\\下"},
        {"two lines", "%user%\r\n[%user%]", "D:\\Exam\\|D:\\Exam\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(text.ReplaceUserPlaceholder(c.input)), c.shown) << c.name;
}

TEST_F(QuestionTextTest, InsertedFolderIsNeverSearchedAgain)
{
    g_strKaoShiPath = QStringLiteral("[%user%]/%user%");
    EXPECT_EQ(shownText(text.ReplaceUserPlaceholder("%user% and [%user%]")), "[%user%]/%user% and [%user%]/%user%");
}

TEST_F(QuestionTextTest, BuildsWithoutTheExamFolderRemovePlaceholders)
{
    g_strKaoShiPath = folder;
    const struct
    {
        Build build;
        QString shown;
    } cases[] = {
        {Build::v92(), "在D:\\Exam\\下"},
        {Build::v80(), "在下"},
        {Build::v7(), "在下"},
    };
    for (const auto& c : cases) {
        setBuild(c.build);
        EXPECT_EQ(shownText(text.ReplaceUserPlaceholder("在[%user%]下")), c.shown) << c.build.version.toStdString();
        EXPECT_EQ(shownText(text.ReplaceUserPlaceholder("在%user%下")), c.shown) << c.build.version.toStdString();
    }
}

TEST_F(QuestionTextTest, SampleQuestionGetsTheFolderAndTheStandardLook)
{
    g_strKaoShiPath = folder;
    const auto item = question("JC01", "1101003");
    const QString title = text.TitleRtf(*item);
    EXPECT_TRUE(shownText(title).startsWith("在考生文件夹D:\\Exam\\下，")) << shownText(title).toStdString();
    EXPECT_FALSE(shownText(title).contains("%user%", Qt::CaseInsensitive));
    for (const QString& line : described(title).split('\n')) {
        if (line.contains('<')) {
            EXPECT_TRUE(line.contains("|宋体,10.5>")) << line.toStdString();
        }
    }
}

TEST_F(QuestionTextTest, StandardLookChangesOnlyTypefaceAndSize)
{
    const QString picture = pict("\\picwgoal300\\pichgoal300\\pngblip", encoded(filled(2, 2, Qt::green), "PNG"));
    const struct
    {
        const char* name;
        QString input;
        QString described;
    } cases[] = {
        {"plain label", "A、", "{}<A、|宋体,10.5>"},
        {"empty", "", "{}"},
        {"colour, bold, two paragraphs",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;}\f0\fs40\cf1 red\cf0 {\b bold}\par next\par })",
         "{}<red|宋体,10.5,fg#ff0000><bold|宋体,10.5,b>\n{}<next|宋体,10.5>"},
        {"picture", "{\\rtf1 x" + picture + "\\par }",
         "{}<x|宋体,10.5>" + describePicture([&] {
             QTextDocument document;
             RtfReader::read("{\\rtf1 " + picture + "}", &document);
             return document.begin().begin().fragment().charFormat().toImageFormat();
         }())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(described(text.PlainToRtf(c.input)), c.described) << c.name;
}

TEST_F(QuestionTextTest, ColourReachesEveryCharacter)
{
    const QString coloured = text.ColorRtf(R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 a\cf0 b\par {\i c}\par })",
                                           0xFF0000);
    // Only the colour is asserted: the runs keep the scratch document's own font.
    QString shown = described(coloured);
    shown.replace(QRegularExpression("\\|[^,>]*,[^,>]*"), "|");
    EXPECT_EQ(shown, "{}<ab|,fg#0000ff>\n{}<c|,fg#0000ff,i>");
}

TEST_F(QuestionTextTest, FindLastParLooksBeforeTheLastFiveCharacters)
{
    const QString longText = QString(40000, u'x') + "\\par }\r\n";
    const struct
    {
        const char* name;
        QString text;
        qsizetype position;
    } cases[] = {
        {"empty", "", 0},
        {"five characters", "\\par ", 0},
        {"only within the last five", "ab\\par", 0},
        {"closing mark", "\\par }", 1},
        {"last of two", "\\par\\par }", 5},
        {"document end", "{\\rtf1 a\\par b\r\n\\par }\r\n", 17},
        {"beyond 16-bit positions", longText, 40001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuestionText::FindLastPar(c.text), c.position) << c.name;
}

TEST_F(QuestionTextTest, ReplaceTextReplacesLeftToRightWithoutSearchingReplacements)
{
    const QString longText = QString(40000, u'x') + "\\PAR y";
    const struct
    {
        const char* name;
        QString text, find, replacement;
        int compare;
        QString result;
    } cases[] = {
        {"label mark, any case", "a\\par b\\PAR c", "\\par ", "", 1, "abc"},
        {"exact compare keeps other cases", "a\\par b\\PAR c", "\\par ", "", 0, "ab\\PAR c"},
        {"^p as find", "a\r\nb", "^p", "-", 0, "a-b"},
        {"^p as replacement", "a|b", "|", "^p", 0, "a\r\nb"},
        {"^p only as a whole text", "a^pb", "x^p", "", 0, "a^pb"},
        {"replacement holds the find", "aa", "a", "aa", 0, "aaaa"},
        {"empty find", "abc", "", "x", 0, "abc"},
        {"match beyond 16-bit positions", longText, "\\par ", "", 1, QString(40000, u'x') + "y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuestionText::ReplaceText(c.text, c.find, c.replacement, c.compare), c.result) << c.name;
}

// Which of four choices come out blue, label and text alike.
TEST_F(QuestionTextTest, AnswerLettersColourTheirChoices)
{
    const struct
    {
        QString answer;
        QList<bool> blue;
    } cases[] = {
        {"", {false, false, false, false}},  {"AC", {true, false, true, false}},  {"ca", {true, false, true, false}},
        {"DD", {false, false, false, true}}, {"AZ", {true, false, false, false}}, {"E", {false, false, false, false}},
        {"@", {false, false, false, false}},
    };
    for (const auto& c : cases) {
        QStringList labels = {"A、", "B、", "C、", "D、"};
        QStringList options = {"w", "x", "y", "z"};
        const QString list = text.CombineChoiceRtf(labels, options, c.answer);
        QTextDocument document;
        RtfReader::read(list, &document);
        QList<bool> blue;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const auto colourOf = [](const QTextFragment& f) {
                return f.charFormat().hasProperty(QTextFormat::ForegroundBrush)
                       && f.charFormat().foreground().color() == QColor(Qt::blue);
            };
            bool all = true, none = true;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                all = all && colourOf(it.fragment());
                none = none && !colourOf(it.fragment());
            }
            EXPECT_TRUE(all || none) << block.text().toStdString();
            blue << all;
        }
        EXPECT_EQ(blue, c.blue) << c.answer.toStdString();
    }
}

TEST_F(QuestionTextTest, EmptyCollectionAndEmptyPartsSpliceAsTheyStand)
{
    const QString title = text.PlainToRtf("题");
    const QString none = text.BuildChoicesRtf(*collectionOf({}), "AC");
    EXPECT_EQ(none, "{\\rtf1\\par }");
    EXPECT_EQ(QuestionText::AppendChoicesRtf(title, none), "{\\rtf1" + title + "\r\n\\par \\par }");
    EXPECT_EQ(QuestionText::AppendChoicesRtf("", none), none);
    EXPECT_EQ(QuestionText::AppendChoicesRtf(title, ""), title);
    // A list with no "\par" before its last five characters adds nothing after the title.
    EXPECT_EQ(QuestionText::AppendChoicesRtf(title, "{\\rtf1 abc\\par"), "{\\rtf1" + title + "\r\n\\par \\par }");
    EXPECT_EQ(shownText(QuestionText::AppendChoicesRtf(title, none)), "题||");
}

TEST_F(QuestionTextTest, SampleChoiceQuestionReadsBackWithItsChoicesOnePerLine)
{
    const auto item = question("JC01", "1101001");
    const QString list = text.BuildChoicesRtf(*item->ChoiceItems(), "AC");
    const QString all = QuestionText::AppendChoicesRtf(text.PlainToRtf(item->Title()), list);
    EXPECT_EQ(described(all), "{}<计算机中存储数据的最小单位是(  )。|宋体,10.5>\n{}\n"
                              "{}<A、位(bit)|宋体,10.5,fg#0000ff>\n{}\n"
                              "{}<B、字节(Byte)|宋体,10.5>\n{}\n"
                              "{}<C、字(Word)|宋体,10.5,fg#0000ff>\n{}\n"
                              "{}<D、双字|宋体,10.5>\n{}\n{}");
}

TEST_F(QuestionTextTest, TitleWithChoicesOfUnicodeEscapedSampleHasNoColour)
{
    g_strKaoShiPath = folder;
    const auto item = question("JC01", "1101002");
    const QString shown = shownText(text.TitleWithChoicesRtf(*item));
    EXPECT_EQ(shown, "世界上第一台电子计算机诞生于(  )年。||A、1943||B、1946||C、1949||D、1950||");
    EXPECT_FALSE(described(text.TitleWithChoicesRtf(*item)).contains("fg#"));
    // A question without choices shows its title alone.
    const auto fill = question("JC01", "1104002");
    EXPECT_EQ(text.TitleWithChoicesRtf(*fill), text.TitleRtf(*fill));
}

// Options with pictures and with the black-only colour table the bank editor writes keep their
// pictures, their own colours and their formats; the table itself goes.
TEST_F(QuestionTextTest, ChoicesKeepPicturesAndOwnColours)
{
    const QString picture = pict("\\picwgoal600\\pichgoal300\\pngblip", encoded(filled(40, 20, Qt::red), "PNG"));
    const QStringList options = {
        R"({\rtf1\ansi\ansicpg936{\colortbl ;\red0\green0\blue0;}\cf1 \'bc\'d7)" + picture + "\\par }",
        R"({\rtf1{\colortbl\red0\green0\blue0;\red0\green128\blue0;}\cf1 \u20057?{\b B}\par })",
        "{\\rtf1 " + picture + picture + "\\par }",
    };
    const QString list = text.BuildChoicesRtf(*collectionOf(options), "C");
    QTextDocument document;
    RtfReader::read(list, &document);
    EXPECT_EQ(paragraphs(document),
              QString("A、甲%1||B、乙B||C、%1%1||").arg(QString(QChar::ObjectReplacementCharacter)));
    const QString shown = describe(document, true);
    EXPECT_EQ(shown.count("[picture 40x20"), 3) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<乙|宋体,10.5,fg#008000>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<B|宋体,10.5,fg#008000,b>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<C、|宋体,10.5,fg#0000ff>")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("<A、|宋体,10.5,fg")) << shown.toStdString();
}

} // namespace
