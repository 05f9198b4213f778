// The list over the rows its statement gave when it opened: moves over the kept rows, fields
// read from them, and for an updatable list the reads and writes of one row by its key (their
// SQL in TableRowSql), each write a short transaction that first checks the row is still as the
// list read it.
#include "platform/dao/Recordset.h"

#include "platform/dao/ConnectionLease.h"
#include "platform/dao/ConnectionPool.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/dao/Fields.h"
#include "platform/vb/FreedMemory.h"

#include <cassert>
#include <cstring>
#include <sqlite3.h>
#include <type_traits>

namespace {

const QString recordsetSource = QStringLiteral("DAO.Recordset");
// From this size on, a list's rows are worth giving back to the system when it closes.
constexpr std::size_t largeListBytes = std::size_t(16) << 20;
const QString fieldSource = QStringLiteral("DAO.Field");

struct Finalize
{
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// Ends a short read, however it ends: the reset lets the file's lock go.
struct EndReadOnExit
{
    sqlite3_stmt* stmt;
    ~EndReadOnExit()
    {
        if (stmt)
            sqlite3_reset(stmt);
    }
};

// One write of one row: the check that the row is as the list read it and the write itself
// under one lock, so no other writer comes between them. Rolled back unless committed.
class WriteTransaction
{
public:
    explicit WriteTransaction(sqlite3* db) : mDb(db) { run("BEGIN IMMEDIATE"); }
    ~WriteTransaction()
    {
        if (!mCommitted)
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        run("COMMIT");
        mCommitted = true;
    }

private:
    void run(const char* sql)
    {
        const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DaoError::fromSqlite(mDb, rc, recordsetSource);
    }
    sqlite3* mDb;
    bool mCommitted = false;
};

} // namespace

Recordset::Recordset(std::shared_ptr<ConnectionLease> lease, sqlite3_stmt* stmt, const Table& table)
    : mLease(std::move(lease))
{
    const std::unique_ptr<sqlite3_stmt, Finalize> owned(stmt);
    // The first step comes before the columns are read: a statement prepared on a schema that
    // another connection has changed since is prepared again by that step, and its columns
    // are then those of the file as it is.
    const int first = sqlite3_step(stmt);
    const int hidden = table.name.isEmpty() ? 0 : 1 + int(table.key.size());
    const int count = sqlite3_column_count(stmt) - hidden;
    mUpdatable = hidden > 0 && count > 0;
    std::vector<JetType::Kind> kinds;
    for (int i = 0; i < count; ++i) {
        Column column{QString::fromUtf8(sqlite3_column_name(stmt, i)),
                      JetType::fromDeclared(sqlite3_column_decltype(stmt, i)),
                      {}};
        const char* originTable = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        if (originTable && origin && table.name.compare(QString::fromUtf8(originTable), Qt::CaseInsensitive) == 0)
            column.origin = QString::fromUtf8(origin);
        else
            mUpdatable = false;
        kinds.push_back(column.kind);
        mColumns.push_back(std::move(column));
    }
    // An updatable list keeps each row's rowid and primary key behind its values, read as stored.
    if (mUpdatable) {
        kinds.insert(kinds.end(), std::size_t(hidden), JetType::Computed);
        QStringList origins;
        for (const Column& column : mColumns)
            origins.append(column.origin);
        mRowSql = TableRowSql(table.name, table.key, origins);
    }
    mRows = RecordsetRows(std::move(kinds));
    int rc = first;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt))
        mRows.take(stmt, fieldSource);
    if (rc != SQLITE_DONE)
        mFailure = DaoError::fromSqlite(sqlite3_db_handle(stmt), rc, recordsetSource);
    if (mRows.empty() && mFailure)
        throw *mFailure;
    if (mUpdatable) {
        mFile = mLease->fileId();
        mRowsGeneration = mLease->generation();
        mCheckedCall = ConnectionPool::currentCall();
        mStale.assign(std::size_t(size()), false);
    }
    mCounted = size() > 0 ? 1 : 0;
    mLease->attach(this);
    assert(checkState());
}

