// The game-logic module's script functions: the character view, the
// attribute allocation, stat colours, utilities, awards and NPC answers;
// the UI-state callbacks, the internal info line and the developer keys.
#include <lua.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "game/auth/CheatingAuth.h"
#include "game/credits/Credits.h"
#include "game/helpers/GameHelpers.h"
#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "host/ui/UICallbacks.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/Paths.h"
#include "framework/Request.h"
#include "protocol/Keys.h"

namespace {

// Process-wide allocation state: planned values and added amounts of
// attributes 1 to 4, and the free points.
struct stAllocation {
  int nPlanned[4] = {};
  int nAdded[4] = {};
  int nFree = 0;
};
stAllocation g_alloc;
constexpr float kPreviewFactor[4] = {30.0f, 20.0f, 1.0f, 1.0f};
int g_nPreviewAngle = 90;
int g_nHostValue = 0;  // the host value module's last answer
bool g_bDevSwitch = false;

constexpr std::size_t kAwardMsgBytes = 300;

CPlaycore* Core() { return CPlaycore::GetSingleton(); }

IActor* Main() {
  CPlaycore* pCore = Core();
  return pCore ? pCore->MainActor() : nullptr;
}

void PushText(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

// Writes a request into the login manager's buffer (nClear bytes cleared
// first) and sends it.
template <class Fill>
void SendCoreRequest(int nMsgNo, std::size_t nClear, Fill fill) {
  CPlaycore* pCore = Core();
  SendRequest(pCore ? pCore->Host().pLoginMgr : nullptr, nMsgNo, fill, nClear);
}

// The level step of the character: bytes 4..7 of its profession record for
// its level, 800 without one.
int LevelStep(IActor* pActor) {
  CPlaycore* pCore = Core();
  ILoginMgr* pLogin = pCore ? pCore->Host().pLoginMgr : nullptr;
  const void* pRecord = pLogin ? pLogin->FindProfRecord(pActor->GetProfession(), pActor->GetAttribute(103)) : nullptr;
  return pRecord ? CByteReader(pRecord, 52).I32(4) : 800;
}

// ---- the character view

int ViewRead(lua_State* L) {
  const char* szKey = lua_tostring(L, -1);
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  if (szKey == nullptr || pCore == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  if (std::strcmp(szKey, MV_TEXT("Exp")) == 0 && pActor == nullptr) {
    lua_pushstring(L, "");
    return 1;
  }
  if (pActor == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const stPlaycoreHost& host = pCore->Host();
  auto is = [szKey](const char* szName) { return std::strcmp(szKey, szName) == 0; };
  if (is(MV_TEXT("Name"))) {
    lua_pushstring(L, pActor->GetName());
  } else if (is(MV_TEXT("Title"))) {
    IActorMgr* pMgr = pCore->ActorMgr();
    PushText(L, CutGbkText(pMgr ? pMgr->GetIdTitle(pActor->GetGid()) : "", 30));
  } else if (is(MV_TEXT("Prof"))) {
    lua_pushinteger(L, pActor->GetProfession());
  } else if (is(MV_TEXT("ProfName"))) {
    const char* szName = host.pLoginMgr ? host.pLoginMgr->GetProfessionName(pActor->GetProfession()) : nullptr;
    lua_pushstring(L, szName ? szName : "");
  } else if (is(MV_TEXT("BirthZone"))) {
    const char* szName = host.pLoginMgr ? host.pLoginMgr->GetZoneNameById(pActor->GetZoneByte()) : nullptr;
    lua_pushstring(L, szName ? szName : "");
  } else if (is(MV_TEXT("IsOnline")) || is(MV_TEXT("IsSelf"))) {
    lua_pushinteger(L, 1);
  } else if (is(MV_TEXT("Counter1")) || is(MV_TEXT("Counter2")) || is(MV_TEXT("Counter3"))) {
    if (host.pCounters == nullptr) {
      lua_pushnil(L);
    } else {
      lua_pushinteger(L, host.pCounters->GetValue(szKey[std::strlen(szKey) - 1] - '1'));
    }
  } else if (is(MV_TEXT("FullPercent"))) {
    lua_pushinteger(L, 100);
  } else if (is(MV_TEXT("LevelStep"))) {
    lua_pushinteger(L, LevelStep(pActor));
  } else if (is(MV_TEXT("Exp"))) {
    char szText[64];
    SafeSprintf(szText, sizeof szText, MV_TEXT("%lld"), static_cast<long long>(pActor->GetValue64(133)));
    lua_pushstring(L, szText);
  } else if (is(MV_TEXT("ExpPercent"))) {
    const long long nStep = LevelStep(pActor);
    long long nScaled = 0;
    // No step, or a product that does not fit: no percentage.
    if (nStep == 0 || __builtin_mul_overflow(static_cast<long long>(pActor->GetValue64(133)), 100LL, &nScaled) ||
        (nScaled == LLONG_MIN && nStep == -1)) {
      lua_pushnil(L);
    } else {
      lua_pushnumber(L, static_cast<lua_Number>(nScaled / nStep));
    }
  } else if (is(MV_TEXT("FreePoints"))) {
    const bool bPanel = host.pUI != nullptr && host.pUI->QueryState(1) != 0;
    lua_pushinteger(L, bPanel ? g_alloc.nFree : pActor->GetNamedValue(MV_TEXT("FREE_POINT"), 0));
  } else if (is(MV_TEXT("Attr5"))) {
    lua_pushinteger(L, pActor->GetAttribute(5));
  } else if (is(MV_TEXT("Attr6"))) {
    lua_pushinteger(L, pActor->GetAttribute(6));
  } else if (is(MV_TEXT("PosX")) || is(MV_TEXT("PosY"))) {
    int x = 0, y = 0;
    pActor->GetPosition(&x, &y);
    lua_pushinteger(L, is(MV_TEXT("PosX")) ? x : y);
  } else if (is(MV_TEXT("Value104"))) {
    const int n = pActor->GetAttribute(104);
    lua_pushinteger(L, n < 1 && pActor->GetFlag() ? 1 : n);
  } else if (is(MV_TEXT("Query12"))) {
    lua_pushinteger(L, pActor->GetAttribute(12));
  } else if (is(MV_TEXT("Value118"))) {
    const int n = pActor->GetAttribute(118);
    lua_pushinteger(L, n == -100000 ? 0 : n);
  } else if (is(MV_TEXT("Value67"))) {
    lua_pushinteger(L, pActor->GetAttribute(67));
  } else if (is(MV_TEXT("Gid"))) {
    char szText[32];
    SafeSprintf(szText, sizeof szText, "%llu", static_cast<unsigned long long>(pActor->GetGid()));
    lua_pushstring(L, szText);
  } else if (is(MV_TEXT("Flag"))) {
    lua_pushboolean(L, pActor->GetFlag());
  } else if (is(MV_TEXT("HostValue"))) {
    IModuleMgr* pMgr = pCore->Kernel() ? pCore->Kernel()->GetModuleMgr() : nullptr;
    ILogicMap* pValue = FindModuleQuiet<ILogicMap>(pMgr, MV_KEY(kHostValue));
    if (pValue != nullptr) g_nHostValue = pValue->GetValue(0);
    lua_pushinteger(L, g_nHostValue);
  } else if (is("myFamilyJob")) {
    lua_pushinteger(L, host.pFamily ? host.pFamily->GetFamilyJob() : 0);
  } else if (is("familyName")) {
    const char* szName = host.pFamily ? host.pFamily->GetFamilyName() : nullptr;
    lua_pushstring(L, szName ? szName : "");
  } else if (is("bRideState")) {
    lua_pushinteger(L, pActor->GetRideState());
  } else if (std::strncmp(szKey, "big_", 4) == 0 || std::strncmp(szKey, "small_", 6) == 0) {
    const bool bBig = szKey[0] == 'b';
    const char* szPart = szKey + (bBig ? 4 : 6);
    const char* const kParts[4] = {"BLD", "HAB", "STR", "INT"};
    int nByte = -1;
    for (int i = 0; i < 4; ++i) {
      if (std::strcmp(szPart, kParts[i]) == 0) nByte = i;
    }
    const unsigned nPills = static_cast<unsigned>(pActor->GetNamedValue(bBig ? "BIG_HOLY_PILL" : "SMALL_HOLY_PILL", 0));
    if (nByte < 0) {
      lua_pushinteger(L, pActor->GetNamedValue(szKey, 0) + pActor->GetNamedValue(szKey, 1));
    } else {
      const int nCount = static_cast<int>((nPills >> (8 * nByte)) & 0xFF);
      lua_pushinteger(L, bBig ? nCount * 5 : nCount);
    }
  } else {
    const long long nSum = static_cast<long long>(pActor->GetNamedValue(szKey, 0)) + pActor->GetNamedValue(szKey, 1);
    const bool bResist = is("STUNRESIST") || is("FEARRESIST") || is("TRANSFORMRESIST");
    lua_pushnumber(L, static_cast<lua_Number>(bResist && nSum < 0 ? 0 : nSum));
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

// ---- attribute allocation

int lua_AttrBegin(lua_State*) {
  if (CPlaycore* pCore = Core()) BeginAttributeAllocation(*pCore);
  return 0;
}

template <int K>
int lua_AttrAdd(lua_State* L) {
  IActor* pActor = Main();
  if (pActor == nullptr || !lua_isnumber(L, 1)) return 0;
  const long long d = lua_tointeger(L, 1);
  const long long nPlanned = static_cast<long long>(g_alloc.nPlanned[K - 1]) + d;
  const long long nFree = static_cast<long long>(g_alloc.nFree) - d;
  const bool bOk = d >= INT_MIN && d <= INT_MAX && g_alloc.nFree >= d && nPlanned >= pActor->GetAttribute(K) &&
                   nPlanned <= INT_MAX && nFree <= INT_MAX;
  if (!bOk) {
    lua_pushinteger(L, 0);
    return 1;
  }
  g_alloc.nAdded[K - 1] += static_cast<int>(d);
  g_alloc.nPlanned[K - 1] = static_cast<int>(nPlanned);
  g_alloc.nFree = static_cast<int>(nFree);
  if (IGameUI* pUI = Core()->Host().pUI) pUI->FireUIEvent(47, MV_TEXT("%d"), 0);
  lua_pushinteger(L, 1);
  return 1;
}

int ArgIndex(lua_State* L) {
  const lua_Integer n = lua_tointeger(L, 1);
  return lua_isnumber(L, 1) && n >= 0 && n <= 3 ? static_cast<int>(n) : -1;
}

int lua_AttrAdded(lua_State* L) {
  const int i = ArgIndex(L);
  lua_pushinteger(L, i < 0 ? 0 : g_alloc.nAdded[i]);
  return 1;
}

int lua_AttrPreview(lua_State* L) {
  const int i = ArgIndex(L);
  lua_pushinteger(L, i < 0 ? 0 : static_cast<int>(static_cast<float>(g_alloc.nAdded[i]) * kPreviewFactor[i]));
  return 1;
}

int lua_AttrCommit(lua_State*) {
  IActor* pActor = Main();
  if (pActor == nullptr) return 0;
  int nCount = 0;
  for (int k = 1; k <= 4; ++k) {
    if (g_alloc.nPlanned[k - 1] > pActor->GetAttribute(k)) ++nCount;
  }
  if (nCount > 0) {
    SendCoreRequest(game_msg::kAttrPoints, 2 + 4 * 6, [&](CByteWriter& w) {
      w.U16(0, static_cast<std::uint32_t>(nCount));
      std::size_t nAt = 2;
      for (int k = 1; k <= 4; ++k) {
        const int nCurrent = pActor->GetAttribute(k);
        if (g_alloc.nPlanned[k - 1] <= nCurrent) continue;
        w.U16(nAt, static_cast<std::uint32_t>(k)).I32(nAt + 2, g_alloc.nPlanned[k - 1] - nCurrent);
        nAt += 6;
      }
    });
  }
  for (int& n : g_alloc.nAdded) n = 0;
  return 0;
}

// ---- stat colours

int SetBonus(const stPlaycoreHost& host, const stItemRef& item, int nStat) {
  IRecordTable* pTable = host.pRecords ? host.pRecords->GetTable(9) : nullptr;
  const void* pRow = pTable ? pTable->Find(item.nRecordKey, 4) : nullptr;
  if (pRow == nullptr || host.pItemService == nullptr) return 0;
  const int nGroup = CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(797);
  if (nGroup <= 0) return 0;
  unsigned char entries[4 * 64];
  const int nCount = host.pItemService->GetGroupStats(nGroup, entries, 64);
  if (nCount <= 0 || nCount > 64) return 0;
  CByteReader last(entries + 4 * (nCount - 1), 4);
  const int s = last.U8(0);
  const bool bCovers = s == nStat || (s == 18 && (nStat == 16 || nStat == 17)) || (s == 21 && (nStat == 19 || nStat == 20)) ||
                       (s == 22 && (nStat == 16 || nStat == 19)) || (s == 23 && (nStat == 17 || nStat == 20));
  return bCovers && last.U8(1) != 2 ? last.I16(2) : 0;
}

int Compare(long long a, long long b) { return a > b ? 1 : (a < b ? -1 : 0); }

const char* StatColor(CPlaycore& core, int k) {
  const char* szRise = MV_TEXT("/C05");
  const char* szFall = MV_TEXT("/C03");
  const bool bAttr = k >= 1 && k <= 4;
  const stPlaycoreHost& host = core.Host();
  IItemService* pItems = host.pItemService;
  IStatModule* pStats = host.pStatModule;
  const bool bPartner = k == 15 || k == 69;
  stItemRef hovered;
  const bool bHovered = pItems != nullptr && pStats != nullptr && pItems->GetHoveredItem(&hovered) && hovered.bEquipment;
  bool bCompared = false;
  long long nSign = 1;
  if (bHovered && hovered.nContainer != 3) {
    stItemRef worn;
    if (pItems->GetWornItemFor(hovered, &worn)) {
      bCompared = true;
      int c = bPartner ? Compare(pStats->GetStatWith(k - 1, &hovered), pStats->GetStatWith(k - 1, &worn)) : 0;
      if (c == 0) c = Compare(pStats->GetStatWith(k, &hovered), pStats->GetStatWith(k, &worn));
      if (c > 0) return szRise;
      if (c < 0) return szFall;
    }
  } else if (bHovered) {
    // Taking a worn item off loses what it gives.
    nSign = -1;
    long long n = 0;
    if (bPartner) n = static_cast<long long>(pStats->GetItemContribution(k - 1, hovered)) + SetBonus(host, hovered, k - 1);
    if (n == 0) n = static_cast<long long>(pStats->GetItemContribution(k, hovered)) + SetBonus(host, hovered, k);
    if (n > 0) return szFall;
    if (n < 0) return szRise;
  }
  long long nChange = 0;
  if (bHovered) {
    if (!bCompared) nChange += SetBonus(host, hovered, k);
    nChange += nSign * pStats->GetItemEffect(k, hovered);
    if (bPartner) nChange += pStats->GetItemEffect(k - 1, hovered) / 100;
  }
  if (bAttr) nChange += g_alloc.nAdded[k - 1];
  const struct {
    int nStat, nAttr;
  } kDerived[] = {{5, 0}, {6, 1}, {16, 2}, {17, 2}, {19, 3}, {20, 3}};
  for (const auto& d : kDerived) {
    if (d.nStat == k) nChange += static_cast<long long>(static_cast<float>(g_alloc.nAdded[d.nAttr]) * kPreviewFactor[d.nAttr]);
  }
  if (nChange > 0) return bAttr ? MV_TEXT("/C34") : szRise;
  if (nChange < 0) return szFall;
  if (bAttr) return MV_TEXT("/C01");
  return pStats != nullptr && pStats->IsStatAtMax(k) ? MV_TEXT("/C27") : MV_TEXT("/C00");
}

int lua_GetStatColor(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || !lua_isnumber(L, 1)) return 0;
  lua_pushstring(L, StatColor(*pCore, static_cast<int>(lua_tointeger(L, 1))));
  return 1;
}

// ---- utilities

bool LocalSyncTime(std::tm& out) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return false;
  const std::time_t t = static_cast<std::time_t>(pCore->GetSyncTime());
  return localtime_r(&t, &out) != nullptr;
}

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

int HaveClickedLink(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  const std::int64_t nNow = pCore->GetSyncTime();
  SendCoreRequest(game_msg::kLinkButton, 30, [&](CByteWriter& w) { w.U8(0, 2).U8(1, 1).I32(2, 1).I32(14, 0).I32(18, 8).I64(22, nNow); });
  return 0;
}

int lua_Sys_RolePosReset(lua_State*) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  if (pCore == nullptr || pActor == nullptr) return 0;
  IBehaviorState* pStates = pActor->GetBehaviorState();
  if (pStates != nullptr && pStates->IsInState(29)) {
    if (pCore->Host().pRemind) pCore->Host().pRemind->ShowRemind(54115, 0);
    return 0;
  }
  const unsigned nSeq = pCore->ActorMgr()->NextPosResetSeq();
  int x = 0, y = 0;
  pActor->GetPosition(&x, &y);
  const int nMap = pCore->GetCurMapId() % 10000;
  SendCoreRequest(game_msg::kPosReset, login_msg::kMsgBufferSize, [&](CByteWriter& w) { w.U32(0, nSeq).U8(4, 3).I32(5, nMap).I32(9, x).I32(13, y); });
  return 0;
}

int lua_AnswerEvent(lua_State* L) {
  CPlaycore* pCore = Core();
  const int nArgs = lua_gettop(L);
  if (pCore == nullptr || nArgs < 1 || nArgs > 4) return 0;
  const EventParam a = static_cast<EventParam>(lua_tointeger(L, 1));
  const EventParam b = nArgs >= 2 ? static_cast<EventParam>(lua_tointeger(L, 2)) : 0;
  const char* szText = nArgs >= 3 ? lua_tostring(L, 3) : nullptr;
  std::int64_t nNumber = nArgs >= 4 ? static_cast<std::int64_t>(lua_tonumber(L, 4)) : 0;
  pCore->SendGlobalEvent(2600, 1301, a, b, reinterpret_cast<EventParam>(szText),
                         nArgs >= 4 ? reinterpret_cast<EventParam>(&nNumber) : 0);
  return 0;
}

int lua_CreditsStart(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore != nullptr && pCore->Credits() != nullptr) pCore->Credits()->Restart();
  return 0;
}

// Ini files of the scripts must lie inside the client folder.
const char* IniArg(lua_State* L, int nArg) {
  const char* szFile = lua_type(L, nArg) == LUA_TSTRING ? lua_tostring(L, nArg) : nullptr;
  return szFile != nullptr && platform::IsInsideClientFolder(szFile) ? szFile : nullptr;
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
  platform::WriteProfileString(szSection, szKey, szValue, szFile);
  return 0;
}

int lua_GetRolePos(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  IModuleMgr* pMgr = pCore->Kernel() ? pCore->Kernel()->GetModuleMgr() : nullptr;
  ILogicMap* pLogic = FindModuleQuiet<ILogicMap>(pMgr, keys::kLogicMap);
  lua_createtable(L, 0, 3);
  lua_pushinteger(L, pCore->GetCurMapId());
  lua_setfield(L, -2, MV_TEXT("mapId"));
  lua_pushinteger(L, pLogic ? pLogic->GetValue(0) : 0);
  lua_setfield(L, -2, MV_TEXT("logicX"));
  lua_pushinteger(L, pLogic ? pLogic->GetValue(1) : 0);
  lua_setfield(L, -2, MV_TEXT("logicY"));
  return 1;
}

int lua_SetPreviewAngle(lua_State* L) {
  const long long nDegrees = lua_tointeger(L, 2) % 360;
  if (lua_tointeger(L, 1) == 0) {
    g_nPreviewAngle = static_cast<int>(nDegrees);
  } else {
    g_nPreviewAngle = static_cast<int>(((g_nPreviewAngle + nDegrees + 360) % 360 + 360) % 360);
  }
  return 0;
}

int lua_GetLevelRecordValue(lua_State* L) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  const lua_Integer n = lua_tointeger(L, 1);
  int nValue = 0;
  if (pCore != nullptr && pActor != nullptr && (n == 1 || n == 2) && pCore->Host().pRecords != nullptr) {
    IRecordTable* pTable = pCore->Host().pRecords->GetTable(13);
    const void* pRow = pTable ? pTable->Find(pActor->GetAttribute(103), 4) : nullptr;
    if (pRow != nullptr) nValue = CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(n == 1 ? 1 : 5);
  }
  lua_pushinteger(L, nValue);
  return 1;
}

int lua_GetHeadPos(lua_State* L) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  IActorModel* pModel = pActor ? pActor->GetModel() : nullptr;
  int x = 0, y = 0;
  if (pCore != nullptr && pModel != nullptr) {
    int mx = 0, my = 0, cx = 0, cy = 0;
    pModel->GetPosition(&mx, &my);
    if (pCore->Host().pCamera) pCore->Host().pCamera->GetOrigin(&cx, &cy);
    x = mx - cx;
    y = my + pModel->GetAnchorHeight() - pModel->GetHeight() - 80 - cy;
  }
  lua_pushinteger(L, x);
  lua_pushinteger(L, y);
  return 2;
}

