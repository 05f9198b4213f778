// The frame's members and life: the active and inactive look as its window gains and loses
// activation, SetFocus, AlwaysOnTop, Caption and Icon, and the saved settings.
#include "CanvasFixture.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/ui/PropertyBag.h"
#include "tests/support/OverlapProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <atomic>
#include <thread>

namespace {

// The two caption colours differ, so a single bar pixel shows which picture was painted.
constexpr quint32 activeCaption = 0x00C000;
constexpr quint32 inactiveCaption = 0x808080;

// Gives the frame separate active and inactive caption pictures. It adds a line edit in the
// frame's window to take the focus, and a separate top-level window to take activation.
class CanvasActivationTest : public CanvasTest
{
protected:
    CanvasActivationTest()
    {
        canvas->skin().setPicture(CanvasSkin::imgtop1, plainPicture(66, 29, activeCaption));
        canvas->skin().setPicture(CanvasSkin::imgtop2, plainPicture(66, 29, inactiveCaption));
        editor = new QLineEdit(host.get());
        editor->setGeometry(40, 100, 120, 24);
        other.setGeometry(600, 100, 200, 150);
    }

    // The check requires both the current caption slot and the painted pixel, so a slot swap that
    // is never painted counts as a failure.
    bool looksActive() const
    {
        return canvas->skin().picture(CanvasSkin::imgtop) == canvas->skin().picture(CanvasSkin::imgtop1)
               && captionPixel(100, 15) == activeCaption;
    }
    bool looksInactive() const
    {
        return canvas->skin().picture(CanvasSkin::imgtop) == canvas->skin().picture(CanvasSkin::imgtop2)
               && captionPixel(100, 15) == inactiveCaption;
    }

    // Because ASSERT_TRUE is used inside a helper, a failure returns only from the helper, not
    // from the calling test.
    void activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    QLineEdit* editor = nullptr;
    QWidget other;
};

// Follows the look through focus moving inside the window, the window losing activation, and the
// window regaining it. Timer1 and Timer2 stop once they have acted.
TEST_F(CanvasActivationTest, LookFollowsTheWindowsActivation)
{
    showHost();
    // After the window is first shown, the test waits for Timer2 to stop before checking the look.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->Timer2().isActive(); }));
    EXPECT_TRUE(looksActive());

    canvas->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    // Focus left the frame but its window stays active: the look stays active and Timer1
    // keeps polling for the window to lose activation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->Timer2().isActive(); }));
    EXPECT_TRUE(looksActive());
    EXPECT_TRUE(canvas->Timer1().isActive());

    activate(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->Timer1().isActive(); }));
    EXPECT_TRUE(looksInactive());

    // Both timers have acted: back in its window, the look waits for the frame's focus.
    activate(host.get());
    EXPECT_FALSE(canvas->Timer1().isActive());
    EXPECT_FALSE(canvas->Timer2().isActive());
    EXPECT_TRUE(looksInactive());
    canvas->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->hasFocus(); }));
    EXPECT_TRUE(looksActive());
}

// SetFocus switches to the active look and stops both timers. The keyboard focus stays on the
// editor.
TEST_F(CanvasActivationTest, SetFocusShowsTheActiveLookAndLeavesTheKeyboardFocus)
{
    showHost();
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    activate(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looksInactive(); }));

    canvas->SetFocus();
    EXPECT_TRUE(looksActive());
    EXPECT_FALSE(canvas->Timer1().isActive());
    EXPECT_FALSE(canvas->Timer2().isActive());
    EXPECT_EQ(host->focusWidget(), editor);
}

