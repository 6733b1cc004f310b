/*
 * Connects host events to the hub: a fixed map pairs an event class and id with a handler, which
 * filters the event and then sends a server request or passes the event, its body or single values
 * to a member. Message handlers find the body through a pointer in nParam2. Instance requests
 * share the SendPWorld helpers, which write an operation byte and, where needed, a value.
 * m_pEstimation and m_pPWorldActivity are held by pointer and tested before use, while the other
 * members are part of the hub and called directly. Entering a map stores its type before members
 * are told, and leaving clears it first.
 */
#include "instances/hub/core/Realmworks.h"

#include "framework/Helpers.h"
#include "protocol/hub/Messages.h"

MV_MODULE_FACTORY(CRealmworks, CreateRealmworks)

// The hub's one event map, in its fixed order.
MV_BEGIN_EVENT_MAP(CRealmworks)
  MV_EVENT(2, 1, &CRealmworks::OnInit)
  MV_EVENT(2, 4, &CRealmworks::OnRelease)
  MV_EVENT(2700, 43, &CRealmworks::OnPWorldMsg)
  MV_EVENT(2700, 15, &CRealmworks::OnMiscMsg)
  MV_EVENT(3100, 2, &CRealmworks::OnNpcMenu)
  MV_EVENT(3200, 4, &CRealmworks::OnPWorldAsk)
  MV_EVENT(4300, 2, &CRealmworks::OnLevelChoiceQuery)
  MV_EVENT(4300, 3, &CRealmworks::OnPWorldItem)
  MV_EVENT(4300, 8, &CRealmworks::OnPWorldItemB)
  MV_EVENT(2200, 14, &CRealmworks::OnEnterMap)
  MV_EVENT(2200, 12, &CRealmworks::OnLeaveMap)
  MV_EVENT(2600, 1142, &CRealmworks::OnActorEffectMsg)
  MV_EVENT(4300, 5, &CRealmworks::OnInstanceKey)
  MV_EVENT(2700, 16, &CRealmworks::OnActorChanged)
  MV_EVENT(5400, 2, &CRealmworks::OnGuardRefused)
  MV_EVENT(5400, 4, &CRealmworks::OnGuardPassed)
  MV_EVENT(2600, 1144, &CRealmworks::OnXpGain)
  MV_EVENT(3500, 6, &CRealmworks::OnMapRefresh)
  MV_EVENT(2700, 118, &CRealmworks::OnPWorldTimerMsg)
  MV_EVENT(2700, 112, &CRealmworks::OnActivityMsg)
  MV_EVENT(2700, 160, &CRealmworks::OnCustomizeMsg)
  MV_EVENT(2700, 62, &CRealmworks::OnXosMsg)
  MV_EVENT(2700, 50, &CRealmworks::OnFamilyBattleMsg)
  MV_EVENT(2700, 41, &CRealmworks::OnAwardMsg)
  MV_EVENT(4900, 5, &CRealmworks::OnFamilyReset)
  MV_EVENT(3100, 9, &CRealmworks::OnNpcFunction)
  MV_EVENT(2700, 124, &CRealmworks::OnMarriageMsg)
  MV_EVENT(3300, 17, &CRealmworks::OnItemTaken)
  MV_EVENT(5900, 2, &CRealmworks::OnMarriageNpc)
  MV_EVENT(3100, 21, &CRealmworks::OnBagListRequest)
  MV_EVENT(5700, 5705, &CRealmworks::OnQuietNotice)
  MV_EVENT(3900, 3, &CRealmworks::OnProgressEvent)
  MV_EVENT(2700, 117, &CRealmworks::OnDrawResult)
  MV_EVENT(2600, 1815, &CRealmworks::OnLuckyNotice)
  MV_EVENT(4300, 9, &CRealmworks::OnBagSlot)
  MV_EVENT(2700, 27, &CRealmworks::OnTeamPWorldMsg)
  MV_EVENT(2700, 52, &CRealmworks::OnQuizReply)
  MV_EVENT(2700, 19, &CRealmworks::OnFloorMsg)
  MV_EVENT(3500, 101, &CRealmworks::OnClimbingFloor)
  MV_EVENT(2700, 49, &CRealmworks::OnPvpMsg)
  MV_EVENT(2700, 3, &CRealmworks::OnWorldEntered)
  MV_EVENT(2600, 1818, &CRealmworks::OnPreffleA)
  MV_EVENT(2600, 1816, &CRealmworks::OnPreffleB)
  MV_EVENT(2700, 32, &CRealmworks::OnChatBroadcast)
  MV_EVENT(3300, 5, &CRealmworks::OnItemUse)
  MV_EVENT(3300, 12, &CRealmworks::OnBagChanged)
  MV_EVENT(2700, 8, &CRealmworks::OnItemListMsg)
  MV_EVENT(2900, 21, &CRealmworks::OnDayChange)
  MV_EVENT(2700, 2709, &CRealmworks::OnReconnected)
  MV_EVENT(3300, 20, &CRealmworks::OnItemMoved)