int lua_GetScreenSize(lua_State* L) {
  CPlaycore* pCore = Core();
  IDrawDevice* pDraw = pCore ? pCore->Host().pDrawDevice : nullptr;
  if (pDraw == nullptr) return 0;
  lua_pushinteger(L, static_cast<std::int16_t>(pDraw->GetScreenWidth()));
  lua_pushinteger(L, static_cast<std::int16_t>(pDraw->GetScreenHeight()));
  return 2;
}

int lua_RoleConfigGet(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || lua_type(L, 1) != LUA_TSTRING) return 0;
  lua_pushinteger(L, pCore->RoleConfig().Get(lua_tostring(L, 1)));
  return 1;
}

int lua_RoleConfigSet(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || lua_type(L, 1) != LUA_TSTRING || !lua_isnumber(L, 2)) return 0;
  pCore->RoleConfig().Set(lua_tostring(L, 1), static_cast<int>(lua_tointeger(L, 2)));
  return 0;
}

template <int N>
int lua_NpcAnswer(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || pCore->Host().pNpc == nullptr) return 0;
  const int nNpc = pCore->Host().pNpc->GetOpenNpcId();
  SendCoreRequest(game_msg::kNpcAnswer, 8, [&](CByteWriter& w) { w.U8(0, 100).I32(1, nNpc).U8(5, 106).U8(6, 1).U8(7, N); });
  return 0;
}

