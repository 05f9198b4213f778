// The class registry file: read as written by hand or by us, keys without regard to case,
// refusal of what the file form cannot hold, lines it does not use kept through a change,
// readers that never miss the file while it is rewritten, the registry kept between reads, and
// a file that cannot be read refused with its reason and never written over.
#include "platform/com/runtime/ClassRegistry.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ClassRegistryTest : public TempFolderTest
{};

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

TEST_F(ClassRegistryTest, ChangingKeepsTheLinesItDoesNotUse)
{
    const QString path = temp.write("config/com/classes.ini", "; written by hand\r\n"
                                                              "[ProgID/A.B]\r\n"
                                                              "# the class of A.B\r\n"
                                                              "  CLSID = {1}  \r\n"
                                                              "Note=kept as it stands\r\n"
                                                              "a line without a value\r\n"
                                                              "\r\n"
                                                              "[ProgID/A.C]\r\n"
                                                              "CLSID={2}\r\n"
                                                              "\r\n"
                                                              "[Other]\r\n"
                                                              "Gone=1\r\n"
                                                              "; stays with its section\r\n");
    ASSERT_TRUE(ClassRegistry::update([](ClassRegistry& r) {
        r.remove("ProgID/A.C/CLSID");
        r.remove("Other/Gone");
        return r.setValue("progid/a.b/clsid", "{3}") && r.setValue("ProgID/A.B/Version", "2")
               && r.setValue("ProgID/A.D/CLSID", "{4}");
    }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "; written by hand\n"
                                            "[ProgID/A.B]\n"
                                            "# the class of A.B\n"
                                            "CLSID={3}\n"
                                            "Note=kept as it stands\n"
                                            "a line without a value\n"
                                            "Version=2\n"
                                            "\n"
                                            "[Other]\n"
                                            "; stays with its section\n"
                                            "[ProgID/A.D]\n"
                                            "CLSID={4}\n"
                                            "\n");
    ClassRegistry reread;
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.value("ProgID/A.B/Note"), "kept as it stands");
    EXPECT_EQ(reread.childNames("ProgID"), (QStringList{"A.B", "A.D"}));
    EXPECT_TRUE(reread.childNames("Other").isEmpty());
}

TEST_F(ClassRegistryTest, ReadersNeverMissTheFileWhileItIsRewritten)
{
    const QString key = "CLSID/{0000000A-0000-0000-0000-000000000000}/InprocServer32";
    const QString library = "/opt/lib/libpevrolog92.so";
    ASSERT_TRUE(ClassRegistry::update([&](ClassRegistry& r) { return r.setValue(key, library); }));

    // Registration again and again, as a host re-registering the library does; each pass
    // changes a value so the file is written anew.
    std::atomic<bool> done = false;
    std::atomic<bool> written = true;
    std::thread registering([&] {
        for (int pass = 0; pass < 400 && written; ++pass)
            written = ClassRegistry::update([&](ClassRegistry& r) {
                return r.setValue(key, library) && r.setValue("TypeLib/{1}/Pass", QString::number(pass));
            });
        done = true;
    });
    int loadMisses = 0, currentMisses = 0;
    while (!done) {
        ClassRegistry registry;
        if (!registry.load() || registry.value(key) != library)
            ++loadMisses;
        const auto current = ClassRegistry::current();
        if (!current || current->value(key) != library)
            ++currentMisses;
    }
    registering.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(loadMisses, 0);
    EXPECT_EQ(currentMisses, 0);
}

TEST_F(ClassRegistryTest, TheCurrentRegistryIsKeptUntilTheFileChanges)
{
    const QString path = ClassRegistry::defaultPath();
    // No file yet: an empty registry, and no error.
    const auto none = ClassRegistry::current();
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->contains("ProgID/A.B/CLSID"));

    ASSERT_TRUE(ClassRegistry::update([](ClassRegistry& r) { return r.setValue("ProgID/A.B/CLSID", "{1}"); }));
    const auto first = ClassRegistry::current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value("ProgID/A.B/CLSID"), "{1}");
    EXPECT_EQ(ClassRegistry::current(), first);

    ASSERT_TRUE(ClassRegistry::update([](ClassRegistry& r) { return r.setValue("ProgID/A.B/CLSID", "{2}"); }));
    const auto second = ClassRegistry::current();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value("ProgID/A.B/CLSID"), "{2}");
    EXPECT_EQ(first->value("ProgID/A.B/CLSID"), "{1}") << "a reader keeps the version it was given";

    ASSERT_TRUE(QFile::remove(path));
    const auto removed = ClassRegistry::current();
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->contains("ProgID/A.B/CLSID"));
}