MV_END_EVENT_MAP()

namespace {

// Gives null for a missing event as well as for an empty pointer, so callers need one test. The
// event brings no length here; each handler that reads fields gives the reader the size of its own
// message.
const char* Body(const stEvent* pEvent) {
  return pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
}

// An instance request {op, value} of message 43 over a cleared buffer.
template <class Fill>
void SendPWorld(ILoginMgr* pNet, Fill&& fill) {
  // The cast forwards the filler as it came, as std::forward would. The full buffer size is
  // passed, so bytes the filler does not write remain zero in the request.
  SendRequest(pNet, hub_msg::kMsgPWorld, static_cast<Fill&&>(fill), login_msg::kMsgBufferSize);
}
// The 16-bit and 32-bit forms write at the same offset and differ only in width, so the operation
// decides which one is right. The lambda refers to this function's parameters and must not be kept
// after the call.
void SendPWorld16(ILoginMgr* pNet, int nOp, std::int16_t nValue) {
  SendPWorld(pNet, [&](CByteWriter& w) {
    w.U8(0, static_cast<std::uint8_t>(nOp));
    w.I16(hub_msg::kPWorldReqAtValue, nValue);
  });
}
void SendPWorld32(ILoginMgr* pNet, int nOp, std::int32_t nValue) {
  SendPWorld(pNet, [&](CByteWriter& w) {
    w.U8(0, static_cast<std::uint8_t>(nOp));
    w.I32(hub_msg::kPWorldReqAtValue, nValue);
  });
}

}  // namespace

CRealmworks::CRealmworks() {}

// A hub destroyed without its release event still frees what its start
// made; after the release everything is gone already.
CRealmworks::~CRealmworks() {
  // Deleting a null pointer does nothing, so a release that has already run must have set both
  // pointers to null, or they would be freed twice. The members held by value are destroyed after
  // this body, so they still exist while ReleaseCaches runs.
  delete m_pEstimation;
  delete m_pPWorldActivity;
  ReleaseCaches();
}

void CRealmworks::ReportAssert(int nLine) { ReportFailedCheck(GetKernel(), "Realmworks", nLine); }

// Asks the actor manager each time, unlike m_nCurMapType, which changes only with the enter and
// leave events. Id 40120003 gives 4012; without a manager the result is 0.
int CRealmworks::GetCurMapType() { return m_pActorMgr != nullptr ? m_pActorMgr->GetCurMapId() / 10000 : 0; }

// Only a first byte of exactly 1 counts as married; no record or another value gives false.
bool CRealmworks::IsMarried() {
  const std::uint8_t* pInfo = m_marriage.GetMarriageInfo();
  return pInfo != nullptr && pInfo[0] == 1;
}

