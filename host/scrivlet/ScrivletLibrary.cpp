// Registering the stand-in document component from the demo host.
#include "host/scrivlet/ScrivletLibrary.h"

#include "host/ComponentLibrary.h"

#include <QCoreApplication>
#include <QDir>

QString ScrivletLibrary::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/scrivlet/libscrivlet.so"));
}

bool ScrivletLibrary::registerServer(QString& message, const QString& path)
{
    return ComponentLibrary::registerServer(path.isEmpty() ? defaultPath() : path, message);
}
