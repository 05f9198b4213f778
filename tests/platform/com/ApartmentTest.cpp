// Calls from many threads into the library's objects: never two at once, in one object or in
// two that share state; events raised during a call reach their sinks on the calling thread,
// and a sink that calls back into the library from there is let in.
#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/LateBinding.h"
#include "tests/platform/com/component/TestGadget.h"
#include "tests/platform/com/component/TestGadgetServer.h"
#include "tests/support/OverlapProbe.h"
#include "tests/support/StubDispatch.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr int Threads = 8;
constexpr int CallsPerThread = 50;

// Objects whose one member notes how many calls are inside any of them at the same moment.
class Probe : public DispatchObject
{
public:
    static DispatchTable& table()
    {
        static DispatchTable table(u"Tests.Probe", {disp::method("Enter", &Probe::Enter)});
        return table;
    }
    const DispatchTable& dispatchTable() const override { return table(); }

    void Enter() { calls.enter(); }

    static inline OverlapProbe calls;
};

// Runs `call(thread)` on each of eight threads at once; the error text of each thread's
// first failure, empty for a thread without one.
template<typename Call>
std::vector<QString> onEightThreads(Call call)
{
    std::vector<QString> failures(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            try {
                for (int i = 0; i < CallsPerThread; ++i)
                    call(t);
            } catch (const ComError& error) {
                failures[t] = error.description() + " ";
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return failures;
}

// A sink that, on each event, adds one to the gadget's Count through the gadget's own
// interface, and notes whether the event came on the thread that raised it.
class CountingSink : public StubDispatch
{
public:
    explicit CountingSink(IDispatch* gadget) : mGadget(gadget) {}

    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        try {
            const int count = getProperty(mGadget, "Count").toInt();
            setProperty(mGadget, "Count", count + 1);
            // The event's value is the number of the thread that raised it.
            if (params->cArgs == 2 && raisers[params->rgvarg[1].lVal] != std::this_thread::get_id())
                ++elsewhere;
            return S_OK;
        } catch (const ComError&) {
            ++failed;
            return E_FAIL;
        }
    }

    std::thread::id raisers[Threads];
    std::atomic<int> elsewhere = 0;
    std::atomic<int> failed = 0;

private:
    IDispatch* mGadget;
};

} // namespace

TEST(Apartment, CallsFromManyThreadsRunOneAtATime)
{
    const ComPtr<Probe> probes[] = {ComPtr<Probe>::make(), ComPtr<Probe>::make()};
    Probe::calls.most = 0;
    // Half the threads share each object; the two objects share the count.
    const auto failures = onEightThreads([&](int t) { callMethod(probes[t % 2]->asDispatch(), "Enter"); });
    for (const QString& failure : failures)
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(Probe::calls.most, 1);
}

TEST(Apartment, SinksCallBackIntoTheLibraryFromEventsOnEveryThread)
{
    ComServer::start(testServer());
    const auto gadget = ComPtr<TestGadget>::make();
    IDispatch* object = gadget->asDispatch();
    ComPtr<IConnectionPointContainer> container = ComPtr<IDispatch>(object).query<IConnectionPointContainer>(
        IID_IConnectionPointContainer);
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(kGadgetEventsIid, point.put()), S_OK);
    CountingSink sink(object);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);

    const auto failures = onEightThreads([&](int t) {
        sink.raisers[t] = std::this_thread::get_id();
        callMethod(object, "Ping", {t, QStringLiteral("ping")});
    });
    for (const QString& failure : failures)
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(sink.failed, 0);
    EXPECT_EQ(sink.elsewhere, 0);
    // Each event's read and write of Count ran inside the call that raised it: none was lost.
    EXPECT_EQ(gadget->Count(), Threads * CallsPerThread);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST(Apartment, AThreadThatWaitsOpensTheLockAndHoldsItAgainAsDeepAsBefore)
{
    std::atomic<int> entered = 0;
    auto enter = [&] {
        const ApartmentLock call;
        ++entered;
    };
    {
        // A call, and a call back into the library from inside it, then a wait for the candidate.
        const ApartmentLock call;
        const ApartmentLock callBack;
        {
            const ApartmentLock::Released waiting;
            std::thread(enter).join();
        }
        EXPECT_EQ(entered, 1);
    }
    // Both holds were taken back and both are given up again: other threads still get in.
    std::thread(enter).join();
    EXPECT_EQ(entered, 2);
}
