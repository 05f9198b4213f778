// SubjectInfo: the exam subject record.
#include "records/SubjectInfo.h"

#include "platform/vb/VbConvert.h"
#include "records/ClientFolder.h"
#include "records/DataAccess.h"

DispatchTable& SubjectInfo::table()
{
    static DispatchTable table(
        u"Pevrolog.SubjectInfo",
        {
            disp::property("StudentKnow", &SubjectInfo::StudentKnow, &SubjectInfo::setStudentKnow),
            disp::property("Description", &SubjectInfo::Description, &SubjectInfo::setDescription),
            disp::property("Brief", &SubjectInfo::Brief, &SubjectInfo::setBrief),
            disp::property("SubjectCode", &SubjectInfo::SubjectCode, &SubjectInfo::setSubjectCode),
            disp::property("ClientPath", &SubjectInfo::ClientPath, &SubjectInfo::setClientPath),
            disp::method("Init", &SubjectInfo::Init),
        });
    return table;
}

QString SubjectInfo::SubjectCode() const
{
    return QString::number(mSubjectCode);
}

void SubjectInfo::setSubjectCode(const QString& value)
{
    mSubjectCode = CLng(QVariant(value));
}

void SubjectInfo::setClientPath(const QString& value)
{
    ClientFolder::check(value);
    mClientPath = value;
}

void SubjectInfo::Init(int nSubjectCode)
{
    LoadFromID(nSubjectCode);
}

void SubjectInfo::LoadFromID(int nSubjectCode)
{
    // Fields read before a failure keep their new values.
    guarded(QStringLiteral("SubjectInfo.LoadFromID"), [&] {
        auto database = openDatabase(ClientFolder::databasePath(mClientPath));
        auto subjects = database->OpenRecordset(QStringLiteral("Select * From Tbl_SubjectBrief Where SubjectCode=")
                                                + QString::number(nSubjectCode));
        if (rowFound(*subjects)) {
            mSubjectCode = nSubjectCode;
            mBrief = readText(*subjects, u"ExameBrief");
            mStudentKnow = readText(*subjects, u"StudentKnow");
            mDescription = readText(*subjects, u"Description");
        }
        subjects->Close();
        database->Close();
    });
}
