// TrainResult: the per-question results of a practice, rows of the client database's table
// TrainResult found by practice, bank code and question number. The object opens the client
// database when a member needs it and closes it after every write and load; GetRecordset
// leaves it open for the caller's reading.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>
#include <memory>

class Database;
class Recordset;
class RecordsetDispatch;

class TrainResult : public DispatchObject
{
public:
    ~TrainResult() override;

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The folder of "Client.mdb", stored without a check: a missing file fails the first open.
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value) { mClientPath = value; }
    // Adds one question's row (a second Add of the same question adds a second row).
    bool Add(int nTrainId, int nQuestionType, const QString& strDataCode, const QString& strRecNo,
             float sngQuestionScore, float sngStudentScore, const QString& strAnswer, const QString& strErrInfo,
             const QString& strErrInfoXml, int nDistin, int nDifficult, int nQuestionNo);
    // Records the candidate's answer and grading; false when the question has no row.
    bool Update(int nTrainId, const QString& strDataCode, const QString& strRecNo, float sngStudentScore,
                const QString& strAnswer, const QString& strErrInfo, const QString& strErrInfoXml);
    // Loads one question's result into the fields; false when it has no row.
    bool LoadTrainResultItem(int nTrainId, const QString& strDataCode, const QString& strRecNo);
    float QuestionScore() const { return mQuestionScore; }
    void setQuestionScore(float value) { mQuestionScore = value; }
    float StudentScore() const { return mStudentScore; }
    void setStudentScore(float value) { mStudentScore = value; }
    QString ErrInfo() const { return mErrInfo; }
    void setErrInfo(const QString& value) { mErrInfo = value; }
    QString ErrInfoXml() const { return mErrInfoXml; }
    void setErrInfoXml(const QString& value) { mErrInfoXml = value; }
    QString StudentAnswer() const { return mStudentAnswer; }
    void setStudentAnswer(const QString& value) { mStudentAnswer = value; }
    // The practice's results in paper order, each with its type's C_TestStyle and SubjectCode;
    // null when the practice does not exist or on failure (logged).
    std::shared_ptr<Recordset> GetRecordset(int nTrainId);
    int TrainID() const { return mTrainID; }
    void setTrainID(int value) { mTrainID = value; }
    int Distin() const { return mDistin; }
    void setDistin(int value) { mDistin = value; }
    int Difficult() const { return mDifficult; }
    void setDifficult(int value) { mDifficult = value; }

private:
    // GetRecordset as the host calls it: the recordset as an automation object, or Nothing.
    ComPtr<RecordsetDispatch> hostRecordset(int nTrainId);
    bool InitDB();
    void ClearTrainResult();
    bool GetTrainBaseInfo(int nTrainId, int& nSubjectCode, bool& blnOperation);
    // The row of one question; the two texts go in as parameters.
    std::shared_ptr<Recordset> openQuestion(int nTrainId, const QString& strDataCode, const QString& strRecNo);
    void closeDatabase();

    QString mClientPath;
    std::shared_ptr<Database> mDatabase;
    int mTrainID = 0;
    float mQuestionScore = 0;
    float mStudentScore = 0;
    QString mErrInfo;
    QString mErrInfoXml;
    QString mStudentAnswer;
    int mDistin = 0;
    int mDifficult = 0;
};
