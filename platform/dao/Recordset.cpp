// The recordset over a prepared statement: rows are stepped only as far as a move needs, and
// each row reached is remembered (its values when read-only, its rowid when updatable) so moving
// back runs no new query; the statement is reset whenever a read ends, so no read lock outlives it.
#include "platform/dao/Recordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/dao/Fields.h"

#include <cassert>
#include <cstring>
#include <sqlite3.h>
#include <type_traits>

namespace {

const QString recordsetSource = QStringLiteral("DAO.Recordset");
const QString fieldSource = QStringLiteral("DAO.Field");

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Ends a short read, however it ends: the reset lets the file's lock go.
struct EndReadOnExit
{
    sqlite3_stmt* stmt;
    ~EndReadOnExit() { sqlite3_reset(stmt); }
};

} // namespace

Recordset::Recordset(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt, const QString& table, bool withRowid)
    : mConnection(std::move(connection)), mStmt(stmt, sqlite3_finalize), mRefetch(nullptr, sqlite3_finalize),
      mTable(table)
{
    // The first step comes before the columns are read: a statement prepared on a schema that
    // another connection has changed since is prepared again by that step, and its columns
    // are then those of the file as it is.
    const int first = sqlite3_step(stmt);
    int count = sqlite3_column_count(stmt);
    if (withRowid)
        mRowidColumn = --count;
    mUpdatable = withRowid && count > 0;
    for (int i = 0; i < count; ++i) {
        Column column{QString::fromUtf8(sqlite3_column_name(stmt, i)),
                      JetType::fromDeclared(sqlite3_column_decltype(stmt, i)),
                      {}};
        const char* originTable = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        if (originTable && origin && table.compare(QString::fromUtf8(originTable), Qt::CaseInsensitive) == 0)
            column.origin = QString::fromUtf8(origin);
        else
            mUpdatable = false;
        mKinds.push_back(column.kind);
        mColumns.push_back(std::move(column));
    }
    mRows = RecordsetRows(count);
    mKept = RecordsetRows(count);
    mConnection->attach(this);
    try {
        takeStep(first);
    } catch (...) {
        mConnection->detach(this);
        throw;
    }
    updateReadPath();
}

Recordset::~Recordset()
{
    if (!mOpen)
        return;
    mConnection->detach(this);
    detach();
}

// ---- state ----

// A closing connection detaches its recordsets, so mOpen also answers for the connection.
void Recordset::checkOpen() const
{
    if (!mOpen)
        throw DaoError::make(DaoError::ObjectInvalid, recordsetSource);
}

void Recordset::updateReadPath()
{
    mFromStatement = mOpen && mUpdatable && mOnStatementRow && !mCurrentDeleted && mEditMode == dbEditNone
                     && mPos == reached() - 1;
}

qsizetype Recordset::reached() const
{
    return mUpdatable ? qsizetype(mKeys.size()) : mRows.size();
}

bool Recordset::isEOF() const
{
    checkOpen();
    return !mCurrentDeleted && mPos >= reached();
}

bool Recordset::isBOF() const
{
    checkOpen();
    return !mCurrentDeleted && (mPos < 0 || reached() == 0);
}

