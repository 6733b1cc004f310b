// The instance activity itself: its instance messages (held back while the
// UI is out of the game), the activity channel, map enter and leave, the
// experience counters, the small handlers and the order of its update.
#include "instances/hub/pworld/PWorldActivity.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/pworld/PWorldTexts.h"

using namespace pworld_msg;

namespace {

// Dividing by 10000 leaves the type: 130001 gives 13 and 9990001 gives 999. Ids up to 10000 give
// 0, so 10000 itself does not count as type 1. OnLeaveMap also stores 0 as "no last type".
int MapTypeOf(int nMapId) { return nMapId < 10001 ? 0 : nMapId / 10000; }

bool IsStageMap(int nType) { return nType == 999 || nType == 996; }

}  // namespace

// Only stores the pointers. The handlers below test each one before using it, so a missing
// collaborator skips its step instead of stopping the handler.
CPWorldActivity::CPWorldActivity(IGameUI* pUI, IActorMgr* pActorMgr, ISync* pServerClock, IResourceMgr* pTables,
                                 IDrawDevice* pDraw, IRemindSystem* pTips, IDebugLog* pDebugLog,
                                 IAchieveSystem* pAchieve)
    : m_pUI(pUI),
      m_pActorMgr(pActorMgr),
      m_pServerClock(pServerClock),
      m_pTables(pTables),
      m_pDraw(pDraw),
      m_pTips(pTips),
      m_pDebugLog(pDebugLog),
      m_pAchieve(pAchieve) {}

CPWorldActivity::~CPWorldActivity() { ReleaseStageImages(); }

// Asks the hub on each call instead of keeping the pointer, and gives null while there is no hub.
ILoginMgr* CPWorldActivity::Net() {
  CRealmworks* pHub = Hub();
  return pHub != nullptr ? pHub->GetNetModule() : nullptr;
}

// Whole seconds only, the microseconds are dropped. The result is 0 when there is no clock.
std::int64_t CPWorldActivity::ServerSeconds() {
  std::int64_t nSeconds = 0, nMicro = 0;
  if (m_pServerClock != nullptr) m_pServerClock->GetServerTime(&nSeconds, &nMicro, 0);
  return nSeconds;
}

// A missing UI or a page without a name counts as out of the game, so messages are held back
// rather than processed.
bool CPWorldActivity::IsUiInGame() {
  const char* szPage = m_pUI != nullptr ? m_pUI->GetCurrentName() : nullptr;
  return szPage != nullptr && std::strcmp(szPage, hub_texts::GamePage()) == 0;
}

// ---- instance messages

void CPWorldActivity::OnPWorldMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr || m_pUI == nullptr) return;
  Message msg;
  // Copies a fixed size whatever the type, so the sender's buffer must be at least that long. The
  // copy is needed because the message may wait in the queue after the event is gone, and because
  // ProcessPWorldMsg writes into it.
  std::memcpy(msg.data(), pBody, msg.size());
  if (!IsUiInGame()) {
    // A loading page that never ends must not take all memory.
    if (m_vecDeferredMsg.size() >= kMaxDeferred) {
      m_vecDeferredMsg.pop_front();
      if (m_pDebugLog != nullptr) m_pDebugLog->Print("deferred instance message dropped (%d held)", static_cast<int>(kMaxDeferred));
    }
    m_vecDeferredMsg.push_back(msg);
    return;
  }
  ProcessPWorldMsg(msg);
}

// The flag decides two things. With it, an empty name is replaced by the main actor's and the text
// is shown even if that is missing too; without it, an empty name shows nothing.
void CPWorldActivity::ShowNamedCode(int nCode, const Message& msg, bool bOwnNameFallback) {
  const CByteReader reply(msg.data(), msg.size());
  std::string strName(GbkWholePrefix(reply.Text(hub_msg::kPWorldAtName, hub_msg::kPWorldNameSize)));
  if (strName.empty() && bOwnNameFallback) {
    IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
    if (pMain != nullptr && pMain->GetName() != nullptr) strName = pMain->GetName();
  }
  if (bOwnNameFallback) {
    if (m_pTips != nullptr) m_pTips->ShowText(0, nCode, pworld_texts::NamedCodeFormat(), strName.c_str());
  } else if (!strName.empty() && m_pTips != nullptr) {
    m_pTips->ShowText(0, nCode, pworld_texts::NamedTextFormat(), strName.c_str());
  }
}

