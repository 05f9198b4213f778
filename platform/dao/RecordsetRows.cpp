// Packing a statement's row into cells, and reading a cell back as the field's value. The common
// kinds (text, whole numbers, doubles, Null) go from the statement straight into their cells;
// the others are converted as a field reads them, so a value that does not fit its column is
// found when the row is taken and kept as its error.
#include "platform/dao/RecordsetRows.h"

#include "platform/dao/DaoError.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <utility>

namespace {

// A stored value that does not convert to its column's type, kept in its place.
struct Unreadable
{
    std::exception_ptr error;
};

QVariant keptValue(sqlite3_stmt* stmt, int column, JetType::Kind kind, const QString& source)
{
    try {
        return JetType::read(stmt, column, kind, source);
    } catch (const ComError&) {
        return QVariant::fromValue(Unreadable{std::current_exception()});
    }
}

bool unreadable(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Unreadable>();
}

// A boxed cell: sign, exponent and quiet bit set (a NaN no kept double has), 3 bits of tag,
// 48 bits of payload.
constexpr quint64 boxBase = 0xFFF8'0000'0000'0000ull;
constexpr quint64 payloadMask = 0x0000'FFFF'FFFF'FFFFull;
enum Tag : quint64 { Null, Int, Single, Bool, Inline, Text, Other };
constexpr int inlineBytes = 5; // bits 0-39 hold the bytes, bits 40-47 their count

constexpr quint64 box(Tag tag, quint64 payload)
{
    return boxBase | (quint64(tag) << 48) | (payload & payloadMask);
}
bool isBoxed(quint64 cell)
{
    return cell >= boxBase;
}
Tag tagOf(quint64 cell)
{
    return Tag((cell >> 48) & 7);
}
quint64 payloadOf(quint64 cell)
{
    return cell & payloadMask;
}

// Blocks of rows given back, kept for the next rows taken: a long list taken after another
// then writes to memory already mapped instead of faulting fresh pages in, which would cost
// more than taking the rows. At most a bounded amount is kept, the rest goes back to the heap.
class BlockPool
{
public:
    static constexpr std::size_t blockBytes = std::size_t(1) << 16;

    std::unique_ptr<std::byte[]> get()
    {
        {
            std::lock_guard lock(mMutex);
            if (!mFree.empty()) {
                auto block = std::move(mFree.back());
                mFree.pop_back();
                return block;
            }
        }
        return std::make_unique_for_overwrite<std::byte[]>(blockBytes);
    }

    void giveBack(std::vector<std::unique_ptr<std::byte[]>>& blocks)
    {
        std::lock_guard lock(mMutex);
        for (auto& block : blocks) {
            if (block && mFree.size() < keptBlocks)
                mFree.push_back(std::move(block));
        }
        blocks.clear();
    }

private:
    static constexpr std::size_t keptBlocks = 1024; // 64 MB
    std::mutex mMutex;
    std::vector<std::unique_ptr<std::byte[]>> mFree;
};

BlockPool& pool()
{
    static BlockPool blocks;
    return blocks;
}

constexpr qsizetype blockBytes = qsizetype(BlockPool::blockBytes);

} // namespace

RecordsetRows::RecordsetRows(std::vector<JetType::Kind> kinds)
    : mKinds(std::move(kinds)),
      mBlockRows(std::max<qsizetype>(1, blockBytes / qsizetype(std::max<std::size_t>(mKinds.size(), 1) * sizeof(Cell))))
{
    // A row wider than a block never comes: a statement has at most a few thousand columns.
    Q_ASSERT(mKinds.size() * sizeof(Cell) <= BlockPool::blockBytes);
}

RecordsetRows::~RecordsetRows()
{
    clear();
}

RecordsetRows& RecordsetRows::operator=(RecordsetRows&& other) noexcept
{
    clear();
    mKinds = std::move(other.mKinds);
    mBlockRows = other.mBlockRows;
    mRows = std::exchange(other.mRows, 0);
    mCells = std::move(other.mCells);
    mText = std::move(other.mText);
    mTextUsed = std::exchange(other.mTextUsed, 0);
    mOther = std::move(other.mOther);
    return *this;
}

RecordsetRows::Cell* RecordsetRows::cells(qsizetype row) const
{
    return reinterpret_cast<Cell*>(mCells[std::size_t(row / mBlockRows)].get()) + (row % mBlockRows) * width();
}

