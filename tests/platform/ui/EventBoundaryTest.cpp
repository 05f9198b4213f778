// The windows' event boundary: an error of any kind that a handler raises is logged under the
// handler's name and handed to the window's own reaction, never passed on; each handler holds
// the library's lock for its run, so no other thread's call runs inside it.
#include "platform/ui/EventBoundary.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "tests/support/OverlapProbe.h"

#include <QList>
#include <atomic>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// One call of the failure log, kept in the order the boundary made it.
struct LoggedFailure
{
    QString handler;
    QString description;
};

// Kept at namespace scope so the capture-free recordFailure can reach it; every test reads it
// through the fixture.
QList<LoggedFailure> logged;

void recordFailure(const QString& handler, const QString& description)
{
    logged.append({handler, description});
}

class EventBoundaryTest : public testing::Test
{
protected:
    // Clears before installing the recorder, so nothing an earlier test logged is counted here.
    void SetUp() override
    {
        logged.clear();
        EventBoundary::setFailureLog(&recordFailure);
    }
    // Unhooks the recorder so no later code logs into this file's list.
    void TearDown() override { EventBoundary::setFailureLog(nullptr); }
};

// The number every expected error without one of its own carries: a standard exception's and a
// thrown int's alike.
constexpr std::int32_t unspecifiedFailure = std::int32_t(0x80004005u);

} // namespace

TEST_F(EventBoundaryTest, EveryKindOfErrorIsLoggedUnderTheHandlersNameAndHandedToTheWindow)
{
    struct Case
    {
        const char* kind;
        std::function<void()> handler;
        std::int32_t number;
        QString description;
    };
    // A library error keeps its own number and text, bad_alloc becomes 7 with "Out of memory", a
    // standard exception keeps its what() text, and anything else gets both the shared number and
    // "Unspecified error".
    const Case cases[] = {
        {"library error", [] { throw ComError(3024, QStringLiteral("DAO"), QStringLiteral("Could not find file")); },
         3024, QStringLiteral("Could not find file")},
        {"out of memory", [] { throw std::bad_alloc(); }, 7, QStringLiteral("Out of memory")},
        {"standard exception", [] { throw std::runtime_error("disk gone"); }, unspecifiedFailure,
         QStringLiteral("disk gone")},
        {"anything else", [] { throw 42; }, unspecifiedFailure, QStringLiteral("Unspecified error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The fixture clears only once per test, so each case clears again for its size check to
        // count it alone.
        logged.clear();
        std::optional<ComError> told;
        // run returns false once the handler threw; the reaction gets the error the boundary built
        // from whatever was thrown.
        EXPECT_FALSE(EventBoundary::run(QStringLiteral("FrmTest.Cmd_Click"), c.handler,
                                        [&](const ComError& error) { told = error; }));
        // ASSERT, not EXPECT, so logged[0] and told-> are never read when absent.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged[0].handler, QStringLiteral("FrmTest.Cmd_Click"));
        EXPECT_EQ(logged[0].description, c.description);
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(told->number(), c.number);
        EXPECT_EQ(told->description(), c.description);
    }
}

TEST_F(EventBoundaryTest, OnlyAFailureIsReportedAndAFailingReactionGoesNoFurther)
{
    bool reacted = false;
    // A handler that returns normally makes run return true without calling the reaction or
    // logging.
    EXPECT_TRUE(EventBoundary::run(
        QStringLiteral("FrmTest.Form_Load"), [] {}, [&](const ComError&) { reacted = true; }));
    EXPECT_FALSE(reacted);
    EXPECT_TRUE(logged.isEmpty());

    // The reaction throws too: run still returns false and lets nothing out, and only the
    // handler's error is logged, so the size stays 1.
    EXPECT_FALSE(EventBoundary::run(
        QStringLiteral("FrmTest.Cmd_Click"), [] { throw ComError::runtime(5); },
        [](const ComError&) { throw std::runtime_error("the message box failed too"); }));
    ASSERT_EQ(logged.size(), 1);
    // The expected text is taken from ComError::runtime(5) itself rather than written out.
    EXPECT_EQ(logged[0].description, ComError::runtime(5).description());
}

TEST_F(EventBoundaryTest, NoOtherThreadsCallRunsInsideAHandler)
{
    // The probe counts callers inside enter at once; most is the highest count seen.
    OverlapProbe probe;
    auto enter = [&] { probe.enter(); };
    std::atomic<bool> stop = false;
    // Another thread's calls into the library, each under the library's lock as a call is.
    std::thread caller([&] {
        while (!stop) {
            // Held for the whole loop pass, so this thread's enter runs under the lock as the
            // library's calls do.
            const ApartmentLock call;
            enter();
        }
    });
    // Run with no reaction; 300 rounds give the other thread many chances to slip in, and if a
    // handler ran without the lock the probe would see two callers and most would reach 2.
    for (int i = 0; i < 300; ++i)
        EventBoundary::run(QStringLiteral("FrmTest.Timer_Timer"), enter);
    // Set before join, or the caller's loop never ends.
    stop = true;
    caller.join();
    EXPECT_EQ(probe.most, 1);
    EXPECT_TRUE(logged.isEmpty());
}
