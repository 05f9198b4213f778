// ClientFolder: the members that look at the disk or raise the library's errors.
#include "records/ClientFolder.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbPaths.h"
#include "platform/vb/VbStrings.h"
#include "records/DataAccess.h"

QString ClientFolder::databasePath(const QString& clientPath)
{
    return joinPath(clientPath, databaseName());
}

void ClientFolder::check(const QString& clientPath)
{
    if (!fileExists(databasePath(clientPath)))
        throw ComError(pathErrorNumber, QStringLiteral("Pevrolog"),
                       QStringLiteral("路径[") + clientPath + QStringLiteral("]错误,路径下不存在") + databaseName()
                           + QStringLiteral("数据库"));
}

void ClientFolder::checkForNote(const QString& clientPath)
{
    if (!fileExists(databasePath(clientPath)))
        throw ComError(pathErrorNumber, QStringLiteral("Note.ClientPath"),
                       QStringLiteral("目录[") + joinPath(clientPath, QString()) + QStringLiteral("]不存在")
                           + databaseName());
}

QString ClientFolder::databaseForPicture(const QString& picname)
{
    const qsizetype at = picname.lastIndexOf(pictureFolderName(), -1, Qt::CaseInsensitive);
    if (at < 0)
        throw ComError::runtime(5);
    // The knowledge-point window names the database in small letters; a lookup of the path
    // ignores case, so it finds the file however the installation spells it.
    return picname.left(at) + databaseUnderRoot().toLower();
}

QString ClientFolder::archiveFolder(const QString& clientPath)
{
    const int at = InStrRev(clientPath, underRoot(), -1, vbTextCompare);
    if (at <= 0)
        throw ComError::runtime(5, QStringLiteral("路径[%1]中没有sysData,无法确定试卷存档文件夹").arg(clientPath));
    return clientPath.left(at - 1) + archiveUnderRoot();
}
