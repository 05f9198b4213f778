// The host's plain text of rich text: hex bytes in the document's code page, Unicode characters
// with their stand-ins skipped, breaks and tabs, and no text of fonts, colours or pictures.
#include "host/RtfPlainText.h"

#include <gtest/gtest.h>

TEST(RtfPlainText, TheBodyTextIsReadInTheDocumentsCodePage)
{
    struct Case
    {
        const char* name;
        QString rtf;
        QString text;
    };
    const Case cases[] = {
        {"GBK bytes",
         QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                        "\\f0\\fs21 \\'d4\\'da[%user%]\\'cf\\'c2(  )\\par\n}"),
         QStringLiteral("在[%user%]下(  )\n")},
        {"Unicode with stand-ins", QStringLiteral("{\\rtf1\\uc1 A\\u20320?\\u22909\\'3f B\\uc0\\u-3 C}"),
         QStringLiteral("A你好 B\uFFFDC")},
        {"skipped destinations",
         QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator x;}"
                        "{\\pict\\wmetafile8 0a0b}Left\\tab Right\\line end}"),
         QStringLiteral("Left\tRight\nend")},
        {"escaped characters", QStringLiteral("{\\rtf1 a\\{b\\}c\\\\d}"), QStringLiteral("a{b}c\\d")},
        {"Western code page", QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}"), QStringLiteral("café")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfPlainText::of(c.rtf), c.text) << c.name;
}
