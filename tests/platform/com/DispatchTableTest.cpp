// Dispatch ids as a table numbers them for the running build: a member the build leaves out
// moves every later member up one place, fixed ids stay where they are and are passed over,
// and a property's reader and writer share one id.
#include "tests/support/DispatchCaller.h"

#include "platform/com/DispatchObject.h"
#include "platform/com/runtime/ComPtr.h"

#include <gtest/gtest.h>

namespace {

// Read through hasShade and lacksShade each time the table numbers or finds a member, so flipping
// it switches between the two builds without rebuilding the table.
bool shadeShown = true;

bool hasShade()
{
    return shadeShown;
}

bool lacksShade()
{
    return !shadeShown;
}

class Panel : public DispatchObject
{
public:
    static DispatchTable& table()
    {
        // Built once; a when condition drops its row from a build, and withId pins an id that slot
        // numbering skips. With shade: Title 1, Shade 2, Apply 4 since 3 is taken, Resize 5, Close
        // 6; without: Title 1, Apply 2, Resize 4, Close 5. The two Resize rows, one per build,
        // fill one slot.
        static DispatchTable table(u"ComTest.Panel",
                                   {
                                       disp::property("Title", &Panel::Title, &Panel::setTitle),
                                       disp::property("Shade", &Panel::Shade, &Panel::setShade).when(hasShade),
                                       disp::method("Apply", &Panel::Apply),
                                       disp::property("Value", &Panel::Value, &Panel::setValue).withId(DISPID_VALUE),
                                       disp::method("Refresh", &Panel::Refresh).withId(3),
                                       disp::method("Resize", &Panel::ResizeWide).when(hasShade),
                                       disp::method("Resize", &Panel::Resize).when(lacksShade),
                                       disp::method("Close", &Panel::Close),
                                   });
        return table;
    }
    // Every instance answers with the one shared static table.
    const DispatchTable& dispatchTable() const override { return table(); }

    QString Title() const { return mTitle; }
    void setTitle(const QString& strTitle) { mTitle = strTitle; }
    int Shade() const { return 0; }
    void setShade(int) {}
    void Apply() {}
    int Value() const { return 0; }
    void setValue(int) {}
    void Refresh() {}
    void ResizeWide(int, int) {}
    void Resize(int) {}
    void Close() { mClosed = true; }

    bool closed() const { return mClosed; }

private:
    QString mTitle;
    bool mClosed = false;
};

class DispatchTableTest : public testing::Test
{
protected:
    // Restores the fuller build, since the flag is global and outlives each test.
    void TearDown() override { shadeShown = true; }

    const DispatchTable& table = Panel::table();
};

// The expected id of a member in each of the two builds.
struct Numbered
{
    const char* name;
    DISPID withShade;
    DISPID withoutShade;
};

TEST_F(DispatchTableTest, IdsFollowTheSlotsOfTheRunningBuild)
{
    const Numbered cases[] = {
        {"Title", 1, 1},
        {"Shade", 2, DISPID_UNKNOWN},
        // 3 is fixed, so Apply passes over it.
        {"Apply", 4, 2},
        {"Value", DISPID_VALUE, DISPID_VALUE},
        {"Refresh", 3, 3},
        {"Resize", 5, 4},
        {"Close", 6, 5},
    };
    for (const bool shown : {true, false}) {
        shadeShown = shown;
        for (const Numbered& c : cases) {
            const DISPID expected = shown ? c.withShade : c.withoutShade;
            // Names are lowered first, so the lookup must ignore case.
            EXPECT_EQ(table.idOf(QString::fromLatin1(c.name).toLower()), expected) << c.name << " " << shown;
            if (expected == DISPID_UNKNOWN)
                continue;
            // Asking for a method or a reader reaches both the methods and the properties' readers
            // by one id.
            const DispatchMember* member = table.find(expected, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
            ASSERT_NE(member, nullptr) << c.name << " " << shown;
            EXPECT_EQ(member->name, c.name) << shown;
        }
    }
    // The last id of the fuller build answers nothing in the other.
    shadeShown = false;
    // With shade gone, 6 lies past the last slot and finds nothing.
    EXPECT_EQ(table.find(6, DISPATCH_METHOD), nullptr);
}

TEST_F(DispatchTableTest, APropertysReaderAndWriterShareOneId)
{
    for (const bool shown : {true, false}) {
        shadeShown = shown;
        for (const char* name : {"Title", "Value"}) {
            const DISPID id = table.idOf(QString::fromLatin1(name));
            // The reader and the writer are found under one id, told apart only by the flags
            // passed to find.
            const DispatchMember* reader = table.find(id, DISPATCH_PROPERTYGET);
            const DispatchMember* writer = table.find(id, DISPATCH_PROPERTYPUT);
            ASSERT_NE(reader, nullptr) << name;
            ASSERT_NE(writer, nullptr) << name;
            EXPECT_EQ(reader->name, name);
            EXPECT_EQ(reader->kind, MemberKind::Get);
            EXPECT_EQ(writer->name, name);
            EXPECT_EQ(writer->kind, MemberKind::Put);
        }
    }
}

TEST_F(DispatchTableTest, TwoRowsOfOneNameServeTheBuildThatHasThem)
{
    for (const bool shown : {true, false}) {
        shadeShown = shown;
        // The same name gives the Resize row of the running build: two parameters with shade, one
        // without.
        const DispatchMember* resize = table.find(table.idOf(u"Resize"), DISPATCH_METHOD);
        ASSERT_NE(resize, nullptr) << shown;
        EXPECT_EQ(resize->parameterCount, shown ? 2 : 1);
    }
}

TEST_F(DispatchTableTest, AHostReachesTheMembersAfterAnAbsentOne)
{
    // Without shade, every member after Title moves up a slot, and a host calling by name must
    // still reach them.
    shadeShown = false;
    auto panel = ComPtr<Panel>::make();
    DispatchCaller host(panel->asDispatch());
    ASSERT_EQ(host.call("Close", DISPATCH_METHOD), S_OK);
    EXPECT_TRUE(panel->closed());
    ASSERT_EQ(host.put("Title", textArg("Left")), S_OK);
    ASSERT_EQ(host.get("Title"), S_OK);
    EXPECT_EQ(host.resultText(), "Left");
    // A member left out of the build is not known by name at all.
    EXPECT_EQ(host.get("Shade"), DISP_E_UNKNOWNNAME);
}

} // namespace
