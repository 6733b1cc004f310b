/*
 * Turns game events into messages for the activity side panel, and answers from the activity
 * message boxes into requests. OnInit looks up the host modules and registers the UI callbacks and
 * Lua functions; the event handlers then update the member state and pass it on through Panel,
 * while Update runs the countdown between events. The map handlers reset the countdown, gain and
 * script-report state, but the buff fields live on across maps and follow the buff list.
 * m_nBuffIndex, a row of s_BuffActivities or -1, links the buff list, gains, notices and the
 * drop-buff answer.
 */
#include "instances/activities/bufactivities/PBufActivities.h"

#include <lua.hpp>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "contracts/Playcore.h"
#include "host/ui/UICallbacks.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "instances/activities/common/ActivityState.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/GameState.h"
#include "instances/activities/common/LeaveRequest.h"
#include "protocol/Keys.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
using namespace panel_msg;

// Has to equal kRewardElement in PBufHarvest.cpp: the callbacks are registered for this element
// there and refuse records of another one.
constexpr int kPanelElement = 1402;
constexpr int kCountdownMap = 38, kGain25Map = 25, kGain37Map = 37;
constexpr int kCountdownMs = 180000;
// Row numbers of s_BuffActivities, not buff ids: rows 0 to 4 use panel message 0, rows 9 to 12 use
// message 16, and rows 5 to 8 between them change state without a buff panel message.
constexpr int kPanelBuffLast = 4, kTreeFirst = 9, kTreeLast = 12;
constexpr int kSoldierRow = 1, kTreeNoticeRow = 11;
constexpr int kSoldierState = 44, kBuffState = 45, kTreeState = 3304, kTreeBuffId = 3304;
constexpr int kTreeRemind = 55158, kNameNoticeStyle = 55152, kNoticeRemind = 55151, kNoticeRemind2 = 20426;
constexpr int kAnswerFirst = 66100, kAnswerLast = 66198;

// A null event gives 0, which the handlers cast to a null body pointer, so their one null test
// covers both a missing event and a missing body.
std::intptr_t Param2(stEvent* pEvent) { return pEvent != nullptr ? pEvent->nParam2 : 0; }

// Lua calls plain functions, so the member is reached through the singleton. The return value is
// the number of Lua results; without a module the script gets none.
int Registered(lua_State* L, int (CPBufActivities::*fn)(lua_State*)) {
  CPBufActivities* p = CSingleton<CPBufActivities>::GetSingleton();
  return p != nullptr ? (p->*fn)(L) : 0;
}
int LuaHarvestReport(lua_State* L) {
  CPBufActivities* p = CSingleton<CPBufActivities>::GetSingleton();
  return p != nullptr ? p->PushHarvestReport(L, false) : 0;
}
int LuaHarvestChangeReport(lua_State* L) {
  CPBufActivities* p = CSingleton<CPBufActivities>::GetSingleton();
  return p != nullptr ? p->PushHarvestReport(L, true) : 0;
}
int LuaGetWorldCupData(lua_State* L) { return Registered(L, &CPBufActivities::PushWorldCupData); }
int LuaSetWorldCupData(lua_State* L) {
  if (CPBufActivities* p = CSingleton<CPBufActivities>::GetSingleton()) p->SetWorldCupData(L);
  return 0;
}
int LuaGetScriptReport(lua_State* L) { return Registered(L, &CPBufActivities::PushScriptReport); }
}  // namespace

// The row order is part of the logic, because the row constants and the index ranges in OnBuffList
// and OnGain count on it. A row is found by id and level together: buff 3182 at level 8 is row 3,
// at level 9 row 4. A row inserted in the middle would shift those ranges.
const stBuffActivity s_BuffActivities[kBuffActivityRows] = {
    {3182, 4, "神木之萌"}, {3181, 4, "我是天兵"}, {3182, 7, "圣诞神木树"}, {3182, 8, "神木之萌"},
    {3182, 9, "神木之萌"}, {3300, 1, "摇钱幼苗"}, {3300, 2, "经验幼苗"}, {3300, 3, "贡献幼苗"},
    {3300, 4, "祈愿幼苗"}, {3304, 1, "摇钱树"},   {3304, 2, "经验树"},   {3304, 3, "贡献树"},
    {3304, 4, "祈愿树"},
};

