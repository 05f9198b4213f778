// A fresh temporary folder per test, with the per-user configuration (XDG_CONFIG_HOME)
// pointed inside it so tests never touch the real user's settings or class registry.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    QString path() const { return mDir.path(); }
    // The path of `name` inside the folder.
    QString file(const QString& name) const;
    // Writes `bytes` to `name` inside the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir mDir;
    QByteArray mOldConfigHome;
    bool mHadConfigHome;
};

// Fixture base for tests that want a TempFolder named `temp`.
class TempFolderTest : public testing::Test
{
protected:
    TempFolder temp;
};
