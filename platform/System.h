#pragma once
// Facts about this process and this machine, and the system's random
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PlatformApi.h"

namespace platform {

MV_PLATFORM_API std::uint32_t ProcessId();
// The system's id of the calling thread (not std::thread::id).
MV_PLATFORM_API std::uint32_t CurrentThreadId();
// Absolute path of the running program; empty if unknown.
MV_PLATFORM_API std::string ExecutablePath();
// This machine's name; empty if unknown.
MV_PLATFORM_API std::string HostName();
// The system's text for an error number of the calls of this layer.
MV_PLATFORM_API std::string SystemErrorText(int nError);
// nSize bytes from the system's cryptographic random source; false when it
// gave fewer.
MV_PLATFORM_API bool RandomBytes(void* pOut, std::size_t nSize);

}  // namespace platform
