// The attribute allocation of the scripts (lua_Attr_*): points planned on
// attributes 1 to 4 from the free points, previewed, then sent at once.
#include <lua.hpp>

#include <climits>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "protocol/game/Messages.h"

namespace {

// Keeps a plan of attribute points in the script state's alloc and sends nothing until commit.
// Beginning copies the main actor's attributes 1 to 4 and its free points into the plan, adding
// moves points between the free count and one attribute, and commit sends the differences from the
// actor's current values. Begin has to run before the others, or they work on an old plan. The
// queries take an index from 0 to 3, one below the attribute number; any other argument becomes -1
// here and is answered with 0.
int ArgIndex(lua_State* L) {
  const lua_Integer n = lua_tointeger(L, 1);
  return lua_isnumber(L, 1) && n >= 0 && n <= 3 ? static_cast<int>(n) : -1;
}

}  // namespace

int lua_AttrBegin(lua_State*) {
  if (CPlaycore* pCore = Core()) BeginAttributeAllocation(*pCore);
  return 0;
}

// K is the attribute number, 1 to 4. A negative amount gives planned points back, but not below
// the actor's current value. With attribute 10 and 5 free, adding 3 plans 13 and leaves 2 free;
// then -4 would plan 9 and is refused with 0.
template <int K>
int lua_AttrAdd(lua_State* L) {
  CPlaycore* pCore = Core();
  IActor* pActor = Main();
  if (pActor == nullptr || !lua_isnumber(L, 1)) return 0;
  // The amount's range is checked before anything is computed with it: a
  // number an int cannot hold (NaN fails the test too) adds nothing.
  const lua_Number dAmount = lua_tonumber(L, 1);
  if (!(dAmount >= INT_MIN && dAmount <= INT_MAX)) {
    lua_pushinteger(L, 0);
    return 1;
  }
  const long long d = static_cast<long long>(dAmount);
  // The sums are made in 64 bits so that they can't overflow before the range checks below.
  const long long nPlanned = static_cast<long long>(pCore->ScriptState().alloc.nPlanned[K - 1]) + d;
  const long long nFree = static_cast<long long>(pCore->ScriptState().alloc.nFree) - d;
  const long long nAdded = static_cast<long long>(pCore->ScriptState().alloc.nAdded[K - 1]) + d;
  const bool bOk = pCore->ScriptState().alloc.nFree >= d && nPlanned >= pActor->GetAttribute(K) && nPlanned <= INT_MAX &&
                   nFree <= INT_MAX && nAdded >= INT_MIN && nAdded <= INT_MAX;
  if (!bOk) {
    lua_pushinteger(L, 0);
    return 1;
  }
  // All three fields change together, only after every check has passed, so a refused call leaves
  // the plan as it was.
  pCore->ScriptState().alloc.nAdded[K - 1] = static_cast<int>(nAdded);
  pCore->ScriptState().alloc.nPlanned[K - 1] = static_cast<int>(nPlanned);
  pCore->ScriptState().alloc.nFree = static_cast<int>(nFree);
  if (IGameUI* pUI = pCore->Host().pUI) pUI->FireUIEvent(47, MV_TEXT("%d"), 0);
  lua_pushinteger(L, 1);
  return 1;
}

int lua_AttrAdded(lua_State* L) {
  const int i = ArgIndex(L);
  CPlaycore* pCore = Core();
  lua_pushinteger(L, i < 0 || pCore == nullptr ? 0 : pCore->ScriptState().alloc.nAdded[i]);
  return 1;
}

int lua_AttrPreview(lua_State* L) {
  const int i = ArgIndex(L);
  CPlaycore* pCore = Core();
  lua_pushinteger(L, i < 0 || pCore == nullptr ? 0 : pCore->ScriptState().Preview(i));
  return 1;
}

int lua_AttrCommit(lua_State*) {
  IActor* pActor = Main();
  if (pActor == nullptr) return 0;
  stAllocation& alloc = Core()->ScriptState().alloc;
  int nCount = 0;
  // The count is written ahead of the entries, so it is taken in a pass of its own, with the same
  // test as the writing loop.
  for (int k = 1; k <= 4; ++k) {
    if (alloc.nPlanned[k - 1] > pActor->GetAttribute(k)) ++nCount;
  }
  if (nCount > 0) {
    SendCoreRequest(game_msg::kAttrPoints, 2 + 4 * 6, [&](CByteWriter& w) {
      w.U16(0, static_cast<std::uint32_t>(nCount));
      std::size_t nAt = 2;
      for (int k = 1; k <= 4; ++k) {
        const int nCurrent = pActor->GetAttribute(k);
        if (alloc.nPlanned[k - 1] <= nCurrent) continue;
        // Each entry takes 6 bytes: the attribute number, then the increase rather than the new
        // total. Planned 13 over a current 10 sends 3.
        w.U16(nAt, static_cast<std::uint32_t>(k)).I32(nAt + 2, alloc.nPlanned[k - 1] - nCurrent);
        nAt += 6;
      }
    });
  }
  for (int& n : alloc.nAdded) n = 0;
  return 0;
}

// The template body is visible only in this file, so the four versions are instantiated here for
// callers elsewhere to link.
template int lua_AttrAdd<1>(lua_State*);
template int lua_AttrAdd<2>(lua_State*);
template int lua_AttrAdd<3>(lua_State*);
template int lua_AttrAdd<4>(lua_State*);

// Restarting discards any unsent plan; without a main actor the old one stays.
void BeginAttributeAllocation(CPlaycore& core) {
  IActor* pActor = core.MainActor();
  if (pActor == nullptr) return;
  for (int k = 1; k <= 4; ++k) {
    core.ScriptState().alloc.nPlanned[k - 1] = pActor->GetAttribute(k);
    core.ScriptState().alloc.nAdded[k - 1] = 0;
  }
  core.ScriptState().alloc.nFree = pActor->GetAttribute(107);
}
