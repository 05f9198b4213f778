// Opening a database file: the path resolved without regard to case, then checks that fail
// early (a missing or empty file) before the file's pooled connection is handed out.
#include "platform/dao/DBEngine.h"

#include "platform/dao/ConnectionLease.h"
#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbPaths.h"

#include <QFileInfo>

namespace {

const QString engineSource = QStringLiteral("DAO.DBEngine");

} // namespace

DBEngine& DBEngine::instance()
{
    static DBEngine engine;
    return engine;
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const QString& path, bool readOnly)
{
    const QString file = resolvePath(path);
    const QFileInfo info(file);
    if (path.isEmpty() || !info.isFile())
        throw DaoError::make(DaoError::FileNotFound, engineSource, path);
    // An empty file would pass for an empty SQLite database; it is no database of ours.
    if (info.size() == 0)
        throw DaoError::make(DaoError::UnrecognizedFormat, engineSource, path);
    auto lease = std::make_shared<ConnectionLease>(ConnectionPool::instance().acquire(file, readOnly), mBusyTimeoutMs);
    return std::shared_ptr<Database>(new Database(lease));
}

void DBEngine::endOfCall()
{
    ConnectionPool::endOfCall();
}
