// A Database's lease on a pooled connection: the check of the file once per call, the busy
// rules handed to the pooled connection, and the Database's open recordsets, detached when it
// closes.
#include "platform/dao/ConnectionLease.h"

#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"

#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

ConnectionLease::ConnectionLease(std::shared_ptr<PooledConnection> pooled, int busyTimeoutMs)
    : mPooled(std::move(pooled)), mPath(mPooled->path()), mReadOnly(mPooled->readOnly()), mBusyTimeoutMs(busyTimeoutMs),
      mCheckedCall(ConnectionPool::currentCall())
{}

ConnectionLease::~ConnectionLease()
{
    close();
}

void ConnectionLease::close()
{
    if (!mPooled)
        return;
    for (Recordset* recordset : std::exchange(mRecordsets, {}))
        recordset->detach();
    mPooled.reset();
}

void ConnectionLease::checkFile()
{
    const quint64 call = ConnectionPool::currentCall();
    if (call == mCheckedCall)
        return;
    if (mPooled->checkFile() == PooledConnection::SameFile) {
        mCheckedCall = call;
        return;
    }
    // The path names another file, none, or one this process may no longer write. A file only
    // read goes on being read while nothing has taken its place; a write never goes into a file
    // no longer in its folder.
    if (!QFileInfo(mPath).isFile()) {
        if (mReadOnly) {
            mCheckedCall = call;
            return;
        }
        throw DaoError::make(DaoError::FileNotFound, QStringLiteral("DAO.Database"), mPath);
    }
    // The Database goes on with the file its path names now. Its recordsets keep what they took:
    // read-only ones their rows, updatable ones fail (they never read two files).
    mPooled = ConnectionPool::instance().acquire(mPath, mReadOnly);
    mCheckedCall = call;
}

sqlite3* ConnectionLease::handle()
{
    checkFile();
    mPooled->useBusyRules(mBusyTimeoutMs, mBusyObserver);
    sqlite3_set_last_insert_rowid(mPooled->handle(), mLastInsertRowid);
    return mPooled->handle();
}

void ConnectionLease::attach(Recordset* recordset)
{
    mRecordsets.push_back(recordset);
}

void ConnectionLease::detach(Recordset* recordset)
{
    std::erase(mRecordsets, recordset);
}

void ConnectionLease::afterWrite()
{
    mLastInsertRowid = sqlite3_last_insert_rowid(mPooled->handle());
    mPooled->afterWrite();
}

void ConnectionLease::setBusyObserver(std::function<void(int)> observer)
{
    mBusyObserver = std::make_shared<const std::function<void(int)>>(std::move(observer));
}
