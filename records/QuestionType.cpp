// QuestionType: the question type record.
#include "records/QuestionType.h"

#include "records/ClientFolder.h"
#include "records/DataAccess.h"

DispatchTable& QuestionType::table()
{
    static DispatchTable table(
        u"Pevrolog.QuestionType",
        {
            disp::property("AppExeName", &QuestionType::AppExeName, &QuestionType::setAppExeName),
            disp::property("Description", &QuestionType::Description, &QuestionType::setDescription),
            disp::property("ClientPath", &QuestionType::ClientPath, &QuestionType::setClientPath),
            disp::method("Init", &QuestionType::Init),
            disp::property("TypeCode", &QuestionType::TypeCode, &QuestionType::setTypeCode),
        });
    return table;
}

void QuestionType::setClientPath(const QString& value)
{
    ClientFolder::check(value);
    mClientPath = value;
}

void QuestionType::Init(int nQuestionType)
{
    ClearQuestionType();
    LoadFromID(nQuestionType);
}

void QuestionType::ClearQuestionType()
{
    mTypeCode = -1;
    mDescription.clear();
    mAppExeName.clear();
}

void QuestionType::LoadFromID(int nQuestionType)
{
    guarded(QStringLiteral("QuestionType.LoadFromID"), [&] {
        auto database = openDatabase(ClientFolder::databasePath(mClientPath));
        auto types = database->OpenRecordset(QStringLiteral("Select * From Tbl_QuestionType Where I_TypeID=")
                                             + QString::number(nQuestionType));
        // Several subjects may share a code: the first row is taken. Both texts are read before
        // anything is set, so a failed read leaves the type not found.
        if (rowFound(*types)) {
            const QString description = readText(*types, u"C_TestStyle");
            const QString program = readText(*types, u"C_Startexe");
            mTypeCode = nQuestionType;
            mDescription = description;
            mAppExeName = program;
        }
        types->Close();
        database->Close();
    });
}