// Text of up to five bytes goes in its cell; longer text into a text block as its length and
// bytes, the cell holding where; text longer than a block is kept as a QString beside the cells.
RecordsetRows::Cell RecordsetRows::textCell(const char* text, int bytes)
{
    if (bytes <= inlineBytes) {
        quint64 payload = quint64(bytes) << 40;
        for (int i = 0; i < bytes; ++i)
            payload |= quint64(quint8(text[i])) << (8 * i);
        return box(Inline, payload);
    }
    const qsizetype needed = qsizetype(sizeof(quint32)) + bytes;
    if (needed > blockBytes)
        return boxed(QString::fromUtf8(text, bytes));
    if (mText.empty() || mTextUsed + needed > blockBytes) {
        mText.push_back(pool().get());
        mTextUsed = 0;
    }
    std::byte* at = mText.back().get() + mTextUsed;
    const quint32 length = quint32(bytes);
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, text, std::size_t(bytes));
    const quint64 offset = quint64(mText.size() - 1) * quint64(blockBytes) + quint64(mTextUsed);
    mTextUsed += needed;
    return box(Text, offset);
}

QString RecordsetRows::text(Cell cell) const
{
    const quint64 payload = payloadOf(cell);
    if (tagOf(cell) == Inline) {
        char bytes[inlineBytes];
        const int count = int(payload >> 40);
        for (int i = 0; i < count; ++i)
            bytes[i] = char(payload >> (8 * i));
        return QString::fromUtf8(bytes, count);
    }
    const std::byte* at = mText[std::size_t(payload / quint64(blockBytes))].get() + payload % quint64(blockBytes);
    quint32 length = 0;
    std::memcpy(&length, at, sizeof length);
    return QString::fromUtf8(reinterpret_cast<const char*>(at + sizeof length), qsizetype(length));
}

RecordsetRows::Cell RecordsetRows::boxed(QVariant value)
{
    switch (value.typeId()) {
    case QMetaType::Nullptr: return box(Null, 0);
    case QMetaType::Int: return box(Int, quint32(*static_cast<const int*>(value.constData())));
    case QMetaType::Float: return box(Single, std::bit_cast<quint32>(*static_cast<const float*>(value.constData())));
    case QMetaType::Bool: return box(Bool, *static_cast<const bool*>(value.constData()) ? 1 : 0);
    case QMetaType::Double: {
        const double number = *static_cast<const double*>(value.constData());
        if (!std::isnan(number))
            return std::bit_cast<Cell>(number);
        break;
    }
    default: break;
    }
    mOther.push_back(std::move(value));
    return box(Other, mOther.size() - 1);
}

RecordsetRows::Cell RecordsetRows::cellOf(sqlite3_stmt* stmt, int column, const QString& source)
{
    const JetType::Kind kind = mKinds[std::size_t(column)];
    // The column's value asked once: each sqlite3_column_* call checks the column again. The
    // value is used here only, on the thread that steps the statement.
    sqlite3_value* stored = sqlite3_column_value(stmt, column);
    const int storage = sqlite3_value_type(stored);
    if (storage == SQLITE_NULL)
        return box(Null, 0);
    switch (kind) {
    case JetType::Text:
    case JetType::Memo:
    case JetType::Computed:
        if (storage == SQLITE_TEXT)
            return textCell(reinterpret_cast<const char*>(sqlite3_value_text(stored)), sqlite3_value_bytes(stored));
        if (kind != JetType::Computed)
            break;
        [[fallthrough]];
    case JetType::Long:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_value_int64(stored);
            if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
                return box(Int, quint32(qint32(number)));
        }
        if (kind == JetType::Computed && storage == SQLITE_FLOAT)
            return std::bit_cast<Cell>(sqlite3_value_double(stored));
        break;
    case JetType::Double:
    case JetType::Currency:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return std::bit_cast<Cell>(sqlite3_value_double(stored));
        break;
    case JetType::Single:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            const double number = sqlite3_value_double(stored);
            // Past a Single's range the value is kept as its error, below.
            if (number >= -std::numeric_limits<float>::max() && number <= std::numeric_limits<float>::max())
                return box(Single, std::bit_cast<quint32>(float(number)));
        }
        break;
    case JetType::Boolean:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return box(Bool, sqlite3_value_double(stored) != 0 ? 1 : 0);
        break;
    default: break;
    }
    QVariant value = keptValue(stmt, column, kind, source);
    if (value.typeId() == QMetaType::QString) {
        const QByteArray utf8 = value.toString().toUtf8();
        return textCell(utf8.constData(), int(utf8.size()));
    }
    return boxed(std::move(value));
}

