#include "platform/Library.h"

#include <dlfcn.h>

#include <cstring>
#include <new>
#include <string>

#include "platform/Paths.h"

namespace platform {

struct Library {
  void* pHandle = nullptr;
};

namespace {

thread_local std::string t_strError;

void SetError(const char* szText) {
  try {
    t_strError = szText != nullptr ? szText : "unknown error";
  } catch (...) {
  }
}

Library* Open(const std::string& strPath) {
  void* pHandle = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (pHandle == nullptr) {
    SetError(dlerror());
    return nullptr;
  }
  auto* pLibrary = new (std::nothrow) Library();
  if (pLibrary == nullptr) {
    dlclose(pHandle);
    SetError("out of memory");
    return nullptr;
  }
  pLibrary->pHandle = pHandle;
  return pLibrary;
}

// Opens the path when it passed its check, else records the refusal.
Library* OpenAccepted(bool bAccepted, const char* szRefusal, const char* szPath) {
  if (!bAccepted) {
    SetError(szRefusal);
    return nullptr;
  }
  try {
    return Open(szPath);
  } catch (...) {
    SetError("out of memory");
    return nullptr;
  }
}

}  // namespace

Library* LoadClientLibrary(const char* szName) {
  try {
    if (!IsInsideClientFolder(szName)) {
      SetError("library name refused: not a path inside the client folder");
      return nullptr;
    }
    return Open(ClientPath(szName));
  } catch (...) {
    SetError("out of memory");
    return nullptr;
  }
}

Library* LoadLibraryAbsolute(const char* szPath) {
  return OpenAccepted(szPath != nullptr && szPath[0] == '/', "library path refused: not absolute", szPath);
}

Library* LoadSystemLibrary(const char* szName) {
  return OpenAccepted(szName != nullptr && szName[0] != 0 && std::strchr(szName, '/') == nullptr,
                      "library name refused: not a bare file name", szName);
}

void* GetLibrarySymbol(Library* pLibrary, const char* szSymbol) {
  if (pLibrary == nullptr || szSymbol == nullptr) {
    SetError("null library or symbol name");
    return nullptr;
  }
  dlerror();
  void* pSymbol = dlsym(pLibrary->pHandle, szSymbol);
  if (pSymbol == nullptr) {
    const char* szError = dlerror();
    SetError(szError != nullptr ? szError : "symbol is null");
  }
  return pSymbol;
}

void FreeClientLibrary(Library* pLibrary) {
  if (pLibrary == nullptr) return;
  if (dlclose(pLibrary->pHandle) != 0) SetError(dlerror());
  delete pLibrary;
}

const char* LastLibraryError() { return t_strError.c_str(); }

bool DescribeAddress(const void* pAddress, std::string& strLibrary, std::uint64_t& nOffset, std::string& strSymbol) {
  Dl_info info{};
  if (dladdr(pAddress, &info) == 0 || info.dli_fname == nullptr) return false;
  strLibrary = info.dli_fname;
  nOffset = reinterpret_cast<std::uintptr_t>(pAddress) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  strSymbol = info.dli_sname != nullptr ? info.dli_sname : "";
  return true;
}

}  // namespace platform
