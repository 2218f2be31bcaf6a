#pragma once

#include <cstddef>

#include "platform/base/Types.h"

// Movable global memory blocks: the currency in which data is handed to the clipboard. A block is
// reached only through its handle; every call checks the handle first, so a stale or foreign
// handle fails instead of touching freed memory.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr UINT GMEM_MOVEABLE = 0x0001;
inline constexpr UINT GMEM_DDESHARE = 0x0002;

// Blocks start zeroed. Returns nullptr when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// The block's bytes, valid until the matching GlobalUnlock; nullptr for an invalid handle.
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked by another GlobalLock.
BOOL GlobalUnlock(HGLOBAL block);
// nullptr on success. A block that is locked, owned by the clipboard or unknown is not freed, and
// its handle comes back.
HGLOBAL GlobalFree(HGLOBAL block);
// The size asked for at allocation; 0 for an invalid handle.
DWORD GlobalSize(HGLOBAL block);

// Who may free a block: the program that allocated it, or the system service it was handed to.
enum class BlockOwner { Caller, System };

// Transfers a block between the caller and a system service. FALSE for an invalid handle.
BOOL SetGlobalOwner(HGLOBAL block, BlockOwner owner);
// Frees a block whatever its owner or lock count; for the service that holds it.
void FreeOwnedGlobal(HGLOBAL block);

// For tests: how many blocks are live, so that a test can tell that a path left none behind.
std::size_t LiveGlobalBlockCount();
