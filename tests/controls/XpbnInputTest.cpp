// Input replayed through the window system: mouse presses, moves and double clicks, the space
// bar with auto-repeat, arrow keys, the access key, and what each raises to the container.
#include "XpbnFixture.h"

#include <QKeyEvent>

namespace {

// Style 1 shows its state at (1, 1): highlight when up, shadow when down (scheme 1).
constexpr quint32 upLook = 0xFFFFFF;
constexpr quint32 downLook = 0x808080;

// Buttons are added before the host is shown, so each appears with the window; a button added
// after that is shown by addButton itself.
class XpbnInputTest : public XpbnTest
{
protected:
    // Adds one button with the given setup, then shows and activates the host so that real mouse
    // input reaches the button.
    xpbn* shown(const ButtonSetup& setup = {})
    {
        xpbn* button = addButton(setup);
        showHost();
        return button;
    }

    // Sends the event straight to the button rather than through the focus chain, so the
    // auto-repeat flag can be set the way a held key sets it.
    static void sendKey(xpbn* button, QEvent::Type type, int key, const QString& text, bool autoRepeat)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(button, &event);
    }
};

// The mouse events report button code 1, shift 0 and the pointer in the button's own coordinates:
// the release at (7, 8) is logged as 7 8. Click comes only after MouseUp.
TEST_F(XpbnInputTest, LeftClickRaisesDownUpThenClick)
{
    xpbn* button = shown();
    EventLog log(button);
    press(button, Qt::LeftButton, {5, 6});
    EXPECT_EQ(at(button, 1, 1), downLook);
    release(button, Qt::LeftButton, {7, 8});
    EXPECT_EQ(at(button, 1, 1), upLook);
    EXPECT_EQ(log.lines, QStringList({"MouseDown 1 0 5 6", "MouseUp 1 0 7 8", "Click"}));
}

// Right is reported as code 2 and middle as code 4. Each case builds its own button at the default
// position and deletes it afterwards, so the next case's press lands on a fresh button.
TEST_F(XpbnInputTest, OtherButtonsNeverClick)
{
    struct Case
    {
        Qt::MouseButton button;
        int code;
        quint32 pressedLook;
    };
    // A right press keeps the up look; a middle press shows the pressed look.
    for (const Case& c : {Case{Qt::RightButton, 2, upLook}, Case{Qt::MiddleButton, 4, downLook}}) {
        SCOPED_TRACE(c.code);
        xpbn* button = shown();
        EventLog log(button);
        press(button, c.button);
        EXPECT_EQ(at(button, 1, 1), c.pressedLook);
        release(button, c.button);
        EXPECT_EQ(at(button, 1, 1), upLook);
        const QString args = QStringLiteral(" %1 0 5 5").arg(c.code);
        EXPECT_EQ(log.lines, QStringList({"MouseDown" + args, "MouseUp" + args}));
        delete button;
    }
}

// The second press of a double click is logged with the fixed arguments 1 1 1 1, not the pointer
// position. Its release raises MouseUp but no second Click.
TEST_F(XpbnInputTest, DoubleClickClicksOnceAndPressesTwice)
{
    xpbn* button = shown();
    EventLog log(button);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(button, {5, 5}));
    EXPECT_EQ(log.lines,
              QStringList({"MouseDown 1 0 5 5", "MouseUp 1 0 5 5", "Click", "MouseDown 1 1 1 1", "MouseUp 1 0 5 5"}));
}

// A right double click raises no MouseDown for its second press, but both releases still raise
// MouseUp.
TEST_F(XpbnInputTest, RightDoubleClickRaisesNoSecondPress)
{
    xpbn* button = shown();
    EventLog log(button);
    QTest::mouseDClick(window(), Qt::RightButton, {}, inWindow(button, {5, 5}));
    EXPECT_EQ(log.lines, QStringList({"MouseDown 2 0 5 5", "MouseUp 2 0 5 5", "MouseUp 2 0 5 5"}));
}

