#pragma once
// Named blocks of shared memory between processes of one user, standing in
// for named file mappings. A block is readable and writable by its owner
// only.
#include <cstddef>

#include "platform/PlatformApi.h"

namespace platform {

struct SharedMemory;

// Opens the block of that name, or creates it, and maps at least nSize
// bytes of it (a smaller block is grown). Null for an empty name, one with
// '/' or longer than 258 bytes, a zero size, a block of another user, or a
// failure.
MV_PLATFORM_API SharedMemory* OpenSharedMemory(const char* szName, std::size_t nSize);
// The mapped bytes; null for a null handle.
MV_PLATFORM_API unsigned char* SharedMemoryView(SharedMemory* pMemory);
// Unmaps the block and frees the handle; removes the name when this handle
// created the block.
MV_PLATFORM_API void CloseSharedMemory(SharedMemory* pMemory);

}  // namespace platform