void SendAward(std::int64_t nId, int nKind, int nValue, int nFlag) {
  SendCoreRequest(game_msg::kAward, kAwardMsgBytes, [&](CByteWriter& w) {
    w.U8(0, 2).I64(1, nId).U8(9, static_cast<std::uint32_t>(nKind)).I32(82, nValue).I32(86, nFlag);
  });
}

int lua_AwardAnswer(lua_State* L) {
  if (Core() == nullptr || lua_type(L, 1) != LUA_TSTRING) return 0;
  const char* szId = lua_tostring(L, 1);
  char* pEnd = nullptr;
  errno = 0;
  const long long nId = std::strtoll(szId, &pEnd, 10);
  // Only a whole decimal number is an award id.
  if (pEnd == szId || *pEnd != 0 || errno == ERANGE) return 0;
  const int nValue = static_cast<int>(lua_tointeger(L, 2));
  const int nFlag = static_cast<int>(lua_tointeger(L, 3));
  SendAward(nId, nValue != 0 ? 0 : (nFlag != 0 ? 1 : 2), nValue, nFlag);
  return 0;
}

int lua_AwardClaim(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || !lua_isnumber(L, 1)) return 0;
  const lua_Integer nIndex = lua_tointeger(L, 1);
  const std::vector<stAward>& awards = pCore->Awards();
  if (nIndex < 0 || nIndex >= static_cast<lua_Integer>(awards.size())) return 0;
  SendAward(awards[static_cast<std::size_t>(nIndex)].Id(), 2, 0, 0);
  return 0;
}

