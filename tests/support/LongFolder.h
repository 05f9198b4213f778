// A folder whose path is exactly as long as a test needs, made of names of 200 bytes: for paths
// past the 512 bytes where SQLite's own file layer stops, up to the system's limit.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Makes and returns a folder inside `base` whose path is `length` bytes long.
inline QString makeLongFolder(const QString& base, int length)
{
    QString folder = base;
    while (QFile::encodeName(folder).size() + 201 < length)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    folder += QLatin1Char('/') + QString(length - QFile::encodeName(folder).size() - 1, QLatin1Char('e'));
    QDir().mkpath(folder);
    return folder;
}
