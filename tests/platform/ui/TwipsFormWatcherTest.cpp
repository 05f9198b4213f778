// A real window drives its TwipsForm: sizes arrive in twips with the menu bar counted outside
// the client area, the layout's minimum size comes back to the window, and minimising reaches
// the form.
#include "platform/ui/TwipsFormWatcher.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with a 20-pixel strip above its client area, whose layout keeps 9000 x 6000 twips.
struct WatchedWindow
{
    QWidget window;
    QWidget* strip = new QWidget;
    QWidget* client = new QWidget;
    TwipsForm form;
    int layouts = 0;

    WatchedWindow()
    {
        // With no margins or spacing, the client's height is exactly the window's height less the
        // 20-pixel strip.
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        strip->setFixedHeight(20);
        column->addWidget(strip);
        column->addWidget(client);
        // Keeps the form at least 9000 by 6000 twips, which at fifteen to one is an outer window
        // of 600 by 400 pixels. That is the size a smaller window is expected to grow back to.
        form.onResize = [this] {
            ++layouts;
            if (form.Width() < 9000)
                form.setWidth(9000);
            if (form.Height() < 6000)
                form.setHeight(6000);
        };
        new TwipsFormWatcher(&window, client, &form);
    }
};

} // namespace

// The form's outer size is the framed window in pixels times 15, while its scale size is the
// client's: 800 by 500 pixels gives 12000 by 7500 twips.
TEST(TwipsFormWatcher, ClientSizeArrivesInTwipsWithTheStripAndFrameOutsideIt)
{
    WatchedWindow w;
    w.window.resize(800, 520);
    w.window.show();
    // 520 pixels less the 20-pixel strip leave 500 for the client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.client->size() == QSize(800, 500); }));
    const QSize outer = w.window.frameGeometry().size();
    EXPECT_EQ(w.form.Width(), outer.width() * 15);
    EXPECT_EQ(w.form.Height(), outer.height() * 15);
    EXPECT_EQ(w.form.ScaleWidth(), 800 * 15);
    EXPECT_EQ(w.form.ScaleHeight(), 500 * 15);
}

// Each axis is grown back on its own: 300×200 becomes 600×400, 700×300 keeps its width and grows
// to 400 high, and 500×450 keeps its height and grows to 600 wide.
TEST(TwipsFormWatcher, WindowBelowTheLayoutsMinimumIsGrownBackToIt)
{
    struct Case
    {
        QSize asked;
        QSize settled;
    };
    // Outer sizes, frame included.
    const Case cases[] = {
        {{300, 200}, {600, 400}},
        {{700, 300}, {700, 400}},
        {{500, 450}, {600, 450}},
    };
    for (const Case& c : cases) {
        WatchedWindow w;
        w.window.resize(800, 600);
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        // resize takes the size without the frame, so the frame's share is taken off the asked
        // outer size.
        const QSize frame = w.window.frameGeometry().size() - w.window.size();
        w.window.resize(c.asked - frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.window.frameGeometry().size() == c.settled; }))
            << w.window.frameGeometry().width() << "x" << w.window.frameGeometry().height();
        // The client's height is the settled outer height less the frame and the 20-pixel strip.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.client->height() == c.settled.height() - frame.height() - 20; }));
        EXPECT_EQ(w.form.Width(), c.settled.width() * 15);
        EXPECT_EQ(w.form.Height(), c.settled.height() * 15);
        EXPECT_EQ(w.form.ScaleHeight(), w.client->height() * 15);
    }
}

// Minimising empties the form's scale width, and restoring brings back 800 × 15 = 12000.
TEST(TwipsFormWatcher, MinimisingEmptiesTheClientAreaAndRestoringBringsItBack)
{
    WatchedWindow w;
    w.window.resize(800, 600);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.ScaleWidth() == 800 * 15; }));
    w.window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.minimized(); }));
    EXPECT_EQ(w.form.ScaleWidth(), 0);
    w.window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.form.minimized(); }));
    EXPECT_EQ(w.form.ScaleWidth(), 800 * 15);
}
