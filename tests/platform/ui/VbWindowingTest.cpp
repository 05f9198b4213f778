// DoEvents runs what waits in the event queue, and window layouts convert between twips and
// pixels at fifteen to one.
#include "platform/ui/VbWindowing.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

TEST(VbWindowing, DoEventsRunsWaitingEvents)
{
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST(VbWindowing, FifteenTwipsMakeAPixel)
{
    EXPECT_DOUBLE_EQ(pixelsToTwips(20), 300);
    EXPECT_DOUBLE_EQ(pixelsToTwips(-10), -150);
    EXPECT_DOUBLE_EQ(twipsToPixels(4380), 292);
    EXPECT_DOUBLE_EQ(twipsToPixels(100), 100.0 / 15);
}
