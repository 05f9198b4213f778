// QuestionItem: question loading from the bank files or the local paper database.
#include "records/QuestionItem.h"

#include "platform/com/ComError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbPaths.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionBank.h"
#include "records/Utilities.h"

namespace {

// The type text of each question table the library knows, by its name in capitals.
struct Kind
{
    const char16_t* table;
    const char16_t* typeText;
};
constexpr Kind kinds[] = {
    {u"TBL_CHOICE", u"单选题"}, {u"TBL_CHOICES", u"多选题"}, {u"TBL_DISSERTATION", u"论述题"},
    {u"TBL_YESNO", u"是非题"},  {u"TBL_FILL", u"填空题"},    {u"TBL_OPERATION", u"操作题"},
};

const Kind* kindOf(const QString& upperTable)
{
    for (const Kind& kind : kinds)
        if (upperTable == QStringView(kind.table))
            return &kind;
    return nullptr;
}

// A document column; Null gives the one zero byte that stands for no document.
QByteArray readDocument(const Recordset& rows, QAnyStringView column)
{
    const QVariant value = rows.Fields(column).Value();
    return IsNull(value) ? QByteArray(1, '\0') : value.toByteArray();
}

} // namespace

DispatchTable& QuestionItem::table()
{
    static DispatchTable table(
        u"Pevrolog.QuestionItem",
        {
            disp::put("QuestionType", &QuestionItem::setQuestionType),
            disp::method("InitQuestionItem", &QuestionItem::InitQuestionItem),
            disp::property("DataCode", &QuestionItem::DataCode, &QuestionItem::setDataCode),
            disp::property("RecNo", &QuestionItem::RecNo, &QuestionItem::setRecNo),
            disp::property("SubjectCode", &QuestionItem::SubjectCode, &QuestionItem::setSubjectCode),
            disp::property("DataMdbPath", &QuestionItem::DataMdbPath, &QuestionItem::setDataMdbPath),
            disp::property("LocalPaperMdb", &QuestionItem::LocalPaperMdb, &QuestionItem::setLocalPaperMdb),
            disp::property("IsNet", &QuestionItem::IsNet, &QuestionItem::setIsNet),
            disp::get("ChoiceItems", &QuestionItem::ChoiceItems),
            disp::putRef("ChoiceItems", &QuestionItem::setChoiceItems),
            disp::method("GetResultDocBin", &QuestionItem::GetResultDocBin),
            disp::method("SetResultDocBin", &QuestionItem::SetResultDocBin),
            disp::method("GetInitDocBin", &QuestionItem::GetInitDocBin),
            disp::method("SetInitDocBin", &QuestionItem::SetInitDocBin),
            disp::get("QuestionType", &QuestionItem::QuestionType),
            disp::property("Title", &QuestionItem::Title, &QuestionItem::setTitle),
            disp::property("Answer", &QuestionItem::Answer, &QuestionItem::setAnswer),
            disp::property("IsTheory", &QuestionItem::IsTheory, &QuestionItem::setIsTheory),
        });
    return table;
}

void QuestionItem::setLocalPaperMdb(const QString& value)
{
    // An empty path names no file, so a host without a local paper database cannot set it empty.
    if (!fileExists(value))
        throw ComError(pathErrorNumber, QStringLiteral("QuestionItem"),
                       QStringLiteral("指定的文件[") + value + QStringLiteral("]不存在!"));
    mLocalPaperMdb = value;
}

bool QuestionItem::InitQuestionItem(QString& strErrMsg)
{
    return guarded(
        QStringLiteral("QuestionItem.InitQuestionItem"), false,
        [&] {
            // Cleared before anything can fail, so a failed load never shows the last question.
            ClearQuestion();
            if (!InitDbQuestion()) {
                strErrMsg = QStringLiteral("无法完成对题库的初始化!所对应的题库可能不存或者题库已损坏!");
                return false;
            }
            if (!LoadQuesitonFromRecNo(mRecNo, mIsNet ? mDataCode : QString())) {
                strErrMsg = QStringLiteral("无法获得指定号试题的内容!可能题库中指定的题号不存在!");
                return false;
            }
            return true;
        },
        [this] { mDatabase.reset(); });
}

void QuestionItem::ClearQuestion()
{
    mQuestionType.clear();
    mIsTheory = false;
    mTitle.clear();
    mAnswer.clear();
    mInitDoc = QByteArray(1, '\0');
    mResultDoc = QByteArray(1, '\0');
    mChoiceItems = nullptr;
}

