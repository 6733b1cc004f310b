/*
 * Counts gains and events while the player is in map type 39 or 43, shows the running totals in
 * the UI and hands them to scripts. One pair of totals serves both maps: entering either one
 * zeroes it, and the two in-map flags decide which panel an update goes to. State messages of
 * activity 18 can also set the flag of map 39 and show or hide the relation control. OnInit has to
 * find the modules and load the quiz questions before it registers the script functions, and
 * OnRelease removes them by module id.
 */
#include "instances/activities/trackers/TianYuan.h"

#include <lua.hpp>

#include "framework/Helpers.h"
#include "instances/activities/common/ActivityState.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/LeaveRequest.h"
#include "instances/activities/trackers/GainTracker.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
using namespace panel_events;
constexpr int kXianZongMap = 39, kMiZongMap = 43;
constexpr int kRelationActivity = 18, kOpenKind = 1, kCloseKind = 2;
constexpr int kTotalBytes = 260;
// Our lines of the start's failed-check reports.
constexpr char kSource[] = "TianYuan";
constexpr int kMissingRemindLine = 60, kMissingScriptLine = 61, kMissingLoaderLine = 62;
}  // namespace

MV_BEGIN_EVENT_MAP(CTianYuan)
  MV_GAIN_TRACKER_EVENTS(CTianYuan, OnPWorldMsg)
  MV_EVENT(2700, 155, &CTianYuan::OnActivityState)
  MV_EVENT(4300, 6, &CTianYuan::OnAddEventCount)
  MV_EVENT(2700, 112, &CTianYuan::OnQuizMsg)
MV_END_EVENT_MAP()

int CTianYuan::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  if (m_pRemindSystem == nullptr) ReportFailedCheck(pKernel, kSource, kMissingRemindLine);
  m_pScript = FindModuleQuiet<IScript>(pKernel, MV_KEY(kScript));
  if (m_pScript == nullptr) ReportFailedCheck(pKernel, kSource, kMissingScriptLine);
  m_pRecordLoader = FindModuleQuiet<IRecordLoader>(pKernel, keys::kRecordLoader);
  if (m_pRecordLoader == nullptr) ReportFailedCheck(pKernel, kSource, kMissingLoaderLine);
  // A loader that cannot give the questions leaves the module without
  // any script function.
  if (!LoadQuestions()) return 0;
  // A missing record loader still gets here, because LoadQuestions returns true for it. The
  // scripts are then registered, but question records are dropped for want of a table.
  if (m_pGameUI != nullptr) {
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnTianYuanReport), &CTianYuan::LuaReport, GetId());
    m_pGameUI->RegisterScriptFunc(UnscrambleText(names::kFnTianYuanLeave), &CTianYuan::LuaLeave, GetId());
    RegisterQuizFunctions();
  }
  return 0;
}

int CTianYuan::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

int CTianYuan::OnEnterMap(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  const int nType = tracker::MapTypeOfEvent(pEvent);
  if (nType == kXianZongMap) {
    m_llGainTotal = 0;
    m_nEventTotal = 0;
    // No panel event is fired here, unlike for map type 43; for this map the opening message in
    // OnActivityState fires one.
    m_bInXianZong = 1;
  } else if (nType == kMiZongMap) {
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUiMiZongShow, UnscrambleText(names::kFmtOne), 1);
    m_llGainTotal = 0;
    m_nEventTotal = 0;
    m_bInMiZong = 1;
  }
  return 0;
}

int CTianYuan::OnLeaveMap(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  if (m_pGameUI == nullptr) return 0;
  const int nType = tracker::MapTypeOfEvent(pEvent);
  if (nType == kXianZongMap) {
    m_pGameUI->FireUIEvent(kUiXianZongReport, UnscrambleText(names::kFmtOne), 0);
    m_pGameUI->FireUIEvent(kUiXianZongShow, UnscrambleText(names::kFmtOne), 0);
    // Only the flag is cleared. The totals stay, so LuaReport can still give the finished run's
    // numbers until the next entry zeroes them.
    m_bInXianZong = 0;
  } else if (nType == kMiZongMap) {
    m_pGameUI->FireUIEvent(kUiMiZongShow, UnscrambleText(names::kFmtOne), 0);
    m_bInMiZong = 0;
  }
  return 0;
}

