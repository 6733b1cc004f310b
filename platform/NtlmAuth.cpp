#include "platform/NtlmAuth.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "platform/Library.h"
#include "platform/System.h"

#if __has_include(<gssapi/gssapi.h>)
#include <gssapi/gssapi.h>
#define MV_HAVE_GSSAPI 1
#else
#define MV_HAVE_GSSAPI 0
#endif

namespace platform {

namespace {

#if MV_HAVE_GSSAPI

// A challenge (type 2 message) whose flags say its target name is a domain
// or server name while that name is empty contradicts itself; the system's
// mechanism crashes on it, so it is refused before the mechanism sees it.
// Anything else is the mechanism's to judge.
bool ClaimsTargetWithoutName(const unsigned char* pIn, std::size_t nIn) {
  constexpr std::size_t kAtType = 8, kAtTargetNameLen = 12, kAtFlags = 20, kFixedPart = 24;
  constexpr std::uint32_t kTargetTypeDomain = 0x00010000, kTargetTypeServer = 0x00020000;
  if (nIn < kFixedPart || std::memcmp(pIn, "NTLMSSP", 8) != 0) return false;
  auto le = [pIn](std::size_t nAt, int nBytes) {
    std::uint32_t v = 0;
    for (int i = nBytes - 1; i >= 0; --i) v = (v << 8) | pIn[nAt + i];
    return v;
  };
  if (le(kAtType, 4) != 2) return false;
  return (le(kAtFlags, 4) & (kTargetTypeDomain | kTargetTypeServer)) != 0 && le(kAtTargetNameLen, 2) == 0;
}

// The library is loaded at run time: without it (or without its NTLM
// mechanism) NTLM is simply unavailable.
constexpr const char* kGssLibrary = "libgssapi_krb5.so.2";

// 1.3.6.1.4.1.311.2.2.10, the NTLM mechanism; 1.2.840.113554.1.2.1.1 user
// names; 1.2.840.113554.1.2.1.4 host-based service names.
gss_OID_desc g_ntlmMech = {10, const_cast<char*>("\x2b\x06\x01\x04\x01\x82\x37\x02\x02\x0a")};
gss_OID_desc g_userName = {10, const_cast<char*>("\x2a\x86\x48\x86\xf7\x12\x01\x02\x01\x01")};
gss_OID_desc g_serviceName = {10, const_cast<char*>("\x2a\x86\x48\x86\xf7\x12\x01\x02\x01\x04")};

using PfnImportName = OM_uint32 (*)(OM_uint32*, gss_buffer_t, gss_OID, gss_name_t*);
using PfnReleaseName = OM_uint32 (*)(OM_uint32*, gss_name_t*);
using PfnAcquireCredWithPassword = OM_uint32 (*)(OM_uint32*, gss_name_t, gss_buffer_t, OM_uint32, gss_OID_set,
                                                 gss_cred_usage_t, gss_cred_id_t*, gss_OID_set*, OM_uint32*);
using PfnReleaseCred = OM_uint32 (*)(OM_uint32*, gss_cred_id_t*);
using PfnInitSecContext = OM_uint32 (*)(OM_uint32*, gss_cred_id_t, gss_ctx_id_t*, gss_name_t, gss_OID, OM_uint32,
                                        OM_uint32, gss_channel_bindings_t, gss_buffer_t, gss_OID*, gss_buffer_t,
                                        OM_uint32*, OM_uint32*);
using PfnDeleteSecContext = OM_uint32 (*)(OM_uint32*, gss_ctx_id_t*, gss_buffer_t);
using PfnReleaseBuffer = OM_uint32 (*)(OM_uint32*, gss_buffer_t);

Library* LoadGssLibrary() {
  if (Library* p = LoadSystemLibrary(kGssLibrary)) return p;
  // Then from the folder of the client program.
  std::string strPath = ExecutablePath();
  if (strPath.empty()) return nullptr;
  strPath.erase(strPath.rfind('/') + 1);
  strPath += kGssLibrary;
  return LoadLibraryAbsolute(strPath.c_str());
}

// One handle for the process, loaded on first use and kept: unloading the
// library would strand the global state its mechanisms allocate.
Library* OpenGssLibrary() {
  static Library* s_pLibrary = LoadGssLibrary();
  return s_pLibrary;
}

class CGssNtlmAuth : public NtlmAuth {
 public:
  explicit CGssNtlmAuth(Library* (*pOpen)() = &OpenGssLibrary) : m_pOpen(pOpen) {}
  ~CGssNtlmAuth() override { End(); }

  bool Begin(const char* szUserName, const char* szDomain, const char* szPassword, const char* szProxyHost) override {
    End();
    // The mechanism refuses an empty password, and its refusal leaks inside
    // the system library: it is not asked.
    if (szUserName == nullptr || szPassword == nullptr || szPassword[0] == 0) return false;
    m_pLibrary = m_pOpen();
    if (m_pLibrary == nullptr || !Bind()) return false;
    // "DOMAIN\user" is how the mechanism takes a domain account.
    std::string strUser = (szDomain && *szDomain) ? std::string(szDomain) + "\\" + szUserName : std::string(szUserName);
    std::string strTarget = std::string("HTTP@") + (szProxyHost ? szProxyHost : "");
    OM_uint32 nMinor = 0;
    gss_buffer_desc user = {strUser.size(), const_cast<char*>(strUser.data())};
    gss_buffer_desc target = {strTarget.size(), const_cast<char*>(strTarget.data())};
    if (m_pfnImportName(&nMinor, &user, &g_userName, &m_user) != GSS_S_COMPLETE) return false;
    if (m_pfnImportName(&nMinor, &target, &g_serviceName, &m_target) != GSS_S_COMPLETE) return false;
    gss_OID_set_desc mechs = {1, &g_ntlmMech};
    gss_buffer_desc password = {std::strlen(szPassword), const_cast<char*>(szPassword)};
    return m_pfnAcquireCred(&nMinor, m_user, &password, GSS_C_INDEFINITE, &mechs, GSS_C_INITIATE, &m_cred, nullptr,
                            nullptr) == GSS_S_COMPLETE;
  }

