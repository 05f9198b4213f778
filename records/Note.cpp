// Note: the note record over the Notes table of the client database.
#include "records/Note.h"

#include "platform/com/ComError.h"
#include "platform/dao/Field.h"
#include "platform/dao/RecordsetDispatch.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbPaths.h"
#include "records/Build.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"

#include <limits>

namespace {

bool hasNoteKz()
{
    return build().hasNoteKz;
}

bool lacksNoteKz()
{
    return !build().hasNoteKz;
}

} // namespace

Note::Note() : mCreateDate(vbDateZero())
{}

Note::~Note()
{
    dropDatabase();
}

// The KZ flag's two properties and Add's eighth argument exist only in builds that have
// the flag; the others' interface numbers its slots without them.
DispatchTable& Note::table()
{
    using AddWithKz = bool (Note::*)(int, const QString&, const QString&, const QString&, const QString&, bool, int,
                                     bool&);
    using AddPlain = bool (Note::*)(int, const QString&, const QString&, const QString&, const QString&, bool, int);
    static DispatchTable table(
        u"Pevrolog.Note",
        {
            disp::property("mBoolkz", &Note::readMBoolkz, &Note::writeMBoolkz).when(hasNoteKz),
            disp::method("GetNotesCount", &Note::GetNotesCount),
            disp::property("mSubjectCode", &Note::mSubjectCode, &Note::setMSubjectCode),
            disp::put("boolkz", &Note::setBoolkz).when(hasNoteKz),
            disp::get("boolkz", &Note::boolkz).when(hasNoteKz),
            disp::property("NoteID", &Note::NoteID, &Note::setNoteID),
            disp::property("Name", &Note::Name, &Note::setName),
            disp::get("CreateDate", &Note::CreateDate),
            disp::property("IsShared", &Note::IsShared, &Note::setIsShared),
            disp::property("Content", &Note::Content, &Note::setContent),
            disp::property("ViewTimes", &Note::ViewTimes, &Note::setViewTimes),
            disp::property("DataCode", &Note::DataCode, &Note::setDataCode),
            disp::property("QuestionRecNo", &Note::QuestionRecNo, &Note::setQuestionRecNo),
            disp::property("UserId", &Note::UserId, &Note::setUserId),
            disp::property("ClientPath", &Note::ClientPath, &Note::setClientPath),
            disp::method("Add", static_cast<AddWithKz>(&Note::Add), {false, -1, false}).when(hasNoteKz),
            disp::method("Add", static_cast<AddPlain>(&Note::Add), {false, -1}).when(lacksNoteKz),
            disp::method("LoadFromOther", &Note::LoadFromOther, {true, -1}),
            disp::method("LoadFromID", &Note::LoadFromID, {true, -1}),
            disp::method("Update", &Note::Update),
            disp::method("GetRecordset", &Note::dispatchRecordset),
            disp::method("Init", &Note::Init),
            disp::method("Delete", &Note::Delete),
            disp::method("IsExistNote", &Note::IsExistNote),
        });
    return table;
}

int Note::GetNotesCount()
{
    // Each condition brings its own leading blank; the statement keeps them as they come.
    const QString user = mUserId == -1 ? QString() : QStringLiteral(" CreateUserId=") + QString::number(mUserId);
    const QString subject = mSubject == -1 ? QString() : QStringLiteral(" SubjectCode=") + QString::number(mSubject);
    const QString conditions = !user.isEmpty() && !subject.isEmpty() ? user + QStringLiteral(" And ") + subject
                                                                     : user + subject;
    QString statement = QStringLiteral("Select Count(*) As RowsCount From Notes");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" Where ") + conditions;
    auto counted = heldDatabase().OpenRecordset(statement);
    const int count = rowFound(*counted) ? CLng(counted->Fields(u"RowsCount").Value()) : 0;
    counted->Close();
    return count;
}

void Note::setClientPath(const QString& value)
{
    ClientFolder::checkForNote(value);
    mClientPath = value;
}