int lua_AwardClaimAll(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  // Copied: a send may deliver a new list.
  const std::vector<stAward> awards = pCore->Awards();
  for (const stAward& award : awards) {
    if (award.Kind() >= 2 && award.Kind() <= 5) SendAward(award.Id(), award.Kind(), 0, 0);
  }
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

// ---- UI-state blocks

// The state block of a record, grown to 24 bytes; null unless its type is 1.
stUIStateBuffer* StateBlock(void* pRecord) {
  stUIStateRecord* pState = static_cast<stUIStateRecord*>(pRecord);
  if (pState == nullptr || pState->pState == nullptr || pState->pState->nType != 1) return nullptr;
  if (pState->pState->data.size() < 24) pState->pState->data.resize(24, 0);
  return pState->pState;
}

void StoreState(stUIStateBuffer* pBlock, int nFlag, int nValue) {
  pBlock->data[20] = nFlag != 0 ? 1 : 0;
  CByteWriter(pBlock->data.data(), pBlock->data.size()).I32(16, nValue);
}

}  // namespace

void BeginAttributeAllocation(CPlaycore& core) {
  IActor* pActor = core.MainActor();
  if (pActor == nullptr) return;
  for (int k = 1; k <= 4; ++k) {
    g_alloc.nPlanned[k - 1] = pActor->GetAttribute(k);
    g_alloc.nAdded[k - 1] = 0;
  }
  g_alloc.nFree = pActor->GetAttribute(107);
}

