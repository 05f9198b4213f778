// Note: a candidate's note on one question, a row of the client database's Notes table. The
// only writer of Notes. Init opens "Client.mdb" once and the object holds it until released;
// every member but GetNotesCount logs its own failures and returns its failure value.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>

class Database;
class Recordset;
class RecordsetDispatch;

class Note : public DispatchObject
{
public:
    Note();
    ~Note() override;

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The "KZ" flag: the note's question belongs to the second bank set. Callers read and
    // write it directly; builds without the flag neither load nor store it.
    bool mBoolkz = false;

    // Counts the notes of user UserId() and subject mSubjectCode() (-1: every one). Raises
    // every failure to the caller, also when Init has not opened the database.
    int GetNotesCount();
    int mSubjectCode() const { return mSubject; }
    void setMSubjectCode(int value) { mSubject = value; }
    void setBoolkz(bool value) { mBoolkz = value; }
    bool boolkz() const { return mBoolkz; }
    int NoteID() const { return mNoteID; }
    void setNoteID(int value) { mNoteID = value; }
    QString Name() const { return mName; }
    void setName(const QString& value) { mName = value; }
    QDateTime CreateDate() const { return mCreateDate; }
    bool IsShared() const { return mIsShared; }
    void setIsShared(bool value) { mIsShared = value; }
    QString Content() const { return mContent; }
    void setContent(const QString& value) { mContent = value; }
    int ViewTimes() const { return mViewTimes; }
    void setViewTimes(int value) { mViewTimes = value; }
    QString DataCode() const { return mDataCode; }
    void setDataCode(const QString& value) { mDataCode = value; }
    QString QuestionRecNo() const { return mQuestionRecNo; }
    void setQuestionRecNo(const QString& value) { mQuestionRecNo = value; }
    int UserId() const { return mUserId; }
    void setUserId(int value) { mUserId = value; }
    // The folder of "Client.mdb"; setting it raises 0x80040001 when the file is not there.
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value);
    // Adds a note on the question unless it already has one of that subject and user (-1:
    // any). The new note's id is not read back. `boolkz` is stored only where the build has it.
    bool Add(int nSubjectCode, const QString& strDataCode, const QString& strRecNo, const QString& strName,
             const QString& strContent, bool blnIsShared, int nUserId, bool& boolkz);
    bool Add(int nSubjectCode, const QString& strDataCode, const QString& strRecNo, const QString& strName,
             const QString& strContent, bool blnIsShared = false, int nUserId = -1);
    // Loads the first note of the question; NoteID() is -1 afterwards when there is none.
    // With `blnTimes` the load counts one view, in the object and in the row.
    void LoadFromOther(const QString& strDataCode, const QString& strQuestionRecNo, int nSubjectCode, bool& blnTimes,
                       int nUserId = -1);
    bool LoadFromID(int nNoteId, bool blnTimes = true, int nUserId = -1);
    // Writes Name, ViewTimes, Content and IsShared to the row of NoteID().
    bool Update();
    // The open rows of the caller's query on the held database, or null.
    std::shared_ptr<Recordset> GetRecordset(const QString& strSql);
    // The same with the statement's `?` parameters, for queries that compare with a text.
    std::shared_ptr<Recordset> GetRecordset(const QString& strSql, const QVariantList& parameters);
    bool Init(QString& strErrMsg);
    bool Delete(int nNoteId);
    bool IsExistNote(const QString& strDataCode, int nSubjectCode, const QString& strQuestionRecNo, int nUserId);

private:
    bool readMBoolkz() const { return mBoolkz; }
    void writeMBoolkz(bool value) { mBoolkz = value; }
    ComPtr<RecordsetDispatch> dispatchRecordset(const QString& strSql);

    std::shared_ptr<Recordset> openQuestionNotes(const QString& strDataCode, const QString& strRecNo, int nSubjectCode,
                                                 int nUserId);
    void ClearNote();
    void FillFromRecordset(const Recordset& notes, bool blnTimes);
    void storeViewTimes(Recordset& notes);
    Database& heldDatabase() const;
    void dropDatabase();

    QString mClientPath;
    int mNoteID = 0;
    QString mName;
    QDateTime mCreateDate;
    bool mIsShared = false;
    QString mContent;
    int mViewTimes = 0;
    QString mDataCode;
    QString mQuestionRecNo;
    int mUserId = 0;
    std::shared_ptr<Database> mDatabase;
    int mSubject = 0;
};
