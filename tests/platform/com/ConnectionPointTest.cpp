// Connection points in the library: finding the point, listing points and connections,
// and event delivery that survives sinks failing or leaving during an event.
#include "tests/platform/com/component/TestGadget.h"
#include "tests/platform/com/component/TestGadgetServer.h"
#include "tests/support/StubDispatch.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A sink that counts its events and references and can act while it receives one.
class Sink : public StubDispatch
{
public:
    // Records the id and first argument of each event and then runs onEvent, so a test can change
    // connections in the middle of a delivery; answers E_FAIL when fail is set.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        lastId = id;
        // Arguments arrive last-first, so with two of them the first is rgvarg[1]: Ping(42, "x")
        // gives 42 here, and any other count records -1.
        lastValue = params->cArgs == 2 ? params->rgvarg[1].lVal : -1;
        ++events;
        if (onEvent)
            onEvent();
        return fail ? E_FAIL : S_OK;
    }

    int events = 0;
    DISPID lastId = 0;
    LONG lastValue = 0;
    bool fail = false;
    std::function<void()> onEvent;
};

// An object that is no IDispatch cannot be a sink.
struct NotASink : IUnknown
{
    // Only IUnknown is answered, so a query for the events interface or IDispatch fails and Advise
    // must refuse the object.
    HRESULT QueryInterface(REFIID riid, void** p) override
    {
        *p = riid == IID_IUnknown ? this : nullptr;
        return *p ? S_OK : E_NOINTERFACE;
    }
    // The counts are fixed because the object lives on the stack and references do not manage its
    // lifetime.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

class ConnectionPointTest : public testing::Test
{
protected:
    // The gadget, already built by the member initializer, is asked for its container through its
    // IDispatch, and the point for the events interface is kept for each test.
    void SetUp() override
    {
        ComServer::start(testServer());
        ComPtr<IConnectionPointContainer> container
            = ComPtr<IDispatch>(gadget->asDispatch()).query<IConnectionPointContainer>(IID_IConnectionPointContainer);
        ASSERT_TRUE(container);
        ASSERT_EQ(container->FindConnectionPoint(kGadgetEventsIid, point.put()), S_OK);
    }

    ComPtr<TestGadget> gadget = ComPtr<TestGadget>::make();
    ComPtr<IConnectionPoint> point;
};

TEST_F(ConnectionPointTest, ThePointKnowsItsInterfaceAndContainer)
{
    IID iid = GUID_NULL;
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, kGadgetEventsIid);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(point->GetConnectionPointContainer(container.put()), S_OK);
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.put()), S_OK);
    IConnectionPoint* listed[2] = {};
    ULONG fetched = 0;
    // Two are asked for but the gadget has one point, so Next gives S_FALSE with one fetched.
    EXPECT_EQ(points->Next(2, listed, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(listed[0], point.get());
    listed[0]->Release();
    ComPtr<IConnectionPoint> none;
    // The gadget's own interface is not an event interface, so no point is found for it.
    EXPECT_EQ(container->FindConnectionPoint(kGadgetIid, none.put()), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(container->FindConnectionPoint(kGadgetEventsIid, nullptr), E_POINTER);
}

TEST_F(ConnectionPointTest, ConnectionsAreListedWithTheirCookies)
{
    Sink first, second;
    DWORD a = 0, b = 0;
    ASSERT_EQ(point->Advise(&first, &a), S_OK);
    ASSERT_EQ(point->Advise(&second, &b), S_OK);
    NotASink stranger;
    // Preset to nonzero so the check below shows that a refused Advise writes a zero cookie.
    DWORD c = 99;
    EXPECT_EQ(point->Advise(&stranger, &c), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(c, 0u);

    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.put()), S_OK);
    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    // Connections are listed in the order they were made, each with the cookie Advise returned.
    EXPECT_EQ(data[0].dwCookie, a);
    EXPECT_EQ(data[1].dwCookie, b);
    for (ULONG i = 0; i < fetched; ++i)
        data[i].pUnk->Release();
    connections.reset();

    point->Unadvise(a);
    point->Unadvise(b);
    EXPECT_EQ(first.refs, 1u);
    EXPECT_EQ(second.refs, 1u);
}

TEST_F(ConnectionPointTest, EveryConnectedSinkGetsTheEventInTurn)
{
    Sink failing, leaving, last;
    failing.fail = true;
    DWORD failingCookie = 0, leavingCookie = 0, lastCookie = 0;
    // The failing sink comes first; its E_FAIL does not stop the other two from getting the event.
    point->Advise(&failing, &failingCookie);
    point->Advise(&leaving, &leavingCookie);
    point->Advise(&last, &lastCookie);
    // One sink disconnects itself and the one after it while it receives the event.
    leaving.onEvent = [&] {
        point->Unadvise(leavingCookie);
        point->Unadvise(lastCookie);
    };

    gadget->Ping(42, "x");
    EXPECT_EQ(failing.events, 1);
    EXPECT_EQ(leaving.events, 1);
    // The event was under way when it was disconnected.
    EXPECT_EQ(last.events, 1);
    EXPECT_EQ(last.lastId, 1);
    EXPECT_EQ(last.lastValue, 42);

    gadget->Ping(43, "y");
    EXPECT_EQ(failing.events, 2);
    EXPECT_EQ(leaving.events, 1);
    EXPECT_EQ(last.events, 1);
    point->Unadvise(failingCookie);
}

TEST_F(ConnectionPointTest, AnObjectThatGoesAwayReleasesItsSinks)
{
    Sink sink;
    DWORD cookie = 0;
    point->Advise(&sink, &cookie);
    EXPECT_EQ(sink.refs, 2u);
    // Advise took one reference, from 1 to 2; once the point and the gadget are both released, the
    // count is back to 1.
    point.reset();
    gadget.reset();
    EXPECT_EQ(sink.refs, 1u);
}

} // namespace
