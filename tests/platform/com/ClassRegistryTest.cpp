// The class registry file: read as written by hand or by us, keys without regard to case,
// and refusal of what the file form cannot hold.
#include "platform/com/runtime/ClassRegistry.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ClassRegistryTest : public TempFolderTest
{
};

TEST_F(ClassRegistryTest, LivesUnderTheConfigFolder)
{
    EXPECT_EQ(ClassRegistry::defaultPath(), temp.file("config/com/classes.ini"));
}

TEST_F(ClassRegistryTest, ReadsKeysWithoutRegardToCase)
{
    temp.write("config/com/classes.ini", "; a comment\n"
                                         "\n"
                                         "[ProgID/Pevrolog.TrainInfo]\n"
                                         "  CLSID = {0000000A-0000-0000-0000-000000000000}  \n"
                                         "[CLSID/{0000000A-0000-0000-0000-000000000000}]\n"
                                         "InprocServer32=/opt/lib/libpevrolog92.so\n"
                                         "stray line without a value\n");
    ClassRegistry registry;
    ASSERT_TRUE(registry.load());
    EXPECT_EQ(registry.value("progid/PEVROLOG.TRAININFO/clsid"), "{0000000A-0000-0000-0000-000000000000}");
    EXPECT_EQ(registry.value("CLSID/{0000000a-0000-0000-0000-000000000000}/InprocServer32"),
              "/opt/lib/libpevrolog92.so");
    EXPECT_EQ(registry.value("ProgID/Pevrolog.Missing/CLSID"), "");
    EXPECT_EQ(registry.childNames("clsid"), QStringList{"{0000000A-0000-0000-0000-000000000000}"});
}

TEST_F(ClassRegistryTest, ChangesSurviveSavingAndEmptySectionsGo)
{
    ASSERT_TRUE(ClassRegistry::update([](ClassRegistry& r) {
        return r.setValue("ProgID/A.B/CLSID", "{1}") && r.setValue("ProgID/A.C/CLSID", "{2}")
               && r.setValue("TypeLib/{3}/Path", "/lib/path=with=equals.so");
    }));
    ClassRegistry registry;
    ASSERT_TRUE(registry.load());
    EXPECT_EQ(registry.value("TypeLib/{3}/Path"), "/lib/path=with=equals.so");
    ASSERT_TRUE(registry.setValue("progid/a.b/clsid", "{4}"));
    registry.remove("ProgID/A.C/CLSID");
    ASSERT_TRUE(registry.save());

    ClassRegistry reread;
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.value("ProgID/A.B/CLSID"), "{4}");
    EXPECT_EQ(reread.childNames("ProgID"), QStringList{"A.B"});
}

TEST_F(ClassRegistryTest, RefusesWhatTheFileCannotHold)
{
    ClassRegistry registry;
    EXPECT_FALSE(registry.setValue("NoSection", "x"));
    EXPECT_FALSE(registry.setValue("Section/", "x"));
    EXPECT_FALSE(registry.setValue("Section/Key", "two\nlines"));
    EXPECT_FALSE(registry.setValue("Bad]Section/Key", "x"));
    EXPECT_TRUE(registry.childNames("Section").isEmpty());
}

} // namespace