void CRealmworks::EnablePreffle(int nType, int nState) { m_preffle.Enable(nType, nState); }

int CRealmworks::GetXosMapPoints(stMapPoint* pPoints, int nMax) { return m_xosBattle.GetXosMapPoints(pPoints, nMax); }

int CRealmworks::GetPulseTrainBattlePower() { return m_pulseTrain.GetBattlePower(); }

// ---- NPC, item and instance requests

int CRealmworks::OnNpcMenu(stEvent* pEvent) {
  // Only menu class 6 with a second value of 0 belongs to the hub. Such an event returns 1 even
  // when there is no network module to send with, and just the low 16 bits of the third value are
  // sent.
  if (pEvent == nullptr || pEvent->nParam1 != 6 || pEvent->nParam2 != 0) return 0;
  if (m_pNet != nullptr) SendPWorld16(m_pNet, hub_msg::kPWorldAskEnter, static_cast<std::int16_t>(pEvent->nParam3));
  return 1;
}

int CRealmworks::OnPWorldAsk(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam1 != 4) return 0;
  // Value 1 asks to enter and 2 to leave. Another value maps to 0, which sends nothing, yet the
  // event still returns 1 because its first value was 4.
  const int nOp = pEvent->nParam2 == 1 ? hub_msg::kPWorldAskEnter : pEvent->nParam2 == 2 ? hub_msg::kPWorldAskLeave : 0;
  if (nOp != 0 && m_pNet != nullptr) SendPWorld16(m_pNet, nOp, static_cast<std::int16_t>(pEvent->nParam3));
  return 1;
}

int CRealmworks::OnLevelChoiceQuery(stEvent*) {
  if (m_pEstimation != nullptr) m_pEstimation->OnQueryLevelChoice(1);
  return 1;
}

// This and OnPWorldItemB differ only in the operation byte. They send the full 32 bits of the
// first value, where the enter and leave requests send 16.
int CRealmworks::OnPWorldItem(stEvent* pEvent) {
  if (pEvent != nullptr && m_pNet != nullptr) SendPWorld32(m_pNet, hub_msg::kPWorldItem, static_cast<std::int32_t>(pEvent->nParam1));
  return 1;
}

int CRealmworks::OnPWorldItemB(stEvent* pEvent) {
  if (pEvent != nullptr && m_pNet != nullptr) SendPWorld32(m_pNet, hub_msg::kPWorldItemB, static_cast<std::int32_t>(pEvent->nParam1));
  return 1;
}

int CRealmworks::OnNpcFunction(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  if (m_pNet != nullptr) {
    char* pBuffer = m_pNet->GetMsgBuffer();
    // The requests below set only one or two bytes, so the buffer is cleared to keep what an
    // earlier message left there out of them.
    if (pBuffer != nullptr) std::memset(pBuffer, 0, login_msg::kMsgBufferSize);
    switch (pEvent->nParam2) {
      case 94:
        SendRequest(m_pNet, hub_msg::kMsgActivity, [](CByteWriter& w) { w.U8(0, hub_msg::kActNpcOpen); });
        break;
      case 103:
        SendRequest(m_pNet, hub_msg::kMsgActivity, [](CByteWriter& w) {
          w.U8(0, hub_msg::kActEnter);
          w.U8(1, hub_msg::kActEnterNpc);
        });
        break;
      case 108:
        SendRequest(m_pNet, hub_msg::kMsgPWorld, [](CByteWriter& w) { w.U8(0, hub_msg::kPWorldNpc); });
        break;
      case 122: {
        IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
        // The comparison is strict: a player whose attribute 103 equals the limit sends nothing,
        // and neither does a client with no main actor yet.
        if (pMain != nullptr && pMain->GetAttribute(103) < hub_msg::kLevelGiftBelow) {
          SendRequest(m_pNet, hub_msg::kMsgActivity, [](CByteWriter& w) {
            w.U8(0, hub_msg::kActLevelGift);
            w.U8(1, hub_msg::kActLevelGiftSub);
          });
        }
        break;
      }
      default:
        break;
    }
  }
  // Stands outside the network test and the switch, so the battle member hears of every NPC
  // function, including those answered above.
  m_pvpBattle.OnNpcFunction(pEvent);
  return 0;
}

