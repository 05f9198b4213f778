// TrainResult: the question results of a practice.
#include "records/TrainResult.h"

#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetDispatch.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"
#include "records/Utilities.h"

DispatchTable& TrainResult::table()
{
    static DispatchTable table(
        u"Pevrolog.TrainResult",
        {
            disp::property("ClientPath", &TrainResult::ClientPath, &TrainResult::setClientPath),
            disp::method("Add", &TrainResult::Add),
            disp::method("Update", &TrainResult::Update),
            disp::method("LoadTrainResultItem", &TrainResult::LoadTrainResultItem),
            disp::property("QuestionScore", &TrainResult::QuestionScore, &TrainResult::setQuestionScore),
            disp::property("StudentScore", &TrainResult::StudentScore, &TrainResult::setStudentScore),
            disp::property("ErrInfo", &TrainResult::ErrInfo, &TrainResult::setErrInfo),
            disp::property("ErrInfoXml", &TrainResult::ErrInfoXml, &TrainResult::setErrInfoXml),
            disp::property("StudentAnswer", &TrainResult::StudentAnswer, &TrainResult::setStudentAnswer),
            disp::method("GetRecordset", &TrainResult::hostRecordset),
            disp::property("TrainID", &TrainResult::TrainID, &TrainResult::setTrainID),
            disp::property("Distin", &TrainResult::Distin, &TrainResult::setDistin),
            disp::property("Difficult", &TrainResult::Difficult, &TrainResult::setDifficult),
        });
    return table;
}

TrainResult::~TrainResult()
{
    try {
        closeDatabase();
    } catch (...) {
        // Nothing is left to report to while the object goes away.
    }
}

bool TrainResult::Add(int nTrainId, int nQuestionType, const QString& strDataCode, const QString& strRecNo,
                      float sngQuestionScore, float sngStudentScore, const QString& strAnswer,
                      const QString& strErrInfo, const QString& strErrInfoXml, int nDistin, int nDifficult,
                      int nQuestionNo)
{
    if (!InitDB())
        return false;
    const bool added = guarded(QStringLiteral("TrainResult.Add"), false, [&] {
        auto rows = mDatabase->OpenRecordset(QStringLiteral("Select top 1 * From TrainResult"));
        rows->AddNew();
        // Empty texts are stored as empty text, never as Null.
        rows->Fields(u"TrainID").setValue(nTrainId);
        rows->Fields(u"QuestionType").setValue(nQuestionType);
        rows->Fields(u"DataCode").setValue(strDataCode);
        rows->Fields(u"QuestionRecNo").setValue(strRecNo);
        rows->Fields(u"QuestionScore").setValue(sngQuestionScore);
        rows->Fields(u"Distin").setValue(nDistin);
        rows->Fields(u"Difficult").setValue(nDifficult);
        rows->Fields(u"AnswerScore").setValue(sngStudentScore);
        rows->Fields(u"Answer").setValue(strAnswer);
        rows->Fields(u"ErrInfo").setValue(strErrInfo);
        rows->Fields(u"ErrInfoXml").setValue(strErrInfoXml);
        rows->Fields(u"QuestionNo").setValue(nQuestionNo);
        rows->Update();
        rows->Close();
        return true;
    });
    closeDatabase();
    return added;
}

bool TrainResult::Update(int nTrainId, const QString& strDataCode, const QString& strRecNo, float sngStudentScore,
                         const QString& strAnswer, const QString& strErrInfo, const QString& strErrInfoXml)
{
    if (!InitDB())
        return false;
    const bool updated = guarded(QStringLiteral("TrainResult.Update"), false, [&] {
        auto rows = openQuestion(nTrainId, strDataCode, strRecNo);
        // A question without a row is not written, and that is not a success.
        const bool found = rowFound(*rows);
        if (found) {
            rows->Edit();
            rows->Fields(u"AnswerScore").setValue(sngStudentScore);
            rows->Fields(u"StudentAnswer").setValue(strAnswer);
            rows->Fields(u"ErrInfo").setValue(strErrInfo);
            rows->Fields(u"ErrInfoXml").setValue(strErrInfoXml);
            rows->Update();
        }
        rows->Close();
        return found;
    });
    closeDatabase();
    return updated;
}

