// The per-user settings store: values round-trip exactly, live in one INI file per
// application under XDG_CONFIG_HOME, and bad names are refused.
#include "platform/vb/Settings.h"

#include "tests/platform/vb/RuntimeError.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using Settings = TempFolderTest;

TEST_F(Settings, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle")), QString());
    EXPECT_EQ(
        GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), QStringLiteral("none")),
        QStringLiteral("none"));
    SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("Other"), QStringLiteral("x"));
    EXPECT_EQ(
        GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), QStringLiteral("none")),
        QStringLiteral("none"));
    EXPECT_EQ(
        GetSetting(QStringLiteral("VARA"), QStringLiteral("Print"), QStringLiteral("Other"), QStringLiteral("none")),
        QStringLiteral("none"));
}

TEST_F(Settings, ValuesRoundTripExactly)
{
    const char* values[] = {"全国计算机等级考试（一级）", "a, b",  "@odd",       "line1\r\nline2", "  padded  ", "",
                            "semi;colon = equals",        "#hash", "\"quoted\"", "true",           "12"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        const QString value = QString::fromUtf8(v);
        SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), value);
        EXPECT_EQ(GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"),
                             QStringLiteral("default")),
                  value);
    }
}

TEST_F(Settings, EachApplicationIsOneIniFileInTheUsersConfigFolder)
{
    SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), QStringLiteral("T1"));
    SaveSetting(QStringLiteral("Other"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), QStringLiteral("T2"));
    QFile file(temp.file(QStringLiteral("config/VARA.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Log]"));
    EXPECT_TRUE(text.contains("PaperTitle=T1"));
    EXPECT_FALSE(text.contains("T2"));
    EXPECT_EQ(GetSetting(QStringLiteral("Other"), QStringLiteral("Log"), QStringLiteral("PaperTitle")),
              QStringLiteral("T2"));
}

TEST_F(Settings, ANewConfigFolderTakesEffectAtOnce)
{
    SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), QStringLiteral("T1"));
    {
        TempFolder other;
        EXPECT_EQ(GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle")), QString());
    }
    EXPECT_EQ(GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle")),
              QStringLiteral("T1"));
}

TEST_F(Settings, NamesThatWouldLeaveTheStoreAreRefused)
{
    struct Case
    {
        const char* app;
        const char* section;
        const char* key;
    } const cases[] = {
        {"", "Log", "k"},  {"../x", "Log", "k"}, {"..", "Log", "k"},  {"a\\b", "Log", "k"},
        {"VARA", "", "k"}, {"VARA", "a/b", "k"}, {"VARA", "Log", ""}, {"VARA", "Log", "a\\b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + "|" + c.section + "|" + c.key);
        const QString app = QString::fromUtf8(c.app), section = QString::fromUtf8(c.section),
                      key = QString::fromUtf8(c.key);
        EXPECT_EQ(runtimeError([&] { SaveSetting(app, section, key, QStringLiteral("v")); }), 5);
        EXPECT_EQ(runtimeError([&] { GetSetting(app, section, key); }), 5);
    }
    EXPECT_FALSE(QFile::exists(temp.file(QStringLiteral("x.ini"))));
}
