// The notes window's queries on the Notes table, run through Note.GetRecordset: the banks that
// hold notes, and the notes of one bank, with the readers of their rows. A user or subject of -1
// leaves its condition out.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class Recordset;

// One note of a bank's list: its number and its name.
struct NoteListRow
{
    qint32 noteId;
    QString name;

    // Reads the rows of a bank's notes; it finds the columns once, for all rows.
    class Reader
    {
    public:
        explicit Reader(const Recordset& rows);
        // The note of the row the recordset stands on; nothing when its stored number is no
        // whole number (a file written by another tool), which leaves that note out and the
        // others listed. A name that cannot be read lists as empty text.
        std::optional<NoteListRow> current() const;

    private:
        const Recordset& mRows;
        int mNoteId, mName;
    };
};

// "Select DataCode From Notes " with the filter and " Group by DataCode". Each piece brings its
// own blanks, as the statement has always been written: for subject 3 and user 12 it reads
// "Select DataCode From Notes  Where  SubjectCode=3 And CreateUserId=12 Group by DataCode".
QString noteBanksStatement(qint32 userId, qint32 subjectCode);
// Every column of the notes of one bank, oldest first; the bank code is its one parameter.
QString bankNotesStatement(qint32 userId, qint32 subjectCode);

// The bank code of the current row of the banks statement.
QString noteBankCode(const Recordset& rows);
