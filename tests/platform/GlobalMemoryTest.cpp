/*
 * Checks the lock counting, ownership and size rules of global memory blocks by calling the
 * allocation functions directly. Each test allocates its own block and follows the handle through
 * lock, unlock, size and free. Refusals are read from the return values: GlobalFree answers null
 * when it freed the block and hands the same handle back when it did not.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/memory/GlobalMemory.h"

namespace {

TEST(GlobalMemoryTest, ABlockKeepsItsBytesAcrossLocks) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 8u);
  char* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0\0\0", 8), 0) << "a new block starts zeroed";
  // Four bytes take the three characters and the NUL, so the string read back after the second
  // lock ends inside the block.
  std::memcpy(bytes, "2\r\n", 4);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "2\r\n");
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, ALockedBlockIsNotFreed) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  GlobalLock(block);
  GlobalLock(block);
  EXPECT_TRUE(GlobalUnlock(block)) << "one lock is still held";
  // Two locks less one unlock leave one, so the free is refused and the block stays valid for the
  // calls below.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block";
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, AStaleOrForeignHandleIsRefused) {
  HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  int notABlock = 0;
  for (HGLOBAL handle : {freed, reinterpret_cast<HGLOBAL>(&notABlock), HGLOBAL{nullptr}}) {
    SCOPED_TRACE(handle == nullptr ? "null" : handle == freed ? "freed" : "foreign");
    EXPECT_EQ(GlobalLock(handle), nullptr);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_EQ(GlobalFree(handle), handle);
  }
}

TEST(GlobalMemoryTest, ABlockHandedToTheSystemIsFreedOnlyByIt) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_TRUE(SetGlobalOwner(block, BlockOwner::System));
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalSize(block), 4u);
  // A size of 0 afterwards shows that the block is gone, as for any stale handle.
  FreeOwnedGlobal(block);
  EXPECT_EQ(GlobalSize(block), 0u);
}

TEST(GlobalMemoryTest, SizesAtTheEdges) {
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_NE(GlobalLock(empty), nullptr) << "a locked empty block still has an address";
  GlobalUnlock(empty);
  GlobalFree(empty);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu), nullptr) << "a size computed wrong fails, not the machine";
}

}  // namespace
