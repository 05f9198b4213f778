// Giving freed memory back: many small blocks freed in the middle of the heap (where the C
// library alone never returns them) leave the resident set once releaseFreedMemory runs.
#include "platform/vb/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

TEST(FreedMemory, SmallBlocksFreedInsideTheHeapLeaveTheResidentSet)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed blocks in a heap of its own";
#endif
    constexpr qint64 Blocks = 64 * 1024;
    constexpr size_t BlockSize = 1000;
    std::vector<std::unique_ptr<char[]>> blocks(Blocks);
    for (auto& block : blocks) {
        block.reset(new char[BlockSize]);
        std::memset(block.get(), 1, BlockSize);
    }
    // The last block stays, so the heap's top cannot shrink: only whole free pages inside it can go.
    auto kept = std::make_unique<char[]>(BlockSize);
    const qint64 filled = residentBytes();
    blocks.clear();
    const qint64 freed = residentBytes();
    releaseFreedMemory();
    const qint64 released = residentBytes();

    ASSERT_GT(filled, 0);
    EXPECT_GT(freed - released, Blocks * qint64(BlockSize) * 3 / 4)
        << "resident: " << filled << " filled, " << freed << " freed, " << released << " released";
}
