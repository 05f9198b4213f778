// Giving freed memory back: many small blocks freed in the middle of the heap (where the C
// library alone never returns them) leave the resident set once releaseFreedMemory runs; a
// little freed after a release stays for reuse.
#include "platform/vb/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t BlockSize = 1000;

std::vector<std::unique_ptr<char[]>> filledBlocks(qint64 count)
{
    std::vector<std::unique_ptr<char[]>> blocks(count);
    for (auto& block : blocks) {
        block.reset(new char[BlockSize]);
        std::memset(block.get(), 1, BlockSize);
    }
    return blocks;
}

class FreedMemory : public testing::Test
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer keeps freed blocks in a heap of its own";
#endif
    }
};

} // namespace

TEST_F(FreedMemory, SmallBlocksFreedInsideTheHeapLeaveTheResidentSet)
{
    constexpr qint64 Blocks = 64 * 1024;
    auto blocks = filledBlocks(Blocks);
    // The last block stays, so the heap's top cannot shrink: only whole free pages inside it can go.
    const auto kept = filledBlocks(1);
    const qint64 filled = residentBytes();
    blocks.clear();
    const qint64 freed = residentBytes();
    EXPECT_TRUE(releaseFreedMemory());
    const qint64 released = residentBytes();

    ASSERT_GT(filled, 0);
    EXPECT_GT(freed - released, Blocks * qint64(BlockSize) * 3 / 4)
        << "resident: " << filled << " filled, " << freed << " freed, " << released << " released";
}

TEST_F(FreedMemory, ALittleFreedAfterAReleaseStaysForReuse)
{
    releaseFreedMemory();
    auto blocks = filledBlocks(2 * 1024);
    const auto kept = filledBlocks(1);
    blocks.clear();
    const qint64 freed = residentBytes();

    EXPECT_FALSE(releaseFreedMemory());
    EXPECT_EQ(residentBytes(), freed);
}
