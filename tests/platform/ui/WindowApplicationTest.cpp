// Windows and threads: a window call on a thread that does not own the application object is
// refused with the wrong-thread error, and a modal window, even one opened from a handler,
// waits for the candidate with the library's lock open so other threads' calls run meanwhile.
#include "platform/ui/WindowApplication.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/ui/EventBoundary.h"

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

constexpr quint32 wrongThread = 0x8001010Eu;

// The error `call` raises on a thread of its own, if any.
std::optional<ComError> raisedOnAnotherThread(void (*call)())
{
    std::optional<ComError> raised;
    std::thread([&] { raised = ComError::raisedBy(call); }).join();
    return raised;
}

} // namespace

TEST(WindowApplication, WindowCallsAreRefusedOnThreadsThatDoNotOwnTheApplication)
{
    for (void (*call)() : {&checkWindowThread, &ensureWindowApplication}) {
        const std::optional<ComError> refusal = raisedOnAnotherThread(call);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(quint32(refusal->hresult()), wrongThread);
        EXPECT_TRUE(refusal->description().contains(QStringLiteral("thread")));
        EXPECT_NO_THROW(call());
    }
}

TEST(WindowApplication, AModalWindowOpenedFromAHandlerWaitsWithTheLockOpen)
{
    std::thread worker;
    std::promise<void> entered;
    std::future<void> workerEntered = entered.get_future();
    bool workerGotIn = false;
    QDialog window;
    QTimer::singleShot(0, &window, [&] {
        worker = std::thread([&] {
            const ApartmentLock call;
            entered.set_value();
        });
        workerGotIn = workerEntered.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        window.accept();
    });
    {
        // The call that shows the window holds the lock, and so does the handler that opens it.
        const ApartmentLock call;
        EventBoundary::run(QStringLiteral("FrmTest.Cmd_Click"), [&] { execModal(window); });
    }
    worker.join();
    EXPECT_TRUE(workerGotIn);
}