// For each timer, the test fires 100 ticks while another thread repeatedly takes ApartmentLock.
// Both sides enter the same probe. probe.most equal to 1 means the Resize handling never
// overlapped a locked call.
TEST_F(CanvasActivationTest, TicksRaiseResizeUnderTheLibrarysLock)
{
    struct Case
    {
        const char* timer;
        // A pointer to the member function that returns this case's timer.
        const QTimer& (xp_canvas::*get)() const;
        // Timer1 acts while the frame's window is not active, Timer2 once it is.
        bool windowActive;
    };
    const Case cases[] = {{"Timer1", &xp_canvas::Timer1, false}, {"Timer2", &xp_canvas::Timer2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        if (c.windowActive)
            showHost();
        // The getter returns a const reference, while invokeMethod needs a non-const QObject.
        auto* timer = const_cast<QTimer*>(&(canvas->*c.get)());
        OverlapProbe probe;
        int resizes = 0;
        // The connection is kept so it can be removed before the next case. Its lambda captures
        // locals that end with the loop body.
        const QMetaObject::Connection sink = QObject::connect(canvas, &xp_canvas::Resize, [&] {
            ++resizes;
            probe.enter();
        });
        std::atomic<bool> stop = false;
        // Another thread's calls into the library, each under the library's lock as a call is.
        std::thread caller([&] {
            while (!stop) {
                const ApartmentLock call;
                probe.enter();
            }
        });
        // Invoking timeout by name emits the signal directly on this thread, without waiting for
        // the timer interval.
        for (int i = 0; i < 100; ++i)
            QMetaObject::invokeMethod(timer, "timeout");
        stop = true;
        caller.join();
        QObject::disconnect(sink);
        EXPECT_GE(resizes, 100);
        EXPECT_EQ(probe.most, 1);
    }
}

TEST_F(CanvasActivationTest, ActiveSwapKeepsTheInactiveBorders)
{
    // A distinct left border picture lets the test confirm that it survives the swap back to the
    // active look.
    canvas->skin().setPicture(CanvasSkin::imgleft2, plainPicture(5, 31, 0x111111));
    canvas->skin().SetInactiveImages();
    canvas->SetFocus();
    EXPECT_TRUE(looksActive());
    EXPECT_EQ(canvas->skin().picture(CanvasSkin::imgleft), canvas->skin().picture(CanvasSkin::imgleft2));
}

struct OnTopCase
{
    bool onTop;
    bool parentWindow; // FrmID is the frame's own window, or another one
};

void PrintTo(const OnTopCase& c, std::ostream* os)
{
    *os << (c.onTop ? "on top" : "not on top") << (c.parentWindow ? ", own window" : ", other window");
}

class CanvasAlwaysOnTop : public CanvasTest, public testing::WithParamInterface<OnTopCase>
{};

// The flag starts opposite to the request, so the call must change it. The call must also set its
// argument to true. Changing window flags hides a widget in Qt, so the test also checks that the
// target is shown again in its old place.
TEST_P(CanvasAlwaysOnTop, SetsOrClearsTopmostAndReportsSuccess)
{
    showHost();
    QWidget other;
    other.setGeometry(600, 100, 200, 150);
    other.show();
    QWidget* target = GetParam().parentWindow ? host.get() : &other;
    const QRect before = target->geometry();
    target->setWindowFlag(Qt::WindowStaysOnTopHint, !GetParam().onTop);
    target->show();

    bool onTop = GetParam().onTop;
    canvas->AlwaysOnTop(target, onTop);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(bool(target->windowFlags() & Qt::WindowStaysOnTopHint), GetParam().onTop);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->geometry(), before);
}

INSTANTIATE_TEST_SUITE_P(Requests, CanvasAlwaysOnTop,
                         testing::Values(OnTopCase{true, true}, OnTopCase{false, true}, OnTopCase{true, false},
                                         OnTopCase{false, false}));

// With a null window, the call answers false through its in/out argument.
TEST_F(CanvasTest, AlwaysOnTopWithoutAWindowAnswersFalse)
{
    bool onTop = true;
    canvas->AlwaysOnTop(nullptr, onTop);
    EXPECT_FALSE(onTop);
}