// While the left button is held, the pressed look follows the pointer: down inside the button and
// up outside it. Releasing outside raises no Click.
TEST_F(XpbnInputTest, HeldButtonFollowsThePointerInAndOut)
{
    xpbn* button = shown();
    EventLog log(button);
    press(button, Qt::LeftButton);
    struct Step
    {
        QPoint to;
        quint32 look;
    };
    // Width 73 and height 29 still count as inside, one past the last pixel; 74 or 30 are outside.
    const Step steps[] = {
        {{90, 40}, upLook}, {{20, 10}, downLook},
        {{-1, 10}, upLook}, {{73, 29}, downLook}, // the far edges count as inside
        {{74, 29}, upLook}, {{73, 30}, upLook},
    };
    for (const Step& step : steps) {
        moveTo(button, step.to);
        EXPECT_EQ(at(button, 1, 1), step.look) << step.to.x() << "," << step.to.y();
    }
    release(button, Qt::LeftButton, {90, 40});
    EXPECT_TRUE(log.of("Click").isEmpty());
}

// Leaving and coming back while the button is held still ends in exactly one Click.
TEST_F(XpbnInputTest, ReleaseBackInsideClicks)
{
    xpbn* button = shown();
    EventLog log(button);
    press(button, Qt::LeftButton);
    moveTo(button, {90, 40});
    moveTo(button, {10, 10});
    release(button, Qt::LeftButton, {10, 10});
    EXPECT_EQ(log.of("Click").size(), 1);
}

// The Click handler reads pixel (1, 1) while it runs, so this shows the button has repainted to
// the up look before Click is raised.
TEST_F(XpbnInputTest, ClickHandlerSeesTheReleasedLook)
{
    xpbn* button = shown();
    quint32 lookInHandler = 0;
    QObject::connect(button, &xpbn::Click, [&] { lookInHandler = at(button, 1, 1); });
    press(button, Qt::LeftButton);
    release(button, Qt::LeftButton);
    EXPECT_EQ(lookInHandler, upLook);
}

// Every space press, first or repeated, raises KeyDown, a MouseDown with 1 1 1 1 and KeyPress 32.
// The auto-repeat release between them raises nothing. Only the final real release raises KeyUp,
// MouseUp 1 1 1 1 and Click.
TEST_F(XpbnInputTest, HeldSpaceRepeatsThePressAndItsReleaseClicks)
{
    xpbn* button = shown();
    button->setFocus();
    EventLog log(button);
    sendKey(button, QEvent::KeyPress, Qt::Key_Space, " ", false);
    EXPECT_EQ(at(button, 1, 1), downLook);
    // Held down: repeated presses, and the releases Qt reports between repeats.
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, " ", true);
    sendKey(button, QEvent::KeyPress, Qt::Key_Space, " ", true);
    EXPECT_EQ(at(button, 1, 1), downLook);
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, " ", false);
    EXPECT_EQ(at(button, 1, 1), upLook);
    EXPECT_EQ(log.lines, QStringList({"KeyDown 32 0", "MouseDown 1 1 1 1", "KeyPress 32", "KeyDown 32 0",
                                      "MouseDown 1 1 1 1", "KeyPress 32", "KeyUp 32 0", "MouseUp 1 1 1 1", "Click"}));
}

// KeyDown carries the key code (65) and KeyPress the character (97). A space release with no space
// press before it raises only KeyUp: no MouseUp and no Click.
TEST_F(XpbnInputTest, SpaceReleaseAfterAnotherKeyOnlyRaisesKeyUp)
{
    xpbn* button = shown();
    button->setFocus();
    EventLog log(button);
    sendKey(button, QEvent::KeyPress, Qt::Key_A, "a", false);
    sendKey(button, QEvent::KeyRelease, Qt::Key_Space, " ", false);
    EXPECT_EQ(log.lines, QStringList({"KeyDown 65 0", "KeyPress 97", "KeyUp 32 0"}));
}

// keyClick sends both the press and the release of the space bar. The earlier right click must not
// leave any state that stops the Click.
TEST_F(XpbnInputTest, RightClickBeforeSpaceDoesNotStopItsClick)
{
    xpbn* button = shown();
    button->setFocus();
    EventLog log(button);
    click(button, Qt::RightButton);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(log.of("Click").size(), 1);
}

// The buttons are added in top-to-bottom order, which sets the focus chain. Right and Down move
// forward along it, Left and Up move back.
TEST_F(XpbnInputTest, ArrowKeysMoveTheFocusLikeTabAndShiftTab)
{
    ButtonSetup setup;
    xpbn* first = addButton(setup);
    setup.position = {10, 50};
    xpbn* second = addButton(setup);
    setup.position = {10, 90};
    xpbn* third = addButton(setup);
    showHost();
    first->setFocus();
    struct Step
    {
        Qt::Key key;
        xpbn* focused;
    };
    const Step steps[] = {
        {Qt::Key_Right, second},
        {Qt::Key_Down, third},
        {Qt::Key_Left, second},
        {Qt::Key_Up, first},
    };
    for (const Step& step : steps) {
        // Each key goes to whichever widget holds focus after the previous step.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.focused);
    }
}