// Event 2700/155 has two handlers that divide the records by kind: OnActivityState consumes kind 4
// and stores the others for the scripts, while OnActivityValues displays kind 3 alone.
MV_BEGIN_EVENT_MAP(CPBufActivities)
  MV_EVENT(2, 1, &CPBufActivities::OnInit)
  MV_EVENT(2, 4, &CPBufActivities::OnRelease)
  MV_EVENT(2700, 29, &CPBufActivities::OnBuffList)
  MV_EVENT(2600, 1144, &CPBufActivities::OnGain)
  MV_EVENT(2200, 14, &CPBufActivities::OnEnterMap)
  MV_EVENT(2200, 12, &CPBufActivities::OnLeaveMap)
  MV_EVENT(2700, 43, &CPBufActivities::OnHarvestReport)
  MV_EVENT(2700, 112, &CPBufActivities::OnWorldCupReply)
  MV_EVENT(2700, 155, &CPBufActivities::OnActivityState)
  MV_EVENT(2700, 155, &CPBufActivities::OnActivityValues)
  MV_EVENT(2600, 1301, &CPBufActivities::OnMessageBoxAnswer)
  MV_EVENT(3100, 9, &CPBufActivities::OnNpcFunction)
  MV_EVENT(2700, 15, &CPBufActivities::OnNotice)
  MV_EVENT(2700, 2708, &CPBufActivities::OnReconnected)
MV_END_EVENT_MAP()

CPBufActivities::~CPBufActivities() { ReleaseRewards(); }

// The first integer selects what the message is about: -1 map changes and stored activity records,
// 0 and 16 buff rows, 2 the countdown, 3 the harvest reports. Each overload pairs its argument
// count with a format of its own, so a new overload needs a matching format. Without a UI the call
// does nothing.
void CPBufActivities::Panel(int a, int b, int c, int d) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiPanel, UnscrambleText(names::kFmt4), a, b, c, d);
}
void CPBufActivities::Panel(int a, int b, int c, int d, int e) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(panel_events::kUiPanel, UnscrambleText(names::kFmt5), a, b, c, d, e);
}
void CPBufActivities::Panel(int a, int b, int c, int d, int e, int f) {
  if (m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, UnscrambleText(names::kFmt6), a, b, c, d, e, f);
  }
}

// Holds back panel messages in OnGain only; the totals there are still counted while this is
// false.
bool CPBufActivities::InGameState() { return activity::InGameState(m_pGameUI); }

// The lookups may leave pointers null, so each handler checks the ones it needs. Without the game
// UI nothing is registered.
int CPBufActivities::OnInit(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pItemSystem = FindModuleQuiet<IItemSystem>(pKernel, keys::kItemSystem);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pResourceMgr = FindModuleQuiet<IResourceMgr>(pKernel, keys::kResourceMgr);
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  if (m_pGameUI == nullptr) return 0;
  // The module id is the owner of every registration below, which lets OnRelease remove them all
  // with one UnregisterAll.
  const int nId = GetId();
  m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &CPBufActivities::OnRewardDraw, nId, kPanelElement, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_TOOLTIP, &CPBufActivities::OnRewardTip, nId, kPanelElement, 0, 0, 0);
  m_pGameUI->RegisterCallback(UICB_HOVER, &CPBufActivities::OnRewardHover, nId, kPanelElement, 0, 0, 0);
  m_pGameUI->RegisterScriptFunc("lua_HaverstGetReport", &LuaHarvestReport, nId);
  m_pGameUI->RegisterScriptFunc("lua_HaverstGetChgReport", &LuaHarvestChangeReport, nId);
  m_pGameUI->RegisterScriptFunc("lua_GetWorldCupData", &LuaGetWorldCupData, nId);
  m_pGameUI->RegisterScriptFunc("lua_SetWorldCupData", &LuaSetWorldCupData, nId);
  m_pGameUI->RegisterScriptFunc("lua_GetScriptReport", &LuaGetScriptReport, nId);
  return 0;
}

