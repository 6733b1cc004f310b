// The automatic activity runs: three slots the server runs for the
// player, their requests, replies, countdowns and the script's view.
#include <lua.hpp>

#include <algorithm>

#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
using namespace vip_msg;
using namespace vip_tables;
// All in seconds. A run lasts 7200, a sped-up one has 1800 left, and the floor of 1860 is one
// minute above that, so speeding up always gains at least a minute.
constexpr std::int64_t kRunSeconds = 7200, kSpedUpSeconds = 1800, kSpeedUpFloor = 1860, kFollowClockAbove = 10;
constexpr std::int64_t kSilverPerMinute = 150;
constexpr int kMinDoubleValue = 120;
constexpr int kRemindNoDouble = 20612, kRemindStop = 55326, kRemindSpeedUp = 55336, kRemindRefresh = 55323;
constexpr int kConfirmKind = 12;
constexpr int kListEntry = 7;

// The dialog calls back through a plain function, so the module is looked up again when the answer
// arrives and may be gone by then. The two values are the remind id and the slot handed to
// Confirm.
void ConfirmAnswer(int nAnswer, int a, int b, int, int) {
  if (CMV5VIP* p = CSingleton<CMV5VIP>::GetSingleton()) p->OnConfirm(nAnswer, a, b);
}

// Past times become 0. Anything above 2147483 seconds would overflow the 32-bit millisecond fields
// and is held at their maximum.
std::int32_t ClampMs(std::int64_t nSeconds) {
  const std::int64_t n = nSeconds * 1000;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX));
}
}  // namespace

// Returns a pointer to the table's own row, or null when the id or the table is missing.
const void* CMV5VIP::RunRow(int nId) const {
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(kRuns) : nullptr;
  if (pTable == nullptr) return nullptr;
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (activity::RowReader(pTable, pRow).I16(kRunAtId) == nId) return pRow;
  }
  return nullptr;
}

std::string CMV5VIP::NameById(int nId) const {
  const void* pRow = RunRow(nId);
  if (pRow == nullptr) return "";
  // A row was found, so the resource manager is known to exist here.
  IRecordTable* pTable = m_pResourceMgr->GetTable(kRuns);
  return activity::CutText(activity::RowReader(pTable, pRow).Text(kRunAtName, kRunNameSize), kRunNameSize - 1);
}

// With nWhich 0 the result is the activity's id, otherwise its double experience flag. Zero covers
// both an unknown name and a flag that is off. The key is cut to the width of the name field
// before comparing.
int CMV5VIP::IdByName(std::string_view name, int nWhich) const {
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(kRuns) : nullptr;
  if (pTable == nullptr || name.empty()) return 0;
  const std::string_view key = name.substr(0, kRunNameSize);
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const CByteReader row = activity::RowReader(pTable, pTable->GetAt(i));
    if (row.Text(kRunAtName, kRunNameSize) != key) continue;
    return nWhich == 0 ? row.I16(kRunAtId) : row.U8(kRunAtDouble);
  }
  return 0;
}

// The level is clamped to the table's columns and the result to the slots that exist, so callers
// may use it as an array bound.
int CMV5VIP::AllowedSlots() const {
  const int nLevel = std::clamp(m_nVipLevel, 0, kLevelCount - 1);
  return std::clamp(TableInt(kRowRunSlots, kRunSlotsAt, nLevel), 0, kSlots);
}

