// The host helper: new objects by programmatic id, and one shared instance per process of
// a global class.
#include "platform/com/runtime/ComHost.h"
#include "tests/platform/com/runtime/ComponentLibrary.h"
#include "tests/support/DispatchCaller.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class HostHelperTest : public TempFolderTest
{
protected:
    void SetUp() override { ASSERT_EQ(library.registerServer(), S_OK); }
    void TearDown() override
    {
        ReleaseGlobalObjects();
        EXPECT_EQ(library.canUnloadNow(), S_OK);
        library.unregisterServer();
    }

    ComponentLibrary library;
};

TEST_F(HostHelperTest, CreateObjectMakesANewObjectEachTime)
{
    ComPtr<IDispatch> first, second;
    ASSERT_EQ(CreateObject("ComTest.Gadget", first), S_OK);
    ASSERT_EQ(CreateObject("comtest.gadget", second), S_OK);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());

    ComPtr<IDispatch> none;
    EXPECT_EQ(CreateObject("ComTest.Missing", none), CO_E_CLASSSTRING);
    EXPECT_FALSE(none);
}

TEST_F(HostHelperTest, GlobalClassesShareOneInstancePerProcess)
{
    ComPtr<IDispatch> first, second;
    ASSERT_EQ(GetGlobalObject("ComTest.SharedGadget", first), S_OK);
    DispatchCaller(first.get()).put("Caption", textArg("shared"));
    ASSERT_EQ(GetGlobalObject("COMTEST.SHAREDGADGET", second), S_OK);
    EXPECT_EQ(first.get(), second.get());
    DispatchCaller reader(second.get());
    ASSERT_EQ(reader.get("Caption"), S_OK);
    EXPECT_EQ(reader.resultText(), "shared");

    // A plain creatable class has no shared instance.
    ComPtr<IDispatch> plain;
    EXPECT_EQ(GetGlobalObject("ComTest.Gadget", plain), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(plain);

    first.reset();
    second.reset();
    // The shared instance lives on until the host lets it go.
    EXPECT_EQ(library.canUnloadNow(), S_FALSE);
}

} // namespace
