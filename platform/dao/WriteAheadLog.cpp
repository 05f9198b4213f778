// Entering, folding and leaving the log. None of these ever waits for another connection: a
// lock held elsewhere only puts them off.
#include "platform/dao/WriteAheadLog.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace {

// The write-ahead log keeps its index in memory shared through a file beside the database.
// On network file systems that memory is not shared between machines, so two hosts would each
// trust their own index and damage the file; those stay in the rollback journal.
bool sharesMemoryAcrossProcesses(const QString& path)
{
    struct statfs info = {};
    if (statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:        // NFS
    case 0x517B:        // SMB
    case 0xFF534D42:    // CIFS
    case 0xFE534D42:    // SMB2
    case 0x01021997:    // 9P
    case 0x5346414F:    // AFS
    case 0x73757245:    // Coda
    case 0x564C:        // NCP
    case 0x00C36400:    // Ceph
    case 0x65735546:    // FUSE (sshfs and other remote mounts)
    case 0x786F4256:    // VirtualBox shared folders
        return false;
    default:
        return true;
    }
}

// Runs a journal_mode pragma and answers whether the file is in `wanted` afterwards. SQLite
// answers a switch it cannot make with the old mode, or fails it as busy.
bool switchJournal(sqlite3* db, const char* pragma, const char* wanted)
{
    sqlite3_stmt* stmt = nullptr;
    bool switched = false;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        switched = mode && sqlite3_stricmp(mode, wanted) == 0;
    }
    sqlite3_finalize(stmt);
    return switched;
}

constexpr const char* toLog = "PRAGMA journal_mode=WAL";
constexpr const char* toRollback = "PRAGMA journal_mode=DELETE";

} // namespace

bool WriteAheadLog::enter(sqlite3* db)
{
    if (sqlite3_db_readonly(db, "main") != 0 || !sharesMemoryAcrossProcesses(mPath))
        return false;
    mInUse = switchJournal(db, toLog, "wal");
    // The log's files are opened with the first read after the switch and kept while the
    // connection lives; open them now, while the file is sure to be where it was opened.
    if (mInUse)
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return mInUse;
}

void WriteAheadLog::fold(sqlite3* db) const
{
    if (mInUse && holdsFrames())
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void WriteAheadLog::leave() const
{
    if (!mInUse || QFileInfo::exists(mPath + QStringLiteral("-wal")) || !headerAsksForLog())
        return;
    // A connection of its own, without a busy handler: one that opens the file meanwhile makes
    // the switch fail at once, and leaves the log itself when it closes.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(mPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        switchJournal(db, toRollback, "delete");
    sqlite3_close(db);
}

bool WriteAheadLog::holdsFrames() const
{
    return QFileInfo(mPath + QStringLiteral("-wal")).size() > 0;
}

// SQLite keeps the journal kind in bytes 18 and 19 of the file's header: 2 for the log.
bool WriteAheadLog::headerAsksForLog() const
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}
