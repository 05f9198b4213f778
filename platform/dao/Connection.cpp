// The shared SQLite connection: its busy handler, the switch to the write-ahead log (kept off on
// network file systems, whose shared memory is not shared between machines), and the register
// of open recordsets, which it settles before a write and detaches before the handle closes.
#include "platform/dao/Connection.h"

#include "platform/dao/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <utility>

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

} // namespace

Connection::Connection(sqlite3* db, QString path, int busyTimeoutMs)
    : mDb(db), mPath(std::move(path)), mBusyTimeoutMs(busyTimeoutMs)
{
    sqlite3_busy_handler(mDb, &Connection::onBusy, this);
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!mDb)
        return;
    const std::vector<Recordset*> open = std::move(mRecordsets);
    mRecordsets.clear();
    for (Recordset* recordset : open)
        recordset->detach();
    sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool Connection::useWriteAheadLog()
{
    if (sqlite3_db_readonly(mDb, "main") != 0 || !sharesMemoryAcrossProcesses(mPath))
        return false;
    // A lock held elsewhere fails the switch at once instead of holding up the open.
    const int busyTimeout = std::exchange(mBusyTimeoutMs, 0);
    sqlite3_stmt* stmt = nullptr;
    bool switched = false;
    if (sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        // The mode the file is in afterwards; SQLite answers with the old one when the log
        // cannot be used, without raising an error.
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        switched = mode && sqlite3_stricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(stmt);
    mBusyTimeoutMs = busyTimeout;
    // The log's files are opened with the first read after the switch and kept while the
    // connection lives; open them now, while the file is sure to be where it was opened.
    if (switched)
        sqlite3_exec(mDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return switched;
}

void Connection::attach(Recordset* recordset)
{
    mRecordsets.push_back(recordset);
}

void Connection::detach(Recordset* recordset)
{
    mRecordsets.erase(std::remove(mRecordsets.begin(), mRecordsets.end(), recordset), mRecordsets.end());
}

void Connection::settleRecordsets()
{
    for (Recordset* recordset : std::vector<Recordset*>(mRecordsets))
        recordset->settle();
}

int Connection::onBusy(void* data, int attempts)
{
    auto* self = static_cast<Connection*>(data);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    if (attempts == 0)
        self->mBusySince = now;
    if (now - self->mBusySince >= self->mBusyTimeoutMs)
        return 0;
    if (self->mBusyObserver)
        self->mBusyObserver(attempts + 1);
    // Short waits first: most locks are held for one statement of the other process.
    sqlite3_sleep(std::min(1 << std::min(attempts, 5), 50));
    return 1;
}
