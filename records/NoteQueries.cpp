// The notes window's queries: numbers in the text, the bank code as a parameter.
#include "records/NoteQueries.h"

#include "platform/com/ComError.h"
#include "records/DataAccess.h"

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

QString noteBankCode(const Recordset& rows)
{
    return readText(rows, u"DataCode");
}

std::optional<NoteListRow> noteListRow(const Recordset& rows)
{
    qint32 noteId = 0;
    try {
        noteId = readLong(rows, u"NoteId");
    } catch (const ComError&) {
        return std::nullopt;
    }
    return NoteListRow{noteId, readText(rows, u"Name")};
}
