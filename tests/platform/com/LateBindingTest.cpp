// Calls by member name from library code: values both ways, and failures as the
// runtime's errors.
#include "platform/com/LateBinding.h"
#include "platform/com/ComError.h"
#include "tests/platform/com/component/TestGadget.h"

#include <gtest/gtest.h>

namespace {

class LateBindingTest : public testing::Test
{
protected:
    ComPtr<TestGadget> gadget = ComPtr<TestGadget>::make();
    // Borrowed from gadget, which holds the reference that keeps the object alive for the test.
    IDispatch* object = gadget->asDispatch();
};

TEST_F(LateBindingTest, PropertiesAndMethodsByName)
{
    // Member names are matched without case, so "caption" finds Caption.
    setProperty(object, "caption", "hello");
    EXPECT_EQ(getProperty(object, "Caption"), QVariant("hello"));
    // (A QVariant built from a qint16 holds an int: an Integer needs fromValue.)
    EXPECT_EQ(callMethod(object, "Echo", {QVariant::fromValue<qint16>(3)}).typeId(), QMetaType::Short);
    // The empty QStringList is passed where the member takes its array of words; the result is the
    // word count, 2 for "a b".
    EXPECT_EQ(callMethod(object, "SplitWords", {"a b", QStringList()}), QVariant(2));

    auto child = ComPtr<TestGadget>::make();
    // objectValue wraps the gadget for the call and objectFrom takes it back out of the value
    // read, so the same object goes in and comes out.
    setProperty(object, "Child", objectValue(child));
    EXPECT_EQ(gadget->Child().get(), child.get());
    EXPECT_EQ(objectFrom<TestGadget>(getProperty(object, "Child")).get(), child.get());
}

TEST_F(LateBindingTest, FailuresBecomeTheRuntimesErrors)
{
    struct Case
    {
        const char* name;
        std::function<void()> call;
        int number;
    };
    // Each failure must surface as a thrown ComError with the listed number; a full HRESULT is
    // kept as it is rather than reduced to a small number.
    const Case cases[] = {
        {"Nothing", [] { callMethod(nullptr, "Close"); }, 91},
        {"no such member", [&] { callMethod(object, "Close"); }, 438},
        {"write to a read-only property", [&] { setProperty(object, "Extra", 1); }, 438},
        {"too many arguments",
         [&] {
             callMethod(object, "Fail", {1, 2});
         },
         450},
        {"not a number", [&] { setProperty(object, "Count", "many"); }, 13},
        {"too large", [&] { setProperty(object, "Small", 70000); }, 6},
        {"a runtime error raised by the member", [&] { callMethod(object, "Fail", {5}); }, 5},
        {"a full HRESULT raised by the member", [&] { callMethod(object, "Fail", {int(0x80040001)}); },
         int(0x80040001)},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned normally, which counts as a failure of the case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ComError& error) {
            EXPECT_EQ(error.number(), c.number) << c.name;
        }
    }
    try {
        callMethod(object, "Fail", {3021});
    } catch (const ComError& error) {
        EXPECT_EQ(error.source(), "ComTest.Gadget");
        EXPECT_EQ(error.description(), "Gadget failure 3021");
    }
}

} // namespace