// Prepares the slot and asks the server to start; bDoing is set later, when OnRunsReply gets the
// confirmation. bSilent serves the automatic restore: where a player would be refused double
// experience with a message, a silent start goes ahead without it.
void CMV5VIP::StartRun(int nSlot, std::string_view name, bool bDoubleXP, bool bSilent) {
  if (m_pLoginMgr == nullptr || nSlot < 0 || nSlot >= kSlots || name.empty()) return;
  stActStunt& run = m_aRuns[nSlot];
  const int nId = IdByName(name, 0);
  if (nId == 0) return;  // an activity the table does not know
  if (bDoubleXP) {
    if (IdByName(name, 1) == 0 && m_pRemind != nullptr) {
      if (!bSilent) {
        ShowText("本活动不能使用双倍经验");
        return;
      }
      bDoubleXP = false;
      run.bDoubleXP = 0;
    }
    // Double experience needs a value of at least 120: 119 is refused or downgraded, 120 passes.
    if (m_pActorMgr != nullptr && m_pActorMgr->QueryValue(0) < kMinDoubleValue) {
      if (!bSilent) {
        ShowRemind(kRemindNoDouble);
        return;
      }
      bDoubleXP = false;
      run.bDoubleXP = 0;
    }
  }
  // The id is stored before sending because the start reply carries no slot number and is matched
  // to an idle slot by this id.
  run.nActID = nId;
  run.bDoing = 0;
  run.SetName(name);
  SendRequest(m_pLoginMgr, kMsgVip, [nId, bDoubleXP](CByteWriter& w) {
    w.U8(0, kGroupRuns).U8(1, kRunStart).I16(2, nId).U8(4, bDoubleXP ? 1 : 0);
  });
}

void CMV5VIP::StopRun(int nSlot) {
  if (m_pLoginMgr == nullptr || nSlot < 0 || nSlot >= kSlots) return;
  stActStunt& run = m_aRuns[nSlot];
  if (!run.bDoing || run.nActID == 0) return;
  // Repeat must be off before the stop reply comes in, since OnRunsReply starts a repeating slot
  // again when its run ends.
  run.bRepeatExe = 0;
  const int nId = run.nActID;
  SendRequest(m_pLoginMgr, kMsgVip, [nId](CByteWriter& w) { w.U8(0, kGroupRuns).U8(1, kRunStop).I16(2, nId); });
}

// Charges 150 for each started minute above the floor. With 3600 seconds left this is (3600 -
// 1860) / 60 + 1 = 30 minutes, or 4500. Division rounds toward zero, so 1801 to 1859 seconds still
// cost 150, and the price drops to 0 at 1800. The caller must pass a valid slot.
std::int64_t CMV5VIP::SpeedUpCost(int nSlot) const {
  const std::int64_t nLeft = static_cast<std::int64_t>(m_aRuns[nSlot].nEndTime) - Now();
  return ((nLeft - kSpeedUpFloor) / 60 + 1) * kSilverPerMinute;
}

void CMV5VIP::SpeedUp(int nSlot) {
  // Silver is the item logic's: without it nothing is sent.
  if (nSlot < 0 || nSlot >= kSlots || m_pItemwise == nullptr) return;
  stActStunt& run = m_aRuns[nSlot];
  if (!run.bDoing || run.nActID == 0) return;
  const std::int64_t nCost = SpeedUpCost(nSlot);
  if (nCost <= 0) {
    ShowText("在活动结束前30分钟及以内，无法加速活动");
    return;
  }
  // Going through uint32 reads a balance with the top bit set as a large amount instead of a
  // negative one.
  if (static_cast<std::int64_t>(static_cast<std::uint32_t>(m_pItemwise->GetMoney4())) < nCost) {
    ShowText("银票不足，无法加速活动");
    return;
  }
  const int nId = run.nActID;
  // Neither the silver nor the slot is changed here; the slot follows when reply 3 arrives.
  SendRequest(m_pLoginMgr, kMsgVip, [nId](CByteWriter& w) { w.U8(0, kGroupRuns).U8(1, kRunSpeedUp).I16(2, nId); });
}

// The slot travels through the dialog and comes back in OnConfirm; StopRun then checks that it is
// still running.
void CMV5VIP::AskStopRun(int nSlot) {
  if (m_pRemind != nullptr) m_pRemind->Confirm(kConfirmKind, kRemindStop, 0, &ConfirmAnswer, kRemindStop, nSlot, 0, 0, "%s", "");
}

