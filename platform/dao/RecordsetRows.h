// The rows a recordset keeps, packed: one 8-byte cell per value in blocks of rows, a double as
// itself and every other value boxed in the bits a double never uses (a negative quiet NaN):
// Null, whole numbers, Single, Yes/No, short text inline, longer text as UTF-8 in blocks of its
// own (made a QString only when read), anything else as a QVariant beside the cells.
// Rows kept this way cost no allocation of their own, which is most of what taking a long list
// out of its statement costs.
#pragma once

#include "platform/dao/JetType.h"

#include <QVariant>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <vector>

struct sqlite3_stmt;

class RecordsetRows
{
public:
    // Rows of the statement's first kinds.size() columns, each read as a field of its kind.
    explicit RecordsetRows(std::vector<JetType::Kind> kinds = {});
    ~RecordsetRows();
    RecordsetRows(RecordsetRows&&) = default;
    RecordsetRows& operator=(RecordsetRows&& other) noexcept;

    // Keeps the statement's row at the end. A value that does not fit its column is kept as its
    // error and raised when that field is read: it spoils that field alone, never the row.
    void take(sqlite3_stmt* stmt, const QString& source);
    // Puts the statement's row in the place of row `row`.
    void replace(qsizetype row, sqlite3_stmt* stmt, const QString& source);
    void erase(qsizetype row);
    // Whether the first `columns` values of row `row` equal those of `other`'s row `otherRow`, as
    // reading the fields would give them (two values that fail to read count as equal).
    bool sameValues(qsizetype row, const RecordsetRows& other, qsizetype otherRow, int columns) const;

    // The value of `column` in row `row`, as reading the field gives it.
    QVariant value(qsizetype row, int column) const;
    // The same, a value that does not fit its column kept as its error, which readable() raises.
    QVariant kept(qsizetype row, int column) const;
    static const QVariant& readable(const QVariant& kept);
    const std::vector<JetType::Kind>& kinds() const { return mKinds; }
    qsizetype size() const { return mRows; }
    bool empty() const { return mRows == 0; }
    int width() const { return int(mKinds.size()); }
    // The memory the rows take, blocks given back included.
    std::size_t bytes() const;
    void clear();

private:
    using Cell = quint64;
    Cell* cells(qsizetype row) const;
    Cell cellOf(sqlite3_stmt* stmt, int column, const QString& source);
    Cell textCell(const char* text, int bytes);
    Cell boxed(QVariant value);
    QString text(Cell cell) const;
    QVariant plainValue(Cell cell) const;

    std::vector<JetType::Kind> mKinds;
    qsizetype mBlockRows; // rows in a block of cells
    qsizetype mRows = 0;
    // Blocks of one size, shared with other recordsets' rows once these are cleared.
    std::vector<std::unique_ptr<std::byte[]>> mCells;
    std::vector<std::unique_ptr<std::byte[]>> mText;
    qsizetype mTextUsed = 0; // bytes used in the last text block
    std::vector<QVariant> mOther;
};
