// QuestionBank: the bank index, bank files and question tables of the question banks.
#include "records/QuestionBank.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"

QString QuestionBank::indexPath(const QString& bankFolder)
{
    return joinPath(bankFolder, QStringLiteral("Total.mdb"));
}

QString QuestionBank::bankFileName(Database& index, const QString& dataCode)
{
    auto banks = index.OpenRecordset(QStringLiteral("Select * From Tbl_Subject Where C_DataCode=?"), {dataCode});
    const QString name = rowFound(*banks) ? readText(*banks, u"C_DataName") : QString();
    banks->Close();
    return isPlainFileName(name) ? name : QString();
}

QString QuestionBank::bankFilePath(const QString& bankFolder, const QString& fileName)
{
    return joinPath(bankFolder, fileName);
}

bool QuestionBank::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String(".."));
}

QString QuestionBank::tableCode(const QString& recNo)
{
    return recNo.mid(2, 2);
}

QString QuestionBank::questionTableName(Database& bank, const QString& tableCode, const QString& dataCode)
{
    QString statement = QStringLiteral("Select * From Tbl_Information Where C_TblCode=?");
    QVariantList parameters{tableCode};
    if (!dataCode.isEmpty()) {
        statement += QStringLiteral(" And C_DataCode=?");
        parameters << dataCode;
    }
    auto tables = bank.OpenRecordset(statement, parameters);
    const QString name = rowFound(*tables) ? readText(*tables, u"C_Tblname") : QString();
    tables->Close();
    // The name becomes a bracketed name in the question's statement; a bracket inside it could
    // close the brackets early, so such a name counts as none. A name that is no table of the
    // file is left for the question's own statement to fail on.
    return isQuotableName(name) ? name : QString();
}

bool QuestionBank::isQuotableName(const QString& table)
{
    return !table.isEmpty() && !table.contains(u'[') && !table.contains(u']');
}

QString QuestionBank::quotedName(const QString& table)
{
    return u'[' + table + u']';
}
