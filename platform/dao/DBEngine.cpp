// Opening a database file: the path resolved without regard to case, then checks that fail
// early (a missing or empty file, a file that is not SQLite) before the connection is handed
// out with the Jet functions registered and, for writers, the write-ahead log in use.
#include "platform/dao/DBEngine.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"
#include "platform/vb/VbPaths.h"

#include <QFileInfo>
#include <sqlite3.h>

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

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                   (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const ComError error = DaoError::fromSqlite(db, rc, engineSource);
        sqlite3_close(db);
        throw error;
    }
    auto connection = std::make_shared<Connection>(db, file, mBusyTimeoutMs);
    // Extended codes tell a failed type check from other constraint failures.
    sqlite3_extended_result_codes(db, 1);
    JetFunctions::registerOn(db);
    // SQLite reads the file only when asked; ask now, so a file that is not a database fails here.
    const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((check & 0xFF) == SQLITE_NOTADB)
        throw DaoError::make(DaoError::UnrecognizedFormat, engineSource, path);
    if (check != SQLITE_OK)
        throw DaoError::fromSqlite(db, check, engineSource);
    if (!readOnly) {
        connection->useWriteAheadLog();
        // The opening reads above held a snapshot: fold what others wrote meanwhile.
        connection->foldLog();
    }
    return std::shared_ptr<Database>(new Database(connection));
}
