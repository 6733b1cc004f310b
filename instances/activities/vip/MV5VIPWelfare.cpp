// Welfare rewards with their cool-downs, and the daily allowance of
// automatic fighting (welfare reward 5).
#include <lua.hpp>

#include <algorithm>

#include "framework/DateTime.h"
#include "framework/Request.h"
#include "host/world/ActorParts.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
using namespace vip_msg;
using namespace vip_tables;
constexpr int kWelfareCoin = 6, kWelfareFight = 5;
constexpr std::int64_t kFollowMidnightAbove = 30000;
constexpr int kFightEventClass = 4500, kFightStarted = 2, kFightStopped = 3, kFightStopAsked = 5;
constexpr int kStateFight = 27, kActionNoFight = 3189;
constexpr int kNoFightMaps[] = {18, 4001, 4004, 4008};

std::int32_t ClampInt(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX)); }
}  // namespace

void CMV5VIP::BuildWelfare() {
  // Cleared first, so a missing table leaves an empty list and no stale row pointers.
  m_vecWelfare.clear();
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(kWelfare) : nullptr;
  if (pTable == nullptr) return;
  const int nRows = pTable->GetCount();
  // One entry per table row in table order. That position is the index used by the scripts and
  // ClaimWelfare, while the server uses the id inside the row.
  for (int i = 0; i < nRows; ++i) m_vecWelfare.push_back({0, 1, pTable->GetAt(i)});
}

namespace {
CByteReader WelfareRow(IResourceMgr* pTables, const stWelfare& w) {
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kWelfare) : nullptr;
  return activity::RowReader(pTable, w.pRow);
}
}  // namespace