int PreviewAngle() { return g_nPreviewAngle; }

std::string ShortenLabel(const std::string& strName) {
  if (strName.size() <= 20) return strName;
  return CutGbkText(strName, 16) + "...";
}

int OnUiStateWrite(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  CPlaycore* pCore = Core();
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  IScript* pScript = pCore && pCore->Host().pUI ? pCore->Host().pUI->GetScript() : nullptr;
  if (L == nullptr || pScript == nullptr) return 0;
  pScript->SetInt(L, MV_TEXT("bStateFlag"), pBlock->data[20], -1);
  pScript->SetInt(L, MV_TEXT("nStateValue"), CByteReader(pBlock->data.data(), pBlock->data.size()).I32(16), -1);
  return 1;
}

int OnUiStateRead(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  CPlaycore* pCore = Core();
  lua_State* L = pBlock ? static_cast<stUIStateRecord*>(pRecord)->L : nullptr;
  IScript* pScript = pCore && pCore->Host().pUI ? pCore->Host().pUI->GetScript() : nullptr;
  if (L == nullptr || pScript == nullptr) return 0;
  StoreState(pBlock, pScript->GetInt(L, MV_TEXT("bStateFlag"), -1), pScript->GetInt(L, MV_TEXT("nStateValue"), -1));
  return 1;
}

