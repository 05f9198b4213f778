// The rows of one SELECT, read as DAO-style recordsets are read: a current row
// moved by MoveFirst/Next/Previous/Last, EOF and BOF, fields by name or position, and for a
// SELECT over one table Edit/AddNew/Update/Delete of its rows, which are tracked by rowid.
//
// Within a library call, reading forward steps the statement and reads fields straight from
// it. Each row reached is remembered (its rowid when the recordset is updatable, its values
// when it is read-only), so moving back and RecordCount ("rows reached so far", all of them
// after MoveLast) need no second run of the query. A recordset never reads across a change and
// never holds a lock past a call: before any write on its connection, and when the call it was
// opened in returns, it takes the rest of its keys or rows and finishes its statement. Rows an
// updatable recordset took at that hand-over keep their values until the file changes; after
// that each row is read again by its key, in a short read of its own.
// A stored value that does not fit its column fails the reading of that field alone: moving
// to its row and reading the row's other fields never fail for it.
#pragma once

#include "platform/dao/JetType.h"
#include "platform/dao/RecordsetRows.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>
#include <deque>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Connection;
class Field;
class Fields;

class Recordset
{
public:
    enum EditModeEnum { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // EOF and BOF (named so because EOF is a C macro).
    bool isEOF() const;
    bool isBOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const;

    class Fields Fields() const;
    // The field of that name, without regard to case; error 3265 when there is none.
    Field Fields(QAnyStringView name) const;
    // The field at `index` (from 0); error 3265 when there is none.
    Field Fields(int index) const;

    void Edit();
    void AddNew();
    // Writes the pending Edit or AddNew as one statement. On failure the row stays as it was
    // and the edit stays pending, so it can be corrected or cancelled.
    void Update();
    void CancelUpdate();
    void Delete();
    // Discards a pending Edit or AddNew; any further use is error 3420.
    void Close();

    bool Updatable() const;
    int EditMode() const;

    // What Fields and Field read through.
    int fieldCount() const;
    // -1 when no field has that name.
    int fieldIndex(QAnyStringView name) const;
    QString fieldName(int index) const;
    int fieldType(int index) const;
    QVariant value(int index) const;
    void setValue(int index, const QVariant& value);

    // Why the recordset finishes its statement early (see the head of this file).
    enum Settle { ForWrite, AtHandOver };
    void settle(Settle why);
    // True while the statement stands in the middle of its rows, holding a read of the file.
    bool reading() const { return mOpen && !mExhausted; }

private:
    friend class Database;
    friend class Connection;

    struct Column
    {
        QString name;
        JetType::Kind kind;
        QString origin; // the table column it reads, empty for an expression
    };

    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    Recordset(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt, const QString& table, bool withRowid);

    void detach();

    void checkOpen() const;
    void updateReadPath();
    void requireCurrent() const;
    void cancelEdit();
    qsizetype reached() const;
    bool step();
    bool takeStep(int rc);
    void finishStatement();
    void drain();
    bool kept() const;
    const std::vector<QVariant>& refetched() const;
    void runWrite(sqlite3_stmt* stmt);
    Statement prepare(const QString& sql) const;

    std::shared_ptr<Connection> mConnection;
    Statement mStmt;
    mutable Statement mRefetch;
    mutable sqlite3* mRefetchDb = nullptr; // the handle mRefetch was prepared on
    std::vector<Column> mColumns;
    std::vector<JetType::Kind> mKinds; // the kind of each column, for taking rows
    QString mTable;
    bool mUpdatable = false;
    int mRowidColumn = -1;
    bool mOpen = true;

    std::deque<qint64> mKeys; // updatable: rowid of each row reached
    RecordsetRows mRows;      // read-only: values of each row reached
    // Updatable: the values of the rows taken at the hand-over, rows mKeptFrom on, valid while
    // the connection's generation is mKeptGeneration.
    mutable RecordsetRows mKept;
    qsizetype mKeptFrom = 0;
    quint64 mKeptGeneration = 0;
    bool mKeepValues = false; // step() keeps values of updatable rows too
    qsizetype mPos = 0;
    bool mOnStatementRow = false; // the statement stands on the last row reached
    bool mExhausted = false;
    bool mCurrentDeleted = false;
    // Fields of the current row come straight from the statement: the recordset is open and
    // updatable, stands on the statement's row and has no pending edit.
    bool mFromStatement = false;

    mutable std::vector<QVariant> mCurrent; // refetched values of row mCurrentPos
    mutable qsizetype mCurrentPos = -1;

    mutable int mNextField = 0; // where the next field lookup by name starts

    int mEditMode = dbEditNone;
    std::vector<QVariant> mBuffer;
    std::vector<bool> mDirty;
};