void CMV5VIP::AskSpeedUp(int nSlot) {
  if (m_pRemind == nullptr || nSlot < 0 || nSlot >= kSlots) return;
  // Less than a minute would be gained, so the question is not even asked.
  if (static_cast<std::int64_t>(m_aRuns[nSlot].nEndTime) - Now() < kSpeedUpFloor) return;
  m_pRemind->Confirm(kConfirmKind, kRemindSpeedUp, 0, &ConfirmAnswer, kRemindSpeedUp, nSlot, 0, 0, "%s", "");
}

// Receives the answers of several dialogs, and anything but 1 does nothing. The shop refresh is
// handled before the slot check because it does not depend on a slot.
void CMV5VIP::OnConfirm(int nAnswer, int nRemindId, int nSlot) {
  if (nAnswer != 1) return;
  if (nRemindId == kRemindRefresh) RefreshShop();
  if (nSlot < 0 || nSlot >= kSlots) return;
  if (nRemindId == kRemindStop) StopRun(nSlot);
  if (nRemindId == kRemindSpeedUp) SpeedUp(nSlot);
}

// Stores the player's choice without starting it. A name the table lacks leaves id 0, which a run
// list later treats as a free slot.
void CMV5VIP::SetRunName(int nSlot, std::string_view name) {
  if (nSlot < 0 || nSlot >= kSlots || name.empty()) return;
  m_aRuns[nSlot].SetName(name);
  m_aRuns[nSlot].nActID = IdByName(name, 0);
}

// Byte 0 selects the case: 1 started, 2 ended, 3 sped up, 4 the full list. The first three name
// the activity by the 16-bit id at byte 1, not by slot, so the slot is searched for each time.
void CMV5VIP::OnRunsReply(int nError, const CByteReader& data) {
  const int nOp = data.U8(0);
  const int nId = data.I16(1);
  const std::int64_t nNow = Now();
  // The start reply is not read for an end time, so it is worked out from the current time plus
  // 7200 seconds.
  const auto Start = [nNow](stActStunt& run, int nFlag) {
    run.bDoing = 1;
    run.nEndTime = static_cast<std::int32_t>(std::min<std::int64_t>(nNow + kRunSeconds, INT32_MAX));
    run.bDoubleXP = nFlag != 0;
  };
  if (nOp == 1) {
    bool bFound = false;
    // Looks for the idle slot StartRun prepared. On an error the slot is left idle, and the script
    // is still told to refresh.
    for (stActStunt& run : m_aRuns) {
      if (run.bDoing || run.nActID != nId) continue;
      if (nError == 0) Start(run, data.U8(3));
      bFound = true;
      break;
    }
    // The server started an activity that no idle slot was waiting for: the first idle slot takes
    // it, replacing whatever was chosen there.
    for (stActStunt& run : m_aRuns) {
      if (bFound || nError != 0 || run.bDoing) continue;
      run.nActID = nId;
      run.SetName(NameById(nId));
      Start(run, data.U8(3));
      bFound = true;
    }
    FireText("%d", 2);
    return;
  }
  if (nError != 0) {
    FireText("%d", 2);
    return;
  }
  if (nOp == 2) {
    for (int i = 0; i < kSlots; ++i) {
      stActStunt& run = m_aRuns[i];
      if (!run.bDoing || run.nActID != nId) continue;
      // A repeating slot is refreshed field by field so that its id and repeat flag survive for
      // the next start; otherwise the slot is reset.
      if (run.bRepeatExe) {
        run.bDoing = 0;
        run.nLeftMs = 7200000;
        run.bCanAcce = 1;
        run.bDoubleXP = 0;
        // The name is copied because StartRun writes into szActName, and a view of that same
        // buffer would be read while it is overwritten.
        const std::string name(run.szActName);
        StartRun(i, name, false, false);
      } else {
        run.Reset();
      }
      break;
    }
    FireText("%d", 2);
  } else if (nOp == 3) {
    for (int i = 0; i < kSlots; ++i) {
      stActStunt& run = m_aRuns[i];
      if (!run.bDoing || run.nActID != nId) continue;
      // End time and countdown are set together, as RunCountdowns compares them. With 1800 seconds
      // left the run is below the floor, so speeding up is switched off.
      run.nEndTime = static_cast<std::int32_t>(std::min<std::int64_t>(nNow + kSpedUpSeconds, INT32_MAX));
      run.nLeftMs = static_cast<std::int32_t>(kSpedUpSeconds * 1000);
      run.bCanAcce = 0;
      FireText("%d, %d, %d", 10, i, 0);
      break;
    }
  } else if (nOp == 4) {
    // The saved choices must be in the slots before the list is applied, so that entries can find
    // their slot by id. On a change of character this also empties the slots first.
    LoadSubstitute();
    const int nCount = std::min<int>(data.U8(1), kSlots);
    for (int e = 0; e < nCount; ++e) {
      // Entries are 7 bytes: the id, a 32-bit end time at offset 2 and the double flag at offset
      // 6. The second entry therefore starts at byte 9, with its end time at 11 and its flag at
      // 15.
      const std::size_t nAt = 2 + kListEntry * static_cast<std::size_t>(e);
      const int nEntryId = data.I16(nAt);
      const std::int64_t nEnd = data.I32(nAt + 2);
      stActStunt* pRun = nullptr;
      // Three passes choose the slot: one with the same id, then one without an activity, then one
      // that is not running. With ids 5, 0 and 8, entry 8 goes to slot 2 and entry 9 to slot 1. An
      // entry that finds none is skipped.
      for (stActStunt& run : m_aRuns) {
        if (pRun == nullptr && run.nActID == nEntryId) pRun = &run;
      }
      for (stActStunt& run : m_aRuns) {
        if (pRun == nullptr && run.nActID == 0) pRun = &run;
      }
      for (stActStunt& run : m_aRuns) {
        if (pRun == nullptr && !run.bDoing) pRun = &run;
      }
      if (pRun == nullptr) continue;
      pRun->nActID = nEntryId;
      pRun->bDoubleXP = data.U8(nAt + 6) != 0;
      if (RunRow(nEntryId) != nullptr) pRun->SetName(NameById(nEntryId));
      const std::int64_t nLeft = nEnd - nNow;
      if (nLeft <= 0) {
        pRun->nLeftMs = 0;
      } else {
        pRun->bDoing = 1;
        pRun->nLeftMs = ClampMs(nLeft);
        pRun->nEndTime = static_cast<std::int32_t>(nEnd);
      }
    }
    // Lets RestoreRuns begin, now that runs already going on the server are marked.
    m_bRunsReceived = 1;
  }
}