// Result 0 is dispatched by type, and any other result ends as a tip at most. The message is not
// const because type 21 is corrected in place before its handler reads it.
void CPWorldActivity::ProcessPWorldMsg(Message& msg) {
  CByteWriter writer(msg.data(), msg.size());
  const CByteReader reply(msg.data(), msg.size());
  const int nCode = reply.I16(hub_msg::kPWorldAtResult);
  const int nType = reply.I8(hub_msg::kPWorldAtType);
  if (nCode == 0) {
    switch (nType) {
      case 14:
        OnStageBegin();
        m_nCountdownMs = 0;
        break;
      case 21: {
        // The time the message spent on its way comes off the countdown.
        const std::int64_t nTransit = ServerSeconds() - reply.I32(kStageAtSendTime);
        // With a countdown of 60, a send time of 1000 and a server time of 1003, 57 is left. The
        // transit is measured when the message is processed, so time spent in the deferred queue
        // comes off as well; a message held for longer than its countdown yields 0, not a negative
        // number.
        const std::int64_t nLeft = std::clamp<std::int64_t>(reply.I32(kStageAtCountdown) - nTransit, 0, INT_MAX);
        writer.I32(kStageAtCountdown, static_cast<std::int32_t>(nLeft));
        OnStageInfo(msg.data());
        break;
      }
      case 16: OnStageUpdate(msg.data()); break;
      case 25: OnFlameUpdate(msg.data()); break;
      case 24: OnFlameBaseData(msg.data()); break;
      case 26: OnFlameGain(msg.data()); break;
      default: break;
    }
    return;
  }
  // These three codes use the named text for type 14 only. With another type they fall through to
  // the tests below.
  if ((nCode == kCodeNamedA || nCode == kCodeNamedB || nCode == kCodeNamedC) && nType == 14) {
    ShowNamedCode(nCode, msg, true);
  } else if (nCode == kCodeNamedText) {
    ShowNamedCode(nCode, msg, false);
  } else if (nCode != kCodeQuiet) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(nCode, 0);
  }
}

// ---- the activity channel

void CPWorldActivity::OnActivityMsg(const char* pPayload) {
  if (pPayload == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  const int nGroup = reply.U8(kActAtGroup);
  const int nCode = reply.I16(kActAtResult);
  if (nCode != 0) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(nCode, 0);
    // These five relation failures also reach OnRelation, flagged as failed, after their tip was
    // shown. Failures of other groups stop at the tip.
    if (nGroup == kGroupRelation &&
        (nCode == 24556 || nCode == 24560 || nCode == 24562 || nCode == 24563 || nCode == 24569)) {
      OnRelation(pPayload, true);
    }
    return;
  }
  switch (nGroup) {
    case kGroupNotice:
      if (m_pTips != nullptr) m_pTips->ShowRemind(kNoticeRemind, 0);
      break;
    case kGroupOldFriend:
    case kGroupDragon:
    case kGroupGarden:
    case kGroupHero: OnRankingMsg(nGroup, pPayload); break;
    case kGroupAirship: OnAirshipMsg(pPayload); break;
    case kGroupRelation: OnRelation(pPayload, false); break;
    case kGroupSofa: OnSofaMsg(pPayload); break;
    case kGroupMultiDragon: OnMultiDragon(pPayload); break;
    default: break;
  }
}

// ---- maps

void CPWorldActivity::OnEnterMap(stEvent* pEvent) {
  if (pEvent == nullptr) return;
  const int nMapId = static_cast<int>(pEvent->nParam1);
  const int nType = MapTypeOf(nMapId);
  // Moving between maps of one type keeps the counters. OnLeaveMap sets the last type to 0, so
  // leaving a type 13 map and entering one again starts from zero.
  if (nType != m_nLastMapType) {
    m_llMapXp = 0;
    m_nTotalMeltNum = 0;
    m_nTotalKillNum = 0;
    m_nLastMapType = nType;
  }
  // Unlike the counters above, these restart on every entry to the four types, even when the type
  // did not change.
  if (nType == 999 || nType == 996 || nType == 13 || nType == 47) {
    m_nStartSec = static_cast<std::int32_t>(ServerSeconds());
    m_llStageXp = 0;
  }
  if (m_pUI != nullptr) m_pUI->FireUIEvent(472, "%d,%d", nType, nMapId);
  m_bSecondConfirm = 0;
}