// Each file that is not a registry the library can read: what load, current and update say,
// and the file left as it stands.
TEST_F(ClassRegistryTest, AFileThatCannotBeReadIsRefusedWithItsReasonAndLeftAlone)
{
    const QString path = ClassRegistry::defaultPath();
    QByteArray noise(3000, '\0');
    QRandomGenerator generator(38);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"random bytes", noise, "it is not a class registry (it holds bytes that are not text)"},
        {"text with a NUL", QByteArray("[ProgID/A.B]\nCLSID={1}\0\n", 24), "it is not a class registry"},
        {"Latin-1 text", "[ProgID/A.B]\nNote=caf\xe9\n", "it is not a class registry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp.write("config/com/classes.ini", c.bytes);
        const QString expected = "cannot read the class registry " + path + ": " + QLatin1String(c.reason);

        ClassRegistry registry;
        EXPECT_FALSE(registry.load());
        EXPECT_TRUE(registry.errorString().startsWith(expected)) << registry.errorString().toStdString();
        QString why;
        EXPECT_EQ(ClassRegistry::current(path, &why), nullptr);
        EXPECT_TRUE(why.startsWith(expected)) << why.toStdString();
        why.clear();
        EXPECT_FALSE(
            ClassRegistry::update([](ClassRegistry& r) { return r.setValue("ProgID/A.B/CLSID", "{2}"); }, path, &why));
        EXPECT_TRUE(why.startsWith(expected)) << why.toStdString();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes);
    }
}

TEST_F(ClassRegistryTest, APathThatCannotHoldTheFileSaysWhy)
{
    const QString path = ClassRegistry::defaultPath();
    const QString folder = temp.file("config/com");
    const auto setValue = [](ClassRegistry& r) { return r.setValue("ProgID/A.B/CLSID", "{1}"); };
    QString why;

    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(ClassRegistry::current(path, &why), nullptr);
    EXPECT_EQ(why, "cannot read the class registry " + path + ": it is a folder, not a file");
    EXPECT_FALSE(ClassRegistry::update(setValue, path, &why));
    EXPECT_EQ(why, "cannot read the class registry " + path + ": it is a folder, not a file");

    ASSERT_TRUE(QDir(folder).removeRecursively());
    temp.write("config/com", "a file where the registry's folder should be");
    EXPECT_EQ(ClassRegistry::current(path, &why), nullptr);
    EXPECT_EQ(why, "cannot read the class registry " + path + ": " + folder + " is a file, not a folder");
    EXPECT_FALSE(ClassRegistry::update(setValue, path, &why));
    EXPECT_EQ(why, "cannot write the class registry " + path + ": " + folder + " is a file, not a folder");

    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(path, path));
    ClassRegistry looped;
    EXPECT_FALSE(looped.load());
    EXPECT_EQ(looped.errorString(), "cannot read the class registry " + path + ": too many levels of symbolic links");
}

TEST_F(ClassRegistryTest, RemovingALibraryTakesOnlyWhatItServes)
{
    const QString gone = "/opt/gone/libpevrolog.so";
    ASSERT_TRUE(ClassRegistry::update([&](ClassRegistry& r) {
        return r.setValue("ProgID/A.B/CLSID", "{1}") && r.setValue("CLSID/{1}/InprocServer32", gone)
               && r.setValue("CLSID/{1}/ProgID", "A.B") && r.setValue("CLSID/{1}/Global", "1")
               && r.setValue("ProgID/A.C/CLSID", "{2}") && r.setValue("CLSID/{2}/InprocServer32", "/opt/other.so")
               && r.setValue("CLSID/{2}/ProgID", "A.C") && r.setValue("TypeLib/{9}/Path", gone)
               && r.setValue("TypeLib/{8}/Path", "/opt/other.so")
               // A.D's id was taken over by a class of the other library: it stays.
               && r.setValue("ProgID/A.D/CLSID", "{2}") && r.setValue("CLSID/{3}/InprocServer32", gone)
               && r.setValue("CLSID/{3}/ProgID", "A.D");
    }));
    ClassRegistry registry;
    ASSERT_TRUE(registry.load());
    EXPECT_EQ(registry.removeLibrary(gone), (QStringList{"A.B", "A.D"}));
    EXPECT_EQ(registry.childNames("CLSID"), QStringList{"{2}"});
    EXPECT_EQ(registry.childNames("ProgID"), (QStringList{"A.C", "A.D"}));
    EXPECT_EQ(registry.childNames("TypeLib"), QStringList{"{8}"});
}

} // namespace
