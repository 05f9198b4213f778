// Message boxes: the scripted answerer records every box and answers it; without one, a
// real modal QMessageBox shows the runtime's buttons and icon and returns the button pressed.
#include "platform/ui/MessageBox.h"

#include "platform/ui/ScriptedMsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

// Answers are queued and taken in order; the third box finds the queue empty.
TEST(MessageBox, ScriptedAnswersAreRecordedAndReturnedInOrder)
{
    ScriptedMsgBox boxes;
    boxes.answer(MsgBoxResult::No);
    boxes.answer(MsgBoxResult::Yes);
    const QString prompt = QStringLiteral("是否真的删除\r\n[笔记一]笔记？");
    EXPECT_EQ(MsgBox(prompt, MsgBoxButtons::YesNo, QStringLiteral("删除笔记"), MsgBoxIcon::Question), MsgBoxResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("b"), MsgBoxButtons::YesNo), MsgBoxResult::Yes);
    // With no answer left, an OK-only box gets its first button, Ok.
    EXPECT_EQ(MsgBox(QStringLiteral("您已得满分，无需错题重做"), MsgBoxButtons::OkOnly, QStringLiteral("错题重做")),
              MsgBoxResult::Ok);
    // Every box is recorded, whether the script answered it or not.
    ASSERT_EQ(boxes.requests().size(), 3);
    const MsgBoxRequest& first = boxes.requests().first();
    EXPECT_EQ(first.text, prompt);
    EXPECT_EQ(first.title, QStringLiteral("删除笔记"));
    EXPECT_EQ(first.buttons, MsgBoxButtons::YesNo);
    EXPECT_EQ(first.icon, MsgBoxIcon::Question);
    EXPECT_EQ(boxes.requests().at(2).title, QStringLiteral("错题重做"));
    // A box shown without an icon records None.
    EXPECT_EQ(boxes.requests().at(2).icon, MsgBoxIcon::None);
}

TEST(MessageBox, UnscriptedBoxesGetTheirFirstButton)
{
    struct Case
    {
        MsgBoxButtons buttons;
        MsgBoxResult answer;
    } const cases[] = {
        {MsgBoxButtons::OkOnly, MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, MsgBoxResult::Ok},
        {MsgBoxButtons::AbortRetryIgnore, MsgBoxResult::Abort},
        {MsgBoxButtons::YesNoCancel, MsgBoxResult::Yes},
        {MsgBoxButtons::YesNo, MsgBoxResult::Yes},
        {MsgBoxButtons::RetryCancel, MsgBoxResult::Retry},
    };
    // No answers queued, so each box falls back to its first button.
    ScriptedMsgBox boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.buttons), c.answer);
    }
}

TEST(MessageBox, AnInnerScriptPutsTheOuterOneBack)
{
    // The inner script stands in for the outer one while it lives; its destructor puts the outer
    // back, so its Cancel never reaches the outer box and the outer records only "outer".
    ScriptedMsgBox outer;
    {
        ScriptedMsgBox inner;
        inner.answer(MsgBoxResult::Cancel);
        EXPECT_EQ(MsgBox(QStringLiteral("inner"), MsgBoxButtons::OkCancel), MsgBoxResult::Cancel);
        EXPECT_EQ(inner.requests().size(), 1);
    }
    outer.answer(MsgBoxResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("outer"), MsgBoxButtons::YesNo), MsgBoxResult::No);
    ASSERT_EQ(outer.requests().size(), 1);
    EXPECT_EQ(outer.requests().first().text, QStringLiteral("outer"));
}

namespace {

// What the real box showed, read before it is pressed.
struct ShownBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows MsgBox for real and presses `press` as soon as the box is up.
MsgBoxResult pressOnRealBox(QMessageBox::StandardButton press, ShownBox& shown,
                            const std::function<MsgBoxResult()>& show)
{
    // MsgBox blocks in the box's own event loop, so the timer is started first and its ticks run
    // inside that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // No modal message box yet: wait for the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click so the box is read and pressed once only.
        poll.stop();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.buttons = box->standardButtons();
        // The default button widget turned back into its standard button, so it can be compared
        // with QMessageBox values.
        shown.defaultButton = box->standardButton(box->defaultButton());
        // press must be one of the box's buttons; the click ends the box's loop and MsgBox
        // returns.
        box->button(press)->click();
    });
    poll.start(10);
    return show();
}

} // namespace