// Drives the running slots. CountDown yields a text when the whole second changes, so the script
// is updated then and not on every tick.
void CMV5VIP::RunCountdowns(unsigned nElapsedMs) {
  if (m_pGameUI == nullptr) return;
  for (int i = 0; i < kSlots; ++i) {
    stActStunt& run = m_aRuns[i];
    if (!run.bDoing) continue;
    if (const char* szText = CountDown(run.nLeftMs, nElapsedMs)) {
      // Copied at once, so later calls cannot change the text through the buffer CountDown
      // returns.
      const std::string text(szText);
      const std::int64_t nLeft = static_cast<std::int64_t>(run.nEndTime) - Now();
      // bCanAcce is cleared on the first pass below the floor, so the script hears of it once.
      if (run.bCanAcce && nLeft < kSpeedUpFloor) {
        run.bCanAcce = 0;
        FireText("%d, %d, %d", 10, i, 0);
      }
      // Elapsed time drifts, so the countdown is pulled back to the clock. In the last 10 seconds
      // it runs on elapsed time alone.
      if (nLeft > kFollowClockAbove) run.nLeftMs = ClampMs(nLeft);
      const std::int64_t nCost = std::clamp<std::int64_t>(SpeedUpCost(i), 0, INT32_MAX);
      FireText("%d, %d, '%s', %d", 1, i, text.c_str(), static_cast<int>(nCost));
    } else if (run.nLeftMs < 1) {
      const int nBefore = run.nPollMs / 1000;
      run.nPollMs = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(run.nPollMs) + nElapsedMs, INT32_MAX));
      if (run.nPollMs / 1000 != nBefore && m_pLoginMgr != nullptr) {
        const int nId = run.nActID;
        SendRequest(m_pLoginMgr, kMsgVip, [nId](CByteWriter& w) { w.U8(0, kGroupRuns).U8(1, kRunAsk).I16(2, nId); });
      }
    }
  }
}

