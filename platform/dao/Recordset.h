// The rows of one SELECT, read as DAO-style recordsets are read: a current row moved by
// MoveFirst/Next/Previous/Last, EOF and BOF, fields by name or position, and for a SELECT over
// one table Edit/AddNew/Update/Delete of its rows.
//
// A list takes its rows when it opens: the constructor runs the statement to its end, so no
// statement outlives the opening and no list ever holds a lock on its file. Two kinds, as DAO
// has them:
// - A read-only list (joins, aggregates, views) keeps the rows of its opening, whatever happens
//   to the file after.
// - An updatable list (one table) keeps the set of rows of its opening, each known by its key:
//   the table's primary key, or for a table without one its rowid together with the values it
//   was read with (a rowid alone can be given to another row). Each row's values are those of
//   the call that first reads it after a move: the first use of the list in a later call checks
//   its file once, and when the file changed, a row is read again by its key when the list
//   reads it (a row gone fails with 3167). Update and Delete are optimistic: a row another
//   writer changed or deleted since the list read it fails with 3197 or 3167, nothing is
//   written, and the list then shows what the file holds. A list never reads two files: when
//   the path names another file, or none, an updatable list fails with an error naming it; a
//   read-only list reads on.
// An error met while taking the rows is kept in its place: the rows before it read as usual,
// and the move that reaches its row raises it. A stored value that does not fit its column
// fails the reading of that field alone.
//
// States. Every list is in one of these; checkState() checks what each requires.
//   KeptRows   read-only. mRows: the values of every row; mFailure: the error after the last
//              row, if any; mPos in [-1, rows]; mBuffer empty; mStale empty.
//   KeptKeys   updatable, no edit pending. mRows: per row the values (columns 0..n-1), then the
//              rowid and the primary key's columns (hidden); mStale: one flag per row, set for
//              rows to read again before use; mRowsGeneration: the file's generation the
//              unflagged rows were read at; mDecidedPos: the row whose values were last found
//              good for the reads until the next move.
//   Editing    KeptKeys with Edit pending on the current row: mBuffer and mDirty, one per column.
//   Adding     KeptKeys with AddNew pending: mBuffer and mDirty, one per column.
//   Closed     by Close or by its Database's closing. Holds nothing; every member fails (3420).
// Moves: opening -> KeptRows or KeptKeys; KeptKeys -> Editing (Edit) or Adding (AddNew);
// Editing/Adding -> KeptKeys (Update, CancelUpdate, a move, a failed optimistic check);
// any -> Closed. mCounted (RecordCount: the rows reached so far, all after MoveLast) never
// exceeds the rows kept.
#pragma once

#include "platform/com/ComError.h"
#include "platform/dao/JetType.h"
#include "platform/dao/PooledConnection.h"
#include "platform/dao/RecordsetRows.h"
#include "platform/dao/TableRowSql.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class ConnectionLease;
class Field;
class Fields;

class Recordset
{
public:
    enum EditModeEnum { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    class Fields Fields() const;
    // The field of that name, without regard to case; error 3265 when there is none.
    Field Fields(QAnyStringView name) const;
    // The field at `index` (from 0); error 3265 when there is none.
    Field Fields(int index) const;
    // BOF and EOF (named so because EOF is a C macro).
    bool isBOF() const;
    bool isEOF() const;
    int RecordCount() const;
    bool Updatable() const;
    int EditMode() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Edit();
    void AddNew();
    // Writes the pending Edit or AddNew as one statement. On failure the row stays as it was
    // and the edit stays pending, so it can be corrected or cancelled; a row another writer
    // changed meanwhile fails with 3197, ends the edit and shows the other writer's values.
    void Update();
    void CancelUpdate();
    void Delete();
    // Discards a pending Edit or AddNew; any further use is error 3420.
    void Close();

    // What Fields and Field read through.
    int fieldCount() const;
    // -1 when no field has that name.
    int fieldIndex(QAnyStringView name) const;
    QString fieldName(int index) const;
    int fieldType(int index) const;
    QVariant value(int index) const;
    void setValue(int index, const QVariant& value);

    // The invariants of the list's state (see the head of this file); false when one fails.
    bool checkState() const;
    // The memory the kept rows take.
    std::size_t keptBytes() const { return mRows.bytes(); }

private:
    friend class Database;
    friend class ConnectionLease;

    struct Column
    {
        QString name;
        JetType::Kind kind;
        QString origin; // the table column it reads, empty for an expression
    };
    // What makes an updatable list: its table and the table's primary key (empty: none).
    struct Table
    {
        QString name;
        QStringList key;
    };

    Recordset(std::shared_ptr<ConnectionLease> lease, sqlite3_stmt* stmt, const Table& table);

    void detach();
    void checkOpen() const;
    void requireCurrent() const;
    void requireUpdatable() const;
    void cancelEdit();
    void reach(qsizetype row);
    qsizetype size() const { return mRows.size(); }

    void checkFile() const;
    sqlite3* fileHandle() const;
    void decideCurrent() const;
    void refreshCurrent() const;
    void followWrites() const;
    bool sameRow(qsizetype row, const RecordsetRows& now) const;
    void checkUnchanged(sqlite3* db, RecordsetRows& now);
    void writeEdit(sqlite3* db, const std::vector<int>& assigned);
    void writeNew(sqlite3* db, const std::vector<int>& assigned);

    std::shared_ptr<ConnectionLease> mLease;
    std::vector<Column> mColumns;
    mutable TableRowSql mRowSql; // updatable: its table's single-row statements
    bool mUpdatable = false;
    bool mOpen = true;
    FileId mFile; // updatable: the file it opened

    mutable RecordsetRows mRows;
    std::optional<ComError> mFailure; // met while taking the row after the last kept

    mutable std::vector<bool> mStale;
    mutable quint64 mRowsGeneration = 0;
    mutable quint64 mCheckedCall = 0;
    // The row whose kept values were last found good, and the generation they were good for.
    mutable qsizetype mDecidedPos = -1;
    mutable quint64 mDecidedGeneration = 0;

    qsizetype mPos = 0;
    qsizetype mCounted = 0;
    bool mCurrentDeleted = false;
    mutable int mNextField = 0; // where the next field lookup by name starts

    int mEditMode = dbEditNone;
    std::vector<QVariant> mBuffer;
    std::vector<bool> mDirty;
};