int OnUiStateLoad(void* pRecord, EventParam, EventParam, EventParam) {
  stUIStateBuffer* pBlock = StateBlock(pRecord);
  INamedValues* pValues = pBlock ? static_cast<stUIStateRecord*>(pRecord)->pValues : nullptr;
  if (pValues == nullptr) return 0;
  StoreState(pBlock, pValues->GetInt(MV_TEXT("bStateFlag")), pValues->GetInt(MV_TEXT("nStateValue")));
  return 1;
}

int OnInfoTooltip(void* pRecord, EventParam, EventParam, EventParam) {
  CPlaycore* pCore = Core();
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pCore == nullptr || pTip == nullptr || pTip->nContainer != 1002) return 0;
  ILoginMgr* pLogin = pCore->Host().pLoginMgr;
  if (pLogin == nullptr || pCore->MainActor() == nullptr) return 0;
  std::string strZone = pLogin->GetCurZoneFullName() ? pLogin->GetCurZoneFullName() : "";
  for (std::size_t i = 0; i < strZone.size(); ++i) {
    if (IsGbkLeadByte(static_cast<unsigned char>(strZone[i])) && i + 1 < strZone.size()) {
      ++i;
    } else if (strZone[i] == ';') {
      strZone[i] = ' ';
    }
  }
  const char* szGood = MV_TEXT("/C05");
  const char* szFair = MV_TEXT("/C27");
  const char* szPoor = MV_TEXT("/C03");
  const int nDelay = pCore->GetNetDelay();
  const int nFps = pCore->Host().pDevice ? pCore->Host().pDevice->GetFrameRate() : 0;
  const char* szDelayTag = nDelay < 200 ? szGood : (nDelay < 500 ? szFair : szPoor);
  const char* szFpsTag = nFps >= 30 ? szGood : (nFps >= 20 ? szFair : szPoor);
  char szText[256];
  SafeSprintf(szText, sizeof szText, MV_TEXT("%s\n延迟：%s%dms/C00\n帧率：%s%d/C00"), strZone.c_str(), szDelayTag, nDelay / 2,
              szFpsTag, nFps);
  const unsigned nAccount = pLogin->GetAccountNumber();
  if (nAccount != 0) {
    char szMore[256];
    SafeSprintf(szMore, sizeof szMore, "%s\n内网登录号：/C34%u/C00(仅内网可见)\n协议号：%d(内)", szText, nAccount, 1153);
    std::memcpy(szText, szMore, sizeof szText);
  }
  std::memset(pTip->szText, 0, 256);
  std::memcpy(pTip->szText, szText, std::strlen(szText));
  return 1;
}