bool Note::Add(int nSubjectCode, const QString& strDataCode, const QString& strRecNo, const QString& strName,
               const QString& strContent, bool blnIsShared, int nUserId, bool& boolkz)
{
    return guarded(QStringLiteral("Note.Add"), false, [&] {
        auto existing = openQuestionNotes(strDataCode, strRecNo, nSubjectCode, nUserId);
        const bool found = rowFound(*existing);
        existing->Close();
        if (found)
            return false;
        auto notes = heldDatabase().OpenRecordset(QStringLiteral("Select top 1 * From Notes"));
        notes->AddNew();
        notes->Fields(u"DataCode").setValue(strDataCode);
        notes->Fields(u"QuestionRecNo").setValue(strRecNo);
        notes->Fields(u"Name").setValue(strName);
        notes->Fields(u"Content").setValue(strContent);
        notes->Fields(u"CreateUserID").setValue(nUserId);
        notes->Fields(u"CreateDate").setValue(Now());
        notes->Fields(u"ViewTimes").setValue(0);
        notes->Fields(u"IsShared").setValue(blnIsShared);
        notes->Fields(u"SubjectCode").setValue(nSubjectCode);
        if (build().hasNoteKz)
            notes->Fields(u"boolkz").setValue(boolkz);
        notes->Update();
        notes->Close();
        return true;
    });
}

bool Note::Add(int nSubjectCode, const QString& strDataCode, const QString& strRecNo, const QString& strName,
               const QString& strContent, bool blnIsShared, int nUserId)
{
    bool boolkz = false;
    return Add(nSubjectCode, strDataCode, strRecNo, strName, strContent, blnIsShared, nUserId, boolkz);
}

void Note::LoadFromOther(const QString& strDataCode, const QString& strQuestionRecNo, int nSubjectCode, bool& blnTimes,
                         int nUserId)
{
    guarded(QStringLiteral("Note.LoadFromOther"), [&] {
        ClearNote();
        auto notes = openQuestionNotes(strDataCode, strQuestionRecNo, nSubjectCode, nUserId);
        if (rowFound(*notes)) {
            FillFromRecordset(*notes, blnTimes);
            if (blnTimes)
                storeViewTimes(*notes);
        }
        notes->Close();
    });
}

bool Note::LoadFromID(int nNoteId, bool blnTimes, int nUserId)
{
    return guarded(QStringLiteral("Note.LoadFromID"), false, [&] {
        ClearNote();
        QString statement = QStringLiteral("Select * From Notes Where NoteId=") + QString::number(nNoteId);
        if (nUserId != -1)
            statement += QStringLiteral(" And CreateUserID=") + QString::number(nUserId);
        auto notes = heldDatabase().OpenRecordset(statement);
        const bool found = rowFound(*notes);
        if (found) {
            mNoteID = nNoteId;
            FillFromRecordset(*notes, blnTimes);
            if (blnTimes)
                storeViewTimes(*notes);
        }
        notes->Close();
        return found;
    });
}

bool Note::Update()
{
    return guarded(QStringLiteral("Note.Update"), false, [&] {
        auto notes = heldDatabase().OpenRecordset(QStringLiteral("Select * From Notes Where NoteId=")
                                                  + QString::number(mNoteID));
        const bool found = rowFound(*notes);
        if (found) {
            notes->Edit();
            notes->Fields(u"Name").setValue(mName);
            notes->Fields(u"ViewTimes").setValue(mViewTimes);
            notes->Fields(u"Content").setValue(mContent);
            notes->Fields(u"IsShared").setValue(mIsShared);
            notes->Update();
        }
        notes->Close();
        return found;
    });
}

std::shared_ptr<Recordset> Note::GetRecordset(const QString& strSql)
{
    return GetRecordset(strSql, {});
}

std::shared_ptr<Recordset> Note::GetRecordset(const QString& strSql, const QVariantList& parameters)
{
    return guarded(QStringLiteral("Note.GetRecordset"), nullptr,
                   [&] { return heldDatabase().OpenRecordset(strSql, parameters); });
}