// ---- map enter and leave

int CRealmworks::OnEnterMap(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  const int nMapId = static_cast<int>(pEvent->nParam1);
  // Ids below 10001 have no type, so 10000 gives 0 although the division alone would give 1; 10001
  // gives 1 and 40120003 gives 4012.
  m_nCurMapType = nMapId < 10001 ? 0 : nMapId / 10000;
  // Map type 4012 is the one exception for which no state request is sent on entering.
  if (m_nCurMapType != 4012 && m_pNet != nullptr) {
    SendPWorld(m_pNet, [](CByteWriter& w) { w.U8(0, hub_msg::kPWorldState); });
  }
  if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnEnterMap(pEvent);
  // This member takes the map type just computed, while the two after it take the full map id;
  // mixing them up would compile, since both are int.
  m_marriage.OnEnterMap(m_nCurMapType);
  m_xosBattle.OnEnterMap(nMapId);
  m_springAct.OnEnterMap(nMapId);
  m_brickDig.OnEnterMap();
  return 0;
}

int CRealmworks::OnLeaveMap(stEvent* pEvent) {
  // The type is cleared before members are called, so one that reads it while leaving already sees
  // 0.
  m_nCurMapType = 0;
  // A missing event does not stop the leave handling: the members still get their call, with 0 as
  // the value.
  const int nParam1 = pEvent != nullptr ? static_cast<int>(pEvent->nParam1) : 0;
  if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnLeaveMap(pEvent);
  m_xosBattle.OnLeaveMap(nParam1);
  m_springAct.OnLeaveMap(nParam1);
  // The result of the whole event is the one from m_pEstimation, or 0 when it does not exist.
  return m_pEstimation != nullptr ? m_pEstimation->OnLeaveMap(pEvent) : 0;
}

// ---- members' events

int CRealmworks::OnInstanceKey(stEvent* pEvent) {
  if (pEvent != nullptr && m_pPWorldActivity != nullptr) {
    m_pPWorldActivity->RequestInstanceByKey(static_cast<int>(pEvent->nParam1), static_cast<int>(pEvent->nParam2));
  }
  // The event counts as handled even when there was no activity to take the request.
  return 1;
}

int CRealmworks::OnActorChanged(stEvent* pEvent) {
  const char* pBody = Body(pEvent);
  if (pBody == nullptr || m_pPWorldActivity == nullptr) return 0;
  const int nActorId = CByteReader(pBody, hub_msg::kActorChangedSize).I32(0);
  m_pPWorldActivity->OnActorChanged(nActorId);
  m_xosBattle.OnActorChanged(nActorId);
  return 0;
}

// Answers only guard events whose first two values are 6 and 1, and leaves others with 0. The
// object is looked up through its singleton and tested, as it may not exist at that moment.
int CRealmworks::OnGuardRefused(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam1 != 6 || pEvent->nParam2 != 1) return 0;
  if (CEstimation* pEstimation = CSingleton<CEstimation>::GetSingleton()) pEstimation->OnGuardCancelled();
  return 1;
}

// The counterpart of OnGuardRefused with the same filter, so a change to the two values has to be
// made in both.
int CRealmworks::OnGuardPassed(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam1 != 6 || pEvent->nParam2 != 1) return 0;
  if (CEstimation* pEstimation = CSingleton<CEstimation>::GetSingleton()) pEstimation->OnGuardPassed();
  return 1;
}

