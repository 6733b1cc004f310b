// The character view of the scripts (lua_GetRoleView): a table whose
// reads name a value of the main character and whose write "Refresh"
// redraws the panel. A key-to-reader table serves the named keys; every
// other key reads the character's named value.
#include <lua.hpp>

#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/helpers/GameHelpers.h"
#include "protocol/Keys.h"

namespace {

// The level step of the character: bytes 4..7 of its profession record for
// its level, 800 without one.
int LevelStep(IActor* pActor) {
  CPlaycore* pCore = Core();
  ILoginMgr* pLogin = pCore ? pCore->Host().pLoginMgr : nullptr;
  const void* pRecord = pLogin ? pLogin->FindProfRecord(pActor->GetProfession(), pActor->GetAttribute(103)) : nullptr;
  return pRecord ? CByteReader(pRecord, 52).I32(4) : 800;
}

// What a reader has: the module, the main character, the host modules and
// the key (for readers that serve several keys).
struct stView {
  CPlaycore& core;
  IActor& actor;
  const stPlaycoreHost& host;
  const char* szKey;
};
using ViewReader = void (*)(lua_State* L, const stView& v);

void PushName(lua_State* L, const char* szName) { lua_pushstring(L, szName ? szName : ""); }

void ReadName(lua_State* L, const stView& v) { lua_pushstring(L, v.actor.GetName()); }
void ReadTitle(lua_State* L, const stView& v) {
  IActorMgr* pMgr = v.core.ActorMgr();
  PushText(L, CutGbkText(pMgr ? pMgr->GetIdTitle(v.actor.GetGid()) : "", 30));
}
void ReadProf(lua_State* L, const stView& v) { lua_pushinteger(L, v.actor.GetProfession()); }
void ReadProfName(lua_State* L, const stView& v) {
  PushName(L, v.host.pLoginMgr ? v.host.pLoginMgr->GetProfessionName(v.actor.GetProfession()) : nullptr);
}
void ReadBirthZone(lua_State* L, const stView& v) {
  PushName(L, v.host.pLoginMgr ? v.host.pLoginMgr->GetZoneNameById(v.actor.GetZoneByte()) : nullptr);
}
void ReadOne(lua_State* L, const stView&) { lua_pushinteger(L, 1); }
// Counter1..Counter3: the host's counters 0..2.
void ReadCounter(lua_State* L, const stView& v) {
  if (v.host.pCounters == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushinteger(L, v.host.pCounters->GetValue(v.szKey[std::strlen(v.szKey) - 1] - '1'));
  }
}
void ReadFullPercent(lua_State* L, const stView&) { lua_pushinteger(L, 100); }
void ReadLevelStep(lua_State* L, const stView& v) { lua_pushinteger(L, LevelStep(&v.actor)); }
void ReadExp(lua_State* L, const stView& v) {
  char szText[64];
  SafeSprintf(szText, sizeof szText, MV_TEXT("%lld"), static_cast<long long>(v.actor.GetValue64(133)));
  lua_pushstring(L, szText);
}
void ReadExpPercent(lua_State* L, const stView& v) {
  const long long nStep = LevelStep(&v.actor);
  long long nScaled = 0;
  // No step, or a product that does not fit: no percentage.
  if (nStep == 0 || __builtin_mul_overflow(static_cast<long long>(v.actor.GetValue64(133)), 100LL, &nScaled) ||
      (nScaled == LLONG_MIN && nStep == -1)) {
    lua_pushnil(L);
  } else {
    lua_pushnumber(L, static_cast<lua_Number>(nScaled / nStep));
  }
}
void ReadFreePoints(lua_State* L, const stView& v) {
  const bool bPanel = v.host.pUI != nullptr && v.host.pUI->QueryState(1) != 0;
  lua_pushinteger(L, bPanel ? v.core.ScriptState().alloc.nFree : v.actor.GetNamedValue(MV_TEXT("FREE_POINT"), 0));
}
template <int N>
void ReadAttribute(lua_State* L, const stView& v) {
  lua_pushinteger(L, v.actor.GetAttribute(N));
}
void ReadPos(lua_State* L, const stView& v) {
  int x = 0, y = 0;
  v.actor.GetPosition(&x, &y);
  lua_pushinteger(L, std::strcmp(v.szKey, MV_TEXT("PosX")) == 0 ? x : y);
}
void ReadValue104(lua_State* L, const stView& v) {
  const int n = v.actor.GetAttribute(104);
  lua_pushinteger(L, n < 1 && v.actor.GetFlag() ? 1 : n);
}
void ReadValue118(lua_State* L, const stView& v) {
  const int n = v.actor.GetAttribute(118);
  lua_pushinteger(L, n == -100000 ? 0 : n);
}
void ReadGid(lua_State* L, const stView& v) {
  char szText[32];
  SafeSprintf(szText, sizeof szText, "%llu", static_cast<unsigned long long>(v.actor.GetGid()));
  lua_pushstring(L, szText);
}
void ReadFlag(lua_State* L, const stView& v) { lua_pushboolean(L, v.actor.GetFlag()); }
// The host value module's answer; its last answer while it is missing.
void ReadHostValue(lua_State* L, const stView& v) {
  IModuleMgr* pMgr = v.core.Kernel() ? v.core.Kernel()->GetModuleMgr() : nullptr;
  ILogicMap* pValue = FindModuleQuiet<ILogicMap>(pMgr, MV_KEY(kHostValue));
  int& nLast = v.core.ScriptState().nHostValue;
  if (pValue != nullptr) nLast = pValue->GetValue(0);
  lua_pushinteger(L, nLast);
}
void ReadFamilyJob(lua_State* L, const stView& v) {
  lua_pushinteger(L, v.host.pFamily ? v.host.pFamily->GetFamilyJob() : 0);
}
void ReadFamilyName(lua_State* L, const stView& v) {
  PushName(L, v.host.pFamily ? v.host.pFamily->GetFamilyName() : nullptr);
}
void ReadRideState(lua_State* L, const stView& v) { lua_pushinteger(L, v.actor.GetRideState()); }

// big_<part> / small_<part>: the pills of that part (five per big pill), or
// the named value for any other part.
void ReadPills(lua_State* L, const stView& v) {
  const bool bBig = v.szKey[0] == 'b';
  const char* szPart = v.szKey + (bBig ? 4 : 6);
  const char* const kParts[4] = {"BLD", "HAB", "STR", "INT"};
  int nByte = -1;
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(szPart, kParts[i]) == 0) nByte = i;
  }
  const unsigned nPills = static_cast<unsigned>(v.actor.GetNamedValue(bBig ? "BIG_HOLY_PILL" : "SMALL_HOLY_PILL", 0));
  if (nByte < 0) {
    lua_pushinteger(L, v.actor.GetNamedValue(v.szKey, 0) + v.actor.GetNamedValue(v.szKey, 1));
  } else {
    const int nCount = static_cast<int>((nPills >> (8 * nByte)) & 0xFF);
    lua_pushinteger(L, bBig ? nCount * 5 : nCount);
  }
}