bool TrainResult::LoadTrainResultItem(int nTrainId, const QString& strDataCode, const QString& strRecNo)
{
    ClearTrainResult();
    if (!InitDB())
        return false;
    // The log keeps this procedure's historical spelling. Fields read before a failure stay.
    const bool loaded = guarded(QStringLiteral("TrainResult.LoadTrianResultItem"), false, [&] {
        auto rows = openQuestion(nTrainId, strDataCode, strRecNo);
        const bool found = rowFound(*rows);
        if (found) {
            mTrainID = nTrainId;
            mErrInfo = readText(*rows, u"ErrInfo");
            mErrInfoXml = readText(*rows, u"ErrInfoXml");
            mStudentAnswer = readText(*rows, u"StudentAnswer");
            mQuestionScore = readSingle(*rows, u"QuestionScore", 0.0f);
            mStudentScore = readSingle(*rows, u"AnswerScore", 0.0f);
            mDistin = readLong(*rows, u"Distin", 1);
            // A Null difficulty keeps the reset's -1.
            mDifficult = readLong(*rows, u"Difficult", -1);
        }
        rows->Close();
        return found;
    });
    closeDatabase();
    return loaded;
}

std::shared_ptr<Recordset> TrainResult::GetRecordset(int nTrainId)
{
    if (!InitDB())
        return nullptr;
    return guarded(QStringLiteral("TrainResult.GetRecordset"), nullptr, [&]() -> std::shared_ptr<Recordset> {
        int subjectCode = 0;
        bool operation = false;
        if (!GetTrainBaseInfo(nTrainId, subjectCode, operation))
            return nullptr;
        QString sql = QStringLiteral("SELECT TR.*,TQ.C_TestStyle,TQ.SubjectCode"
                                     " From TrainInfo TI,TrainResult TR,Tbl_QuestionType TQ"
                                     " Where TI.TrainID = TR.TrainID And TR.TrainID =")
                      + QString::number(nTrainId)
                      + QStringLiteral(" And TQ.I_TypeID = TR.QuestionType"
                                       " And Cint(TQ.SubjectCode) = TI.SubjectCode");
        // Papers of subjects 2 and 3 number their operation questions in paper order; other
        // operation papers list them by part.
        if (operation && (subjectCode == 2 || subjectCode == 3))
            sql += QStringLiteral(" Order by TQ.I_TypeID,TR.QuestionNO");
        else if (operation)
            sql += QStringLiteral(" Order by TQ.I_TypeId,TR.Distin");
        else
            sql += QStringLiteral(" Order by TQ.I_TypeID, TR.QuestionNO");
        // The database stays open: the caller reads from it.
        return mDatabase->OpenRecordset(sql);
    });
}

ComPtr<RecordsetDispatch> TrainResult::hostRecordset(int nTrainId)
{
    auto rows = GetRecordset(nTrainId);
    return rows ? ComPtr<RecordsetDispatch>::make(std::move(rows)) : nullptr;
}

bool TrainResult::InitDB()
{
    return guarded(QStringLiteral("TrainResult.InitDB"), false, [&] {
        if (!mDatabase)
            mDatabase = openDatabase(ClientFolder::databasePath(mClientPath));
        return true;
    });
}

void TrainResult::ClearTrainResult()
{
    mTrainID = -1;
    mQuestionScore = -1.0f;
    mStudentScore = -1.0f;
    mErrInfo.clear();
    mErrInfoXml.clear();
    mStudentAnswer.clear();
    mDistin = -1;
    mDifficult = -1;
}

bool TrainResult::GetTrainBaseInfo(int nTrainId, int& nSubjectCode, bool& blnOperation)
{
    return guarded(QStringLiteral("TrainResult.GetTrainBaseInfo"), false, [&] {
        auto rows = mDatabase->OpenRecordset(QStringLiteral("Select * From TrainInfo Where TrainId=")
                                             + QString::number(nTrainId));
        const bool found = rowFound(*rows);
        if (found) {
            nSubjectCode = readLong(*rows, u"SubjectCode", 1);
            blnOperation = readLong(*rows, u"OperationNo", 0) >= 1;
        }
        rows->Close();
        return found;
    });
}

std::shared_ptr<Recordset> TrainResult::openQuestion(int nTrainId, const QString& strDataCode, const QString& strRecNo)
{
    return mDatabase->OpenRecordset(QStringLiteral("Select * From TrainResult Where TrainID=")
                                        + QString::number(nTrainId)
                                        + QStringLiteral(" And DataCode=? And QuestionRecNo=?"),
                                    {strDataCode, strRecNo});
}

void TrainResult::closeDatabase()
{
    Utilities().CloseAdoObject(mDatabase);
}
