// The question loader: the six values set, InitQuestionItem called, failures logged by the
// error convention of data members.
#include "records/QuestionSource.h"

#include "records/DataAccess.h"
#include "records/QuestionItem.h"

ComPtr<QuestionItem> QuestionSource::load(const QString& dataCode, const QString& recNo, const QString& procedure) const
{
    return guarded(procedure, ComPtr<QuestionItem>(), [&] {
        auto question = ComPtr<QuestionItem>::make();
        question->setDataMdbPath(DataMdbPath);
        question->setLocalPaperMdb(LocalPaperMdb);
        question->setIsNet(IsNet);
        question->setSubjectCode(SubjectCode);
        question->setDataCode(dataCode);
        question->setRecNo(recNo);
        QString message;
        if (!question->InitQuestionItem(message)) {
            logFailure(procedure, message);
            return ComPtr<QuestionItem>();
        }
        return question;
    });
}
