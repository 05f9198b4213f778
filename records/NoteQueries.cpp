// The notes window's queries: numbers in the text, the bank code as a parameter.
#include "records/NoteQueries.h"

QString noteBanksStatement(qint32 userId, qint32 subjectCode)
{
    QString filter;
    if (subjectCode != -1)
        filter = QStringLiteral(" SubjectCode=") + QString::number(subjectCode);
    if (userId != -1) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" And ");
        filter += QStringLiteral("CreateUserId=") + QString::number(userId);
    }
    QString statement = QStringLiteral("Select DataCode From Notes ");
    if (!filter.isEmpty())
        statement += QStringLiteral(" Where ") + filter;
    return statement + QStringLiteral(" Group by DataCode");
}

QString bankNotesStatement(qint32 userId, qint32 subjectCode)
{
    QString statement = QStringLiteral("Select * From Notes Where DataCode=?");
    if (userId != -1)
        statement += QStringLiteral(" And CreateUserId=") + QString::number(userId);
    if (subjectCode != -1)
        statement += QStringLiteral(" And SubjectCode=") + QString::number(subjectCode);
    return statement + QStringLiteral(" Order by CreateDate");
}