// Drops the reward items even when the UI was never found; only the unregistering depends on it.
int CPBufActivities::OnRelease(stEvent*) {
  ReleaseRewards();
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

// Clears the script report for every map type, then prepares the state of the three types handled
// here. Type 38 returns 1, the others 0.
int CPBufActivities::OnEnterMap(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  if (m_pGameUI == nullptr) return 0;
  const int nType = activity::MapTypeOf(static_cast<int>(pEvent->nParam1));
  Panel(-1, 1, nType, 1);
  std::fill(std::begin(m_abScriptReport), std::end(m_abScriptReport), 0);
  if (nType == kCountdownMap) {
    IPlaycore* pPlaycore = FindModuleQuiet<IPlaycore>(GetKernel(), keys::kPlaycore);
    // The network delay is taken off the three minutes: a delay of 200 ms starts the countdown at
    // 179800. A missing play core counts as no delay. The subtraction is done in 64 bits and
    // tested for zero or less before it goes into the int field.
    const std::int64_t nStart = kCountdownMs - static_cast<std::int64_t>(pPlaycore != nullptr ? pPlaycore->GetNetDelay() : 0);
    // A delay of three minutes or more leaves nothing to count down.
    m_nCountdownMs = nStart <= 0 ? 0 : activity::AddClamped(0, nStart);
    if (m_nCountdownMs > 0) {
      Panel(2, 1, m_nCountdownMs, 0);
    } else {
      Panel(2, 0, 0, 0);
    }
    return 1;
  }
  if (nType == kGain25Map) {
    // Totals and targets belong to one stay on the map, so re-entering starts from zero with the
    // target unknown.
    m_stGain25 = {};
    m_stGain25.bInMap = true;
  } else if (nType == kGain37Map) {
    m_stGain37 = {};
    m_stGain37.bInMap = true;
  }
  return 0;
}

// Undoes what OnEnterMap and the later records set up for the map type. The buff index, count and
// notice value are left alone, since a buff can outlast the map.
int CPBufActivities::OnLeaveMap(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  if (m_pGameUI == nullptr) return 0;
  const int nType = activity::MapTypeOf(static_cast<int>(pEvent->nParam1));
  Panel(-1, 2, nType, 1);
  std::fill(std::begin(m_abScriptReport), std::end(m_abScriptReport), 0);
  switch (nType) {
    case kCountdownMap:
      m_nCountdownMs = 0;
      m_pGameUI->FireUIEvent(panel_events::kUiPanel, "%d,%d,%d,%d", 2, 0, 0, 0);
      return 1;
    case kGain25Map:
      m_stGain25 = {};
      // Both displays are switched off because either may be showing: message 12 before the target
      // is known, message 4 after.
      Panel(12, 0, 0, 0, 0, 0);
      Panel(4, 0, 0, 0, 0, 0);
      break;
    case kGain37Map:
      m_stGain37 = {};
      Panel(12, 0, 0, 0, 0, 0);
      Panel(5, 0, 0, 0, 0, 0);
      break;
    case 13:
      Panel(13, 0, 0, 0, 0, 0);
      break;
    case 47:
      Panel(15, 0, 0, 0, 0, 0);
      break;
    case 28:
      Panel(3, 0, 0, 0);
      Panel(3, 3, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

// Does nothing unless a countdown is running, so OnEnterMap starts it simply by setting
// m_nCountdownMs above zero.
int CPBufActivities::Update(unsigned nElapsedMs) {
  if (m_nCountdownMs <= 0 || m_pGameUI == nullptr) return 0;
  // Signed 64-bit arithmetic keeps the unsigned elapsed time from wrapping the result: 40 ms left
  // and 100 ms elapsed give -60, which ends the countdown and stores 0.
  const std::int64_t nLeft = static_cast<std::int64_t>(m_nCountdownMs) - nElapsedMs;
  if (nLeft >= 0) {
    m_nCountdownMs = static_cast<int>(nLeft);
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, "%d,%d,%d,%d", 2, 1, m_nCountdownMs, 0);
  } else {
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, "%d,%d,%d,%d", 2, 0, 0, 0);
    m_nCountdownMs = 0;
  }
  return 0;
}

// Works in two passes: the first matches the received entries against s_BuffActivities, the second
// applies the matches in list order to the actor's states, the buff fields and the panel.
int CPBufActivities::OnBuffList(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(Param2(pEvent));
  if (pBody == nullptr) return 0;
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
  // A non-null pStates also proves that m_pActorMgr is set, which the GetActor call below relies
  // on.
  if (pStates == nullptr) return 1;
  const CByteReader body(pBody, kBuffListSize);
  const int nActor = body.I32(kBuffAtActor);
  // Only the player's own list; an actor id of 0 names nobody here.
  if (nActor == 0 || m_pActorMgr->GetActor(nActor) != pMain) return 0;
  const int nForm = body.U8(kBuffAtForm);
  if (nForm != 1 && nForm != 2) return 1;
  struct stPair {
    int nEntry, nIndex, nBuffId, nLevel;
  };
  std::vector<stPair> pairs;
  // The count is a byte from the message, so it is limited to the entries the body can hold before
  // it drives the offsets.
  const int nCount = CByteReader::ClampCount(body.U8(kBuffAtCount), kBuffMaxEntries);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t at = kBuffAtEntries + static_cast<std::size_t>(i) * kBuffEntrySize;
    const int nBuffId = body.I16(at), nLevel = body.I16(at + kBuffEntryAtLevel);
    bool bKnownId = false;
    // Stays -2 when no row fits. An entry is kept if id and level match a row, or if the id is
    // known and the level is 0, which marks the buff as ended. Buff 3304 at level 3 gives row 11,
    // at level 0 gives -1, and at level 7 is dropped.
    int nIndex = -2;
    for (int j = 0; j < kBuffActivityRows; ++j) {
      if (s_BuffActivities[j].nBuffId != nBuffId) continue;
      bKnownId = true;
      if (s_BuffActivities[j].nLevel == nLevel) {
        nIndex = j;
        break;
      }
    }
    if (nIndex >= 0) {
      pairs.push_back({i, nIndex, nBuffId, nLevel});
    } else if (bKnownId && nLevel == 0) {
      pairs.push_back({i, -1, nBuffId, nLevel});
    }
  }
  for (const stPair& pair : pairs) {
    if (m_pGameUI == nullptr) continue;
    if (pair.nLevel != 0) {
      const int j = pair.nIndex;
      // The row 1 buff has its own state and is not counted in m_nActiveBuffs; the other rows
      // share one state and therefore need the count.
      if (j == kSoldierRow) {
        pStates->EnterStateWith(kSoldierState, 0, 0, 0, 0);
      } else {
        ++m_nActiveBuffs;
        pStates->EnterStateWith(kBuffState, 0, 0, 0, 0);
      }
      // With several gained buffs in one list the last one becomes the shown index.
      m_nBuffIndex = j;
      if (j <= kPanelBuffLast) {
        Panel(0, 1, j, 0);
      } else if (j >= kTreeFirst && j <= kTreeLast) {
        // The reminder appears only while the stored notice value is 0. That value comes from
        // OnNotice, which keeps it when the notice arrives before the tree state is there.
        if (j == kTreeNoticeRow && m_nBuffNotice == 0 && m_pRemindSystem != nullptr) {
          m_pRemindSystem->ShowRemind(kTreeRemind, 0);
        }
        Panel(16, 1, j, m_nBuffNotice);
      }
      continue;
    }
    // An ended buff leaves the state its own gain entered (the shown index
    // may belong to another buff); the panel follows the shown index.
    const int e = m_nBuffIndex;
    // The shared state is left only with the last counted buff: with two active, the first end
    // brings the count to 1 and keeps state 45, the second brings it to 0 and leaves it.
    if (pair.nBuffId == s_BuffActivities[kSoldierRow].nBuffId) {
      pStates->LeaveState(kSoldierState);
    } else if (--m_nActiveBuffs <= 0) {
      pStates->LeaveState(kBuffState);
    }
    // Also true for -1, so an ended buff sends the off message even when no row is shown.
    if (e <= kPanelBuffLast) {
      Panel(0, 0, e, 0);
      m_nBuffIndex = -1;
    } else if (e >= kTreeFirst && e <= kTreeLast && pair.nBuffId == kTreeBuffId) {
      // The notice value belongs to the tree that ended; clearing it stops the next tree from
      // starting with it.
      m_nBuffNotice = 0;
      Panel(16, 0, e, 0);
    }
    if (m_nActiveBuffs <= 0) m_nBuffIndex = -1;
  }
  return 0;
}

// Adds a positive gain to the running total of the current map and reports it to the panel. Zero
// and negative amounts are ignored.
int CPBufActivities::OnGain(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  const int nAmount = static_cast<int>(pEvent->nParam1);
  if (m_pGameUI == nullptr || nAmount <= 0) return 0;
  // Of the valid rows only 0 to 4 pass, so the seedling and tree rows 5 to 12 report no single
  // gains.
  if (m_nBuffIndex != -1 && (m_nBuffIndex < 5 || m_nBuffIndex > 12) && InGameState()) {
    Panel(1, nAmount, 0, m_nBuffIndex);
  }
  if (m_stGain25.bInMap) {
    m_stGain25.nTotal = activity::AddClamped(m_stGain25.nTotal, nAmount);
    // Until the target arrives, message 12 shows the bare total: gains of 100 and 50 give 150.
    // Once OnActivityState has set a target, message 4 shows total and target instead. A known
    // target of 0 or less shows neither.
    if (m_stGain25.bTargetKnown) {
      if (m_stGain25.nTarget > 0 && InGameState()) {
        Panel(12, 0, 0, 0, 0, 0);
        Panel(4, 1, m_stGain25.nTotal, m_stGain25.nTarget, 0, 0);
      }
    } else if (InGameState()) {
      Panel(12, 1, m_stGain25.nTotal, 0, 0);
    }
  } else if (m_stGain37.bInMap) {
    m_stGain37.nTotal = activity::AddClamped(m_stGain37.nTotal, nAmount);
  }
  return 0;
}

int CPBufActivities::OnActivityState(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(Param2(pEvent));
  if (pBody == nullptr) return 1;
  const CByteReader body(pBody, activity_msg::kActivityStateSize);
  const activity::stActivityState state = activity::ReadActivityState(body);
  if (state.nKind == 4) {
    // The record's value is added to the gains counted so far, not put in their place: 100 counted
    // locally and 250 received make 350.
    if (state.nSecondCount > 0) m_stGain25.nTotal = activity::AddClamped(m_stGain25.nTotal, state.anSecond[0]);
    // A record without first values keeps the target known before.
    const int nTarget = state.nFirstCount != 0 ? state.anFirst[0] : m_stGain25.nTarget;
    m_stGain25.bTargetKnown = true;
    m_stGain25.nTarget = nTarget;
    if (nTarget > 0) {
      Panel(12, 0, 0, 0, 0, 0);
      Panel(4, 1, m_stGain25.nTotal, m_stGain25.nTarget, 0, 0);
    }
    // Returns before the copy below, so a kind 4 record never replaces what lua_GetScriptReport
    // reads.
    return 1;
  }
  // The map type is the map id without its last four digits: 250012 gives 25.
  const int nType = m_pActorMgr != nullptr ? m_pActorMgr->GetCurMapId() / 10000 : 0;
  Panel(-1, 3, nType, 1);
  // Kept as raw bytes; PushScriptReport decodes them each time a script asks.
  body.Copy(0, m_abScriptReport, sizeof m_abScriptReport);
  return 0;
}

int CPBufActivities::OnActivityValues(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(Param2(pEvent));
  if (pBody == nullptr) return 1;
  const activity::stActivityState s = activity::ReadActivityState(CByteReader(pBody, activity_msg::kActivityStateSize));
  if (s.nKind != 3) return 0;
  const int p0 = s.anFirst[0], p1 = s.anFirst[1], p2 = s.anFirst[2], p3 = s.anFirst[3], q0 = s.anSecond[0];
  // Zero values are logged but do not stop the display. The log puts p2 first, unlike the panel
  // message.
  if (p0 == 0 || p1 == 0 || q0 == 0) {
    IKernel* pKernel = GetKernel();
    if (ILogger* pLogger = pKernel != nullptr ? pKernel->GetLogger() : nullptr) {
      pLogger->Write(3, __FILE__, __LINE__, UnscrambleText(names::kFmtZeroValues), p2, p0, p1, p3, q0);
    }
  }
  Panel(12, 0, 0, 0, 0, 0);
  // A negative p2 is shown as 0; the other values go through unchanged.
  Panel(5, p0, p1, p2 > 0 ? p2 : 0, q0, p3);
  return 1;
}

// Group notices are told apart by their sub-kind byte; an unknown sub-kind still returns 1,
// another group returns 0.
int CPBufActivities::OnNotice(stEvent* pEvent) {
  const void* pBody = reinterpret_cast<const void*>(Param2(pEvent));
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, kNoticeSize);
  if (body.I8(0) != kGroupNotice) return 0;
  switch (body.U8(kNoticeAtSub)) {
    case 1: {
      const int nForm = body.U8(kNoticeAtForm), nValue = body.I32(kNoticeAtValue);
      IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
      IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
      // Without a shown buff, the UI or the tree state the value cannot be displayed yet, so it is
      // kept for the next message 16 in OnBuffList.
      if (m_nBuffIndex == -1 || m_pGameUI == nullptr || pStates == nullptr || !pStates->HasState(kTreeState)) {
        m_nBuffNotice = nValue;
        return 1;
      }
      Panel(17, nValue, 0, m_nBuffIndex);
      if (nForm == 3 && nValue == 0 && m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kTreeRemind, 0);
      break;
    }
    case 2: {
      if (m_pActorMgr == nullptr || m_pRemindSystem == nullptr) break;
      const std::uint32_t nLow = body.U32(kNoticeAtLow), nHigh = body.U32(kNoticeAtHigh);
      // The high half is widened before the shift, because shifting a 32-bit value by 32 is
      // undefined. High 1 and low 2 give the id 4294967298.
      IActor* pActor = m_pActorMgr->FindActor(static_cast<std::int64_t>(static_cast<std::uint64_t>(nHigh) << 32 | nLow));
      const char* szName = pActor != nullptr ? pActor->GetName() : nullptr;
      if (szName != nullptr) m_pRemindSystem->ShowText(0, kNameNoticeStyle, UnscrambleText(names::kFmtNameNotice), szName);
      break;
    }
    case 0: {
      if (m_pRemindSystem == nullptr) break;
      m_pRemindSystem->ShowRemind(kNoticeRemind, 0);
      // Sign-extended and then made unsigned, so that the shift below is defined for negative
      // bytes too.
      const std::uint32_t a = static_cast<std::uint32_t>(static_cast<std::int32_t>(body.I8(kNoticeAtA)));
      const std::uint32_t c = (a << 8) | body.U32(kNoticeAtB);
      // Tests the low 16 bits for 0x0300: A = 3 with B = 0 gives 768 and shows the second
      // reminder, while A = 3 with B = 1 does not.
      if ((c >> 8 & 0xFFu) == 3 && (c & 0xFFu) == 0) m_pRemindSystem->ShowRemind(kNoticeRemind2, 0);
      break;
    }
    default:
      break;
  }
  return 1;
}