// Zero and negative amounts are dropped, so a gain event cannot lower the total. With neither flag
// set the amount is not counted at all.
int CTianYuan::OnAddGain(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  if (m_pGameUI == nullptr || static_cast<std::int32_t>(pEvent->nParam1) <= 0) return 0;
  if (m_bInXianZong) {
    m_llGainTotal = tracker::AddGain(m_llGainTotal, pEvent->nParam1);
    // The gain total takes the first place and the event count's place gets 0; OnAddEventCount
    // sends the same pair the other way round.
    m_pGameUI->FireUIEvent(kUiXianZongUpdate, UnscrambleText(names::kFmtGainPair), static_cast<long long>(m_llGainTotal), 0);
  }
  if (m_bInMiZong) {
    m_llGainTotal = tracker::AddGain(m_llGainTotal, pEvent->nParam1);
    // The format has only 32-bit places, so the 64-bit total is sent as its low and high halves:
    // 4294967301 goes out as 5 and 1. The low half is printed as signed and can look negative.
    const auto nBits = static_cast<std::uint64_t>(m_llGainTotal);
    m_pGameUI->FireUIEvent(kUiMiZongUpdate, "%d, %d, %d, %d", static_cast<std::int32_t>(nBits & 0xFFFFFFFFu),
                           static_cast<std::int32_t>(nBits >> 32), 0, 0);
  }
  return 0;
}

int CTianYuan::OnAddEventCount(stEvent* pEvent) {
  const auto nAmount = pEvent != nullptr ? static_cast<std::int32_t>(pEvent->nParam1) : 0;
  if (nAmount <= 0 || m_pGameUI == nullptr) return 1;
  if (m_bInXianZong) {
    m_nEventTotal = activity::AddClamped(m_nEventTotal, nAmount);
    m_pGameUI->FireUIEvent(kUiXianZongUpdate, UnscrambleText(names::kFmtGainPair), 0LL, m_nEventTotal);
  }
  if (m_bInMiZong) {
    m_nEventTotal = activity::AddClamped(m_nEventTotal, nAmount);
    m_pGameUI->FireUIEvent(kUiMiZongUpdate, "%d, %d, %d, %d", 0, m_nEventTotal, 0, 0);
  }
  return 1;
}

// Uses m_pGameUI without a test, so callers must have checked it, as OnActivityState does. A
// control that is not found is passed over quietly.
void CTianYuan::SetRelationShown(bool bShown) {
  IUIControl* pControl = m_pGameUI->FindControl(UnscrambleText(names::kWgtRelation));
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_SHOWN;
  var.dValue = bShown ? 1.0 : 0.0;
  pControl->SetVar(var);
}

int CTianYuan::OnActivityState(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr || m_pGameUI == nullptr) return 0;
  const activity::stActivityState s = activity::ReadActivityState(CByteReader(pBody, activity_msg::kActivityStateSize));
  // The count is tested before the first number is read, so an empty state is never taken for this
  // activity's.
  if (s.nFirstCount == 0 || s.anFirst[0] != kRelationActivity) return 0;
  if (s.nKind == kOpenKind) {
    m_pGameUI->FireUIEvent(kUiRelation, UnscrambleText(names::kFmtTwo), 1, 0);
    SetRelationShown(true);
    // The flag is set without zeroing the totals, so an opening message that comes after the map
    // was entered keeps what was already counted.
    m_bInXianZong = 1;
  } else if (s.nKind == kCloseKind) {
    SetRelationShown(false);
    // Closing shows the report but leaves the flag set; gains go on counting until the map is left
    // or LuaLeave runs.
    m_pGameUI->FireUIEvent(kUiXianZongReport, UnscrambleText(names::kFmtOne), 1);
  }
  return 0;
}

int CTianYuan::LuaReport(lua_State* L) {
  CTianYuan* p = GetSingleton();
  if (p == nullptr) return 0;
  char szTotal[kTotalBytes];
  // The total goes to Lua as text because a Lua number held as a double is exact only up to 2^53.
  // The event count has 32 bits and can be pushed as an integer.
  SafeSprintf(szTotal, sizeof szTotal, UnscrambleText(names::kFmtTotal), static_cast<long long>(p->m_llGainTotal));
  lua_pushstring(L, szTotal);
  lua_pushinteger(L, p->m_nEventTotal);
  return 2;
}

int CTianYuan::LuaLeave(lua_State*) {
  CTianYuan* p = GetSingleton();
  if (p == nullptr) return 0;
  // The flag is cleared right after the request without waiting for an answer, so gains that
  // arrive in between no longer count for this map.
  activity::SendPWorldRequest(p->m_pLoginMgr, kXianZongMap);
  p->m_bInXianZong = 0;
  return 0;
}

MV_MODULE_FACTORY(CTianYuan, CreateTianYuan)
