// The utilities of the scripts: the server time and date, number
// splitting, events, debug output, ini values and the log.
#include <lua.hpp>

#include <climits>
#include <cstdio>
#include <ctime>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/helpers/GameHelpers.h"
#include "platform/Clock.h"
#include "platform/Ini.h"
#include "platform/Paths.h"

namespace {

bool LocalSyncTime(std::tm& out) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return false;
  const std::time_t t = static_cast<std::time_t>(pCore->GetSyncTime());
  return platform::LocalTime(t, out);
}

// Event classes (or class and id) whose handlers read a parameter as a
// pointer: a script may not post them, since its numbers would be taken
// for addresses.
bool CarriesPointer(int nClass, int nId) {
  const struct {
    int nClass, nId;  // id 0: every id of the class
  } kPointerEvents[] = {{2700, 0}, {2600, 0}, {3700, 0}, {3800, 0}, {3300, 17}, {3300, 19}, {3500, 101}, {3500, 103}};
  for (const auto& e : kPointerEvents) {
    if (e.nClass == nClass && (e.nId == 0 || e.nId == nId)) return true;
  }
  return false;
}

// Ini files of the scripts must lie inside the client folder.
const char* IniArg(lua_State* L, int nArg) {
  const char* szFile = lua_type(L, nArg) == LUA_TSTRING ? lua_tostring(L, nArg) : nullptr;
  return szFile != nullptr && platform::IsInsideClientFolder(szFile) ? szFile : nullptr;
}

}  // namespace

int lua_GetCurSyncTime(lua_State* L) {
  std::tm t{};
  if (!LocalSyncTime(t)) return 0;
  char szText[260];
  SafeSprintf(szText, sizeof szText, MV_TEXT("%04d-%02d-%02d %02d:%02d:%02d"), t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
              t.tm_hour, t.tm_min, t.tm_sec);
  lua_pushstring(L, szText);
  return 1;
}

int lua_GetCurDate(lua_State* L) {
  std::tm t{};
  if (!LocalSyncTime(t)) return 0;
  lua_createtable(L, 0, 7);
  const struct {
    const char* szName;
    int nValue;
  } fields[] = {{"year", t.tm_year + 1900}, {"month", t.tm_mon + 1}, {"day", t.tm_mday}, {"dayw", t.tm_wday},
                {"hour", t.tm_hour},        {"min", t.tm_min},       {"sec", t.tm_sec}};
  for (const auto& f : fields) {
    lua_pushinteger(L, f.nValue);
    lua_setfield(L, -2, f.szName);
  }
  return 1;
}

int lua_SplitNumToIntNDecimal(lua_State* L) {
  const long long a = lua_tointeger(L, 1), b = lua_tointeger(L, 2);
  // No quotient for a divisor of 0, nor for the one that overflows.
  if (!lua_isnumber(L, 1) || !lua_isnumber(L, 2) || b == 0 || a < INT_MIN || a > INT_MAX || b < INT_MIN || b > INT_MAX ||
      (a == INT_MIN && b == -1)) {
    lua_pushnil(L);
    return 1;
  }
  const int na = static_cast<int>(a), nb = static_cast<int>(b);
  lua_pushinteger(L, na / nb);
  lua_pushinteger(L, na % nb);
  return 2;
}

int lua_PostGlobalEvent(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || !lua_isnumber(L, 1) || !lua_isnumber(L, 2)) return 0;
  const int nClass = static_cast<int>(lua_tointeger(L, 1)), nId = static_cast<int>(lua_tointeger(L, 2));
  if (CarriesPointer(nClass, nId)) return 0;
  pCore->PostGlobalEvent(nClass, nId, static_cast<EventParam>(lua_tointeger(L, 3)),
                         static_cast<EventParam>(lua_tointeger(L, 4)), 0, 0, false);
  return 0;
}

int lua_OutputDebugString(lua_State* L) {
  if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TSTRING) return 0;
  std::fprintf(stderr, "%s\n", lua_tostring(L, 1));
  return 0;
}

int lua_Nothing(lua_State*) { return 0; }

int lua_Zero(lua_State* L) {
  lua_pushinteger(L, 0);
  return 1;
}

int lua_FixedText(lua_State* L) {
  lua_pushstring(L, MV_TEXT("1.0.0"));
  return 1;
}

int lua_ReadIniInt(lua_State* L) {
  const char* szFile = IniArg(L, 1);
  const char* szSection = lua_tostring(L, 2);
  const char* szKey = lua_tostring(L, 3);
  if (Core() == nullptr || szFile == nullptr || szSection == nullptr || szKey == nullptr) return 0;
  lua_pushinteger(L, platform::GetProfileInt(szSection, szKey, 0, szFile));
  return 1;
}

int lua_WriteIniInt(lua_State* L) {
  const char* szFile = IniArg(L, 1);
  const char* szSection = lua_tostring(L, 2);
  const char* szKey = lua_tostring(L, 3);
  if (Core() == nullptr || szFile == nullptr || szSection == nullptr || szKey == nullptr || !lua_isnumber(L, 4)) return 0;
  char szValue[32];
  SafeSprintf(szValue, sizeof szValue, "%d", static_cast<int>(lua_tointeger(L, 4)));
  platform::WriteProfileString(szSection, szKey, szValue, szFile, true);
  return 0;
}

int lua_WriteLog(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || lua_gettop(L) != 2 || !lua_isnumber(L, 1) || lua_type(L, 2) != LUA_TSTRING) return 0;
  ILogger* pLogger = pCore->Kernel() ? pCore->Kernel()->GetLogger() : nullptr;
  // The text is data, never a format.
  if (pLogger != nullptr) pLogger->Write(static_cast<int>(lua_tointeger(L, 1)), ".\\Playcore", 0, "%s", lua_tostring(L, 2));
  return 0;
}
