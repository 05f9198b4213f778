// A Database's hold on a pooled connection: the check of the file once per call, the busy rules
// handed to the pooled connection, and the register of this Database's recordsets, detached
// when it closes.
#include "platform/dao/Connection.h"

#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"

#include <QFileInfo>
#include <algorithm>
#include <cassert>
#include <sqlite3.h>
#include <utility>

Connection::Connection(std::shared_ptr<PooledConnection> pooled, int busyTimeoutMs)
    : mPooled(std::move(pooled)), mPath(mPooled->path()), mReadOnly(mPooled->readOnly()), mBusyTimeoutMs(busyTimeoutMs),
      mCheckedCall(ConnectionPool::currentCall())
{}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!mPooled)
        return;
    const std::vector<Recordset*> open = std::move(mRecordsets);
    mRecordsets.clear();
    for (Recordset* recordset : open) {
        mPooled->detach(recordset);
        recordset->detach();
    }
    mPooled.reset();
}

void Connection::checkFile()
{
    const quint64 call = ConnectionPool::currentCall();
    if (call == mCheckedCall)
        return;
    if (mPooled->stillNamesItsFile()) {
        mCheckedCall = call;
        return;
    }
    // The file was replaced or deleted since the last call. A file only read goes on being read
    // while nothing has taken its place; a write never goes into a file no longer in its folder.
    if (!QFileInfo(mPath).isFile()) {
        if (mReadOnly) {
            mCheckedCall = call;
            return;
        }
        throw DaoError::make(DaoError::FileNotFound, QStringLiteral("DAO.Database"), mPath);
    }
    // This Database goes on with the file its path names now. Its recordsets finished their
    // reads at the last hand-over, so none stands in a statement of the old connection; those
    // that read by key move along.
    std::shared_ptr<PooledConnection> fresh = ConnectionPool::instance().acquire(mPath, mReadOnly);
    for (Recordset* recordset : mRecordsets) {
        assert(!recordset->reading());
        mPooled->detach(recordset);
        fresh->attach(recordset);
    }
    mPooled = std::move(fresh);
    mCheckedCall = call;
}

sqlite3* Connection::handle()
{
    checkFile();
    mPooled->useBusyRules(mBusyTimeoutMs, mBusyObserver);
    sqlite3_set_last_insert_rowid(mPooled->handle(), mLastInsertRowid);
    return mPooled->handle();
}

quint64 Connection::generation()
{
    checkFile();
    return mPooled->generation();
}

void Connection::attach(Recordset* recordset)
{
    mRecordsets.push_back(recordset);
    mPooled->attach(recordset);
}

void Connection::detach(Recordset* recordset)
{
    mRecordsets.erase(std::remove(mRecordsets.begin(), mRecordsets.end(), recordset), mRecordsets.end());
    if (mPooled)
        mPooled->detach(recordset);
}

void Connection::beforeWrite()
{
    mPooled->beforeWrite();
}

void Connection::afterWrite()
{
    mLastInsertRowid = sqlite3_last_insert_rowid(mPooled->handle());
    mPooled->afterWrite();
}

void Connection::setBusyObserver(std::function<void(int)> observer)
{
    mBusyObserver = std::make_shared<const std::function<void(int)>>(std::move(observer));
}