bool Note::Init(QString& strErrMsg)
{
    // Written out rather than guarded: a failure also hands its description to the caller.
    const auto fail = [&](const QString& description) {
        strErrMsg = description;
        dropDatabase();
        logFailure(QStringLiteral("Note.Init"), description);
        return false;
    };
    try {
        if (mDatabase)
            return true;
        const QString path = ClientFolder::databasePath(mClientPath);
        if (!fileExists(path)) {
            strErrMsg = path + QStringLiteral("数据库不存在!");
            return false;
        }
        mDatabase = openDatabase(path);
        return true;
    } catch (const ComError& e) {
        return fail(e.description());
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}

bool Note::Delete(int nNoteId)
{
    return guarded(QStringLiteral("Note.Delete"), false, [&] {
        Database& database = heldDatabase();
        database.Execute(QStringLiteral("Delete From Notes Where NoteId=") + QString::number(nNoteId));
        return database.RecordsAffected() >= 1;
    });
}

bool Note::IsExistNote(const QString& strDataCode, int nSubjectCode, const QString& strQuestionRecNo, int nUserId)
{
    return guarded(QStringLiteral("Note.IsExistNote"), false, [&] {
        auto notes = openQuestionNotes(strDataCode, strQuestionRecNo, nSubjectCode, nUserId);
        const bool found = rowFound(*notes);
        notes->Close();
        return found;
    });
}

// The notes on one question; -1 leaves out the subject or the user condition.
std::shared_ptr<Recordset> Note::openQuestionNotes(const QString& strDataCode, const QString& strRecNo,
                                                   int nSubjectCode, int nUserId)
{
    QString statement = QStringLiteral("Select * From Notes Where DataCode=? And QuestionRecNo=?");
    if (nSubjectCode != -1)
        statement += QStringLiteral(" And SubjectCode=") + QString::number(nSubjectCode);
    if (nUserId != -1)
        statement += QStringLiteral(" And CreateUserId=") + QString::number(nUserId);
    return heldDatabase().OpenRecordset(statement, {strDataCode, strRecNo});
}

void Note::ClearNote()
{
    mSubject = -1;
    mCreateDate = vbDateZero();
    mDataCode.clear();
    mQuestionRecNo.clear();
    mContent.clear();
    mName.clear();
    mUserId = -1;
    mIsShared = false;
    mNoteID = -1;
}

void Note::FillFromRecordset(const Recordset& notes, bool blnTimes)
{
    setMSubjectCode(readLong(notes, u"SubjectCode"));
    mNoteID = CLng(notes.Fields(u"NoteID").Value());
    mName = readText(notes, u"Name");
    mCreateDate = readDate(notes, u"CreateDate");
    mContent = readText(notes, u"Content");
    mDataCode = readText(notes, u"DataCode");
    mQuestionRecNo = readText(notes, u"QuestionRecNo");
    mUserId = readLong(notes, u"CreateUserID");
    const QVariant shared = notes.Fields(u"IsShared").Value();
    mIsShared = !IsNull(shared) && CBool(shared);
    // Builds without the flag count a view in memory on every load, whatever blnTimes says.
    // The count is a 32-bit whole number: a view past its largest value overflows and fails
    // the load, so nothing is written back.
    const qint64 views = qint64(readLong(notes, u"ViewTimes", 0)) + (blnTimes || !build().hasNoteKz ? 1 : 0);
    if (views > std::numeric_limits<qint32>::max())
        throw ComError::runtime(6);
    mViewTimes = qint32(views);
    if (build().hasNoteKz)
        mBoolkz = CBool(notes.Fields(u"BoolKZ").Value());
}

void Note::storeViewTimes(Recordset& notes)
{
    notes.Edit();
    notes.Fields(u"ViewTimes").setValue(mViewTimes);
    notes.Update();
}

// The database Init opened; without one a member fails as on an object that is not set.
Database& Note::heldDatabase() const
{
    if (!mDatabase)
        throw ComError::runtime(91);
    return *mDatabase;
}

void Note::dropDatabase()
{
    // Releasing the database closes it; rows handed out by GetRecordset then fail when read.
    mDatabase.reset();
}

// What a host receives from GetRecordset: the rows as an automation object, or Nothing.
ComPtr<RecordsetDispatch> Note::dispatchRecordset(const QString& strSql)
{
    auto rows = GetRecordset(strSql);
    return rows ? ComPtr<RecordsetDispatch>::make(std::move(rows)) : ComPtr<RecordsetDispatch>();
}