// A KeyDown handler that sets the code to 0 cancels both the press and the focus move. Turning
// space into 39 makes it move the focus, and turning Right into 32 makes it press the button.
TEST_F(XpbnInputTest, KeyDownHandlerDecidesWhatTheKeyDoes)
{
    // The control acts on the key code its container's handler leaves behind.
    struct Case
    {
        Qt::Key pressed;
        qint16 changedTo;
        bool presses;
        bool movesFocus;
    };
    const Case cases[] = {
        {Qt::Key_Space, 0, false, false},
        {Qt::Key_Right, 0, false, false},
        {Qt::Key_Space, 39, false, true},
        {Qt::Key_Right, 32, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressed << " to " << c.changedTo);
        ButtonSetup setup;
        xpbn* button = addButton(setup);
        setup.position = {10, 50};
        xpbn* other = addButton(setup);
        showHost();
        button->setFocus();
        EventLog log(button);
        // This is connected after the EventLog, so the log records the key as it was pressed
        // before the handler rewrites it.
        QObject::connect(button, &xpbn::KeyDown, [&](qint16& keyCode, qint16&) { keyCode = c.changedTo; });
        QTest::keyPress(button, c.pressed);
        EXPECT_EQ(log.of("MouseDown").size(), c.presses ? 1 : 0);
        EXPECT_EQ(other->hasFocus(), c.movesFocus);
        // The release goes to the widget that now holds focus, so no key is left held when the
        // focus has moved.
        QTest::keyRelease(QApplication::focusWidget(), c.pressed);
        // Both buttons are deleted so that the next case finds only its own two buttons in the
        // focus chain.
        delete button;
        delete other;
    }
}

// Alt plus the letter after the single & clicks the button even when focus is elsewhere. An
// earlier right click does not stop this, and setCaption drops the old key.
TEST_F(XpbnInputTest, AccessKeyClicksEvenAfterARightClick)
{
    ButtonSetup setup;
    setup.caption = "&Redo";
    xpbn* button = shown(setup);
    EventLog log(button);
    QTest::keyClick(host.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(log.of("Click").size(), 1);
    click(button, Qt::RightButton);
    QTest::keyClick(host.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(log.of("Click").size(), 2);
    // A new caption replaces the key.
    button->setCaption("Re&do");
    QTest::keyClick(host.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(log.of("Click").size(), 2);
    QTest::keyClick(host.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(log.of("Click").size(), 3);
}

// A disabled button raises no event for a click, a double click or its access key, and its image
// stays as it was when disabled.
TEST_F(XpbnInputTest, DisabledControlIgnoresMouseKeysAndAccessKey)
{
    ButtonSetup setup;
    setup.caption = "&Redo";
    xpbn* button = shown(setup);
    button->setEnabled(false);
    // A deep copy, so a later repaint cannot change the image that is compared against.
    const QImage disabled = button->image().copy();
    EventLog log(button);
    click(button, Qt::LeftButton);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(button, {5, 5}));
    QTest::keyClick(host.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(button->image(), disabled);
}

// A single & marks the next character, reported in lower case, and && is a literal ampersand. The
// first marked character wins ("x&Y&z" gives y), and a trailing & marks nothing.
TEST(XpbnAccessKey, CaptionAmpersandsChooseTheKey)
{
    struct Case
    {
        const char* caption;
        const char* key;
    };
    const Case cases[] = {
        {"&Redo", "r"}, {"Re&do", "d"}, {"A&&B", ""}, {"A&&B&c", "c"}, {"a&&b&&c", ""}, {"&&&X", "x"},
        {"&&&&x", ""},  {"&", ""},      {"abc&", ""}, {"abc", ""},     {"", ""},        {"x&Y&z", "y"},
    };
    for (const Case& c : cases) {
        xpbn button;
        button.setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(button.AccessKeys(), QString::fromUtf8(c.key)) << c.caption;
    }
}

} // namespace
