#include "platform/memory/GlobalMemory.h"

#include <memory>
#include <new>
#include <unordered_map>

struct GlobalBlock {
  std::unique_ptr<char[]> bytes;
  DWORD size = 0;
  UINT lockCount = 0;
  BlockOwner owner = BlockOwner::Caller;
};

namespace {

// The largest text the program ever hands over is a results list of a few thousand lines; a
// request far beyond it is a size computed wrong, and refusing it keeps such a fault from
// taking the machine's memory.
constexpr DWORD kLargestBlock = 64u * 1024 * 1024;

// Every live block, by handle. Owning them here also frees, at exit, the blocks that the
// clipboard still holds.
std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>>& LiveBlocks() {
  static std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>> blocks;
  return blocks;
}

GlobalBlock* FindBlock(HGLOBAL handle) {
  if (handle == nullptr) return nullptr;
  auto found = LiveBlocks().find(handle);
  return found == LiveBlocks().end() ? nullptr : found->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD size) {
  if (size > kLargestBlock) return nullptr;
  auto block = std::make_unique<GlobalBlock>();
  // One byte at least, so that a locked empty block still has an address.
  block->bytes.reset(new (std::nothrow) char[size == 0 ? 1 : size]());
  if (!block->bytes) return nullptr;
  block->size = size;
  HGLOBAL handle = block.get();
  LiveBlocks().emplace(handle, std::move(block));
  return handle;
}

void* GlobalLock(HGLOBAL handle) {
  GlobalBlock* block = FindBlock(handle);
  if (block == nullptr) return nullptr;
  ++block->lockCount;
  return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* block = FindBlock(handle);
  if (block == nullptr || block->lockCount == 0) return FALSE;
  --block->lockCount;
  return block->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (handle == nullptr) return nullptr;
  GlobalBlock* block = FindBlock(handle);
  if (block == nullptr || block->lockCount > 0 || block->owner != BlockOwner::Caller) return handle;
  LiveBlocks().erase(handle);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
  GlobalBlock* block = FindBlock(handle);
  return block == nullptr ? 0 : block->size;
}

BOOL SetGlobalOwner(HGLOBAL handle, BlockOwner owner) {
  GlobalBlock* block = FindBlock(handle);
  if (block == nullptr) return FALSE;
  block->owner = owner;
  return TRUE;
}

void FreeOwnedGlobal(HGLOBAL handle) { LiveBlocks().erase(handle); }

std::size_t LiveGlobalBlockCount() { return LiveBlocks().size(); }
