// DataInfo: the question-bank description.
#include "records/DataInfo.h"

#include "platform/com/ComError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"
#include "records/QuestionBank.h"

DispatchTable& DataInfo::table()
{
    static DispatchTable table(u"Pevrolog.DataInfo",
                               {
                                   disp::property("TotalPath", &DataInfo::TotalPath, &DataInfo::setTotalPath),
                                   disp::property("LocalMdbPath", &DataInfo::LocalMdbPath, &DataInfo::setLocalMdbPath),
                                   disp::property("IsNet", &DataInfo::IsNet, &DataInfo::setIsNet),
                                   disp::property("DataCode", &DataInfo::DataCode, &DataInfo::setDataCode),
                                   disp::property("Description", &DataInfo::Description, &DataInfo::setDescription),
                                   disp::property("MdbName", &DataInfo::MdbName, &DataInfo::setMdbName),
                                   disp::method("InitDb", &DataInfo::InitDb),
                                   disp::property("SubjectCode", &DataInfo::SubjectCode, &DataInfo::setSubjectCode),
                                   disp::method("LoadFromDataCode", &DataInfo::LoadFromDataCode),
                               });
    return table;
}

void DataInfo::setTotalPath(const QString& value)
{
    if (mIsNet)
        return;
    const QString folder = value.endsWith(u'/') ? value : value + u'/';
    // An empty value names no folder at all, so it holds no Total.mdb either.
    if (value.isEmpty() || !fileExists(QuestionBank::indexPath(folder)))
        throw ComError(pathErrorNumber, QStringLiteral("DataInfo.TotalPath"),
                       QStringLiteral("目录[") + folder + QStringLiteral("]中不存在Total.mdb!"));
    mTotalPath = value;
}

void DataInfo::setLocalMdbPath(const QString& value)
{
    if (!mIsNet)
        return;
    // An empty path names no file.
    if (!fileExists(value))
        throw ComError(pathErrorNumber, QStringLiteral("DataInfo.LocalMdbPath"),
                       QStringLiteral("文件[") + value + QStringLiteral("]不存在!"));
    mLocalMdbPath = value;
}

bool DataInfo::InitDb(QString& strErrMsg)
{
    return guarded(QStringLiteral("DataInfo.InitDb"), false, [&] {
        if (mDatabase)
            return true;
        const QString path = mIsNet ? mLocalMdbPath : QuestionBank::indexPath(mTotalPath);
        try {
            mDatabase = openReadOnlyDatabase(path);
        } catch (const ComError& e) {
            strErrMsg = e.description();
            throw;
        }
        return true;
    });
}

bool DataInfo::LoadFromDataCode(const QString& strDataCode, int nSubjectCode)
{
    return guarded(QStringLiteral("DataInfo.LoadFromDataCode"), false, [&] {
        if (!mDatabase)
            throw ComError::runtime(91);
        QString statement = QStringLiteral("Select * From Tbl_Subject Where C_DataCode=?");
        // A subject of -1 stands for every subject: no condition at all.
        if (mIsNet && nSubjectCode != -1)
            statement += QStringLiteral(" And SubjectCode=") + QString::number(nSubjectCode);
        auto banks = mDatabase->OpenRecordset(statement, {strDataCode});
        const bool found = rowFound(*banks);
        if (found) {
            // Both read before any is stored, so a failed read changes nothing.
            const QString description = readText(*banks, u"C_DataDescription");
            const QString mdbName = readText(*banks, u"C_DataName");
            mDataCode = strDataCode;
            mSubjectCode = nSubjectCode;
            mDescription = description;
            mMdbName = mdbName;
        }
        banks->Close();
        return found;
    });
}