// ---- developer keys

namespace {
void DumpImageInfo(CPlaycore& core) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char szFolder[128];
  SafeSprintf(szFolder, sizeof szFolder, "DumpLog\\%d-%.2d-%.2d_%.2d-%.2d-%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
              t.tm_hour, t.tm_min, t.tm_sec);
  if (platform::IsDirectory(szFolder) || !platform::CreateDirectories(szFolder)) return;
  const stPlaycoreHost& host = core.Host();
  std::string strOut;
  if (host.pMapLoader) host.pMapLoader->DumpState(strOut);
  if (host.pDevice) host.pDevice->DumpState(strOut);
  if (host.pEffectDisplay) host.pEffectDisplay->DumpState(strOut);
  if (host.pAvatarDisplay) host.pAvatarDisplay->DumpState(strOut);
  auto yes = [](bool b) { return b ? "true" : "false"; };
  char szLine[1024];
  strOut += "Display HIMG LIST---------------------------------------------------\n";
  std::vector<stImageListEntry> images;
  if (host.pDevice) host.pDevice->GetImageList(images);
  int i = 0;
  for (const stImageListEntry& e : images) {
    SafeSprintf(szLine, sizeof szLine,
                "%d  hImg=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsDelayLoaded=%s  ResType=%d  ResID=%08x  ResPath=%s\n", i++,
                e.hImg, yes(e.bFreeHandle), yes(e.bValidRes), yes(e.bDelayLoaded), e.nResType, e.nResId, e.strPath.c_str());
    strOut += szLine;
  }
  strOut += "Display HTEX LIST---------------------------------------------------\n";
  std::vector<stTextureListEntry> textures;
  if (host.pDevice) host.pDevice->GetTextureList(textures);
  i = 0;
  for (const stTextureListEntry& e : textures) {
    SafeSprintf(szLine, sizeof szLine,
                "%d  hTex=%d  bIsFreeHandle=%s  bHasValidRes=%s  bIsUsed=%s  hImg=%d  pVideoMemTex=%08x  ResType=%d  ResID=%08x  "
                "ResPath=%s\n",
                i++, e.hTex, yes(e.bFreeHandle), yes(e.bValidRes), yes(e.bUsed), e.hImg, e.nVideoMemTex, e.nResType, e.nResId,
                e.strPath.c_str());
    strOut += szLine;
  }
  char szFile[160];
  SafeSprintf(szFile, sizeof szFile, "%s\\ImageInfo.log", szFolder);
  platform::WriteFileAtomic(szFile, strOut.data(), strOut.size());
}
}  // namespace

