// The test launcher library (peers/TestLauncher.cpp) from a scenario:
// host.install_launcher(file) copies it into the client folder under a
// launcher library's name and takes its control; host.launcher(op, ...)
// sets what it hands out and reads what it saw.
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
  const std::string strOp = luaL_checkstring(L, 1);
  auto i = [&](int n) { return static_cast<int>(luaL_checkinteger(L, n)); };
  if (strOp == "int") {
    pControl->SetInt(i(2), i(3));
  } else if (strOp == "bytes") {
    pControl->SetBytes(i(2), CheckBytes(L, 3));
  } else if (strOp == "text") {
    pControl->SetText(i(2), Wide(CheckBytes(L, 3)));
  } else if (strOp == "zone_int") {
    pControl->SetZoneInt(i(2), i(3), i(4));
  } else if (strOp == "zone_text") {
    pControl->SetZoneText(i(2), i(3), Wide(CheckBytes(L, 4)));
  } else if (strOp == "zone_bytes") {
    pControl->SetZoneBytes(i(2), i(3), CheckBytes(L, 4), static_cast<int>(luaL_optinteger(L, 5, -1)));
  } else if (strOp == "fail") {
    pControl->Fail(i(2), i(3), static_cast<int>(luaL_optinteger(L, 4, 0)));
  } else if (strOp == "fill") {
    pControl->SetFill(CheckBytes(L, 2), i(3));
  } else if (strOp == "hold") {
    pControl->Hold(lua_toboolean(L, 2) != 0);
  } else if (strOp == "no_interface") {
    pControl->SetNoInterface(lua_toboolean(L, 2) != 0);
  } else if (strOp == "fire") {
    pControl->FireSink(i(2));
  } else if (strOp == "reset") {
    pControl->Reset();
  } else if (strOp == "calls") {
    lua_pushstring(L, pControl->Calls().c_str());
    return 1;
  } else if (strOp == "live") {
    lua_pushinteger(L, pControl->Live());
    return 1;
  } else {
    return luaL_error(L, "launcher: no operation %s", strOp.c_str());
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
