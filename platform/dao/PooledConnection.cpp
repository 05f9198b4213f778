// Opening a pooled connection (the read that proves the file is a database, the Jet functions,
// the rollback journal), the file check once per call, and the busy handler.
#include "platform/dao/PooledConnection.h"

#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JournalGuardVfs.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString engineSource = QStringLiteral("DAO.DBEngine");

bool statPath(const QByteArray& path, struct stat& info)
{
    return ::stat(path.constData(), &info) == 0;
}

qint64 nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Bytes 18 and 19 of the header: 2 where the file asks for the write-ahead log.
bool leftInTheLog(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

// The journal mode a connection is in after `pragma` asks for one; empty when the switch failed.
QByteArray journalMode(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* stmt = nullptr;
    QByteArray mode;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        mode = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower();
    sqlite3_finalize(stmt);
    return mode;
}

std::atomic<quint64> generations{0};

} // namespace

std::shared_ptr<PooledConnection> PooledConnection::open(const QString& file, bool readOnly)
{
    std::shared_ptr<PooledConnection> connection = openAs(file, readOnly, QFile::encodeName(file), 0);
    // SQLite reads the file only when asked; ask now, so a file that is not a database fails here.
    int check = sqlite3_exec(connection->mDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (((check & 0xFF) == SQLITE_READONLY || (check & 0xFF) == SQLITE_CANTOPEN) && leftInTheLog(file)) {
        // A file an earlier build left in the write-ahead log, alone on a read-only medium: the
        // log's index cannot be made beside it, so it is read as the unchanging file it is there.
        connection = openAs(file, true, "file:" + QUrl::toPercentEncoding(file, "/") + "?immutable=1", SQLITE_OPEN_URI);
        check = sqlite3_exec(connection->mDb, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3* db = connection->mDb;
    if ((check & 0xFF) == SQLITE_NOTADB)
        throw DaoError::make(DaoError::UnrecognizedFormat, engineSource, file);
    if (check != SQLITE_OK)
        throw DaoError::fromSqlite(db, check, engineSource);
    if (!readOnly) {
        // Files the library writes stay in the rollback journal. A file an earlier build left in
        // the write-ahead log is folded and put back here; while another connection still holds
        // it there the switch fails at once, without waiting, and the connection is not pooled.
        const int kept = std::exchange(connection->mBusyTimeoutMs, 0);
        connection->mPoolable = journalMode(db, "PRAGMA journal_mode=DELETE") == "delete";
        connection->mBusyTimeoutMs = kept;
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    struct stat info = {};
    if (statPath(connection->mEncodedPath, info))
        connection->rememberFile(info);
    return connection;
}

std::shared_ptr<PooledConnection> PooledConnection::openAs(const QString& file, bool readOnly, const QByteArray& name,
                                                           int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(
        name.constData(), &db, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX | flags,
        JournalGuardVfs::name());
    if (rc != SQLITE_OK) {
        const ComError error = DaoError::fromSqlite(db, rc, engineSource);
        sqlite3_close(db);
        throw error;
    }
    std::shared_ptr<PooledConnection> connection(new PooledConnection(db, file, readOnly));
    // Extended codes tell a failed type check from other constraint failures.
    sqlite3_extended_result_codes(db, 1);
    JetFunctions::registerOn(db);
    return connection;
}

PooledConnection::PooledConnection(sqlite3* db, QString path, bool readOnly)
    : mDb(db), mPath(std::move(path)), mEncodedPath(QFile::encodeName(mPath)), mReadOnly(readOnly),
      mGeneration(++generations), mCheckedCall(ConnectionPool::currentCall())
{
    sqlite3_busy_handler(mDb, &PooledConnection::onBusy, this);
}

PooledConnection::~PooledConnection()
{
    sqlite3_close_v2(mDb);
}

void PooledConnection::rememberFile(const struct stat& info)
{
    mFile = FileId{quint64(info.st_dev), quint64(info.st_ino)};
    mModifiedNs = nanoseconds(info.st_mtim);
    mChangedNs = nanoseconds(info.st_ctim);
    mSize = info.st_size;
}

void PooledConnection::moveGeneration()
{
    mGeneration = ++generations;
}

PooledConnection::FileState PooledConnection::checkFile()
{
    return ConnectionPool::currentCall() == mCheckedCall ? mState : checkFileNow();
}

PooledConnection::FileState PooledConnection::checkFileNow()
{
    mCheckedCall = ConnectionPool::currentCall();
    if (mState == OtherFile)
        return mState;
    struct stat now = {};
    if (!statPath(mEncodedPath, now) || FileId{quint64(now.st_dev), quint64(now.st_ino)} != mFile) {
        mState = OtherFile;
        return mState;
    }
    const bool wholeSeconds = now.st_mtim.tv_nsec == 0 && now.st_ctim.tv_nsec == 0;
    const bool statusChanged = nanoseconds(now.st_ctim) != mChangedNs;
    if (!wholeSeconds && !statusChanged && nanoseconds(now.st_mtim) == mModifiedNs && now.st_size == mSize)
        return mState;
    // Another process wrote, or the file was overwritten in place by a copy: SQLite's own check
    // of the header's change counter would miss a copy whose counter happens to match, so the
    // cache goes either way. A change of the file's status may be a change of its permissions.
    sqlite3_db_release_memory(mDb);
    moveGeneration();
    rememberFile(now);
    if ((statusChanged || wholeSeconds) && !mReadOnly && ::access(mEncodedPath.constData(), W_OK) != 0)
        mState = OtherFile;
    return mState;
}

void PooledConnection::useBusyRules(int timeoutMs, const BusyObserver& observer)
{
    mBusyTimeoutMs = timeoutMs;
    if (mBusyObserver != observer)
        mBusyObserver = observer;
}

void PooledConnection::afterWrite()
{
    struct stat info = {};
    if (statPath(mEncodedPath, info))
        rememberFile(info);
    moveGeneration();
}

int PooledConnection::onBusy(void* data, int attempts)
{
    auto* self = static_cast<PooledConnection*>(data);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (attempts == 0)
        self->mBusySince = now;
    if (now - self->mBusySince >= self->mBusyTimeoutMs)
        return 0;
    if (self->mBusyObserver && *self->mBusyObserver)
        (*self->mBusyObserver)(attempts + 1);
    // Short waits first: most locks are held for one statement of the other process.
    sqlite3_sleep(std::min(1 << std::min(attempts, 5), 50));
    return 1;
}
