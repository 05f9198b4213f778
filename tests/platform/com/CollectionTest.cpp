// Collection: positions from 1, keys without regard to case, the runtime's errors, and
// the same through IDispatch with Item as the default member.
#include "platform/com/Collection.h"
#include "platform/com/ComError.h"
#include "tests/support/DispatchCaller.h"

#include <gtest/gtest.h>

namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ComError& error) {
        return error.number();
    }
    return 0;
}

class CollectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        items->Add("first", "One");
        items->Add(2);
        items->Add("third", "Three");
    }

    ComPtr<Collection> items = ComPtr<Collection>::make();
};

TEST_F(CollectionTest, ItemsByPositionAndByKey)
{
    EXPECT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Item(1), QVariant("first"));
    EXPECT_EQ(items->Item(2), QVariant(2));
    EXPECT_EQ(items->Item(qint16(3)), QVariant("third"));
    // A position that is not whole rounds half to even: 2.5 is 2.
    EXPECT_EQ(items->Item(2.5), QVariant(2));
    EXPECT_EQ(items->Item("three"), QVariant("third"));
    EXPECT_EQ(items->Item("ONE"), QVariant("first"));
}

TEST_F(CollectionTest, BadIndexesAndDuplicateKeysGetTheRuntimeErrors)
{
    struct Case
    {
        const char* name;
        std::function<void()> action;
        int error;
    };
    const Case cases[] = {
        {"position 0", [&] { items->Item(0); }, 9},
        {"position past the end", [&] { items->Item(4); }, 9},
        {"position far beyond", [&] { items->Item(1e12); }, 9},
        {"unknown key", [&] { items->Item("Two"); }, 5},
        {"Null", [&] { items->Item(QVariant::fromValue(nullptr)); }, 94},
        {"an object", [&] { items->Item(QVariant::fromValue(DispatchPtr())); }, 13},
        {"duplicate key in other case", [&] { items->Add("again", "THREE"); }, 457},
        {"Null key", [&] { items->Add("x", QVariant::fromValue(nullptr)); }, 94},
        {"remove unknown key", [&] { items->Remove("Nope"); }, 5},
        {"remove past the end", [&] { items->Remove(9); }, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.action), c.error) << c.name;
    EXPECT_EQ(items->Count(), 3);
}

TEST_F(CollectionTest, RemoveClosesTheGapAndFreesTheKey)
{
    items->Remove("one");
    EXPECT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Item(1), QVariant(2));
    items->Add("new first", "One");
    EXPECT_EQ(items->Item("one"), QVariant("new first"));
    items->Remove(1);
    EXPECT_EQ(items->Item(1), QVariant("third"));
}

TEST_F(CollectionTest, HostsUseItThroughIDispatch)
{
    DispatchCaller host(items->asDispatch());
    EXPECT_EQ(host.idOf("item"), DISPID_VALUE);
    ASSERT_EQ(host.get("Count"), S_OK);
    EXPECT_EQ(host.result().lVal, 3);

    ASSERT_EQ(host.call("Add", DISPATCH_METHOD, {textArg("fourth"), textArg("Four")}), S_OK);
    ASSERT_EQ(host.call("Add", DISPATCH_METHOD, {intArg(5)}), S_OK);
    ASSERT_EQ(host.call("Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {textArg("FOUR")}), S_OK);
    EXPECT_EQ(host.resultText(), "fourth");
    ASSERT_EQ(host.call("Item", DISPATCH_PROPERTYGET, {intArg(5)}), S_OK);
    EXPECT_EQ(host.result().lVal, 5);

    ASSERT_EQ(host.call("Add", DISPATCH_METHOD, {intArg(6), textArg("four")}), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, hresultOf(0x800A01C9));
    ASSERT_EQ(host.call("Item", DISPATCH_METHOD, {intArg(9)}), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, hresultOf(0x800A0009));
    ASSERT_EQ(host.call("Remove", DISPATCH_METHOD, {intArg(1)}), S_OK);
    ASSERT_EQ(host.get("Count"), S_OK);
    EXPECT_EQ(host.result().lVal, 4);
}

TEST_F(CollectionTest, ObjectsComeBackAsTheSameObject)
{
    auto inner = ComPtr<Collection>::make();
    items->Add(objectValue(inner), "inner");
    EXPECT_EQ(objectFrom<Collection>(items->Item("inner")).get(), inner.get());
    DispatchCaller host(items->asDispatch());
    ASSERT_EQ(host.call("Item", DISPATCH_METHOD, {textArg("inner")}), S_OK);
    ASSERT_EQ(host.result().vt, VT_DISPATCH);
    EXPECT_EQ(host.result().pdispVal, inner->asDispatch());
}

} // namespace
