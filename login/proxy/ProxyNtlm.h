#pragma once
// NTLM authentication for HTTP proxies, behind a small interface so that the
// system's security library (GSSAPI with its NTLM mechanism, loaded at run
// time) can be replaced by a scripted stand-in in tests.
#include <cstddef>
#include <memory>

constexpr std::size_t kNtlmTokenSize = 1024;

class INtlmAuth {
 public:
  virtual ~INtlmAuth() = default;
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