// One setCaption updates the label and the window title, and raises exactly one propertyChanged
// signal, carrying "Caption".
TEST_F(CanvasTest, CaptionAlsoTitlesTheWindow)
{
    QSignalSpy changed(canvas, &xp_canvas::propertyChanged);
    QSignalSpy resized(canvas, &xp_canvas::Resize);
    canvas->setCaption(QStringLiteral("知识点统计"));
    EXPECT_EQ(canvas->Caption(), QStringLiteral("知识点统计"));
    EXPECT_EQ(canvas->lblcaption()->text(), QStringLiteral("知识点统计"));
    EXPECT_EQ(host->windowTitle(), QStringLiteral("知识点统计"));
    // The pass yields to the event loop, where waiting events may run another one.
    EXPECT_GE(resized.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Caption"));
}

TEST_F(CanvasTest, CaptionOfAFrameWithoutWindowFails)
{
    // This frame has no parent window to title, so setting its caption throws ComError.
    xp_canvas loose;
    EXPECT_THROW(loose.setCaption(QStringLiteral("x")), ComError);
}

// A 32 x 32 icon is drawn scaled into the 16 x 16 box at (2, 8). Setting it raises no Resize
// signal, and column 18 already shows the bar.
TEST_F(CanvasTest, IconShowsStretchedWithoutALayoutPass)
{
    QSignalSpy changed(canvas, &xp_canvas::propertyChanged);
    QSignalSpy resized(canvas, &xp_canvas::Resize);
    const PicturePtr icon = plainPicture(32, 32, 0x0000FF);
    canvas->setIcon(icon);
    EXPECT_EQ(canvas->Icon(), icon);
    EXPECT_EQ(resized.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Icon"));
    showHost();
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(2, 8)), 0x0000FFu);
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(17, 23)), 0x0000FFu);
    EXPECT_EQ(SystemColors::fromRgb(shown.pixel(18, 23)), frameBlue) << "16 x 16 pixels";
}

// initProperties uses the given name as the caption and window title, and leaves Fixed_Single
// cleared.
TEST_F(CanvasTest, NewInstanceTakesItsDisplayName)
{
    canvas->initProperties(QStringLiteral("xp_canvas1"));
    EXPECT_EQ(canvas->Caption(), QStringLiteral("xp_canvas1"));
    EXPECT_EQ(host->windowTitle(), QStringLiteral("xp_canvas1"));
    EXPECT_FALSE(canvas->Fixed_Single());
}

// writeProperties saves only Caption and Fixed_Single, so the reloaded frame has no icon. Its
// Fixed_Single setting already gives it arrow pointers.
TEST_F(CanvasTest, SavedSettingsRoundTripWithoutTheIcon)
{
    canvas->initProperties(QStringLiteral("xp_canvas1"));
    canvas->setCaption(QStringLiteral("练习记录"));
    canvas->setFixed_Single(true);
    canvas->setIcon(plainPicture(16, 16, 0x123456));
    PropertyBag bag;
    canvas->writeProperties(bag, QStringLiteral("xp_canvas1"));
    EXPECT_EQ(bag.names(), QStringList({"Caption", "Fixed_Single"}));

    QWidget reloadedHost;
    auto* reloaded = new xp_canvas(&reloadedHost);
    reloaded->readProperties(bag, QStringLiteral("xp_canvas1"));
    EXPECT_EQ(reloaded->Caption(), QStringLiteral("练习记录"));
    EXPECT_EQ(reloadedHost.windowTitle(), QStringLiteral("练习记录"));
    EXPECT_TRUE(reloaded->Fixed_Single());
    EXPECT_EQ(reloaded->Icon(), nullptr);
    EXPECT_EQ(reloaded->PicLeft()->cursor().shape(), Qt::ArrowCursor);
}

// Reading an empty bag resets the caption to the given name and clears Fixed_Single, even though
// Fixed_Single was set beforehand.
TEST_F(CanvasTest, MissingSettingsReadAsTheirDefaults)
{
    canvas->setFixed_Single(true);
    canvas->readProperties(PropertyBag(), QStringLiteral("xp_canvas2"));
    EXPECT_EQ(canvas->Caption(), QStringLiteral("xp_canvas2"));
    EXPECT_FALSE(canvas->Fixed_Single());
}

} // namespace
