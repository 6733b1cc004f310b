#pragma once
// NTLM authentication for HTTP proxies: the system's security library
// through the platform layer, or a scripted stand-in in tests.
#include <memory>

#include "platform/NtlmAuth.h"

constexpr std::size_t kNtlmTokenSize = platform::kNtlmTokenSize;

using INtlmAuth = platform::NtlmAuth;

// The system's NTLM through GSSAPI; its Begin fails when the library or the
// NTLM mechanism is missing.
std::unique_ptr<INtlmAuth> CreateSystemNtlmAuth();
// The same over the GSSAPI library at that absolute path (loaded once and
// kept), for a library that counts what is acquired and released.
std::unique_ptr<INtlmAuth> CreateGssNtlmAuth(const char* szLibraryPath);

// Makes the authenticator ProxyConnect uses; null restores the system's.
using NtlmAuthFactory = std::unique_ptr<INtlmAuth> (*)();
void SetNtlmAuthFactory(NtlmAuthFactory pFactory);
std::unique_ptr<INtlmAuth> CreateNtlmAuth();