int CRealmworks::OnXpGain(stEvent* pEvent) {
  if (pEvent == nullptr || m_pPWorldActivity == nullptr) return 0;
  m_pPWorldActivity->OnXpGain(static_cast<int>(pEvent->nParam1));
  m_springAct.OnXpGain(static_cast<int>(pEvent->nParam1));
  return 0;
}

int CRealmworks::OnMapRefresh(stEvent*) {
  m_familyBattle.OnBattleMapRefresh();
  // A refresh runs the same step for this member as entering a map does, so that call has to bear
  // being repeated on one map.
  m_brickDig.OnEnterMap();
  return 0;
}

int CRealmworks::OnXosMsg(stEvent* pEvent) {
  const char* pBody = Body(pEvent);
  // The reply begins with a 16-bit result, and only 0 is passed on; a failed reply ends here
  // without a tip.
  if (pBody != nullptr && CByteReader(pBody, hub_msg::kXosReplySize).I16(0) == 0) m_xosBattle.OnXosMsg(pBody);
  return 0;
}

int CRealmworks::OnFamilyBattleMsg(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_familyBattle.OnFamilyBattleMsg(pBody);
  return 0;
}

// The award record is handed to the member, which keeps its own copy.
int CRealmworks::OnAwardMsg(stEvent* pEvent) {
  const char* pBody = Body(pEvent);
  // The body must be known to exist before the kind is read from it, so this test comes first. A
  // first value of 0 is refused too.
  if (pEvent == nullptr || pEvent->nParam1 == 0 || pBody == nullptr) return 0;
  // Award records of other kinds are left with 0; only the family kind gives back the member's own
  // result.
  if (CByteReader(pBody, hub_msg::kAwardRecordSize).I32(hub_msg::kAwardAtKind) != hub_msg::kAwardKindFamily) return 0;
  return m_familyBattle.OnAwardRecord(pBody);
}

int CRealmworks::OnFamilyReset(stEvent*) {
  m_familyBattle.ResetHistory();
  return 0;
}

int CRealmworks::OnMarriageMsg(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_marriage.OnMarriageMsg(pBody);
  return 0;
}

int CRealmworks::OnItemTaken(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  // All four event values are passed on, and whatever non-zero result comes back is reduced to 1.
  return m_marriage.OnItemTaken(pEvent->nParam1, pEvent->nParam2, pEvent->nParam3, pEvent->nParam4) != 0 ? 1 : 0;
}

int CRealmworks::OnMarriageNpc(stEvent* pEvent) {
  m_marriage.OnNpcFunction(pEvent);
  return 0;
}

// The item logic's list record is large: one zeroed copy is kept and sent
// each time (the event is delivered before the send returns).
int CRealmworks::OnBagListRequest(stEvent*) {
  // The buffer is static and cleared again on each request, so a receiver that keeps the pointer
  // would see its bytes change; it has to copy what it needs during the event.
  static unsigned char s_list[hub_msg::kItemListSize];
  std::memset(s_list, 0, sizeof s_list);
  s_list[hub_msg::kItemListAtOp] = 255;
  SendGlobalEvent(2700, hub_msg::kMsgItemList, 0, reinterpret_cast<EventParam>(s_list), 0, 0);
  return 0;
}

int CRealmworks::OnQuietNotice(stEvent* pEvent) { return pEvent == nullptr ? 1 : 0; }

int CRealmworks::OnProgressEvent(stEvent* pEvent) {
  // Only progress events with this first value reach the activity, and its result becomes the
  // event's result; others return 0.
  if (pEvent == nullptr || pEvent->nParam1 != 31593 || m_pPWorldActivity == nullptr) return 0;
  return m_pPWorldActivity->OnProgressEvent(pEvent);
}

