#include "login/proxy/ProxyNtlm.h"

#include <atomic>

namespace {

std::atomic<NtlmAuthFactory> g_pFactory{nullptr};

}  // namespace

std::unique_ptr<INtlmAuth> CreateSystemNtlmAuth() { return platform::CreateSystemNtlmAuth(); }

std::unique_ptr<INtlmAuth> CreateGssNtlmAuth(const char* szLibraryPath) { return platform::CreateNtlmAuthAt(szLibraryPath); }

void SetNtlmAuthFactory(NtlmAuthFactory pFactory) { g_pFactory = pFactory; }

std::unique_ptr<INtlmAuth> CreateNtlmAuth() {
  NtlmAuthFactory pFactory = g_pFactory.load();
  return pFactory ? pFactory() : CreateSystemNtlmAuth();
}