void RecordsetRows::take(sqlite3_stmt* stmt, const QString& source)
{
    if (mRows % mBlockRows == 0)
        mCells.push_back(pool().get());
    Cell* row = cells(mRows);
    for (int i = 0; i < width(); ++i)
        row[i] = cellOf(stmt, i, source);
    ++mRows;
}

void RecordsetRows::replace(qsizetype row, sqlite3_stmt* stmt, const QString& source)
{
    Cell* at = cells(row);
    for (int i = 0; i < width(); ++i)
        at[i] = cellOf(stmt, i, source);
}

void RecordsetRows::erase(qsizetype row)
{
    for (qsizetype r = row; r + 1 < mRows; ++r)
        std::memcpy(cells(r), cells(r + 1), std::size_t(width()) * sizeof(Cell));
    --mRows;
    if (mRows % mBlockRows == 0) {
        std::vector<std::unique_ptr<std::byte[]>> last;
        last.push_back(std::move(mCells.back()));
        mCells.pop_back();
        pool().giveBack(last);
    }
}

bool RecordsetRows::sameValues(qsizetype row, const RecordsetRows& other, qsizetype otherRow, int columns) const
{
    const Cell* mine = cells(row);
    const Cell* theirs = other.cells(otherRow);
    for (int i = 0; i < columns; ++i) {
        const Cell a = mine[i];
        const Cell b = theirs[i];
        if (a == b && (!isBoxed(a) || tagOf(a) <= Inline))
            continue;
        if (!isBoxed(a) || !isBoxed(b) || tagOf(a) != tagOf(b))
            return false;
        switch (tagOf(a)) {
        case Text:
            if (text(a) != other.text(b))
                return false;
            break;
        case Other: {
            const QVariant& x = mOther[std::size_t(payloadOf(a))];
            const QVariant& y = other.mOther[std::size_t(payloadOf(b))];
            if (unreadable(x) != unreadable(y) || (!unreadable(x) && x != y))
                return false;
            break;
        }
        default: return false;
        }
    }
    return true;
}

const QVariant& RecordsetRows::readable(const QVariant& kept)
{
    if (unreadable(kept))
        std::rethrow_exception(kept.value<Unreadable>().error);
    return kept;
}

QVariant RecordsetRows::value(qsizetype row, int column) const
{
    const Cell cell = cells(row)[column];
    if (isBoxed(cell) && tagOf(cell) == Other)
        return readable(mOther[std::size_t(payloadOf(cell))]);
    return plainValue(cell);
}

QVariant RecordsetRows::kept(qsizetype row, int column) const
{
    const Cell cell = cells(row)[column];
    if (isBoxed(cell) && tagOf(cell) == Other)
        return mOther[std::size_t(payloadOf(cell))];
    return plainValue(cell);
}

// The value of a cell that is not kept beside the cells.
QVariant RecordsetRows::plainValue(Cell cell) const
{
    if (!isBoxed(cell))
        return QVariant(std::bit_cast<double>(cell));
    switch (tagOf(cell)) {
    case Null: return JetType::null();
    case Int: return QVariant(int(quint32(payloadOf(cell))));
    case Single: return QVariant(std::bit_cast<float>(quint32(payloadOf(cell))));
    case Bool: return QVariant(payloadOf(cell) != 0);
    default: return text(cell);
    }
}

std::size_t RecordsetRows::bytes() const
{
    std::size_t total = (mCells.size() + mText.size()) * BlockPool::blockBytes;
    for (const QVariant& value : mOther)
        total += sizeof value + (value.typeId() == QMetaType::QString ? std::size_t(value.toString().size()) * 2 : 0);
    return total;
}

void RecordsetRows::clear()
{
    mRows = 0;
    pool().giveBack(mCells);
    pool().giveBack(mText);
    mTextUsed = 0;
    mOther.clear();
}