// Any other key: the named value, base plus bonus (resistances not below 0).
void ReadNamed(lua_State* L, const stView& v) {
  const long long nSum = static_cast<long long>(v.actor.GetNamedValue(v.szKey, 0)) + v.actor.GetNamedValue(v.szKey, 1);
  const bool bResist = std::strcmp(v.szKey, "STUNRESIST") == 0 || std::strcmp(v.szKey, "FEARRESIST") == 0 ||
                       std::strcmp(v.szKey, "TRANSFORMRESIST") == 0;
  lua_pushnumber(L, static_cast<lua_Number>(bResist && nSum < 0 ? 0 : nSum));
}

// Built once: the keys' texts live as long as the deliverable.
const std::unordered_map<std::string_view, ViewReader>& Readers() {
  static const std::unordered_map<std::string_view, ViewReader> s_readers = {
      {MV_TEXT("Name"), &ReadName},
      {MV_TEXT("Title"), &ReadTitle},
      {MV_TEXT("Prof"), &ReadProf},
      {MV_TEXT("ProfName"), &ReadProfName},
      {MV_TEXT("BirthZone"), &ReadBirthZone},
      {MV_TEXT("IsOnline"), &ReadOne},
      {MV_TEXT("IsSelf"), &ReadOne},
      {MV_TEXT("Counter1"), &ReadCounter},
      {MV_TEXT("Counter2"), &ReadCounter},
      {MV_TEXT("Counter3"), &ReadCounter},
      {MV_TEXT("FullPercent"), &ReadFullPercent},
      {MV_TEXT("LevelStep"), &ReadLevelStep},
      {MV_TEXT("Exp"), &ReadExp},
      {MV_TEXT("ExpPercent"), &ReadExpPercent},
      {MV_TEXT("FreePoints"), &ReadFreePoints},
      {MV_TEXT("Attr5"), &ReadAttribute<5>},
      {MV_TEXT("Attr6"), &ReadAttribute<6>},
      {MV_TEXT("PosX"), &ReadPos},
      {MV_TEXT("PosY"), &ReadPos},
      {MV_TEXT("Value104"), &ReadValue104},
      {MV_TEXT("Query12"), &ReadAttribute<12>},
      {MV_TEXT("Value118"), &ReadValue118},
      {MV_TEXT("Value67"), &ReadAttribute<67>},
      {MV_TEXT("Gid"), &ReadGid},
      {MV_TEXT("Flag"), &ReadFlag},
      {MV_TEXT("HostValue"), &ReadHostValue},
      {"myFamilyJob", &ReadFamilyJob},
      {"familyName", &ReadFamilyName},
      {"bRideState", &ReadRideState},
  };
  return s_readers;
}

int ViewRead(lua_State* L) {
  const char* szKey = lua_tostring(L, -1);
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  if (szKey == nullptr || pCore == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  if (pActor == nullptr) {
    // Without a character only the experience reads, as an empty text.
    if (std::strcmp(szKey, MV_TEXT("Exp")) == 0) {
      lua_pushstring(L, "");
    } else {
      lua_pushnil(L);
    }
    return 1;
  }
  const stView view{*pCore, *pActor, pCore->Host(), szKey};
  const auto& readers = Readers();
  const auto it = readers.find(szKey);
  if (it != readers.end()) {
    it->second(L, view);
  } else if (std::strncmp(szKey, "big_", 4) == 0 || std::strncmp(szKey, "small_", 6) == 0) {
    ReadPills(L, view);
  } else {
    ReadNamed(L, view);
  }
  return 1;
}

int ViewWrite(lua_State* L) {
  CPlaycore* pCore = Core();
  const char* szKey = lua_tostring(L, 2);
  if (pCore == nullptr || szKey == nullptr || pCore->Host().pUI == nullptr) return 0;
  if (std::strcmp(szKey, MV_TEXT("Refresh")) == 0) pCore->Host().pUI->FireUIEvent(19, MV_TEXT("%d,%d"), 0, 0);
  return 0;
}

}  // namespace

int lua_GetRoleView(lua_State* L) {
  if (Core() == nullptr) return 0;
  lua_newtable(L);
  lua_newtable(L);
  lua_pushcfunction(L, &ViewRead);
  lua_setfield(L, -2, MV_TEXT("__index"));
  lua_pushcfunction(L, &ViewWrite);
  lua_setfield(L, -2, MV_TEXT("__newindex"));
  lua_setmetatable(L, -2);
  return 1;
}
