// The notes window's queries: numbers in the text, the bank code as a parameter; the note rows
// read with the tolerant reads.
#include "records/NoteQueries.h"

#include "platform/dao/Recordset.h"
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

NoteListRow::Reader::Reader(const Recordset& rows)
    : mRows(rows), mNoteId(rows.fieldIndex(u"NoteId")), mName(rows.fieldIndex(u"Name"))
{}

std::optional<NoteListRow> NoteListRow::Reader::current() const
{
    const std::optional<qint32> noteId = tryReadLong(mRows, mNoteId, -1);
    if (!noteId)
        return std::nullopt;
    return NoteListRow{*noteId, tryReadText(mRows, mName, QString()).value_or(QString())};
}