void CPBufActivities::SendLeave(int nMapType) { activity::SendPWorldRequest(m_pLoginMgr, nMapType); }

// Claims the whole answer range 66100 to 66198: numbers without a case return 1 and do nothing,
// numbers outside it return 0.
int CPBufActivities::OnMessageBoxAnswer(stEvent* pEvent) {
  if (pEvent == nullptr) return 1;
  const std::intptr_t nAnswer = pEvent->nParam1;
  if (nAnswer < kAnswerFirst || nAnswer > kAnswerLast || m_pGameUI == nullptr) return 0;
  switch (nAnswer) {
    case 66100: {
      // The index is -1 while no buff is shown, so it must be checked before it is used on the
      // table.
      if (m_nBuffIndex < 0 || m_nBuffIndex >= kBuffActivityRows) break;
      const int nBuffId = s_BuffActivities[m_nBuffIndex].nBuffId;
      IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
      IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
      // The request is sent only if the actor still holds a state object under the buff's id; the
      // box may be answered after the buff has ended.
      if (pStates == nullptr || pStates->GetStateObject(nBuffId) == nullptr) break;
      SendRequest(m_pLoginMgr, kMsgMisc, [nBuffId](CByteWriter& w) {
        w.U8(0, kGroupDropBuff);
        w.I16(1, static_cast<std::int16_t>(nBuffId));
      });
      break;
    }
    case 66101:
      SendLeave(kGain25Map);
      break;
    case 66102:
      SendLeave(kGain37Map);
      break;
    case 66108:
      SendLeave(28);
      break;
    case 66103:
    case 66106:
    case 66107:
      OnWorldCupAnswer(static_cast<int>(nAnswer));
      break;
    default:
      break;
  }
  return 1;
}

// Sends the off messages of both buff displays, whichever one the index belongs to. The index
// itself stays, so OnGain and the drop-buff answer keep using it.
int CPBufActivities::OnReconnected(stEvent*) {
  if (m_pGameUI == nullptr) return 0;
  Panel(0, 0, m_nBuffIndex, 0);
  Panel(16, 0, m_nBuffIndex, 0);
  return 0;
}

MV_MODULE_FACTORY(CPBufActivities, CreatePBufActivities)