  bool NextToken(const unsigned char* pIn, std::size_t nIn, unsigned char* pOut, std::size_t& nOut) override {
    if (m_cred == GSS_C_NO_CREDENTIAL) return false;
    if (pIn != nullptr && ClaimsTargetWithoutName(pIn, nIn)) return false;
    OM_uint32 nMinor = 0;
    gss_buffer_desc input = {nIn, const_cast<unsigned char*>(pIn)};
    gss_buffer_desc output = {0, nullptr};
    const OM_uint32 nMajor = m_pfnInitSecContext(&nMinor, m_cred, &m_context, m_target, &g_ntlmMech, 0, 0,
                                                 GSS_C_NO_CHANNEL_BINDINGS, pIn ? &input : GSS_C_NO_BUFFER, nullptr,
                                                 &output, nullptr, nullptr);
    const bool bOk = !GSS_ERROR(nMajor) && output.length > 0 && output.length <= kNtlmTokenSize;
    if (bOk) {
      std::memcpy(pOut, output.value, output.length);
      nOut = output.length;
    }
    if (output.value) m_pfnReleaseBuffer(&nMinor, &output);
    return bOk;
  }

  void End() override {
    if (m_pLibrary == nullptr) return;
    OM_uint32 nMinor = 0;
    if (m_context != GSS_C_NO_CONTEXT && m_pfnDeleteContext) m_pfnDeleteContext(&nMinor, &m_context, GSS_C_NO_BUFFER);
    if (m_cred != GSS_C_NO_CREDENTIAL && m_pfnReleaseCred) m_pfnReleaseCred(&nMinor, &m_cred);
    if (m_user != GSS_C_NO_NAME && m_pfnReleaseName) m_pfnReleaseName(&nMinor, &m_user);
    if (m_target != GSS_C_NO_NAME && m_pfnReleaseName) m_pfnReleaseName(&nMinor, &m_target);
    m_context = GSS_C_NO_CONTEXT;
    m_cred = GSS_C_NO_CREDENTIAL;
    m_user = m_target = GSS_C_NO_NAME;
    m_pLibrary = nullptr;
  }

 private:
  template <class F>
  bool Symbol(F& pfn, const char* szName) {
    pfn = reinterpret_cast<F>(GetLibrarySymbol(m_pLibrary, szName));
    return pfn != nullptr;
  }
  bool Bind() {
    return Symbol(m_pfnImportName, "gss_import_name") && Symbol(m_pfnReleaseName, "gss_release_name") &&
           Symbol(m_pfnAcquireCred, "gss_acquire_cred_with_password") && Symbol(m_pfnReleaseCred, "gss_release_cred") &&
           Symbol(m_pfnInitSecContext, "gss_init_sec_context") &&
           Symbol(m_pfnDeleteContext, "gss_delete_sec_context") && Symbol(m_pfnReleaseBuffer, "gss_release_buffer");
  }

  Library* (*m_pOpen)();
  Library* m_pLibrary = nullptr;
  PfnImportName m_pfnImportName = nullptr;
  PfnReleaseName m_pfnReleaseName = nullptr;
  PfnAcquireCredWithPassword m_pfnAcquireCred = nullptr;
  PfnReleaseCred m_pfnReleaseCred = nullptr;
  PfnInitSecContext m_pfnInitSecContext = nullptr;
  PfnDeleteSecContext m_pfnDeleteContext = nullptr;
  PfnReleaseBuffer m_pfnReleaseBuffer = nullptr;
  gss_name_t m_user = GSS_C_NO_NAME;
  gss_name_t m_target = GSS_C_NO_NAME;
  gss_cred_id_t m_cred = GSS_C_NO_CREDENTIAL;
  gss_ctx_id_t m_context = GSS_C_NO_CONTEXT;
};

std::string g_strLibraryPath;
Library* OpenLibraryAtPath() {
  static Library* s_pLibrary = LoadLibraryAbsolute(g_strLibraryPath.c_str());
  return s_pLibrary;
}

#else

// Built without the GSSAPI headers: NTLM is reported unavailable.
class CGssNtlmAuth : public NtlmAuth {
 public:
  explicit CGssNtlmAuth(void* (*)() = nullptr) {}
  bool Begin(const char*, const char*, const char*, const char*) override { return false; }
  bool NextToken(const unsigned char*, std::size_t, unsigned char*, std::size_t&) override { return false; }
  void End() override {}
};

#endif

}  // namespace

std::unique_ptr<NtlmAuth> CreateSystemNtlmAuth() { return std::unique_ptr<NtlmAuth>(new (std::nothrow) CGssNtlmAuth); }

std::unique_ptr<NtlmAuth> CreateNtlmAuthAt(const char* szLibraryPath) {
#if MV_HAVE_GSSAPI
  if (szLibraryPath == nullptr || szLibraryPath[0] != '/') return nullptr;
  if (g_strLibraryPath.empty()) g_strLibraryPath = szLibraryPath;
  if (g_strLibraryPath != szLibraryPath) return nullptr;  // one library per process, as for the system's
  return std::unique_ptr<NtlmAuth>(new (std::nothrow) CGssNtlmAuth(&OpenLibraryAtPath));
#else
  (void)szLibraryPath;
  return nullptr;
#endif
}

}  // namespace platform
