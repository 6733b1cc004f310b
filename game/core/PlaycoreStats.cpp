// The stat colours of the scripts (lua_GetStatColor): how a stat of the
// character changes with the hovered item and the planned attribute points.
#include <lua.hpp>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"

namespace {

// Picks the colour tag for a stat of the character. lua_GetStatColor passes the stat number to
// StatColor, which first looks for a clear gain or loss from the hovered equipment and returns at
// once if it finds one. Otherwise it adds up item effects, set bonus and planned points and goes
// by the sign of the sum. SetBonus finds the item's group through its record and counts only the
// last entry of that group. Nothing is stored between calls.
int SetBonus(const stPlaycoreHost& host, const stItemRef& item, int nStat) {
  IRecordTable* pTable = host.pRecords ? host.pRecords->GetTable(9) : nullptr;
  const void* pRow = pTable ? pTable->Find(item.nRecordKey, 4) : nullptr;
  if (pRow == nullptr || host.pItemService == nullptr) return 0;
  const int nGroup = CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize())).I32(797);
  if (nGroup <= 0) return 0;
  unsigned char entries[4 * 64];
  const int nCount = host.pItemService->GetGroupStats(nGroup, entries, 64);
  // Keeps the offset of the last entry inside the buffer of 64 entries of 4 bytes.
  if (nCount <= 0 || nCount > 64) return 0;
  CByteReader last(entries + 4 * (nCount - 1), 4);
  const int s = last.U8(0);
  // Some entries cover two stats: 18 stands for 16 and 17, 21 for 19 and 20, 22 for 16 and 19, 23
  // for 17 and 20.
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
  // Stats 15 and 69 are paired with the one below, 14 and 68. The lower one is judged first, and
  // the stat itself decides only on a tie.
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
    // Integer division: a partner effect of 250 adds 2, one below 100 adds nothing.
    if (bPartner) nChange += pStats->GetItemEffect(k - 1, hovered) / 100;
  }
  const stScriptState& state = core.ScriptState();
  if (bAttr) nChange += state.alloc.nAdded[k - 1];
  // Planned points also move derived stats. Two points on attribute 1 (index 0) preview as 2 * 30
  // = 60, so stat 5 shows a rise.
  const struct {
    int nStat, nAttr;
  } kDerived[] = {{5, 0}, {6, 1}, {16, 2}, {17, 2}, {19, 3}, {20, 3}};
  for (const auto& d : kDerived) {
    if (d.nStat == k) nChange += state.Preview(d.nAttr);
  }
  if (nChange > 0) return bAttr ? MV_TEXT("/C34") : szRise;
  if (nChange < 0) return szFall;
  if (bAttr) return MV_TEXT("/C01");
  // The maximum is asked for only when nothing changes the stat.
  return pStats != nullptr && pStats->IsStatAtMax(k) ? MV_TEXT("/C27") : MV_TEXT("/C00");
}

}  // namespace

int lua_GetStatColor(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || !lua_isnumber(L, 1)) return 0;
  lua_pushstring(L, StatColor(*pCore, static_cast<int>(lua_tointeger(L, 1))));
  return 1;
}