bool HandleDeveloperKey(CPlaycore& core, int nKey) {
  const stPlaycoreHost& host = core.Host();
  auto held = [&](int nVk) { return host.pInput != nullptr && host.pInput->IsKeyDown(nVk); };
  IModuleMgr* pMgr = core.Kernel() ? core.Kernel()->GetModuleMgr() : nullptr;
  if ((nKey == VKEY_F1 || nKey == VKEY_F2 || nKey == VKEY_F3) && held(VKEY_CONTROL) && held(VKEY_SHIFT)) {
    if (!platform::FileExists("#nj65810")) return false;
    const char* szInfo = nullptr;
    if (nKey == VKEY_F1 && host.pEffectDisplay) host.pEffectDisplay->ToggleDisplay(), szInfo = "切换特效显示！";
    if (nKey == VKEY_F2 && host.pAvatarDisplay) host.pAvatarDisplay->ToggleAvatars(), szInfo = "切换Avatar显示！";
    if (nKey == VKEY_F3 && host.pAvatarDisplay) host.pAvatarDisplay->ToggleEquipment(), szInfo = "切换装备显示！";
    if (szInfo != nullptr && host.pInfo != nullptr) host.pInfo->ShowInfo(szInfo);
    return true;
  }
  if (nKey == VKEY_F9 && held(VKEY_SHIFT)) {
    if (platform::IsDirectory("DumpLog")) DumpImageInfo(core);
    return true;
  }
  if (nKey == VKEY_F10 && held(VKEY_CONTROL) && held(VKEY_SHIFT)) {
    if (host.pLoginMgr == nullptr || host.pUI == nullptr || host.pRemind == nullptr || host.pDirectory == nullptr) return true;
    g_bDevSwitch = !g_bDevSwitch;
    host.pUI->SetDevSwitch(g_bDevSwitch);
    host.pRemind->SetDevSwitch(g_bDevSwitch);
    if (IDebugTools* pTools = FindModuleQuiet<IDebugTools>(pMgr, MV_KEY(kDebugTools))) {
      pTools->SetDevSwitch(g_bDevSwitch);
    }
    return true;
  }
  if (nKey == VKEY_F12) {
    if (IDebugTools* pTools = FindModuleQuiet<IDebugTools>(pMgr, MV_KEY(kDebugTools))) {
      pTools->TakeScreenshot();
    }
    return true;
  }
  return false;
}

void RegisterPlaycoreScriptFuncs(IGameUI* pUI, int nModuleId) {
  const stScriptFuncEntry functions[] = {
      {"HaveClickedLink", &HaveClickedLink},
      {"lua_OutputDebugString", &lua_OutputDebugString},
      {"lua_GetCurSyncTime", &lua_GetCurSyncTime},
      {"lua_SplitNumToIntNDecimal", &lua_SplitNumToIntNDecimal},
      {"lua_PostGlobalEvent", &lua_PostGlobalEvent},
      {"lua_GetCurDate", &lua_GetCurDate},
      {"lua_EnableDisplayFrameLog", &lua_Nothing},
      {"lua_Sys_RolePosReset", &lua_Sys_RolePosReset},
      {MV_TEXT("lua_GetRoleView"), &lua_GetRoleView},
      {MV_TEXT("lua_Attr_Begin"), &lua_AttrBegin},
      {MV_TEXT("lua_Attr_Add1"), &lua_AttrAdd<1>},
      {MV_TEXT("lua_Attr_Add2"), &lua_AttrAdd<2>},
      {MV_TEXT("lua_Attr_Add3"), &lua_AttrAdd<3>},
      {MV_TEXT("lua_Attr_Add4"), &lua_AttrAdd<4>},
      {MV_TEXT("lua_Attr_Added"), &lua_AttrAdded},
      {MV_TEXT("lua_Attr_Preview"), &lua_AttrPreview},
      {MV_TEXT("lua_Attr_Commit"), &lua_AttrCommit},
      {MV_TEXT("lua_GetStatColor"), &lua_GetStatColor},
      {MV_TEXT("lua_AnswerEvent"), &lua_AnswerEvent},
      {MV_TEXT("lua_Credits_Start"), &lua_CreditsStart},
      {MV_TEXT("lua_ReadIniInt"), &lua_ReadIniInt},
      {MV_TEXT("lua_WriteIniInt"), &lua_WriteIniInt},
      {MV_TEXT("lua_GetRolePos"), &lua_GetRolePos},
      {MV_TEXT("lua_SetPreviewAngle"), &lua_SetPreviewAngle},
      {MV_TEXT("lua_GetLevelRecordValue"), &lua_GetLevelRecordValue},
      {MV_TEXT("lua_GetHeadPos"), &lua_GetHeadPos},
      {MV_TEXT("lua_GetScreenSize"), &lua_GetScreenSize},
      {MV_TEXT("lua_RoleConfig_Get"), &lua_RoleConfigGet},
      {MV_TEXT("lua_RoleConfig_Set"), &lua_RoleConfigSet},
      {MV_TEXT("lua_NpcAnswer0"), &lua_NpcAnswer<0>},
      {MV_TEXT("lua_NpcAnswer1"), &lua_NpcAnswer<1>},
      {MV_TEXT("lua_NpcAnswer2"), &lua_NpcAnswer<2>},
      {MV_TEXT("lua_Award_Answer"), &lua_AwardAnswer},
      {MV_TEXT("lua_Award_Claim"), &lua_AwardClaim},
      {MV_TEXT("lua_Award_ClaimAll"), &lua_AwardClaimAll},
      {MV_TEXT("lua_WriteLog"), &lua_WriteLog},
      {MV_TEXT("lua_Sys_Zero"), &lua_Zero},
      {MV_TEXT("lua_Sys_Version"), &lua_FixedText},
      {MV_TEXT("lua_Sys_Nothing"), &lua_Nothing},
  };
  RegisterScriptFuncs(pUI, functions, nModuleId);
}
