// Entering, folding and leaving the log. None of these ever waits for another connection: a
// lock held elsewhere only puts them off.
#include "platform/dao/WriteAheadLog.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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
constexpr int leaveAttempts = 5;

} // namespace

bool WriteAheadLog::enter(sqlite3* db)
{
    mMayUse = sqlite3_db_readonly(db, "main") == 0 && sharesMemoryAcrossProcesses(mPath);
    if (!mMayUse || !switchJournal(db, toLog, "wal"))
        return false;
    // The log's files are opened with the first read after the switch and kept while the
    // connection lives; open them now, while the file is sure to be where it was opened.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return true;
}

void WriteAheadLog::fold(sqlite3* db) const
{
    if (mMayUse && holdsFrames())
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void WriteAheadLog::leave() const
{
    if (!mMayUse)
        return;
    // Connections closing at the same moment may each find the other's switch connection open
    // and give up; the log is gone once both closed, and the one that tries again switches.
    for (int attempt = 0; attempt < leaveAttempts && !QFileInfo::exists(mPath + QStringLiteral("-wal")); ++attempt) {
        if (attempt > 0)
            sqlite3_sleep(QRandomGenerator::global()->bounded(1, 5));
        if (switchOnOwnConnection())
            return;
    }
}

// The switch needs a connection: one of its own, without a busy handler, so that a connection
// opened elsewhere meanwhile makes it fail at once (that one leaves the log when it closes).
// The header is read through SQLite, never through a handle of our own: closing a handle of
// ours would drop the locks SQLite's connections in this process hold on the file.
bool WriteAheadLog::switchOnOwnConnection() const
{
    sqlite3* db = nullptr;
    bool switched = false;
    if (sqlite3_open_v2(QFile::encodeName(mPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        switched = switchJournal(db, toRollback, "delete");
    sqlite3_close(db);
    return switched;
}

bool WriteAheadLog::holdsFrames() const
{
    return QFileInfo(mPath + QStringLiteral("-wal")).size() > 0;
}