int CMV5VIP::WelfareIndex(int nId) const {
  for (std::size_t i = 0; i < m_vecWelfare.size(); ++i) {
    // Rows without a pointer are passed over, and the first match wins. The id is read as a signed
    // byte, just as OnWelfareReply reads ids from the server. No match gives -1, which callers
    // must test before indexing.
    if (m_vecWelfare[i].pRow != nullptr && WelfareRow(m_pResourceMgr, m_vecWelfare[i]).I8(kWelAtId) == nId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CMV5VIP::WelfareValue(const stWelfare& w, int nLevel) const {
  // The row holds levels 0..5; higher levels take level 5's value.
  const int n = std::clamp(nLevel, 0, kWelValues - 1);
  // Values are four bytes each. Level 7 is cut to 5 and read 20 bytes after the first value.
  return WelfareRow(m_pResourceMgr, w).I32(kWelAtValues + 4 * static_cast<std::size_t>(n));
}

std::int64_t CMV5VIP::MsToMidnight() const {
  if (m_pSync == nullptr) return 0;
  stDateTime t;
  if (!t.FromTime(static_cast<std::time_t>(Now()))) return 0;
  // 23:59:30 gives 86400 - 86370 = 30 seconds, or 30000 ms. At exactly midnight the result is a
  // full day, not 0, and WelfareTick has to allow for that jump.
  return (86400 - (t.nHour * 3600 + t.nMinute * 60 + t.nSecond)) * static_cast<std::int64_t>(1000);
}

void CMV5VIP::ClaimWelfare(int nIndex) {
  if (m_pLoginMgr == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecWelfare.size()) return;
  const stWelfare& w = m_vecWelfare[static_cast<std::size_t>(nIndex)];
  if (w.pRow == nullptr) return;
  // The index is turned into the row's id for the request. The entry itself stays claimable until
  // OnWelfareReply confirms the claim.
  const int nId = WelfareRow(m_pResourceMgr, w).U8(kWelAtId);
  SendRequest(m_pLoginMgr, kMsgVip,
              [nId](CByteWriter& w2) { w2.U8(0, kGroupWelfare).U8(1, kWelfareClaim).U8(2, static_cast<std::uint32_t>(nId)); });
}

void CMV5VIP::OnWelfareReply(int nError, const CByteReader& data) {
  if (nError != 0) return;
  const std::int64_t nNow = Now();
  // Operation 1 confirms one claim; operation 2 brings the states of several rewards.
  if (data.U8(0) == 1) {
    const int nId = data.I8(1);
    const int nValue = data.I32(2);
    const int nIndex = WelfareIndex(nId);
    if (nIndex < 0) return;
    stWelfare& w = m_vecWelfare[static_cast<std::size_t>(nIndex)];
    const CByteReader row = WelfareRow(m_pResourceMgr, w);
    w.bCanGet = 0;
    // Rows marked for midnight wait until the day ends, the others a number of hours: 2 hours
    // become 2 * 3600 * 1000 = 7200000 ms. The widening before the multiplication keeps long waits
    // from overflowing.
    w.nLeftMs = row.U8(kWelAtMidnight) != 0 ? ClampInt(MsToMidnight())
                                              : ClampInt(static_cast<std::int64_t>(row.I16(kWelAtHours)) * 3600 * 1000);
    if (nId == kWelfareCoin) {
      m_nCoin = nValue;
      FireText("%d, %d", 5, m_nCoin);
    }
    if (nId == kWelfareFight) {
      // For reward 5 the value is the new allowance in seconds, so total, left and shown start out
      // equal.
      m_nAutoFightTotal = m_nAutoFightLeft = m_nAutoFightShown = nValue;
      m_nAutoFightStart = ClampInt(nNow);
      // Finishes a start that TryStartAutoFight put off until the claim went through. The flag is
      // cleared first, so one claim leads to one start.
      if (m_bStartAfterClaim) {
        m_bStartAfterClaim = 0;
        StartAutoFightRequest();
      }
    }
    FireText("%d", 4);
  } else if (data.U8(0) == 2) {
    const int nCount = data.U8(1);
    for (int e = 0; e < nCount; ++e) {
      // After the operation and the count come entries of five bytes, an id and a four-byte time.
      // Entry 2 starts at 2 + 5 * 2 = 12. As the offset depends on e alone, skipping an unknown id
      // does not shift later entries.
      const std::size_t nAt = 2 + 5 * static_cast<std::size_t>(e);
      const int nIndex = WelfareIndex(data.I8(nAt));
      if (nIndex < 0) continue;
      stWelfare& w = m_vecWelfare[static_cast<std::size_t>(nIndex)];
      const CByteReader row = WelfareRow(m_pResourceMgr, w);
      const std::int64_t nTime = data.I32(nAt + 1);
      if (row.U8(kWelAtMidnight) == 0) {
        // Time of the claim plus the wait, less the present, in seconds. A claim at 1000 with 2
        // hours' wait, seen at 5000, leaves 3200 seconds. A result below 1 means the wait is over,
        // and WelfareTick then makes the reward claimable.
        w.nLeftMs = ClampInt((nTime + static_cast<std::int64_t>(row.I16(kWelAtHours)) * 3600 - nNow) * 1000);
        // A midnight row with time 0 takes neither branch and keeps its state.
        w.bCanGet = 0;
      } else if (nTime != 0) {
        w.nLeftMs = ClampInt(MsToMidnight());
        if (w.nLeftMs > 0) w.bCanGet = 0;
      }
    }
  }
}

void CMV5VIP::WelfareTick(unsigned nElapsedMs) {
  if (m_pGameUI == nullptr) return;
  for (std::size_t i = 0; i < m_vecWelfare.size(); ++i) {
    stWelfare& w = m_vecWelfare[i];
    if (w.bCanGet) continue;
    if (const char* szText = CountDown(w.nLeftMs, nElapsedMs)) {
      const std::string text(szText);
      const bool bMidnight = WelfareRow(m_pResourceMgr, w).U8(kWelAtMidnight) != 0;
      const std::int64_t nToMidnight = MsToMidnight();
      // Midnight rows are set back to the clock while both values exceed 30 seconds. Nearer the
      // end the entry counts down by itself: just after midnight MsToMidnight jumps to nearly
      // 86400000, and an entry with 200 ms left would otherwise wait another day.
      if (bMidnight && nToMidnight > kFollowMidnightAbove && w.nLeftMs > kFollowMidnightAbove) {
        w.nLeftMs = ClampInt(nToMidnight);
      }
      FireText("%d, %d, '%s'", 3, static_cast<int>(i), text.c_str());
    }
    // Stands outside the text branch, so the end is noticed even on a tick without text. Entries
    // that can be claimed are skipped above, so event 4 fires once per cool-down.
    if (w.nLeftMs < 1) {
      w.bCanGet = 1;
      FireText("%d", 4);
    }
  }
}

void CMV5VIP::WelfareActionRule(int nAction, bool bStarted) {
  // Without this, action 0 would match the rows whose action field is 0.
  if (nAction == 0) return;
  int nLeftMs = 0;
  // On a start, the cool-down is the remaining time of the action on the main actor; if any link
  // in that chain is missing it is 0, and the next WelfareTick unlocks the reward. On an end, the
  // reward is unlocked at once.
  if (bStarted) {
    IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
    IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
    IStateObject* pAction = pStates != nullptr ? pStates->FindState(nAction) : nullptr;
    nLeftMs = pAction != nullptr ? pAction->GetRemainingMs() : 0;
  }
  bool bAny = false;
  for (stWelfare& w : m_vecWelfare) {
    if (w.pRow == nullptr || WelfareRow(m_pResourceMgr, w).I32(kWelAtAction) != nAction) continue;
    bAny = true;
    w.bCanGet = bStarted ? 0 : 1;
    if (bStarted) w.nLeftMs = nLeftMs;
  }
  // One refresh covers however many rows share the action.
  if (bAny) FireText("%d", 4);
}

int CMV5VIP::PushWelfareData(lua_State* L) {
  if (m_pScript == nullptr) return 0;
  lua_newtable(L);
  m_pScript->SetInt(L, "nWel", static_cast<int>(m_vecWelfare.size()), -1);
  m_pScript->BeginField(L, "Welfare");
  for (std::size_t i = 0; i < m_vecWelfare.size(); ++i) {
    const stWelfare& w = m_vecWelfare[i];
    if (w.pRow == nullptr) continue;
    const CByteReader row = WelfareRow(m_pResourceMgr, w);
    m_pScript->BeginArrayItem(L, static_cast<int>(i));
    m_pScript->SetString(L, "szName", activity::CutText(row.Text(kWelAtName, kWelNameSize), kWelNameSize - 1).c_str(), -1);
    m_pScript->SetInt(L, "nValue", WelfareValue(w, m_nVipLevel), -1);
    m_pScript->SetString(L, "szUnit", activity::CutText(row.Text(kWelAtUnit, kWelUnitSize), kWelUnitSize - 1).c_str(), -1);
    m_pScript->SetBool(L, "bCanGet", w.bCanGet != 0, -1);
    // Finds the lowest level with a value: 0, 0, 5 gives 2. If no level has one, the field is not
    // set and the script reads nil.
    for (int n = 0; n < kWelValues; ++n) {
      if (WelfareValue(w, n) == 0) continue;
      m_pScript->SetInt(L, "nMinGetLevel", n, -1);
      break;
    }
    m_pScript->EndTable(L, -1);
  }
  m_pScript->EndTable(L, -1);
  return 1;
}

// ---- automatic fighting

bool CMV5VIP::AutoFightRunning() { return m_pAutoFight != nullptr && m_pAutoFight->IsRunning(); }

void CMV5VIP::StopFightIfRunning() {
  if (!AutoFightRunning()) return;
  // Listeners get kFightStopped first; StopAutoFight then sends the request and kFightStopAsked.
  SendGlobalEvent(kFightEventClass, kFightStopped, 0, 0, 0, 0);
  StopAutoFight();
}

int CMV5VIP::OnStopFightEvent(stEvent*) {
  StopAutoFight();
  return 0;
}

int CMV5VIP::OnStartFightEvent(stEvent*) {
  TryStartAutoFight();
  return 0;
}

int CMV5VIP::OnLeaveFightEvent(stEvent*) {
  StopFightIfRunning();
  return 0;
}

void CMV5VIP::TryStartAutoFight() {
  if (m_pActorMgr == nullptr || m_pRemind == nullptr) return;
  // The part above the last four digits is compared with kNoFightMaps: 180012 gives 18 and is
  // refused.
  const int nMapType = m_pActorMgr->GetCurMapId() / 10000;
  if (std::find(std::begin(kNoFightMaps), std::end(kNoFightMaps), nMapType) != std::end(kNoFightMaps)) {
    ShowText("当前地图禁止开启自动战斗");
    return;
  }
  IActor* pMain = m_pActorMgr->GetMainActor();
  IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
  if (pStates != nullptr &&
      (!pStates->TestState(kStateFight, 0, 0, 0, 0) || pStates->FindState(kActionNoFight) != nullptr)) {
    ShowText("当前无法开启自动战斗");
    return;
  }
  if (m_bFishing) {
    ShowText("当前无法开启自动战斗");
    return;
  }
  // With no allowance left, the start waits for a claim of reward 5, and OnWelfareReply sends it
  // without coming back through the checks above. If the reward cannot be claimed either, nothing
  // is sent or shown.
  if (m_nAutoFightLeft < 1) {
    const int nIndex = WelfareIndex(kWelfareFight);
    if (nIndex >= 0 && m_vecWelfare[static_cast<std::size_t>(nIndex)].bCanGet) {
      m_bStartAfterClaim = 1;
      ClaimWelfare(nIndex);
    }
    return;
  }
  StartAutoFightRequest();
}

void CMV5VIP::StartAutoFightRequest() {
  // Sends the request only; the start time is recorded when OnFightReply gets operation 5.
  SendRequest(m_pLoginMgr, kMsgVip, [](CByteWriter& w) { w.U8(0, kGroupRuns).U8(1, kFightStart); });
}

void CMV5VIP::StopAutoFight() {
  if (m_pLoginMgr == nullptr) return;
  SendRequest(m_pLoginMgr, kMsgVip, [](CByteWriter& w) { w.U8(0, kGroupRuns).U8(1, kFightStop); });
  // Says that a stop was asked for, not that it took place. The time used is charged when
  // operation 6 arrives.
  SendGlobalEvent(kFightEventClass, kFightStopAsked, 0, 0, 0, 0);
}

void CMV5VIP::OnFightReply(int nOp, const CByteReader& data) {
  const std::int32_t nValue = data.I32(1);
  if (nOp == 5) {
    m_nAutoFightStart = nValue;
    SendGlobalEvent(kFightEventClass, kFightStarted, 0, 0, 0, 0);
  } else if (nOp == 6) {
    // Here nValue is the stop time. Start 1000 and stop 1600 use 600 seconds, so 3600 left becomes
    // 3000. A stop time before the start counts as nothing used.
    std::int64_t nUsed = static_cast<std::int64_t>(nValue) - m_nAutoFightStart;
    if (nUsed < 1) nUsed = 0;
    m_nAutoFightLeft = ClampInt(m_nAutoFightLeft - nUsed);
    m_nAutoFightShown = m_nAutoFightLeft;
    if (m_nAutoFightLeft < 0 || m_nAutoFightLeft > m_nAutoFightTotal) m_nAutoFightLeft = 0;
    SendGlobalEvent(kFightEventClass, kFightStopped, 0, 0, 0, 0);
  } else if (nOp == 7) {
    m_nAutoFightLeft = m_nAutoFightShown = nValue;
    const int nColumn = data.U8(5);
    const int nIndex = WelfareIndex(kWelfareFight);
    m_nAutoFightTotal = 0;
    // A total is set only once reward 5 has been claimed; until then it stays 0.
    if (nIndex >= 0 && !m_vecWelfare[static_cast<std::size_t>(nIndex)].bCanGet && m_pResourceMgr != nullptr) {
      IRecordTable* pTable = m_pResourceMgr->GetTable(kWelfare);
      const void* pRow = pTable != nullptr ? pTable->Find(kWelfareFight, 1) : nullptr;
      if (pRow != nullptr && nColumn < kWelValues) {
        const std::int64_t nHours = activity::RowReader(pTable, pRow).I32(kWelAtValues + 4 * static_cast<std::size_t>(nColumn));
        // The table holds hours and the counters hold seconds: 2 becomes 7200.
        m_nAutoFightTotal = ClampInt(nHours * 3600);
      }
    }
  }
}

void CMV5VIP::AutoFightTick() {
  const bool bRunning = AutoFightRunning();
  // Tested before the running check, so a new day also clears the counters while no fight is on.
  if (DayChanged()) {
    m_nAutoFightLeft = m_nAutoFightTotal = m_nAutoFightStart = m_nAutoFightShown = 0;
    SendGlobalEvent(kFightEventClass, kFightStopped, 0, 0, 0, 0);
    return;
  }
  // A negative shown value means the stop has been asked for already; leaving here keeps later
  // ticks from sending it again while the fight still runs.
  if (!bRunning || m_nAutoFightShown < 0) return;
  const std::int64_t nUsed = std::max<std::int64_t>(0, Now() - m_nAutoFightStart);
  // Worked out afresh from the start time, while m_nAutoFightLeft stays untouched until operation
  // 6, so the time is not charged twice. With 600 left, start 1000 and time 1700 the result is
  // -100 and the stop goes out; at exactly 0 the fight still runs.
  m_nAutoFightShown = ClampInt(m_nAutoFightLeft - nUsed);
  if (m_nAutoFightShown > m_nAutoFightTotal) m_nAutoFightShown = 0;
  if (m_nAutoFightShown < 0) StopAutoFight();
}
