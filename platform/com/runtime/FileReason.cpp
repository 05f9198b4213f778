// Reasons for failed file operations, from errno and from what lies on the path.
#include "platform/com/runtime/FileReason.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QString fileInTheWay(const QString& path)
{
    return QStringLiteral("%1 is a file, not a folder").arg(path);
}

// Makes `folder` and the missing folders above it; on failure gives the folder that could not
// be made, and the errno of the failure (0 when a file stands in its place).
bool makeEach(const QString& folder, QString& failed, int& error)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    failed = folder;
    error = 0;
    if (info.exists())
        return false;
    const QString parent = info.path();
    if (parent != folder && !makeEach(parent, failed, error))
        return false;
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
        return true;
    error = errno;
    if (QFileInfo(folder).isDir())
        return true; // made meanwhile by another process
    failed = folder;
    if (error == EEXIST)
        error = 0;
    return false;
}

} // namespace

QString withinSentence(const QString& text)
{
    const QString firstWord = text.section(u' ', 0, 0);
    if (firstWord.isEmpty() || !firstWord[0].isUpper() || firstWord.mid(1) != firstWord.mid(1).toLower())
        return text;
    return text[0].toLower() + text.mid(1);
}

QString asSentence(const QString& clause)
{
    return clause.isEmpty() ? clause : clause[0].toUpper() + clause.mid(1);
}

QString systemReason(int error)
{
    return withinSentence(QString::fromLocal8Bit(std::strerror(error)));
}

QString openFailureReason(const QString& path, int error)
{
    if (error == ENOENT && QFileInfo(path).isSymLink())
        return QStringLiteral("it is a link to %1, which does not exist").arg(QFileInfo(path).symLinkTarget());
    if (error == ENOTDIR) {
        for (QString folder = QFileInfo(path).path(); folder != QFileInfo(folder).path();
             folder = QFileInfo(folder).path()) {
            if (QFileInfo(folder).isFile())
                return fileInTheWay(folder);
        }
    }
    return systemReason(error);
}

bool makeFolders(const QString& folder, QString& reason)
{
    QString failed;
    int error = 0;
    if (makeEach(folder, failed, error))
        return true;
    if (error == 0)
        reason = fileInTheWay(failed);
    else if (failed == folder)
        reason = systemReason(error);
    else
        reason = QStringLiteral("%1 cannot be made: %2").arg(failed, systemReason(error));
    return false;
}
