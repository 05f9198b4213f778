// Packing a statement's row into cells, and reading a cell back as the field's value. Values
// other than text are converted when they are taken, so a value that does not fit its column
// is found then, as it is for a row read straight from the statement.
#include "platform/dao/RecordsetRows.h"

#include "platform/dao/DaoError.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <sqlite3.h>
#include <utility>

namespace {

// A stored value that does not convert to its column's type, kept in its place.
struct Unreadable
{
    std::exception_ptr error;
};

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

} // namespace

RecordsetRows::RecordsetRows(int width)
    : mWidth(width),
      mBlockRows(std::max<qsizetype>(1, qsizetype(BlockPool::blockBytes / (std::max(width, 1) * sizeof(Cell)))))
{
    // A row wider than a block never comes: a statement has at most a few thousand columns.
    Q_ASSERT(std::size_t(width) * sizeof(Cell) <= BlockPool::blockBytes);
}

RecordsetRows::Cell* RecordsetRows::cells(qsizetype row) const
{
    return reinterpret_cast<Cell*>(mCells[std::size_t(row / mBlockRows)].get()) + (row % mBlockRows) * mWidth;
}

RecordsetRows::~RecordsetRows()
{
    clear();
}

RecordsetRows& RecordsetRows::operator=(RecordsetRows&& other) noexcept
{
    clear();
    mWidth = other.mWidth;
    mRows = std::exchange(other.mRows, 0);
    mCells = std::move(other.mCells);
    mBlockRows = other.mBlockRows;
    mText = std::move(other.mText);
    mLongText = std::move(other.mLongText);
    mTextEnd = std::exchange(other.mTextEnd, nullptr);
    mTextFree = std::exchange(other.mTextFree, 0);
    mOther = std::move(other.mOther);
    return *this;
}

// A copy of the bytes that stays where it is until the rows are cleared.
const char* RecordsetRows::keepText(const char* text, int bytes)
{
    if (bytes == 0)
        return "";
    if (bytes > mTextFree) {
        if (bytes > qsizetype(BlockPool::blockBytes) / 4) {
            // A long text has a block of its own, which goes back to the heap.
            mLongText.push_back(std::make_unique_for_overwrite<char[]>(std::size_t(bytes)));
            std::memcpy(mLongText.back().get(), text, std::size_t(bytes));
            return mLongText.back().get();
        }
        mText.push_back(pool().get());
        mTextEnd = reinterpret_cast<char*>(mText.back().get());
        mTextFree = qsizetype(BlockPool::blockBytes);
    }
    char* at = mTextEnd;
    std::memcpy(at, text, std::size_t(bytes));
    mTextEnd += bytes;
    mTextFree -= bytes;
    return at;
}

void RecordsetRows::take(sqlite3_stmt* stmt, const std::vector<JetType::Kind>& kinds, const QString& source)
{
    if (mRows % mBlockRows == 0)
        mCells.push_back(pool().get());
    Cell* row = cells(mRows);
    for (int i = 0; i < mWidth; ++i) {
        const JetType::Kind kind = kinds[std::size_t(i)];
        const int storage = sqlite3_column_type(stmt, i);
        Cell cell{Null, 0, {0}};
        if (storage == SQLITE_TEXT && (kind == JetType::Text || kind == JetType::Memo || kind == JetType::Computed)) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const int bytes = sqlite3_column_bytes(stmt, i);
            cell = Cell{Text, quint32(bytes), {0}};
            cell.text = keepText(text, bytes);
        } else if (storage != SQLITE_NULL) {
            QVariant value = keptValue(stmt, i, kind, source);
            switch (value.typeId()) {
            case QMetaType::Int:
                cell.tag = Int;
                cell.i = *static_cast<const int*>(value.constData());
                break;
            case QMetaType::Float:
                cell.tag = Float;
                cell.f = *static_cast<const float*>(value.constData());
                break;
            case QMetaType::Double:
                cell.tag = Double;
                cell.d = *static_cast<const double*>(value.constData());
                break;
            default:
                cell.tag = Other;
                cell.at = mOther.size();
                mOther.push_back(std::move(value));
            }
        }
        row[i] = cell;
    }
    ++mRows;
}

QVariant RecordsetRows::value(qsizetype row, int column) const
{
    const Cell& cell = cells(row)[column];
    switch (cell.tag) {
    case Null: return JetType::null();
    case Int: return QVariant(cell.i);
    case Float: return QVariant(cell.f);
    case Double: return QVariant(cell.d);
    case Text: return QString::fromUtf8(cell.text, qsizetype(cell.size));
    case Other: break;
    }
    return readable(mOther[std::size_t(cell.at)]);
}

QVariant RecordsetRows::keptValue(sqlite3_stmt* stmt, int column, JetType::Kind kind, const QString& source)
{
    try {
        return JetType::read(stmt, column, kind, source);
    } catch (const ComError&) {
        return QVariant::fromValue(Unreadable{std::current_exception()});
    }
}

const QVariant& RecordsetRows::readable(const QVariant& kept)
{
    if (kept.metaType() == QMetaType::fromType<Unreadable>())
        std::rethrow_exception(kept.value<Unreadable>().error);
    return kept;
}

void RecordsetRows::clear()
{
    mRows = 0;
    pool().giveBack(mCells);
    mCells.clear();
    pool().giveBack(mText);
    mText.clear();
    mLongText.clear();
    mTextEnd = nullptr;
    mTextFree = 0;
    mOther.clear();
}
