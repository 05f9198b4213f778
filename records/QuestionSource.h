// QuestionSource: where the windows load a question from (the bank folder, the local paper
// database and the mode, with the subject), and the one loader the review and notes windows share.
#pragma once

#include "platform/com/runtime/ComPtr.h"

#include <QString>

class QuestionItem;

struct QuestionSource
{
    QString DataMdbPath;
    QString LocalPaperMdb;
    bool IsNet = false;
    int SubjectCode = 0;

    // Question `recNo` of bank `dataCode`, loaded; nothing when it cannot be loaded: the failure
    // (InitQuestionItem's message, or the error raised while loading, such as a local paper
    // database that does not exist) is logged as type 4 under `procedure`.
    ComPtr<QuestionItem> load(const QString& dataCode, const QString& recNo, const QString& procedure) const;
};