TEST(MessageBox, RealBoxShowsTheRuntimesButtonsAndReturnsThePressedOne)
{
    ShownBox shown;
    const MsgBoxResult answer = pressOnRealBox(QMessageBox::No, shown, [] {
        return MsgBox(QStringLiteral("笔记[x]已改变\r\n是否保存？"), MsgBoxButtons::YesNo, QStringLiteral("保存修改"),
                      MsgBoxIcon::Question);
    });
    EXPECT_EQ(answer, MsgBoxResult::No);
    EXPECT_EQ(shown.title, QStringLiteral("保存修改"));
    // The text's "\r\n" is shown as a plain "\n".
    EXPECT_EQ(shown.text, QStringLiteral("笔记[x]已改变\n是否保存？"));
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    EXPECT_EQ(shown.buttons, QMessageBox::Yes | QMessageBox::No);
    // The first button, Yes, is the default.
    EXPECT_EQ(shown.defaultButton, QMessageBox::Yes);
}

TEST(MessageBox, RealBoxWithoutTitleIsTitledWithTheLibraryName)
{
    ShownBox shown;
    const MsgBoxResult answer = pressOnRealBox(QMessageBox::Ignore, shown, [] {
        return MsgBox(QStringLiteral("x"), MsgBoxButtons::AbortRetryIgnore, QString(), MsgBoxIcon::Information);
    });
    EXPECT_EQ(answer, MsgBoxResult::Ignore);
    // An empty title is replaced by the library's name.
    EXPECT_EQ(shown.title, QStringLiteral("Pevrolog"));
    EXPECT_EQ(shown.icon, QMessageBox::Information);
    EXPECT_EQ(shown.buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
}

// Escape and the close button answer a box only where it has a way out: Cancel, or OK alone. A
// Yes/No box (and Abort/Retry/Ignore) stays up until one of its buttons is pressed.
TEST(MessageBox, OnlyABoxWithAWayOutAnswersEscapeOrClosing)
{
    struct Case
    {
        MsgBoxButtons buttons;
        std::optional<MsgBoxResult> byEscape; // none: Escape and closing leave the box up
    } const cases[] = {
        {MsgBoxButtons::OkOnly, MsgBoxResult::Ok},
        {MsgBoxButtons::OkCancel, MsgBoxResult::Cancel},
        {MsgBoxButtons::YesNoCancel, MsgBoxResult::Cancel},
        {MsgBoxButtons::RetryCancel, MsgBoxResult::Cancel},
        {MsgBoxButtons::YesNo, std::nullopt},
        {MsgBoxButtons::AbortRetryIgnore, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        bool escaped = false;
        bool closed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            // Escape either answers and hides the box, or leaves it up.
            QTest::keyClick(box, Qt::Key_Escape);
            escaped = !box->isVisible();
            if (escaped)
                return;
            // close() returns false when the box refuses to close, and it stays visible.
            closed = box->close();
            EXPECT_TRUE(box->isVisible());
            // Pressing the default button ends the box so MsgBox returns, giving
            // defaultAnswer(c.buttons).
            box->defaultButton()->click();
        });
        poll.start(10);
        const MsgBoxResult answer = MsgBox(QStringLiteral("笔记[x]已改变\r\n是否保存？"), c.buttons);
        EXPECT_EQ(escaped, c.byEscape.has_value());
        EXPECT_FALSE(closed);
        // Boxes with a way out return what Escape gave; the others return their default button's
        // answer.
        EXPECT_EQ(answer, c.byEscape.value_or(defaultAnswer(c.buttons)));
    }
}
