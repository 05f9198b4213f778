// Rich-text editing without a widget: the same edits on a RichTextDocument and on a rich-text
// box of the same font give the same RTF and the same selection, so code that renders in a
// scratch document writes what a hidden scratch box wrote.
#include "platform/ui/RichTextDocument.h"
#include "platform/ui/RichTextBox.h"

#include <QFont>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct EditCase
{
    const char* name;
    QString start; // RTF or plain text
    std::function<void(RichTextDocument&)> onDocument;
    std::function<void(RichTextBox&)> onBox;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// An edit written once for both, through the members they share.
#define BOTH(body) [](RichTextDocument& t) { body; }, [](RichTextBox& t) { body; }

const QString twoParagraphs = QStringLiteral(
    R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 first\par second \b bold\b0\par})");

class RichTextDocumentEdits : public testing::TestWithParam<EditCase>
{};

TEST_P(RichTextDocumentEdits, GiveWhatTheBoxGives)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    RichTextBox box;
    box.setFont(font);
    box.document()->setDefaultFont(font);
    RichTextDocument document(font);

    box.setTextRTF(GetParam().start);
    document.setTextRTF(GetParam().start);
    GetParam().onBox(box);
    GetParam().onDocument(document);

    EXPECT_EQ(document.TextRTF().toStdString(), box.TextRTF().toStdString());
    EXPECT_EQ(document.Text(), box.Text());
    EXPECT_EQ(document.SelStart(), box.SelStart());
    EXPECT_EQ(document.SelLength(), box.SelLength());
}

INSTANTIATE_TEST_SUITE_P(Edits, RichTextDocumentEdits,
                         testing::Values(EditCase{"PlainTextInTheOwnFont", "one\r\ntwo", BOTH(t.setSelStart(5))},
                                         EditCase{"LookOverEverything", twoParagraphs, BOTH({
                                                      t.setSelStart(0);
                                                      t.setSelLength(10240000);
                                                      t.setSelFontSize(10.5);
                                                      t.setSelFontName(QStringLiteral("宋体"));
                                                      t.setSelColor(0xFF0000);
                                                  })},
                                         EditCase{"ReplaceAcrossTheBreak", twoParagraphs, BOTH({
                                                      t.setSelStart(3);
                                                      t.setSelLength(6);
                                                      t.setSelText(QStringLiteral("[x]\r\ny"));
                                                  })},
                                         EditCase{"PositionsPastTheEnd", twoParagraphs, BOTH({
                                                      t.setSelStart(10240000);
                                                      t.setSelText(QStringLiteral("!"));
                                                  })},
                                         EditCase{"EmptyTextWithNothingToSelect", "", BOTH({
                                                      t.setSelStart(0);
                                                      t.setSelLength(int(t.Text().size()));
                                                      t.setSelFontSize(10.5);
                                                      t.setSelColor(0xFF);
                                                  })}),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
