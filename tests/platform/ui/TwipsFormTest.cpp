// The window as a layout sees it: client size under the border, resize events, the first showing
// that lays out every pane, and the refusals of a minimised window.
#include "platform/ui/TwipsForm.h"
#include "platform/ui/TwipsPane.h"

#include <QList>
#include <QSize>
#include <gtest/gtest.h>

TEST(TwipsForm, ClientAreaIsTheOuterSizeLessTheBorderAndNeverNegative)
{
    struct Case
    {
        int width, height, borderWidth, borderHeight, clientWidth, clientHeight;
    };
    const Case cases[] = {
        {9600, 7000, 0, 0, 9600, 7000},
        {9600, 7000, 120, 750, 9480, 6250},
        {100, 300, 120, 750, 0, 0},
    };
    for (const Case& c : cases) {
        TwipsForm form;
        form.setNonClientSize(c.borderWidth, c.borderHeight);
        form.resize(c.width, c.height);
        EXPECT_EQ(form.ScaleWidth(), c.clientWidth);
        EXPECT_EQ(form.ScaleHeight(), c.clientHeight);
    }
}

TEST(TwipsForm, ResizeEventsComeOncePerChangeAndNestedChangesRunInside)
{
    TwipsForm form;
    QList<QSize> seen;
    form.onResize = [&] {
        seen << QSize(form.Width(), form.Height());
        if (form.Width() < 9000)
            form.setWidth(9000); // the nested event runs before this one goes on
    };
    form.resize(5000, 6000);
    form.resize(9000, 6000);
    form.setHeight(6000);
    const QList<QSize> expected{QSize(5000, 6000), QSize(9000, 6000)};
    EXPECT_EQ(seen, expected);
}

TEST(TwipsForm, FirstResizeAppliesEveryRuleWhateverTheSizes)
{
    // A strip whose rule gives it the size it already has, and a child that follows it.
    TwipsForm form;
    TwipsPane strip(0, 0, 9690, 1035);
    TwipsPane endCap(8280, 0, 210, 1035);
    int stripEvents = 0;
    form.onResize = [&] { strip.move(0, form.ScaleHeight() - strip.height(), form.ScaleWidth(), strip.height()); };
    strip.onResize = [&] {
        ++stripEvents;
        endCap.setLeft(strip.width() - endCap.width());
    };
    form.resize(9690, 6780);
    EXPECT_EQ(stripEvents, 1);
    EXPECT_EQ(endCap.left(), 9480);
    // Later resizes raise the strip's event only when its size changes.
    form.resize(9690, 7000);
    EXPECT_EQ(stripEvents, 1);
    form.resize(10000, 7000);
    EXPECT_EQ(stripEvents, 2);
    EXPECT_EQ(endCap.left(), 9790);
}

TEST(TwipsForm, MinimisedWindowHasNoClientAreaAndRefusesSizeChanges)
{
    TwipsForm form;
    form.resize(9600, 7000);
    int events = 0;
    form.onResize = [&] { ++events; };

    form.setMinimized(true);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(form.ScaleWidth(), 0);
    EXPECT_EQ(form.ScaleHeight(), 0);
    EXPECT_FALSE(form.setWidth(12000));
    EXPECT_FALSE(form.setHeight(9000));
    EXPECT_EQ(form.Width(), 9600);

    form.setMinimized(false);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(form.ScaleWidth(), 9600);
    EXPECT_TRUE(form.setWidth(12000));
    EXPECT_FALSE(form.setWidth(-1));
    EXPECT_EQ(form.Width(), 12000);
}
