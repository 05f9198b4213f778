#include "platform/dao/DBEngine.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

const QString engineSource = QStringLiteral("DAO.DBEngine");

// The path of an existing file whose name differs from `path` only in case, component by
// component; `path` itself when it exists or when nothing matches.
QString resolveCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = QDir::fromNativeSeparators(path).split(u'/');
    QString resolved = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        const QString base = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        const QString exact = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + part : resolved + u'/' + part;
        if (QFileInfo::exists(exact)) {
            resolved = exact;
            continue;
        }
        const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return path;
        resolved = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + *match : resolved + u'/' + *match;
    }
    return resolved;
}

} // namespace

DBEngine& DBEngine::instance()
{
    static DBEngine engine;
    return engine;
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const QString& path, bool readOnly)
{
    const QString file = resolveCase(path);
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
    if (!readOnly)
        connection->useWriteAheadLog();
    return std::shared_ptr<Database>(new Database(connection));
}
