// A window's handlers: each failure is logged as "<owner>.<handler>", whether the handler's name
// is written in the code or taken from a part at run time, and then gets the window's reaction,
// or the handler's own in its place.
#include "platform/ui/WindowHandlers.h"

#include "platform/com/ComError.h"
#include "platform/ui/EventBoundary.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList logged;

class WindowHandlersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        logged.clear();
        EventBoundary::setFailureLog([](const QString& handler, const QString&) { logged << handler; });
    }
    void TearDown() override { EventBoundary::setFailureLog(nullptr); }
};

void fail()
{
    throw ComError::runtime(5);
}

} // namespace

TEST_F(WindowHandlersTest, AFailureIsLoggedUnderTheOwnerAndTheHandlersName)
{
    const WindowHandlers handlers(QStringLiteral("FrmTrain"));
    handlers.run("BtnReDo_Click", fail);
    // A part's name, known only when its event arrives.
    handlers.run(QStringLiteral("imgresize(6)"), fail);
    handlers.run(u"Timer1_Timer", [] {});
    EXPECT_EQ(logged, (QStringList{QStringLiteral("FrmTrain.BtnReDo_Click"), QStringLiteral("FrmTrain.imgresize(6)")}));
}

TEST_F(WindowHandlersTest, TheWindowsReactionFollowsEachFailureUnlessTheHandlerHasItsOwn)
{
    QStringList told;
    auto tell = [&told](const QString& who) {
        return [&told, who](const ComError& error) { told << who + QStringLiteral(" %1").arg(error.number()); };
    };
    const WindowHandlers handlers(QStringLiteral("frmknowDot"), tell(QStringLiteral("window")));
    handlers.run("Piclst_Click", fail);
    handlers.run("cmdExit_Click", [] {});
    handlers.run("Label2_Click", fail, tell(QStringLiteral("handler")));
    const std::int32_t number = ComError::runtime(5).number();
    EXPECT_EQ(told, (QStringList{QStringLiteral("window %1").arg(number), QStringLiteral("handler %1").arg(number)}));
    EXPECT_EQ(logged.size(), 2);

    // A window without a reaction only logs.
    told.clear();
    WindowHandlers(QStringLiteral("FrmNotes")).run("TxtNote_Change", fail);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(logged.last(), QStringLiteral("FrmNotes.TxtNote_Change"));
}
