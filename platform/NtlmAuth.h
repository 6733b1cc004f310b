#pragma once
// NTLM authentication through the system's security library, standing in
// for the Windows security package: GSSAPI with its NTLM mechanism, loaded
// at run time (without it, or without the mechanism, NTLM is unavailable).
// Behind a small interface, so that a caller can put a scripted stand-in
// in its place.
#include <cstddef>
#include <memory>

#include "platform/PlatformApi.h"

namespace platform {

constexpr std::size_t kNtlmTokenSize = 1024;

class NtlmAuth {
 public:
  virtual ~NtlmAuth() = default;
  // Acquires outbound credentials for the identity. False when NTLM is not
  // available here or the identity is refused.
  virtual bool Begin(const char* szUserName, const char* szDomain, const char* szPassword,
                     const char* szProxyHost) = 0;
  // The next token of the exchange: with no input the first (negotiate)
  // token, then the answer to the proxy's challenge. nOut is the token's
  // length (at most kNtlmTokenSize). False on failure.
  virtual bool NextToken(const unsigned char* pIn, std::size_t nIn, unsigned char* pOut, std::size_t& nOut) = 0;
  // Drops the context and credentials.
  virtual void End() = 0;
};

// The system's NTLM; its Begin fails when the library or the NTLM
// mechanism is missing.
MV_PLATFORM_API std::unique_ptr<NtlmAuth> CreateSystemNtlmAuth();
// The same over the GSSAPI library at that absolute path (loaded once and
// kept, one path per process), for a library that counts what is acquired
// and released. Null for another path or where GSSAPI is not built in.
MV_PLATFORM_API std::unique_ptr<NtlmAuth> CreateNtlmAuthAt(const char* szLibraryPath);

}  // namespace platform
