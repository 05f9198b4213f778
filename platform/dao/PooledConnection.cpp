// Opening a pooled connection (the read that proves the file is a database, the Jet functions,
// the rollback journal), the identity check before reuse, the busy handler and the register of
// open recordsets.
#include "platform/dao/PooledConnection.h"

#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/JournalGuardVfs.h"
#include "platform/dao/Recordset.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace {

const QString engineSource = QStringLiteral("DAO.DBEngine");

bool statPath(const QString& path, struct stat& info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

qint64 modifiedNs(const struct stat& info)
{
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Whether SQLite finds that its open descriptor no longer is the file its path names.
bool descriptorMoved(sqlite3* db)
{
    int moved = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

// An idle connection holds no lock: none of its statements stands in the middle of a read.
[[maybe_unused]] bool noStatementReading(sqlite3* db)
{
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) {
        if (sqlite3_stmt_busy(stmt))
            return false;
    }
    return true;
}

// Bytes 18 and 19 of the header: 2 where the file asks for the write-ahead log.
bool leftInTheLog(const QString& path)
{
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 && header[18] == 2 && header[19] == 2;
}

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
        // it there the switch fails at once, without waiting, and a later opening tries again.
        const int kept = std::exchange(connection->mBusyTimeoutMs, 0);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        connection->mBusyTimeoutMs = kept;
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    connection->rememberFile();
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
    : mDb(db), mPath(std::move(path)), mReadOnly(readOnly)
{
    sqlite3_busy_handler(mDb, &PooledConnection::onBusy, this);
    ConnectionPool::instance().enlist(this);
}

PooledConnection::~PooledConnection()
{
    // Every Database and Recordset holds its connection, so none is left to detach here.
    assert(mRecordsets.empty());
    ConnectionPool::instance().discharge(this);
    sqlite3_close_v2(mDb);
}

void PooledConnection::rememberFile()
{
    struct stat info = {};
    if (!statPath(mPath, info))
        return;
    mDevice = info.st_dev;
    mInode = info.st_ino;
    mModifiedNs = modifiedNs(info);
    mSize = info.st_size;
}

bool PooledConnection::sameFileAsOpened(const struct stat& now) const
{
    return now.st_dev == mDevice && now.st_ino == mInode && !descriptorMoved(mDb);
}

bool PooledConnection::stillNamesItsFile()
{
    struct stat now = {};
    if (!statPath(mPath, now) || !sameFileAsOpened(now))
        return false;
    if (modifiedNs(now) != mModifiedNs || now.st_size != mSize) {
        // Another process wrote, or the file was overwritten in place by a copy: SQLite's own
        // check of the header's change counter would miss a copy whose counter happens to
        // match, so the cache goes either way.
        sqlite3_db_release_memory(mDb);
        ++mGeneration;
        mModifiedNs = modifiedNs(now);
        mSize = now.st_size;
    }
    return true;
}

void PooledConnection::useBusyRules(int timeoutMs, const BusyObserver& observer)
{
    mBusyTimeoutMs = timeoutMs;
    if (mBusyObserver != observer)
        mBusyObserver = observer;
}

void PooledConnection::attach(Recordset* recordset)
{
    mRecordsets.push_back(recordset);
}

void PooledConnection::detach(Recordset* recordset)
{
    mRecordsets.erase(std::remove(mRecordsets.begin(), mRecordsets.end(), recordset), mRecordsets.end());
}

void PooledConnection::beforeWrite()
{
    for (Recordset* recordset : std::vector<Recordset*>(mRecordsets))
        recordset->settle(Recordset::ForWrite);
    ++mGeneration;
}

void PooledConnection::afterWrite()
{
    rememberFile();
}

void PooledConnection::handOver()
{
    for (Recordset* recordset : std::vector<Recordset*>(mRecordsets))
        recordset->settle(Recordset::AtHandOver);
    // No statement of this connection is left reading: it holds no lock on the file now.
    assert(noStatementReading(mDb));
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