int CRealmworks::OnDrawResult(stEvent* pEvent) {
  const char* pBody = Body(pEvent);
  if (pBody == nullptr) return 0;
  const int nType = CByteReader(pBody, hub_msg::kDrawReplySize).U8(hub_msg::kDrawAtType);
  // Type 5 takes the whole event and returns 1. Type 6 gets only the data after the header and
  // returns 0, so its handler counts offsets from kDrawAtData and not from the start of the body.
  if (nType == 5) {
    m_luckyDraw.OnResult(pEvent);
    return 1;
  }
  if (nType == 6) m_newYearQuiz.OnRollResult(pBody + hub_msg::kDrawAtData);
  return 0;
}

int CRealmworks::OnLuckyNotice(stEvent* pEvent) {
  m_luckyDraw.OnOpenNotice(pEvent);
  return 0;
}

int CRealmworks::OnBagSlot(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  m_luckyDraw.OnBagSlot(pEvent);
  // Every non-null event returns 1, whatever the member did with it.
  return 1;
}

int CRealmworks::OnTeamPWorldMsg(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_teamPWorld.OnTeamMsg(pBody);
  return 0;
}

int CRealmworks::OnQuizReply(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_newYearQuiz.OnQuizReply(pBody);
  return 0;
}

int CRealmworks::OnFloorMsg(stEvent* pEvent) {
  const char* pBody = Body(pEvent);
  if (pBody == nullptr) return 0;
  // Two parties use this message: the quiz reads the body, then the activity, if there is one,
  // gets the full event. Neither stops the other.
  m_newYearQuiz.OnFloorEvent(pBody);
  if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnFloorEvent(pEvent);
  return 0;
}

int CRealmworks::OnClimbingFloor(stEvent* pEvent) {
  // The value stored comes from the second event parameter, not the first.
  if (pEvent != nullptr) m_newYearQuiz.SetClimbingFloor(pEvent->nParam2);
  return 0;
}

int CRealmworks::OnPvpMsg(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_pvpBattle.OnPvpMsg(pBody);
  return 0;
}

int CRealmworks::OnWorldEntered(stEvent* pEvent) {
  // This refresh does not depend on the event; only the second call takes the event, from which
  // the player id is cached.
  m_preffle.RefreshAllStates();
  m_springAct.CachePlayerId(pEvent);
  return 0;
}

int CRealmworks::OnPreffleA(stEvent* pEvent) { return m_preffle.OnEvent1818(pEvent); }

int CRealmworks::OnPreffleB(stEvent* pEvent) { return m_preffle.OnEvent1816(pEvent); }

// The member's answer decides whether the event counts as handled, unlike OnBagChanged, which
// returns 0 regardless.
int CRealmworks::OnItemUse(stEvent* pEvent) { return m_fairySmelt.OnItemChange(pEvent) ? 1 : 0; }

int CRealmworks::OnBagChanged(stEvent*) {
  m_fairySmelt.OnCountChange();
  return 0;
}

int CRealmworks::OnItemListMsg(stEvent* pEvent) {
  if (const char* pBody = Body(pEvent)) m_fairySmelt.OnSmeltReset(pBody);
  return 0;
}

int CRealmworks::OnDayChange(stEvent*) {
  // Members do not register for the day change, so one that keeps state per day has to be added to
  // this list by hand.
  m_happy7.OnDayChange();
  m_aniversary.OnDayChange();
  m_schoolActivity.OnDayChange();
  m_brickDig.OnDayChange();
  m_koiNationDay.OnDayChange();
  return 0;
}

int CRealmworks::OnReconnected(stEvent*) {
  // The control belongs to the game page and may not be found; then nothing happens and the event
  // still returns 0.
  IUIControl* pControl = m_pUI != nullptr ? m_pUI->FindControl("UI.gameui.wenwen") : nullptr;
  if (pControl != nullptr) {
    stUIVar var;
    var.nProp = UIVAR_SHOWN;
    // Property values are passed as double, so 1.0 stands for shown.
    var.dValue = 1.0;
    pControl->SetVar(var);
  }
  return 0;
}

int CRealmworks::OnItemMoved(stEvent*) { return 0; }
