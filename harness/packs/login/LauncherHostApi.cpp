// The test launcher library (peers/TestLauncher.cpp) from a scenario:
// host.install_launcher(file) copies it into the client folder under a
// launcher library's name and takes its control; host.launcher(op, ...)
// sets what it hands out and reads what it saw.
#include <cstring>
#include <memory>
#include <string>

#include "harness/core/LuaArgs.h"
#include "harness/core/Registry.h"
#include "harness/core/StandInHost.h"
#include "harness/packs/login/LoginPack.h"
#include "peers/TestLauncher.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace harness {
namespace {

constexpr const char* kLauncherLibrary = "libmistvale_testlauncher.so";

// The wide text of a UTF-16LE byte string.
std::u16string Wide(const std::string& bytes) {
  std::u16string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return out;
}

// host.install_launcher(file) -> true when the library was copied and opened.
int L_install_launcher(lua_State* L) {
  const char* szFile = luaL_checkstring(L, 1);
  std::string library;
  const std::string strSource = HostOf(L).LibraryDir() + "/" + kLauncherLibrary;
  const bool bCopied = platform::IsInsideClientFolder(szFile) && platform::ReadWholeFile(strSource.c_str(), library) &&
                       platform::WriteFileAtomic(szFile, library.data(), library.size());
  CLoginPack& pack = HostOf(L).Pack<CLoginPack>();
  if (bCopied) pack.OpenLauncher(platform::ClientPath(szFile));
  lua_pushboolean(L, bCopied && pack.Launcher() != nullptr);
  return 1;
}

// host.launcher(op, ...): int id value | bytes id bytes | text id utf16le |
// zone_int zone id value | zone_text zone id utf16le | zone_bytes zone id
// bytes [size] | fail op id [zone] | fill record result | hold on |
// no_interface on | fire slot | reset | calls -> text | live -> count.
int L_launcher(lua_State* L) {
  testsupport::CLauncherControl* pControl = HostOf(L).Pack<CLoginPack>().Launcher();
  if (pControl == nullptr) return luaL_error(L, "launcher: host.install_launcher first");
  // Every argument is checked before a C++ object is made: a Lua error
  // would jump over its destructor.
  const char* szOp = luaL_checkstring(L, 1);
  auto is = [szOp](const char* sz) { return std::strcmp(szOp, sz) == 0; };
  auto i = [L](int n) { return static_cast<int>(luaL_checkinteger(L, n)); };
  auto bytes = [L](int n) {
    std::size_t nLen = 0;
    const char* p = lua_tolstring(L, n, &nLen);
    return std::string(p ? p : "", nLen);
  };
  if (is("int")) {
    const int nId = i(2), nValue = i(3);
    pControl->SetInt(nId, nValue);
  } else if (is("bytes") || is("text")) {
    const int nId = i(2);
    luaL_checkstring(L, 3);
    if (is("bytes")) {
      pControl->SetBytes(nId, bytes(3));
    } else {
      pControl->SetText(nId, Wide(bytes(3)));
    }
  } else if (is("zone_int")) {
    const int nZone = i(2), nId = i(3), nValue = i(4);
    pControl->SetZoneInt(nZone, nId, nValue);
  } else if (is("zone_text")) {
    const int nZone = i(2), nId = i(3);
    luaL_checkstring(L, 4);
    pControl->SetZoneText(nZone, nId, Wide(bytes(4)));
  } else if (is("zone_bytes")) {
    const int nZone = i(2), nId = i(3);
    luaL_checkstring(L, 4);
    const int nSize = static_cast<int>(luaL_optinteger(L, 5, -1));
    pControl->SetZoneBytes(nZone, nId, bytes(4), nSize);
  } else if (is("fail")) {
    const int nOp = i(2), nId = i(3), nZone = static_cast<int>(luaL_optinteger(L, 4, 0));
    pControl->Fail(nOp, nId, nZone);
  } else if (is("fill")) {
    luaL_checkstring(L, 2);
    const int nResult = i(3);
    pControl->SetFill(bytes(2), nResult);
  } else if (is("hold")) {
    pControl->Hold(lua_toboolean(L, 2) != 0);
  } else if (is("no_interface")) {
    pControl->SetNoInterface(lua_toboolean(L, 2) != 0);
  } else if (is("fire")) {
    pControl->FireSink(i(2));
  } else if (is("reset")) {
    pControl->Reset();
  } else if (is("calls")) {
    const std::string strCalls = pControl->Calls();
    lua_pushlstring(L, strCalls.data(), strCalls.size());
    return 1;
  } else if (is("live")) {
    lua_pushinteger(L, pControl->Live());
    return 1;
  } else {
    return luaL_error(L, "launcher: no operation %s", szOp);
  }
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"install_launcher", L_install_launcher},
    {"launcher", L_launcher},
    {nullptr, nullptr},
};

}  // namespace

void RegisterLauncherHostApi(CRegistry& registry) { registry.AddFunctions(kFunctions); }

}  // namespace harness
