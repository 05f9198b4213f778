// QuestionAnalysis: the lookup through tbl_totalinfo and tbl_public; both values are read
// without a Null default, so a missing one fails the lookup as the runtime's invalid use of Null.
#include "records/QuestionAnalysis.h"

#include "platform/com/ComError.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"
#include "records/QuestionBank.h"
#include "records/WriteCreatePaperLog.h"

namespace {

const QString bankStatement = QStringLiteral("Select * From tbl_totalinfo Where C_DataCode=?");
const QString analysisStatement = QStringLiteral("Select * From tbl_public Where C_Recno=?");

// The first row's column, raising when there is no row (3021) or its value is Null (94).
QString firstRowText(Recordset& rows, QAnyStringView column)
{
    if (!rowFound(rows))
        throw DaoError::make(DaoError::NoCurrentRecord, QStringLiteral("DAO.Recordset"));
    const QVariant value = rows.Fields(column).Value();
    if (IsNull(value))
        throw ComError::runtime(94);
    return CStr(value);
}

} // namespace

QString QuestionAnalysis::folder(const QString& dataMdbPath, bool kz)
{
    return kz ? dataMdbPath + QStringLiteral("KZ") : dataMdbPath;
}

QString QuestionAnalysis::lookup(const QString& dataMdbPath, bool kz, const QString& dataCode, const QString& recNo)
{
    const QString bankFolder = folder(dataMdbPath, kz);
    auto index = openReadOnlyDatabase(QuestionBank::indexPath(bankFolder));
    if (!kz)
        WriteCreatePaperLog(77, dataMdbPath, QStringLiteral("ss77"));
    WriteCreatePaperLog(77, bankStatement, QStringLiteral("ss77"));
    auto banks = index->OpenRecordset(bankStatement, {dataCode});
    const QString fileName = firstRowText(*banks, u"C_DataName");
    banks->Close();
    WriteCreatePaperLog(78, fileName, QStringLiteral("ss78"));
    // The name read from the index becomes a path: only a file inside the bank folder will do.
    if (!QuestionBank::isPlainFileName(fileName))
        throw ComError::runtime(5, QStringLiteral("题库文件名[") + fileName + QStringLiteral("]无效"));

    auto bank = openReadOnlyDatabase(QuestionBank::bankFilePath(bankFolder, fileName));
    WriteCreatePaperLog(79, analysisStatement, QStringLiteral("ss79"));
    auto analyses = bank->OpenRecordset(analysisStatement, {recNo});
    const QString analysis = firstRowText(*analyses, u"M_Analysis");
    analyses->Close();
    return analysis;
}
