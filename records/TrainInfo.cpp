// TrainInfo: the practice record.
#include "records/TrainInfo.h"

#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RecordsetDispatch.h"
#include "platform/vb/Settings.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbPaths.h"
#include "records/Build.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"
#include "records/PracticeJoin.h"
#include "records/ShowDlgHook.h"
#include "records/Utilities.h"

namespace {

bool hasPaperTitle()
{
    return build().hasPaperTitle;
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString practiceRow(int nTrainId)
{
    return QStringLiteral("Select * From TrainInfo Where TrainId=") + number(nTrainId);
}

} // namespace

DispatchTable& TrainInfo::table()
{
    static DispatchTable table(u"Pevrolog.TrainInfo",
                               {
                                   disp::property("UserId", &TrainInfo::UserId, &TrainInfo::setUserId),
                                   disp::method("GetTrainTimes", &TrainInfo::GetTrainTimes),
                                   disp::property("SubjectCode", &TrainInfo::SubjectCode, &TrainInfo::setSubjectCode),
                                   disp::get("TrainSubject", &TrainInfo::TrainSubject),
                                   disp::property("startDate", &TrainInfo::startDate, &TrainInfo::setStartDate),
                                   disp::property("endDate", &TrainInfo::endDate, &TrainInfo::setEndDate),
                                   disp::property("UserTime", &TrainInfo::UserTime, &TrainInfo::setUserTime),
                                   disp::get("TheoryNo", &TrainInfo::TheoryNo),
                                   disp::get("OperationNo", &TrainInfo::OperationNo),
                                   disp::property("AnswerScore", &TrainInfo::AnswerScore, &TrainInfo::setAnswerScore),
                                   disp::get("TrainScore", &TrainInfo::TrainScore),
                                   disp::property("TrainID", &TrainInfo::TrainID, &TrainInfo::setTrainID),
                                   disp::put("PaperTitle", &TrainInfo::setPaperTitle).when(hasPaperTitle),
                                   disp::method("GetRecordset", &TrainInfo::hostRecordset, {QString()}),
                                   disp::method("LoadFromID", &TrainInfo::LoadFromID),
                                   disp::get("TrainUser", &TrainInfo::TrainUser),
                                   disp::method("AddNewTrain", &TrainInfo::AddNewTrain),
                                   disp::property("ClientPath", &TrainInfo::ClientPath, &TrainInfo::setClientPath),
                                   disp::method("Init", &TrainInfo::Init),
                                   disp::method("ShowDlg", &TrainInfo::ShowDlg),
                                   disp::method("Update", &TrainInfo::Update),
                               });
    return table;
}

TrainInfo::~TrainInfo()
{
    try {
        closeDatabase();
    } catch (...) {
        // Nothing is left to report to while the object goes away.
    }
}

int TrainInfo::GetTrainTimes()
{
    return guarded(QStringLiteral("GetTrainTimes"), 0, [&] {
        // -1 stands for every user or every subject: its condition is left out.
        QStringList conditions;
        if (mUserId != -1)
            conditions.append(QStringLiteral(" UserId=") + number(mUserId));
        if (mSubjectCode != -1)
            conditions.append(QStringLiteral(" SubjectCode=") + number(mSubjectCode));
        QString sql = QStringLiteral("Select Count(*) As RowsCount From TrainInfo ");
        if (!conditions.isEmpty())
            sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
        auto rows = database().OpenRecordset(sql);
        const int count = rowFound(*rows) ? readLong(*rows, u"RowsCount") : 0;
        rows->Close();
        return count;
    });
}

float TrainInfo::TrainScore()
{
    return GetTrainScore(mTrainID);
}

float TrainInfo::GetTrainScore(int nTrainId)
{
    return guarded(QStringLiteral("GetTrainScore"), 0.0f, [&] {
        auto rows = database().OpenRecordset(
            QStringLiteral("Select Sum(QuestionScore) As TrainScore From TrainResult Where TrainID=")
            + number(nTrainId));
        // A practice without results sums to Null, which does not convert: logged, and 0.
        const float score = rowFound(*rows) ? CSng(rows->Fields(u"TrainScore").Value()) : 0.0f;
        rows->Close();
        return score;
    });
}

void TrainInfo::setPaperTitle(const QString& sPaperTitle)
{
    mPaperTitle = sPaperTitle;
    SaveSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"), sPaperTitle);
}

std::shared_ptr<Recordset> TrainInfo::GetRecordset(const QString& strSql)
{
    // OpenRecordset runs SELECTs only: a caller's action statement fails here, logged.
    return guarded(QStringLiteral("GetRecordset"), nullptr,
                   [&] { return database().OpenRecordset(strSql.isEmpty() ? practiceJoin() : strSql); });
}

ComPtr<RecordsetDispatch> TrainInfo::hostRecordset(const QString& strSql)
{
    auto rows = GetRecordset(strSql);
    return rows ? ComPtr<RecordsetDispatch>::make(std::move(rows)) : nullptr;
}

void TrainInfo::LoadFromID(int nTrainId)
{
    ClearTrainInfo();
    // What was read before a failure stays in the object.
    guarded(QStringLiteral("TrainInfo.LoadFromID"), [&] {
        auto rows = database().OpenRecordset(practiceRow(nTrainId));
        if (rowFound(*rows)) {
            mTrainID = nTrainId;
            mSubjectCode = readLong(*rows, u"SubjectCode");
            mStartDate = readDate(*rows, u"StartDate");
            mEndDate = readDate(*rows, u"EndDate");
            mUserTime = readLong(*rows, u"UseTime");
            mTheoryNo = readLong(*rows, u"TheoryNo");
            mOperationNo = readLong(*rows, u"OperationNo");
            mAnswerScore = readSingle(*rows, u"AnswerScore", -1.0f);
            // The practice's user is not the object's UserId, which stays the count filter.
            const int userId = readLong(*rows, u"UserID");

            mTrainUser = ComPtr<VARAUser>::make();
            mTrainUser->setClientPath(mClientPath);
            mTrainUser->Init(userId);
            mTrainSubject = ComPtr<SubjectInfo>::make();
            mTrainSubject->setClientPath(mClientPath);
            mTrainSubject->Init(mSubjectCode);
        }
        rows->Close();
    });
}

int TrainInfo::AddNewTrain(const QDateTime& dStartDate, int& nUserId, int nTheoryNo, int nOperationNo, int nSubjectCode)
{
    int result = -1;
    guarded(QStringLiteral("AddNewTrain"), [&] {
        Database& db = database();
        const QString text = startDateText(dStartDate);
        db.Execute(QStringLiteral("Insert Into TrainInfo (UserId,SubjectCode,StartDate,TheoryNo,OperationNo) Values(")
                   + number(nUserId) + u',' + number(nSubjectCode) + QStringLiteral(",#") + text + QStringLiteral("#,")
                   + number(nTheoryNo) + u',' + number(nOperationNo) + u')');
        if (db.RecordsAffected() < 1)
            return;
        // The number this connection's insert was given: the largest number in the table may
        // already belong to another writer's row.
        auto rows = db.OpenRecordset(QStringLiteral("Select @@IDENTITY As TrainId"));
        if (rowFound(*rows))
            result = readLong(*rows, u"TrainId");
        rows->Close();
    });
    return result;
}

QString TrainInfo::startDateText(const QDateTime& date)
{
    if (build().localeStartDate)
        return CStr(QVariant(date));
    const QDate d = date.date();
    const QTime t = date.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

void TrainInfo::setClientPath(const QString& value)
{
    ClientFolder::check(value);
    mClientPath = value;
}

bool TrainInfo::Init(QString& strErrMsg)
{
    const QString path = ClientFolder::databasePath(mClientPath);
    if (!fileExists(path)) {
        // The database held so far stays open.
        strErrMsg = path + QStringLiteral("数据库不存在!");
        return false;
    }
    // The one member whose caller gets the description as well as the log.
    try {
        closeDatabase();
        mDatabase = openDatabase(path);
        return true;
    } catch (const ComError& e) {
        mDatabase = nullptr;
        logFailure(QStringLiteral("TrainInfo.Init"), e.description());
        strErrMsg = e.description();
        return false;
    }
}

void TrainInfo::ShowDlg()
{
    const ShowDlgHook show = showDlgHook();
    // The library registers the window when it starts; only a program that links the data
    // classes alone can get here without one.
    if (!show)
        throw ComError(std::int32_t(0x80004001u), QStringLiteral("Pevrolog"),
                       QStringLiteral("No practice-log window has been registered"));
    show();
}

bool TrainInfo::Update(int nTrainId, const QDateTime& endDate, float sngScore)
{
    return guarded(QStringLiteral("TrainInfo.Update"), false, [&] {
        auto rows = database().OpenRecordset(practiceRow(nTrainId));
        if (!rowFound(*rows)) {
            rows->Close();
            return false;
        }
        rows->Edit();
        const QDateTime start = readDate(*rows, u"StartDate");
        rows->Fields(u"EndDate").setValue(endDate);
        rows->Fields(u"Score").setValue(sngScore);
        // Compared on the wall clock. A Null start counts from the date 0, which overflows the
        // seconds count: the edit fails before anything is written.
        if (toVbDate(endDate) > toVbDate(start))
            rows->Fields(u"UseTime").setValue(DateDiffSeconds(start, endDate));
        rows->Update();
        rows->Close();
        return true;
    });
}

void TrainInfo::ClearTrainInfo()
{
    mTrainID = -1;
    mSubjectCode = -1;
    mStartDate = vbDateZero();
    mEndDate = vbDateZero();
    mUserTime = -1;
    mTheoryNo = -1;
    mOperationNo = -1;
    mAnswerScore = -1.0f;
    mTrainUser = nullptr;
    mTrainSubject = nullptr;
}

Database& TrainInfo::database() const
{
    if (!mDatabase)
        throw ComError::runtime(91);
    return *mDatabase;
}

void TrainInfo::closeDatabase()
{
    Utilities().CloseAdoObject(mDatabase);
}
