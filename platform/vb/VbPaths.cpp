// Paths and files. Resolution lists a folder only when the exact spelling of a component is
// missing, so the common case costs one existence test.
#include "platform/vb/VbPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace {

QString& libraryFolderOverride()
{
    static QString folder;
    return folder;
}

// The entry of `folder` that matches `name` without regard to case, or empty text.
QString matchingEntry(const QString& folder, const QString& name)
{
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString resolvePath(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(u'/');
    QString done;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString prefix = i == 0 ? QString() : done + u'/';
        if (part.isEmpty() || part == u"." || part == u".." || QFileInfo::exists(prefix + part)) {
            done = prefix + part;
            continue;
        }
        const QString folder = i == 0 ? QStringLiteral(".") : done.isEmpty() ? QStringLiteral("/") : done;
        const QString match = matchingEntry(folder, part);
        if (match.isEmpty())
            return prefix + parts.mid(i).join(u'/');
        done = prefix + match;
    }
    return done;
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(resolvePath(path)).isFile();
}

bool appendLine(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QString libraryFolder()
{
    if (!libraryFolderOverride().isEmpty())
        return libraryFolderOverride();
    // The file that holds this very function: the shared library when the code is loaded as
    // one, the program itself when it is linked in. Taken once, while a relative load path
    // still means what it meant at load time.
    static const QString detected = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) != 0 && info.dli_fname)
            return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
        return QDir::currentPath();
    }();
    return detected;
}

void setLibraryFolder(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    libraryFolderOverride() = f;
}
