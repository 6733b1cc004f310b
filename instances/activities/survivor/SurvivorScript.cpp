// The arena's five script functions: they reach the module through its
// singleton and do nothing while it is gone or their arguments differ.
#include <lua.hpp>

#include <cstdint>

#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/LeaveRequest.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/survivor/Survivor.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/SurvivorNames.h"

namespace {
namespace names = survivor_names;
using namespace survivor_msg;

// Requires the exact argument count, so a call with too few or too many arguments is treated like
// a missing module.
CSurvivor* Module(lua_State* L, int nArgs) {
  CSurvivor* p = CSingleton<CSurvivor>::GetSingleton();
  return p != nullptr && lua_gettop(L) == nArgs ? p : nullptr;
}

// Brings a 64-bit value into int range by a clamped addition to 0, because the script table takes
// ints.
int Clamped(std::int64_t n) { return activity::AddClamped(0, n); }
}  // namespace

int SurvivorIsInMap(lua_State* L) {
  CSurvivor* p = Module(L, 0);
  if (p == nullptr) return 0;
  lua_pushnumber(L, p->IsInSurvivorMap() ? 1 : 0);
  return 1;
}

int SurvivorGetProgress(lua_State* L) {
  CSurvivor* p = Module(L, 0);
  return p != nullptr ? p->PushProgress(L) : 0;
}

int SurvivorGetStatistics(lua_State* L) {
  CSurvivor* p = Module(L, 0);
  return p != nullptr ? p->PushStatistics(L) : 0;
}

// Returns nothing to the script, whether or not the action was carried out.
int SurvivorAction(lua_State* L) {
  CSurvivor* p = Module(L, 1);
  int nAction = 0;
  if (p != nullptr && activity::ScriptArgTruncated(L, 1, nAction)) p->Act(nAction);
  return 0;
}

int SurvivorGetEndFlag(lua_State* L) {
  CSurvivor* p = Module(L, 0);
  if (p == nullptr) return 0;
  lua_pushnumber(L, p->GetSurvivorEndFlag());
  return 1;
}

void CSurvivor::Act(int nAction) {
  switch (nAction) {
    case kActLeave:
      // The arena number is 0 outside the arena, and the request is then sent with that 0.
      activity::SendPWorldRequest(m_pLoginMgr, s_nArenaNumber);
      break;
    case kActConfirm:
      // Nothing is sent yet; OnConfirm makes the request once the player agrees.
      if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kConfirmRemind, 0);
      break;
    case kActTakePart:
      RequestTakePart();
      break;
    default:
      break;
  }
}

// Leaves one value on the Lua stack, nil without the script module and otherwise a table, so the
// result count is 1 either way.
int CSurvivor::PushProgress(lua_State* L) {
  if (m_pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const stSurvivorStats& s = m_stStats;
  // Indexes outside the table count as 0 points, which covers the -1 that role level 0 produces
  // below.
  auto threshold = [this](std::int64_t i) -> std::int64_t {
    return i >= 0 && i < static_cast<std::int64_t>(m_vecThreshold.size()) ? m_vecThreshold[static_cast<std::size_t>(i)]
                                                                          : 0;
  };
  // The points into the current level, stepping down while they are
  // negative; k falls every turn, so the walk ends.
  std::int64_t k = std::int64_t{s.nRoleLevel} - 1;
  // Throughout the walk nPoints equals the total minus threshold(k). With thresholds 0, 100, 250,
  // role level 3 and 180 points, k starts at 2 and gives -70. One step down gives k = 1 and 80
  // points.
  std::int64_t nPoints = std::int64_t{s.nPointsA} + s.nPointsB - threshold(k);
  while (nPoints < 0 && k >= 1) {
    k -= 1;
    nPoints += threshold(k + 1) - threshold(k);
  }
  activity::CScriptTable t(L, m_pScript);
  t.Int(UnscrambleText(names::kKeyRoleLevel), s.nRoleLevel);
  t.Int(UnscrambleText(names::kKeyCounter1), s.nCounter1);
  t.Int(UnscrambleText(names::kKeyCounter2), s.nCounter2);
  t.Int(UnscrambleText(names::kKeyLevelPoints), Clamped(nPoints));
  // The width belongs to the level the walk ended on, not always to nRoleLevel. In the example
  // above it is 250 - 100 = 150.
  t.Int(UnscrambleText(names::kKeyLevelWidth), Clamped(threshold(k + 1) - threshold(k)));
  t.Int(UnscrambleText(names::kKeyPointsA), s.nPointsA);
  t.Int(UnscrambleText(names::kKeyPointsB), s.nPointsB);
  t.Int(UnscrambleText(names::kKeyDeaths), s.nDeaths);
  t.Int(UnscrambleText(names::kKeyBestStreak), s.nBestStreak);
  return 1;
}

// Reads the same statistics as PushProgress, so values shared by both tables agree between
// updates.
int CSurvivor::PushStatistics(lua_State* L) {
  if (m_pScript == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const stSurvivorStats& s = m_stStats;
  activity::CScriptTable t(L, m_pScript);
  t.Int(UnscrambleText(names::kKeyRoleLevel), s.nRoleLevel);
  t.Int(UnscrambleText(names::kKeyCounter1), s.nCounter1);
  t.Int(UnscrambleText(names::kKeyCounter2), s.nCounter2);
  t.Int(UnscrambleText(names::kKeyBestStreak), s.nBestStreak);
  t.Int(UnscrambleText(names::kKeyStatCD), s.nStatC + s.nStatD);  // two uint16: no overflow
  t.Int(UnscrambleText(names::kKeyStatE), s.nStatE);
  t.Int(UnscrambleText(names::kKeyStatF), s.nStatF);
  t.Int(UnscrambleText(names::kKeyStatG), s.nStatG);
  // A constant 0, so the key is present in the table.
  t.Int(UnscrambleText(names::kKeyReserved), 0);
  return 1;
}
