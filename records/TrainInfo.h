// TrainInfo: one practice, a row of the client database's table TrainInfo. The host opens a
// practice (AddNewTrain), closes it with its score (Update), reads it back (LoadFromID) and
// lists practices with their totals (GetRecordset with the practice join of PracticeJoin.h).
// Init opens the client database, which the object keeps until the next Init or its release.
#pragma once

#include "platform/com/DispatchObject.h"
#include "platform/vb/VbDates.h"
#include "records/SubjectInfo.h"
#include "records/VARAUser.h"

#include <QDateTime>
#include <QString>
#include <memory>

class Database;
class Recordset;
class RecordsetDispatch;

class TrainInfo : public DispatchObject
{
public:
    ~TrainInfo() override;

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The user and subject whose practices GetTrainTimes counts (-1: all of them).
    int UserId() const { return mUserId; }
    void setUserId(int value) { mUserId = value; }
    int GetTrainTimes();
    int SubjectCode() const { return mSubjectCode; }
    void setSubjectCode(int value) { mSubjectCode = value; }
    ComPtr<SubjectInfo> TrainSubject() const { return mTrainSubject; }
    QDateTime startDate() const { return mStartDate; }
    void setStartDate(const QDateTime& value) { mStartDate = value; }
    QDateTime endDate() const { return mEndDate; }
    void setEndDate(const QDateTime& value) { mEndDate = value; }
    // Seconds used (the column UseTime).
    int UserTime() const { return mUserTime; }
    void setUserTime(int value) { mUserTime = value; }
    int TheoryNo() const { return mTheoryNo; }
    int OperationNo() const { return mOperationNo; }
    float AnswerScore() const { return mAnswerScore; }
    void setAnswerScore(float value) { mAnswerScore = value; }
    // The sum of the full marks of practice TrainID's results; 0 (logged) when it has none.
    float TrainScore();
    int TrainID() const { return mTrainID; }
    void setTrainID(int value) { mTrainID = value; }
    // Keeps the title for printing in the per-user settings ("VARA", "Log", "PaperTitle").
    void setPaperTitle(const QString& sPaperTitle);
    // The caller's SELECT, or the practice join when `strSql` is empty, opened on the client
    // database; null (logged) on failure, an action statement included. The caller closes it.
    std::shared_ptr<Recordset> GetRecordset(const QString& strSql = {});
    void LoadFromID(int nTrainId);
    ComPtr<VARAUser> TrainUser() const { return mTrainUser; }
    // Inserts a practice started at `dStartDate` and returns its number, or -1 (logged).
    int AddNewTrain(const QDateTime& dStartDate, int& nUserId, int nTheoryNo, int nOperationNo, int nSubjectCode);
    // The folder of "Client.mdb"; setting it checks that the file is there (error 0x80040001).
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value);
    bool Init(QString& strErrMsg);
    // Shows the practice-log window (registered by its folder, see ShowDlgHook.h).
    void ShowDlg();
    bool Update(int nTrainId, const QDateTime& endDate, float sngScore);

    // The text between the '#' marks of AddNewTrain's insert for a start at `date`.
    static QString startDateText(const QDateTime& date);

private:
    // GetRecordset as the host calls it: the recordset as an automation object, or Nothing.
    ComPtr<RecordsetDispatch> hostRecordset(const QString& strSql);
    float GetTrainScore(int nTrainId);
    void ClearTrainInfo();
    // The open client database; error 91 before Init has opened one.
    Database& database() const;
    void closeDatabase();

    QString mClientPath;
    std::shared_ptr<Database> mDatabase;
    int mTrainID = 0;
    int mSubjectCode = 0;
    int mUserId = 0;
    QDateTime mStartDate = vbDateZero();
    QDateTime mEndDate = vbDateZero();
    int mUserTime = 0;
    int mTheoryNo = 0;
    int mOperationNo = 0;
    float mAnswerScore = 0;
    ComPtr<VARAUser> mTrainUser;
    ComPtr<SubjectInfo> mTrainSubject;
    QString mPaperTitle;
};