// A null event is treated as map id 0: the general resets still run, while the parts tied to a
// type are skipped.
void CPWorldActivity::OnLeaveMap(stEvent* pEvent) {
  const int nMapId = pEvent != nullptr ? static_cast<int>(pEvent->nParam1) : 0;
  const int nType = MapTypeOf(nMapId);
  m_bReportPending = 0;
  m_nCamp = 0;
  m_llMapTimeStamp = 0;
  if (m_pUI != nullptr && nType == 13) m_pUI->FireUIEvent(361, pworld_texts::OpenCloseFormat(), 0);
  if (m_pUI != nullptr && nType == 47) m_pUI->FireUIEvent(362, pworld_texts::OpenCloseFormat(), 0);
  if (IsStageMap(nType) && m_bStageRunning != 0) EndStage();
  // The flag is tested and cleared here, so the closing event goes out once per active run.
  if ((nType == 995 || nType == 994) && m_bFlameActive != 0) {
    m_bFlameActive = 0;
    if (m_pUI != nullptr) m_pUI->FireUIEvent(476, "%d", 0);
    StopSerialDisplays();
  }
  if (m_pUI != nullptr) m_pUI->FireUIEvent(473, "%d,%d", nType, nMapId);
  if (m_bSecondConfirm != 0) {
    if (m_pDebugLog != nullptr) m_pDebugLog->Print("%s", "/C16弹飞空二次确认");
    if (m_pUI != nullptr) m_pUI->FireUIEvent(528, "%d, %d, %d, %d", -3, -1, -1, -1);
  }
  m_bSecondConfirm = 0;
  m_nLastMapType = 0;
  // Cleared here too, since entering a type 0 map next would match the stored 0 and skip the reset
  // in OnEnterMap.
  m_llMapXp = 0;
}

// ---- small handlers

void CPWorldActivity::OnXpGain(int nAmount) {
  // Zero and negative amounts are ignored, so a gain never lowers either total. The map total is
  // cleared on leaving, whereas OnLeaveMap does not itself clear the stage total.
  if (nAmount <= 0) return;
  m_llMapXp += nAmount;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(570, "%lld", static_cast<long long>(m_llMapXp));
  m_llStageXp += nAmount;
}

int CPWorldActivity::OnProgressEvent(stEvent* pEvent) {
  if (pEvent != nullptr && pEvent->nParam1 == 31593 && m_pUI != nullptr) m_pUI->FireUIEvent(615, "%d", -120);
  return 0;
}

void CPWorldActivity::OnFloorEvent(stEvent*) {}

void CPWorldActivity::RequestInstanceByKey(int nKey, int nValue) {
  IRecordTable* pTable = m_pTables != nullptr ? m_pTables->GetTable(kKeyTable) : nullptr;
  if (pTable == nullptr) return;
  // A negative row size becomes 0 before the cast, which would otherwise turn it into a huge
  // length.
  const std::size_t nRowSize = static_cast<std::size_t>(std::max(pTable->GetRowSize(), 0));
  int nRowId = 0;
  for (int i = 0; i < pTable->GetCount(); ++i) {
    // A null row gets length 0, so the check for the key's four bytes rejects it before anything
    // is read.
    const CByteReader row(pTable->GetAt(i), pTable->GetAt(i) != nullptr ? nRowSize : 0);
    if (row.Has(kKeyRowAtKey, 4) && row.I32(kKeyRowAtKey) == nKey) {
      nRowId = row.I16(kKeyRowAtId);
      break;
    }
  }
  // 0 stands for "no row found", so a matching row whose id is 0 sends nothing either. The first
  // match ends the search.
  if (nRowId == 0) return;
  SendRequest(
      Net(), hub_msg::kMsgPWorld,
      [&](CByteWriter& w) {
        w.U8(0, kAskByKey);
        w.I16(kAskAtRow, static_cast<std::int16_t>(nRowId));
        w.I32(kAskAtValue, nValue);
      },
      login_msg::kMsgBufferSize);
}

// ---- the update

void CPWorldActivity::Update(int nElapsedMs) {
  UpdateStageFirst(nElapsedMs);
  if (!m_vecDeferredMsg.empty() && IsUiInGame()) {
    // Time counts only while messages wait and the game page is up. With 16 ms updates the replay
    // comes on the 63rd, at 1008 ms. The sum is made in 64 bits and capped so that it cannot
    // overflow.
    m_nReplayMs = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{m_nReplayMs} + nElapsedMs, INT_MAX));
    if (m_nReplayMs >= 1000) {
      m_nReplayMs = 0;
      // Replayed messages may show UI that defers nothing further, but a
      // handler could still append: take the queue first.
      std::deque<Message> queue;
      queue.swap(m_vecDeferredMsg);
      // The whole queue is replayed in order of arrival within one update. The steps below run
      // afterwards and so work on the state these messages leave.
      for (Message& msg : queue) ProcessPWorldMsg(msg);
    }
  }
  UpdateStageSecond(nElapsedMs);
  if (m_bFlameActive != 0) TickSerialTimer(m_nStrikeTimer, 384, nElapsedMs);
  UpdateTower();
}
