#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

TempFolder::TempFolder() : mHadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    mOldConfigHome = qgetenv("XDG_CONFIG_HOME");
    QDir(mDir.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mDir.path() + QStringLiteral("/config")));
}

TempFolder::~TempFolder()
{
    if (mHadConfigHome)
        qputenv("XDG_CONFIG_HOME", mOldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempFolder::file(const QString& name) const
{
    return mDir.filePath(name);
}

QString TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}