// Moves runs from slots above the VIP allowance into idle allowed ones. With one slot allowed and
// a run in slot 2, an idle slot 0 receives it and loses its own choice. If no allowed slot is
// idle, the run stays where it is.
void CMV5VIP::Compact() {
  const int nAllowed = AllowedSlots();
  for (int i = kSlots - 1; i >= nAllowed; --i) {
    if (!m_aRuns[i].bDoing) continue;
    for (int j = 0; j < nAllowed; ++j) {
      if (m_aRuns[j].bDoing) continue;
      m_aRuns[j] = m_aRuns[i];
      m_aRuns[i].Reset();
      break;
    }
  }
}

// Restarts the saved repeating runs once the actor manager is ready and the server's list is in;
// starting earlier could ask for a run that is already going. The done mark is per process, and
// LoadSubstitute clears it for another character.
void CMV5VIP::RestoreRuns() {
  stMV5VIPProcess& proc = MV5VIPProcess();
  if (proc.bRunsRestored || m_pActorMgr == nullptr || !m_pActorMgr->IsReady() || !m_bRunsReceived) return;
  for (int i = 0; i < kSlots; ++i) {
    const stActStunt& run = m_aRuns[i];
    if (run.bDoing || run.nActID <= 0 || !run.bRepeatExe) continue;
    // The name is taken from the table by id, so a saved id the table no longer has is skipped.
    const std::string name = NameById(run.nActID);
    if (!name.empty()) StartRun(i, name, run.bDoubleXP != 0, true);
  }
  proc.bRunsRestored = 1;
}

// Returns the number of Lua results: one table, or 0 when the script or run table is missing.
// Compacting first means the slots are listed in their final places.
int CMV5VIP::PushRunData(lua_State* L) {
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(kRuns) : nullptr;
  if (m_pScript == nullptr || pTable == nullptr) return 0;
  Compact();
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  const int nLevel = pMain != nullptr ? pMain->GetAttribute(103) : 0;
  lua_newtable(L);
  m_pScript->BeginField(L, "Act");
  int nListed = 0;
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const CByteReader row = activity::RowReader(pTable, pTable->GetAt(i));
    if (row.I16(kRunAtLevel) > nLevel) continue;
    const std::string name = activity::CutText(row.Text(kRunAtName, kRunNameSize), kRunNameSize - 1);
    // The index counts accepted rows, not table rows, so activities above the player's level leave
    // no gaps in the array.
    m_pScript->SetArrayString(L, nListed++, name.c_str(), -1);
  }
  m_pScript->EndTable(L, -1);
  m_pScript->SetInt(L, "nAct", nListed, -1);
  m_pScript->BeginField(L, "StartedAct");
  int nRunning = 0;
  for (int i = 0; i < kSlots; ++i) {
    const stActStunt& run = m_aRuns[i];
    nRunning += run.bDoing != 0;
    m_pScript->BeginArrayItem(L, i);
    m_pScript->SetString(L, "szActName", run.szActName, -1);
    m_pScript->SetBool(L, "bDoubleXP", run.bDoubleXP != 0, -1);
    m_pScript->SetBool(L, "bRepeatExe", run.bRepeatExe != 0, -1);
    m_pScript->SetBool(L, "bCanAcce", run.bCanAcce != 0, -1);
    m_pScript->SetBool(L, "bDoing", run.bDoing != 0, -1);
    m_pScript->EndTable(L, -1);
  }
  m_pScript->EndTable(L, -1);
  const int nSlots = TableInt(kRowRunSlots, kRunSlotsAt, std::clamp(m_nVipLevel, 0, kLevelCount - 1));
  // Running slots stay counted even if the allowance is smaller: with 1 allowed and 2 running, the
  // script gets 2.
  m_pScript->SetInt(L, "nSubNumb", std::max(nRunning, nSlots), -1);
  return 1;
}
