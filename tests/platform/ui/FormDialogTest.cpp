// A library window's keys: a button that had the focus never becomes the window's default, so
// Enter presses the focused push button alone, and Escape leaves the window open.
#include "platform/ui/FormDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormDialog, EnterPressesOnlyTheFocusedPushButtonAndEscapeClosesNothing)
{
    FormDialog window;
    auto* first = new QPushButton(QStringLiteral("first"), &window);
    auto* second = new QPushButton(QStringLiteral("second"), &window);
    auto* text = new QLineEdit(&window);
    second->move(0, 40);
    text->move(0, 80);
    QStringList pressed;
    QObject::connect(first, &QPushButton::clicked, [&] { pressed.append(QStringLiteral("first")); });
    QObject::connect(second, &QPushButton::clicked, [&] { pressed.append(QStringLiteral("second")); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case
    {
        QWidget* focus;
        Qt::Key key;
        QStringList pressed;
    };
    const Case cases[] = {
        {text, Qt::Key_Return, {}},
        {second, Qt::Key_Return, {QStringLiteral("second")}},
        {first, Qt::Key_Enter, {QStringLiteral("first")}},
        // The button that last had the focus is no default for the others.
        {text, Qt::Key_Return, {}},
        {text, Qt::Key_Escape, {}},
        {first, Qt::Key_Escape, {}},
    };
    for (const Case& c : cases) {
        pressed.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key);
        EXPECT_EQ(pressed, c.pressed) << c.focus->metaObject()->className() << " " << c.key;
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(first->isDefault() || second->isDefault());
    }
}

} // namespace