bool QuestionItem::InitDbQuestion()
{
    return guarded(QStringLiteral("QuesitonItem.InitDbQuestion"), false, [&] {
        if (mIsNet) {
            // A bank file held from a standalone load, or another paper database, is not
            // the local paper database asked for now.
            if (!mDatabase || mHeldPath != mLocalPaperMdb)
                hold(mLocalPaperMdb);
            return true;
        }
        auto index = openReadOnlyDatabase(QuestionBank::indexPath(mDataMdbPath));
        const QString fileName = QuestionBank::bankFileName(*index, mDataCode);
        index->Close();
        if (fileName.isEmpty()) {
            Utilities().CreateLog(
                1, QStringLiteral("从Total.mdb中得到的科目代码为[") + mDataCode + QStringLiteral("]题库不存在!"),
                QStringLiteral("InitDbQuestion"));
            return false;
        }
        // The bank held so far stays when this one cannot be opened.
        hold(QuestionBank::bankFilePath(mDataMdbPath, fileName));
        return true;
    });
}

QString QuestionItem::GetQuestionTypeTblName(const QString& tableCode, const QString& dataCode)
{
    return guarded(QStringLiteral("QuestionItem.GetQuestionTypeTblName"), QString(),
                   [&] { return QuestionBank::questionTableName(heldDatabase(), tableCode, dataCode); });
}

bool QuestionItem::LoadQuesitonFromRecNo(const QString& recNo, const QString& dataCode)
{
    return guarded(QStringLiteral("QuestionItem.LoadQuesitonFromRecNo"), false, [&] {
        const QString table = GetQuestionTypeTblName(QuestionBank::tableCode(recNo), QString());
        if (table.isEmpty())
            return false;
        auto rows = openQuestionRows(QuestionBank::quotedName(table), recNo, dataCode);
        // A question missing from its table is a failed load, not an empty question.
        if (!rowFound(*rows)) {
            rows->Close();
            return false;
        }
        const QString upperTable = table.toUpper();
        const bool operation = upperTable == u"TBL_OPERATION";
        mTitle = readText(*rows, u"M_Title");
        mIsTheory = !operation;
        mAnswer = readText(*rows, operation ? QAnyStringView(u"M_Answer") : QAnyStringView(u"C_Answer"));

        const Kind* kind = kindOf(upperTable);
        // Essays are a kind of their own only in the builds that know them.
        if (kind && (upperTable != u"TBL_DISSERTATION" || build().hasEssayType)) {
            mQuestionType = QString::fromUtf16(kind->typeText);
            if (upperTable == u"TBL_CHOICE" || upperTable == u"TBL_CHOICES")
                mChoiceItems = GetChoiceVice(recNo, dataCode);
            if (operation) {
                mResultDoc = readDocument(*rows, u"O_RudeCont");
                mInitDoc = readDocument(*rows, u"O_AimCont");
            }
        }
        rows->Close();
        return true;
    });
}

ComPtr<Collection> QuestionItem::GetChoiceVice(const QString& recNo, const QString& dataCode)
{
    return guarded(QStringLiteral("QuestionItem.GetChoiceVice"), ComPtr<Collection>(), [&] {
        auto rows = openQuestionRows(QStringLiteral("Tbl_ChoiceVice"), recNo, dataCode,
                                     QStringLiteral(" Order By C_ChoiceAnswer"));
        auto choices = ComPtr<Collection>::make();
        // A key given twice is refused by the collection and fails the whole lookup.
        for (; !rows->isEOF(); rows->MoveNext())
            choices->Add(readText(*rows, u"M_answercont"), readText(*rows, u"C_choiceanswer"));
        rows->Close();
        return choices;
    });
}

void QuestionItem::hold(const QString& path)
{
    mDatabase = openReadOnlyDatabase(path);
    mHeldPath = path;
}

Database& QuestionItem::heldDatabase() const
{
    if (!mDatabase)
        throw ComError::runtime(91);
    return *mDatabase;
}

std::shared_ptr<Recordset> QuestionItem::openQuestionRows(const QString& table, const QString& recNo,
                                                          const QString& dataCode, const QString& order) const
{
    QString statement = QStringLiteral("Select * From ") + table + QStringLiteral(" Where C_RecNo=?");
    QVariantList parameters{recNo};
    if (!dataCode.isEmpty()) {
        statement += QStringLiteral(" And C_DataCode=?");
        parameters << dataCode;
    }
    // A subject of -1 stands for every subject: no condition at all.
    if (mIsNet && mSubjectCode != -1)
        statement += QStringLiteral(" And SubjectCode=") + QString::number(mSubjectCode);
    return heldDatabase().OpenRecordset(statement + order, parameters);
}
