// Registering the stand-in document component from the demo host.
#include "host/scrivlet/ScrivletLibrary.h"

#include <QCoreApplication>
#include <QDir>

QString ScrivletLibrary::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/scrivlet/libscrivlet.so"));
}

ComponentLibrary::Outcome ScrivletLibrary::registerServer(const QString& path)
{
    return ComponentLibrary::registerServer(path.isEmpty() ? defaultPath() : path);
}