Recordset::~Recordset()
{
    if (!mOpen)
        return;
    mLease->detach(this);
    detach();
}

// ---- state ----

bool Recordset::checkState() const
{
    const qsizetype columns = qsizetype(mColumns.size());
    if (!mOpen)
        return mRows.empty() && mStale.empty() && mBuffer.empty() && mEditMode == dbEditNone;
    if (mPos < -1 || mPos > size() || mCounted < 0 || mCounted > size())
        return false;
    if (mCurrentDeleted && mPos < 0)
        return false;
    if (!mUpdatable)
        return mRows.width() == columns && mStale.empty() && mEditMode == dbEditNone && mBuffer.empty();
    if (mRows.width() != columns + mRowSql.hiddenCount() || qsizetype(mStale.size()) != size())
        return false;
    const bool buffered = qsizetype(mBuffer.size()) == columns && qsizetype(mDirty.size()) == columns;
    switch (mEditMode) {
    case dbEditNone: return mBuffer.empty() && mDirty.empty();
    case dbEditInProgress: return buffered && !mCurrentDeleted && mPos >= 0 && mPos < size();
    case dbEditAdd: return buffered && !mCurrentDeleted;
    }
    return false;
}

// A closing Database detaches its recordsets, so mOpen also answers for the Database.
void Recordset::checkOpen() const
{
    if (!mOpen)
        throw DaoError::make(DaoError::ObjectInvalid, recordsetSource);
}

void Recordset::detach()
{
    // A large list gives its memory back to the system as it closes, but for the blocks kept
    // for the next list (see RecordsetRows): most of it would never be asked for again.
    const bool large = mRows.bytes() >= largeListBytes;
    mOpen = false;
    mRows.clear();
    mFailure.reset();
    mStale.clear();
    mRowSql = {}; // its kept reads go before the connection may close
    mEditMode = dbEditNone;
    mBuffer.clear();
    mDirty.clear();
    if (large)
        releaseFreedMemory();
}

void Recordset::requireCurrent() const
{
    if (mCurrentDeleted)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    if (mPos < 0 || mPos >= size())
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
}

void Recordset::requireUpdatable() const
{
    if (!mUpdatable)
        throw DaoError::make(DaoError::CannotUpdate, recordsetSource);
}

bool Recordset::isBOF() const
{
    checkOpen();
    return !mCurrentDeleted && (mPos < 0 || size() == 0);
}

bool Recordset::isEOF() const
{
    checkOpen();
    return !mCurrentDeleted && mPos >= size();
}

int Recordset::RecordCount() const
{
    checkOpen();
    return int(mCounted);
}

bool Recordset::Updatable() const
{
    checkOpen();
    return mUpdatable;
}

int Recordset::EditMode() const
{
    checkOpen();
    return mEditMode;
}

// ---- moving ----

// Makes `row` (size() for the end) current; the end fails with the error met there, if any.
void Recordset::reach(qsizetype row)
{
    if (row >= size() && mFailure)
        throw *mFailure;
    mPos = row;
    mDecidedPos = -1;
    mCounted = std::max(mCounted, std::min(row + 1, size()));
}

void Recordset::cancelEdit()
{
    mEditMode = dbEditNone;
    mBuffer.clear();
    mDirty.clear();
}

void Recordset::MoveNext()
{
    checkOpen();
    cancelEdit();
    if (mCurrentDeleted) {
        reach(mPos); // a deleted row's place is taken by the row after it
        mCurrentDeleted = false;
    } else {
        if (mPos >= size())
            throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
        reach(mPos + 1);
    }
    assert(checkState());
}