void Recordset::requireCurrent() const
{
    if (mCurrentDeleted)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    if (mPos < 0 || mPos >= reached())
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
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

int Recordset::RecordCount() const
{
    checkOpen();
    return int(reached());
}

// ---- the statement ----

// Reads the statement's next row into the rows reached; false at its end.
bool Recordset::step()
{
    if (mExhausted)
        return false;
    return takeStep(sqlite3_step(mStmt.get()));
}

// Takes the row a step of the statement gave (`rc`); false at the statement's end.
bool Recordset::takeStep(int rc)
{
    sqlite3_stmt* stmt = mStmt.get();
    if (rc == SQLITE_DONE) {
        finishStatement();
        return false;
    }
    if (rc != SQLITE_ROW) {
        const ComError error = DaoError::fromSqlite(sqlite3_db_handle(stmt), rc, recordsetSource);
        finishStatement();
        throw error;
    }
    try {
        if (mUpdatable) {
            mKeys.push_back(sqlite3_column_int64(stmt, mRowidColumn));
            if (mKeepValues)
                mKept.take(stmt, mKinds, fieldSource);
        } else {
            mRows.take(stmt, mKinds, fieldSource);
        }
    } catch (...) {
        finishStatement();
        throw;
    }
    mOnStatementRow = true;
    return true;
}

void Recordset::finishStatement()
{
    if (mStmt)
        sqlite3_reset(mStmt.get());
    mExhausted = true;
    mOnStatementRow = false;
    mFromStatement = false;
}

void Recordset::drain()
{
    while (step()) {
    }
    mOnStatementRow = false;
    mFromStatement = false;
}

void Recordset::settle(Settle why)
{
    // Values kept from before a write may no longer be the rows' values.
    if (why == ForWrite)
        mKept.clear();
    // At the hand-over an updatable recordset keeps the values of the rows it takes (the one
    // the statement stands on included), so a list read to its end after the call reads no row
    // twice while the file stays as it was.
    if (why == AtHandOver && mUpdatable && !mExhausted) {
        mKept.clear();
        mKeptFrom = reached();
        mKeptGeneration = mConnection->generation();
        mKeepValues = true;
        if (mOnStatementRow) {
            mKeptFrom = reached() - 1;
            mKept.take(mStmt.get(), mKinds, fieldSource);
        }
    }
    try {
        drain();
    } catch (const ComError&) {
        // A row that cannot be read ends the recordset where it failed; the write or the
        // hand-over goes on.
    }
    mKeepValues = false;
    mCurrentPos = -1;
    assert(!reading());
}

void Recordset::detach()
{
    mStmt.reset();
    mRefetch.reset();
    mOpen = false;
    mFromStatement = false;
    mKeys.clear();
    mRows.clear();
    mKept.clear();
    mBuffer.clear();
}

Recordset::Statement Recordset::prepare(const QString& sql) const
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3* db = mConnection->handle();
    const int rc = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw DaoError::fromSqlite(db, rc, recordsetSource);
    }
    return Statement(stmt, sqlite3_finalize);
}

// True when the hand-over kept the values of the current row of an updatable recordset and
// the file is as it was then; false when the row has to be read again.
bool Recordset::kept() const
{
    if (mKept.empty() || mPos < mKeptFrom || mPos >= mKeptFrom + mKept.size())
        return false;
    if (mConnection->generation() != mKeptGeneration) {
        mKept.clear();
        return false;
    }
    return true;
}

// The current row of an updatable recordset, read again by its rowid.
const std::vector<QVariant>& Recordset::refetched() const
{
    if (mCurrentPos == mPos)
        return mCurrent;
    sqlite3* db = mConnection->handle();
    if (!mRefetch || mRefetchDb != db) {
        QStringList columns;
        for (const Column& column : mColumns)
            columns.append(quoted(column.origin));
        mRefetch = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columns.join(u','), quoted(mTable)));
        mRefetchDb = db;
    }
    sqlite3_stmt* stmt = mRefetch.get();
    EndReadOnExit endRead{stmt};
    sqlite3_bind_int64(stmt, 1, mKeys[std::size_t(mPos)]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    if (rc != SQLITE_ROW)
        throw DaoError::fromSqlite(db, rc, recordsetSource);
    std::vector<QVariant> values;
    values.reserve(mColumns.size());
    for (int i = 0; i < int(mColumns.size()); ++i)
        values.push_back(RecordsetRows::keptValue(stmt, i, mColumns[i].kind, fieldSource));
    mCurrent = std::move(values);
    mCurrentPos = mPos;
    return mCurrent;
}

// ---- moving ----

void Recordset::cancelEdit()
{
    if (mEditMode == dbEditNone)
        return;
    mEditMode = dbEditNone;
    mBuffer.clear();
    mDirty.clear();
    updateReadPath();
}

void Recordset::MoveNext()
{
    checkOpen();
    cancelEdit();
    if (mCurrentDeleted) {
        mCurrentDeleted = false;
    } else {
        if (mPos >= reached())
            throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
        ++mPos;
    }
    if (mPos >= reached())
        step();
    updateReadPath();
}

void Recordset::MovePrevious()
{
    checkOpen();
    cancelEdit();
    if (mCurrentDeleted) {
        mCurrentDeleted = false;
    } else if (mPos < 0 || reached() == 0) {
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    }
    mPos = std::max<qsizetype>(mPos - 1, -1);
    updateReadPath();
}

void Recordset::MoveFirst()
{
    checkOpen();
    cancelEdit();
    mCurrentDeleted = false;
    if (reached() == 0)
        step();
    if (reached() == 0)
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    mPos = 0;
    updateReadPath();
}

