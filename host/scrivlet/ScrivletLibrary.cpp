// Where the demo host finds the stand-in document component.
#include "host/scrivlet/ScrivletLibrary.h"

#include <QCoreApplication>
#include <QDir>

QString ScrivletLibrary::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/scrivlet/libscrivlet.so"));
}