void Recordset::MovePrevious()
{
    checkOpen();
    cancelEdit();
    if (mCurrentDeleted)
        mCurrentDeleted = false;
    else if (mPos < 0 || size() == 0)
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    mPos = std::max<qsizetype>(mPos - 1, -1);
    mDecidedPos = -1;
    assert(checkState());
}

void Recordset::MoveFirst()
{
    checkOpen();
    cancelEdit();
    mCurrentDeleted = false;
    if (size() == 0)
        reach(0);
    if (size() == 0)
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    reach(0);
    assert(checkState());
}

void Recordset::MoveLast()
{
    checkOpen();
    cancelEdit();
    mCurrentDeleted = false;
    mCounted = size();
    if (mFailure)
        throw *mFailure;
    if (size() == 0)
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    mPos = size() - 1;
    mDecidedPos = -1;
    assert(checkState());
}

// ---- the file ----

// The list's file, checked once in each call: an updatable list never reads or writes another
// file than the one it opened.
void Recordset::checkFile() const
{
    mLease->checkFile();
    if (mLease->fileId() != mFile)
        throw DaoError::fileReplaced(mLease->path(), recordsetSource);
}

sqlite3* Recordset::fileHandle() const
{
    checkFile();
    return mLease->handle();
}

// Decides, once per move, whether the kept values of the current row are good: they stay so for
// every field read until the next move, whatever calls come between, unless this process
// writes to the file meanwhile.
void Recordset::decideCurrent() const
{
    if (mDecidedPos != mPos || mDecidedGeneration != mLease->generation())
        refreshCurrent();
}

// Flags every row for reading again when the file's generation moved since the rows were read
// (this process's own writes, or another writer's found by a file check).
void Recordset::followWrites() const
{
    const quint64 generation = mLease->generation();
    if (generation == mRowsGeneration)
        return;
    mStale.assign(mStale.size(), true);
    mRowsGeneration = generation;
}

// Makes the current row's values those of this call: a change since the rows were read (this
// process's own writes, or another writer's found by the file check at the list's first use in
// a call) flags every row for reading again, and a flagged row is read again by its key here.
void Recordset::refreshCurrent() const
{
    const quint64 call = ConnectionPool::currentCall();
    if (mCheckedCall != call) {
        checkFile();
        mCheckedCall = call;
    }
    followWrites();
    const quint64 generation = mRowsGeneration;
    mDecidedPos = -1;
    if (!mStale[std::size_t(mPos)]) {
        mDecidedPos = mPos;
        mDecidedGeneration = generation;
        return;
    }
    sqlite3* db = fileHandle();
    sqlite3_stmt* stmt = mRowSql.readByKey(db, mRows, mPos);
    const EndReadOnExit endRead{stmt};
    if (!stmt)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    if (!mRowSql.hasPrimaryKey()) {
        RecordsetRows now(mRows.kinds());
        now.take(stmt, fieldSource);
        if (!sameRow(mPos, now))
            throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    }
    mRows.replace(mPos, stmt, fieldSource);
    mStale[std::size_t(mPos)] = false;
    mDecidedPos = mPos;
    mDecidedGeneration = generation;
}

// Whether the file's row (`now`) holds the values this list read for row `row`.
bool Recordset::sameRow(qsizetype row, const RecordsetRows& now) const
{
    return mRows.sameValues(row, now, 0, int(mColumns.size()));
}

// Within a write: fails unless the current row is in the file as the list read it. A row gone
// fails with 3167; a row another writer changed with 3197, the list then showing its values.
void Recordset::checkUnchanged(sqlite3* db, RecordsetRows& now)
{
    sqlite3_stmt* stmt = mRowSql.readByKey(db, mRows, mPos);
    const EndReadOnExit endRead{stmt};
    if (!stmt) {
        mStale[std::size_t(mPos)] = true;
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    }
    now.take(stmt, fieldSource);
    if (sameRow(mPos, now))
        return;
    // Without a key, a row of other values at the rowid is another row.
    if (!mRowSql.hasPrimaryKey()) {
        mStale[std::size_t(mPos)] = true;
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    }
    mRows.replace(mPos, stmt, fieldSource);
    mStale[std::size_t(mPos)] = false;
    throw DaoError::make(DaoError::WriteConflict, recordsetSource);
}

