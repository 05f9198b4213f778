// DataInfo: the description of one question bank (display name and file name) from the bank
// index: Total.mdb of the bank folder, or the local paper database in the networked edition.
// InitDb opens the index once; the object holds it until it is released.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>
#include <memory>

class Database;

class DataInfo : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The folder of Total.mdb. Written only in the standalone edition, where a folder without
    // Total.mdb is refused (error 0x80040001); in the networked edition a write is ignored.
    QString TotalPath() const { return mTotalPath; }
    void setTotalPath(const QString& value);
    // The local paper database. Written only in the networked edition, where a missing file is
    // refused (error 0x80040001); in the standalone edition a write is ignored.
    QString LocalMdbPath() const { return mLocalMdbPath; }
    void setLocalMdbPath(const QString& value);
    bool IsNet() const { return mIsNet; }
    void setIsNet(bool value) { mIsNet = value; }
    QString DataCode() const { return mDataCode; }
    void setDataCode(const QString& value) { mDataCode = value; }
    QString Description() const { return mDescription; }
    void setDescription(const QString& value) { mDescription = value; }
    QString MdbName() const { return mMdbName; }
    void setMdbName(const QString& value) { mMdbName = value; }
    // Opens the index unless it is open already. On failure `strErrMsg` gets the engine's
    // description and the failure is logged.
    bool InitDb(QString& strErrMsg);
    int SubjectCode() const { return mSubjectCode; }
    void setSubjectCode(int value) { mSubjectCode = value; }
    // Loads bank `strDataCode` (of subject `nSubjectCode` in the networked edition, where -1
    // stands for every subject). False, with the fields unchanged, when there is no such bank.
    bool LoadFromDataCode(const QString& strDataCode, int nSubjectCode);

private:
    QString mTotalPath;
    QString mLocalMdbPath;
    bool mIsNet = false;
    QString mDataCode;
    QString mDescription;
    QString mMdbName;
    int mSubjectCode = 0;
    // Released (and so closed) with the object.
    std::shared_ptr<Database> mDatabase;
};
