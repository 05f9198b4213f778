// The rows a recordset keeps, packed: one cell per value in blocks of rows, text kept as the
// UTF-8 bytes the file holds, in blocks of its own, and made a QString only when it is read.
// Rows kept this way cost no allocation of their own and are never moved once written, which
// is most of what taking a long list out of its statement costs.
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
    explicit RecordsetRows(int width = 0);
    ~RecordsetRows();
    RecordsetRows(RecordsetRows&&) = default;
    RecordsetRows& operator=(RecordsetRows&& other) noexcept;

    // Keeps the statement's row, each column read as a field of its kind reads it. A value that
    // does not fit its column is kept as its error and raised when that field is read.
    void take(sqlite3_stmt* stmt, const std::vector<JetType::Kind>& kinds, const QString& source);
    // The value of `column` in row `row`, as reading the field gives it.
    QVariant value(qsizetype row, int column) const;
    qsizetype size() const { return mRows; }
    bool empty() const { return mRows == 0; }
    void clear();

    // One column of the statement's row as a row keeps it: a value that does not fit its column
    // is kept as its error, which readable() raises. It spoils that field alone, never the move
    // to its row nor the other fields.
    static QVariant keptValue(sqlite3_stmt* stmt, int column, JetType::Kind kind, const QString& source);
    static const QVariant& readable(const QVariant& kept);

private:
    enum Tag : quint8 { Null, Int, Float, Double, Text, Other };
    struct Cell
    {
        Tag tag;
        quint32 size; // Text: its bytes
        union {
            int i;
            float f;
            double d;
            const char* text;
            quint64 at; // Other: its place in mOther
        };
    };
    const char* keepText(const char* text, int bytes);
    Cell* cells(qsizetype row) const;

    int mWidth;
    qsizetype mBlockRows; // rows in a block of cells
    qsizetype mRows = 0;
    // Blocks of one size, shared with other recordsets' rows once these are cleared.
    std::vector<std::unique_ptr<std::byte[]>> mCells;
    std::vector<std::unique_ptr<std::byte[]>> mText;
    std::vector<std::unique_ptr<char[]>> mLongText; // a long text each
    char* mTextEnd = nullptr;                       // where the next text goes in the last text block
    qsizetype mTextFree = 0;                        // bytes left there
    std::vector<QVariant> mOther;
};