// ---- fields ----

::Fields Recordset::Fields() const
{
    checkOpen();
    return ::Fields(const_cast<Recordset*>(this));
}

Field Recordset::Fields(QAnyStringView name) const
{
    checkOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    return Field(const_cast<Recordset*>(this), index);
}

Field Recordset::Fields(int index) const
{
    checkOpen();
    if (index < 0 || index >= fieldCount())
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    return Field(const_cast<Recordset*>(this), index);
}

int Recordset::fieldCount() const
{
    checkOpen();
    return int(mColumns.size());
}

int Recordset::fieldIndex(QAnyStringView name) const
{
    const int count = int(mColumns.size());
    // Names as the columns spell them match on the first pass, compared inline; the scan starts
    // behind the field found last, since fields are mostly read in the order of the columns.
    const int exact = name.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            int i = mNextField;
            for (int k = 0; k < count; ++k, ++i) {
                if (i == count)
                    i = 0;
                const QString& candidate = mColumns[std::size_t(i)].name;
                if (candidate.size() == view.size()
                    && std::memcmp(candidate.constData(), view.data(), std::size_t(view.size()) * sizeof(QChar)) == 0) {
                    mNextField = i + 1;
                    return i;
                }
            }
        }
        return -1;
    });
    if (exact >= 0)
        return exact;
    for (int i = 0; i < count; ++i) {
        if (QAnyStringView::compare(name, mColumns[std::size_t(i)].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Recordset::fieldName(int index) const
{
    checkOpen();
    return mColumns.at(std::size_t(index)).name;
}

int Recordset::fieldType(int index) const
{
    checkOpen();
    const JetType::Kind kind = mColumns.at(std::size_t(index)).kind;
    if (kind != JetType::Computed)
        return kind;
    // An expression has the type of what it gives.
    if (mCurrentDeleted || mPos < 0 || mPos >= size())
        return JetType::Text;
    switch (value(index).typeId()) {
    case QMetaType::Int: return JetType::Long;
    case QMetaType::Double: return JetType::Double;
    case QMetaType::QByteArray: return JetType::LongBinary;
    default: return JetType::Text;
    }
}

QVariant Recordset::value(int index) const
{
    checkOpen();
    if (std::size_t(index) >= mColumns.size())
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    if (mEditMode != dbEditNone)
        return RecordsetRows::readable(mBuffer[std::size_t(index)]);
    requireCurrent();
    if (mUpdatable)
        decideCurrent();
    return mRows.value(mPos, index);
}

void Recordset::setValue(int index, const QVariant& value)
{
    checkOpen();
    if (mEditMode == dbEditNone)
        throw DaoError::make(DaoError::NoAddNewOrEdit, fieldSource);
    const Column& column = mColumns.at(std::size_t(index));
    if (column.origin.isEmpty())
        throw DaoError::make(DaoError::FieldNotUpdatable, fieldSource);
    mBuffer[std::size_t(index)] = JetType::convert(value, column.kind, fieldSource);
    mDirty[std::size_t(index)] = true;
}

// ---- writing ----

void Recordset::Edit()
{
    checkOpen();
    requireUpdatable();
    cancelEdit();
    requireCurrent();
    decideCurrent();
    // The buffer takes the row as kept, unreadable values included: only reading such a field
    // fails, so the row can still be edited, that field mended among the others.
    for (int i = 0; i < int(mColumns.size()); ++i)
        mBuffer.push_back(mRows.kept(mPos, i));
    mDirty.assign(mColumns.size(), false);
    mEditMode = dbEditInProgress;
    assert(checkState());
}

void Recordset::AddNew()
{
    checkOpen();
    requireUpdatable();
    cancelEdit();
    mBuffer.assign(mColumns.size(), JetType::null());
    mDirty.assign(mColumns.size(), false);
    mEditMode = dbEditAdd;
    assert(checkState());
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (mEditMode == dbEditNone)
        throw DaoError::make(DaoError::NoAddNewOrEdit, recordsetSource);
    cancelEdit();
    assert(checkState());
}

void Recordset::Update()
{
    checkOpen();
    if (mEditMode == dbEditNone)
        throw DaoError::make(DaoError::NoAddNewOrEdit, recordsetSource);
    std::vector<int> assigned;
    for (int i = 0; i < int(mColumns.size()); ++i) {
        if (mDirty[std::size_t(i)])
            assigned.push_back(i);
    }
    sqlite3* db = fileHandle();
    // Changes found in the file since the rows were read apply before this list's own write.
    followWrites();
    try {
        if (mEditMode == dbEditInProgress)
            writeEdit(db, assigned);
        else
            writeNew(db, assigned);
    } catch (const ComError& error) {
        // A row gone or changed by another writer ends the edit; any other failure leaves it
        // pending, to be corrected or cancelled.
        if (error.number() == DaoError::RecordDeleted || error.number() == DaoError::WriteConflict)
            cancelEdit();
        assert(checkState());
        throw;
    }
    cancelEdit();
    assert(checkState());
}

// Writes the edited columns of the current row, which the file must hold as the list read it.
void Recordset::writeEdit(sqlite3* db, const std::vector<int>& assigned)
{
    WriteTransaction transaction(db);
    RecordsetRows now(mRows.kinds());
    checkUnchanged(db, now);
    if (!assigned.empty())
        mRowSql.update(db, mRows, mPos, assigned, mBuffer);
    // The row as written, read back by its rowid (the write may have changed its key).
    sqlite3_stmt* again = mRowSql.readByRowid(db, mRowSql.rowid(mRows, mPos));
    const EndReadOnExit endRead{again};
    if (again)
        mRows.replace(mPos, again, fieldSource);
    transaction.commit();
    mLease->afterWrite();
    // This write changed this row alone: the others stay as they were read.
    mRowsGeneration = mLease->generation();
    mStale[std::size_t(mPos)] = !again;
}

void Recordset::writeNew(sqlite3* db, const std::vector<int>& assigned)
{
    WriteTransaction transaction(db);
    sqlite3_stmt* read = mRowSql.readByRowid(db, mRowSql.insert(db, assigned, mBuffer));
    const EndReadOnExit endRead{read};
    if (!read)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    // The new row joins the end of the list; the current row stays where it was.
    const bool atEnd = mPos >= size();
    mRows.take(read, fieldSource);
    mStale.push_back(false);
    try {
        transaction.commit();
    } catch (...) {
        mRows.erase(size() - 1);
        mStale.pop_back();
        throw;
    }
    mLease->afterWrite();
    mRowsGeneration = mLease->generation();
    ++mCounted;
    if (atEnd)
        mPos = size();
}

void Recordset::Delete()
{
    checkOpen();
    requireUpdatable();
    cancelEdit();
    requireCurrent();
    sqlite3* db = fileHandle();
    followWrites();
    {
        WriteTransaction transaction(db);
        RecordsetRows now(mRows.kinds());
        checkUnchanged(db, now);
        mRowSql.remove(db, mRows, mPos);
        transaction.commit();
    }
    mLease->afterWrite();
    mRowsGeneration = mLease->generation();
    mRows.erase(mPos);
    mStale.erase(mStale.begin() + mPos);
    mDecidedPos = -1;
    if (mPos < mCounted)
        --mCounted;
    mCurrentDeleted = true;
    assert(checkState());
}

void Recordset::Close()
{
    checkOpen();
    mLease->detach(this);
    detach();
    assert(checkState());
}
