// Documents made by splicing written RTF texts as strings, the way choice lists are joined to a
// question: fragments cut at their closing paragraph mark, nested documents, tables repeated
// later, a backslash before a line end as paragraph mark. They must read as the pieces say.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "tests/support/RtfDocumentText.h"

#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

QString fragment(const QString& text, QColor color = {}, bool bold = false)
{
    QTextDocument document;
    QTextCharFormat format;
    format.setFontFamilies({"宋体"});
    format.setFontPointSize(10.5);
    if (color.isValid())
        format.setForeground(color);
    if (bold)
        format.setFontWeight(QFont::Bold);
    QTextCursor cursor(&document);
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i], format);
    }
    return RtfWriter::write(&document);
}

// The choice list as string splicing builds it: each label without its "\par ", each option
// text without its "{\rtf1" and cut after the backslash of its last mark, CR LF and "\par".
QString combineChoices(const QStringList& labels, const QStringList& options)
{
    QString body;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QString item = QString(labels[i]).remove("\\par ", Qt::CaseInsensitive) + options[i].mid(6);
        item = item.left(findLastPar(item));
        body += item + "\r\n\\par";
    }
    return "{\\rtf1" + body + "\\par }";
}

// A title followed by a choice list, one blank line between them.
QString appendChoices(const QString& title, const QString& choices)
{
    if (title.isEmpty() || choices.isEmpty())
        return title + choices;
    const QString rest = choices.mid(6);
    const int p = findLastPar(rest);
    const QString head = p > 0 ? rest.left(p - 1) : QString();
    return "{\\rtf1" + title + "\r\n\\par " + head + "\\par }";
}

QTextDocument* read(const QString& rtf, QTextDocument& document)
{
    RtfReader::read(rtf, &document);
    return &document;
}

TEST(RtfSplicing, ChoiceListReadsAsLabelsAndTextsWithABlankLineBetween)
{
    const QString list = combineChoices(
        {fragment("A、", Qt::blue), fragment("B、"), fragment("C、", Qt::blue)},
        {fragment("甲", Qt::blue), fragment("乙\n第二行", {}, true), fragment("丙", Qt::blue)});
    QTextDocument document;
    read(list, document);
    EXPECT_EQ(paragraphs(document), "A、甲||B、乙|第二行||C、丙||");

    // Each piece keeps its own format; the label tables do not leak into the option texts.
    const QString shown = describe(document);
    EXPECT_TRUE(shown.startsWith("{}<A、甲|宋体,10.5,fg#0000ff>\n{}\n{}<B、|宋体,10.5><乙|宋体,10.5,b>\n"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("{}<C、丙|宋体,10.5,fg#0000ff>")) << shown.toStdString();
}

TEST(RtfSplicing, TitleAndChoicesHaveOneBlankLineBetween)
{
    const QString list = combineChoices({fragment("A、"), fragment("B、")}, {fragment("甲"), fragment("乙")});
    QTextDocument document;
    read(appendChoices(fragment("题目[%user%]"), list), document);
    EXPECT_EQ(paragraphs(document), "题目[%user%]||A、甲||B、乙||");
}

TEST(RtfSplicing, EmptyChoiceListAddsOnlyItsMarks)
{
    const QString empty = combineChoices({}, {});
    EXPECT_EQ(empty, "{\\rtf1\\par }");
    QTextDocument document;
    read(appendChoices(fragment("题目"), empty), document);
    // The title's mark, the added one and the list's closing one: three paragraphs.
    EXPECT_EQ(paragraphs(document), "题目||");
}

TEST(RtfSplicing, AppendingToAnEmptyTitleKeepsTheList)
{
    const QString list = combineChoices({fragment("A、")}, {fragment("甲")});
    EXPECT_EQ(appendChoices("", list), list);
}

TEST(RtfSplicing, TablesAndFormatsOfEachPieceApplyAfterIt)
{
    // Two whole documents with different tables, one inside the other and one after it.
    const QString red = R"({\rtf1{\fonttbl{\f0 Red Font;}}{\colortbl ;\red255\green0\blue0;}\f0\cf1\b red\par})";
    const QString rtf = "{\\rtf1" + red
                        + R"({\fonttbl{\f0 Blue Font;}}{\colortbl ;\red0\green0\blue255;}\f0\cf1 blue\par})";
    QTextDocument document;
    read(rtf, document);
    EXPECT_EQ(describe(document), "{}<red|Red Font,12,fg#ff0000,b>\n{}<blue|Blue Font,12,fg#0000ff>");
}

} // namespace