void Recordset::MoveLast()
{
    checkOpen();
    cancelEdit();
    mCurrentDeleted = false;
    drain();
    if (reached() == 0)
        throw DaoError::make(DaoError::NoCurrentRecord, recordsetSource);
    mPos = reached() - 1;
    updateReadPath();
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
    if (mCurrentDeleted || mPos < 0 || mPos >= reached())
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
    if (mFromStatement && std::size_t(index) < mColumns.size())
        return JetType::read(mStmt.get(), index, mColumns[std::size_t(index)].kind, fieldSource);
    checkOpen();
    if (mEditMode != dbEditNone)
        return RecordsetRows::readable(mBuffer.at(std::size_t(index)));
    requireCurrent();
    if (std::size_t(index) >= mColumns.size())
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    if (!mUpdatable)
        return mRows.value(mPos, index);
    if (kept())
        return mKept.value(mPos - mKeptFrom, index);
    return RecordsetRows::readable(refetched()[std::size_t(index)]);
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
    if (!mUpdatable)
        throw DaoError::make(DaoError::CannotUpdate, recordsetSource);
    cancelEdit();
    requireCurrent();
    // The buffer takes the row as kept, unreadable values included: only reading such a field
    // fails, so the row can still be edited, that field mended among the others.
    mBuffer = refetched();
    mDirty.assign(mColumns.size(), false);
    mEditMode = dbEditInProgress;
    mFromStatement = false;
}

void Recordset::AddNew()
{
    checkOpen();
    if (!mUpdatable)
        throw DaoError::make(DaoError::CannotUpdate, recordsetSource);
    cancelEdit();
    mBuffer.assign(mColumns.size(), JetType::null());
    mDirty.assign(mColumns.size(), false);
    mEditMode = dbEditAdd;
    mFromStatement = false;
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (mEditMode == dbEditNone)
        throw DaoError::make(DaoError::NoAddNewOrEdit, recordsetSource);
    cancelEdit();
}

void Recordset::runWrite(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        throw DaoError::fromSqlite(sqlite3_db_handle(stmt), rc, recordsetSource);
    mConnection->afterWrite();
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
    mConnection->beforeWrite();
    QStringList names;
    for (int i : assigned)
        names.append(quoted(mColumns[std::size_t(i)].origin));

    if (mEditMode == dbEditInProgress) {
        if (!assigned.empty()) {
            QStringList sets;
            for (const QString& name : names)
                sets.append(name + QStringLiteral("=?"));
            Statement stmt = prepare(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(mTable), sets.join(u',')));
            int parameter = 1;
            for (int i : assigned)
                JetType::bind(stmt.get(), parameter++, mBuffer[std::size_t(i)]);
            sqlite3_bind_int64(stmt.get(), parameter, mKeys[std::size_t(mPos)]);
            runWrite(stmt.get());
            if (sqlite3_changes(sqlite3_db_handle(stmt.get())) == 0)
                throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
        }
        cancelEdit();
        mCurrentPos = -1;
        return;
    }

    Statement stmt = prepare(assigned.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(mTable))
                                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(quoted(mTable), names.join(u','),
                                                         QStringList(names.size(), QStringLiteral("?")).join(u',')));
    int parameter = 1;
    for (int i : assigned)
        JetType::bind(stmt.get(), parameter++, mBuffer[std::size_t(i)]);
    runWrite(stmt.get());
    // The new row joins the end of the recordset; the current row stays where it was.
    const bool atEnd = mPos >= reached();
    mKeys.push_back(sqlite3_last_insert_rowid(sqlite3_db_handle(stmt.get())));
    if (atEnd)
        mPos = reached();
    cancelEdit();
}

void Recordset::Delete()
{
    checkOpen();
    if (!mUpdatable)
        throw DaoError::make(DaoError::CannotUpdate, recordsetSource);
    cancelEdit();
    requireCurrent();
    mConnection->beforeWrite();
    Statement stmt = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(mTable)));
    sqlite3_bind_int64(stmt.get(), 1, mKeys[std::size_t(mPos)]);
    runWrite(stmt.get());
    if (sqlite3_changes(sqlite3_db_handle(stmt.get())) == 0)
        throw DaoError::make(DaoError::RecordDeleted, recordsetSource);
    mKeys.erase(mKeys.begin() + mPos);
    mCurrentDeleted = true;
    mCurrentPos = -1;
    updateReadPath();
}

void Recordset::Close()
{
    checkOpen();
    cancelEdit();
    mConnection->detach(this);
    detach();
}
