// The text boxes: typing is limited without cutting a longer text the program set, the
// multi-line box reads its lines back with CR LF, and the toolbar's keyed buttons.
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The limit applies to keystrokes only: typing seven characters keeps five, and a seven-character
// setText is kept whole. Further typing at its end is refused, but Backspace still shortens it.
TEST(TextBoxTest, MaxLengthLimitsTypingButNotTheProgramsText)
{
    TextBox box;
    box.setMaxLength(5);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box.Text(), QStringLiteral("abcde"));

    box.setText(QStringLiteral("1234567"));
    EXPECT_EQ(box.Text(), QStringLiteral("1234567"));
    // Puts the cursor after the last character without selecting, so the typed 8 would be appended
    // rather than replace a selection.
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("8"));
    EXPECT_EQ(box.Text(), QStringLiteral("1234567"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("123456"));
}

TEST(MultiLineTextBoxTest, ReadsLinesBackJoinedByCrLf)
{
    struct Case
    {
        const char* set;
        const char* read;
    };
    // A lone LF or CR each reads back as CR LF, an existing CR LF is not doubled, and empty stays
    // empty.
    const Case cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"", ""},
    };
    // One box serves every case, so each setText replaces the previous text.
    MultiLineTextBox box;
    for (const Case& c : cases) {
        box.setText(QString::fromLatin1(c.set));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.read)) << c.set;
    }
}

TEST(MultiLineTextBoxTest, TypingKeepsCrLfAndALockedBoxRefusesIt)
{
    MultiLineTextBox box;
    box.show();
    box.setText(QStringLiteral("x\r\ny"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("z"));
    EXPECT_EQ(box.Text(), QStringLiteral("x\r\ny\r\nz"));
    // Once locked, typing leaves the text unchanged.
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("w"));
    EXPECT_EQ(box.Text(), QStringLiteral("x\r\ny\r\nz"));
}

// Keys match without regard to case: "SAVE" disables Save and "modify" finds Modify. The signal
// carries the key as it was added, and clicking a disabled button emits nothing.
TEST(ToolbarTest, KeyedButtonsClickOnlyWhenEnabled)
{
    Toolbar bar;
    bar.addButton(QStringLiteral("Modify"), QStringLiteral("修改"));
    bar.addSeparatorButton();
    bar.addButton(QStringLiteral("Save"), QStringLiteral("保存"));
    bar.show();
    QSignalSpy clicks(&bar, &Toolbar::ButtonClick);

    bar.setButtonEnabled(QStringLiteral("SAVE"), false);
    EXPECT_FALSE(bar.buttonEnabled(QStringLiteral("Save")));
    QTest::mouseClick(bar.buttonWidget(QStringLiteral("Save")), Qt::LeftButton);
    EXPECT_TRUE(clicks.isEmpty());

    QTest::mouseClick(bar.buttonWidget(QStringLiteral("modify")), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("Modify"));
}

} // namespace
