// The shared reply channels the hub hands on to its members (activity 112,
// miscellaneous 15, chat broadcasts 32) and the actor effects of NPCs.
#include "framework/ByteReader.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

using namespace hub_msg;

// Routes a reply by its group byte, then group 4 by a 16-bit sub-operation and group 19 by a kind
// byte. Sub-operations 81 and 117 hand over a pointer past the header; the other routes pass the
// body from its start, so a handler's offsets must match the pointer it is given. Returns 1 when
// the UI or the body is missing, otherwise 0, handled or not.
int CRealmworks::OnActivityMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (m_pUI == nullptr || pBody == nullptr) return 1;
  const CByteReader reply(pBody, kActivityReplySize);
  const char* pSubData = pBody + kActAtSubData;
  switch (reply.U8(kActAtGroup)) {
    case 4:
      switch (reply.U16(kActAtSubOp)) {
        case 81: m_newYearQuiz.OnActivityMsg(pSubData); break;
        case 117: m_springAct.OnLevelReply(pSubData); break;
        case 122: m_happy7.OnActivityMsg(pBody); break;
        case 132: m_schoolActivity.OnActivityMsg(pBody); break;
        case 143: m_christmasGift.OnActivityMsg(pBody); break;
        // This member also gets group 17, and m_brickDig gets both this group's 136 and group 26.
        // They receive the whole body, so the group byte is there for them to tell the two apart.
        case 123: m_rechargePK.OnActivityMsg(pBody); break;
        case 124: m_aniversary.OnAwardReply(pBody); break;
        case 32: m_milkyDating.OnActivityMsg(pBody); break;
        case 136: m_brickDig.OnActivityMsg(pBody); break;
        case 40: m_koiNationDay.OnActivityMsg(pBody); break;
        case 145: m_springAct.OnRollReply(pBody); break;
        // An unknown sub-operation of group 4 is dropped, while an unknown group goes on to the
        // instance activity below.
        default: break;
      }
      break;
    case 12: m_newYearPray.OnActivityMsg(pBody); break;
    case 13: m_marriage.OnActivityMsg(pBody); break;
    case 17: m_rechargePK.OnActivityMsg(pBody); break;
    case 23: m_mutualHelp.OnActivityMsg(pBody); break;
    case 19:
      // Group 19 is shared by two members: kind 1 goes to the first, kind 2 to the second, and
      // another kind is ignored.
      if (reply.U8(kActAtKind) == 1) {
        m_midAutumn.OnActivityMsg(pBody);
      } else if (reply.U8(kActAtKind) == 2) {
        m_financePlan.OnActivityMsg(pBody);
      }
      break;
    case 26: m_brickDig.OnActivityMsg(pBody); break;
    case 24: m_aniversary.OnMindReply(pBody); break;
    case 29: m_vigourShop.OnActivityMsg(pBody); break;
    case 30: m_donate.OnActivityMsg(pBody); break;
    default:
      if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnActivityMsg(pBody);
      break;
  }
  return 0;
}

// The first byte of the body picks the member. Types 51 and 31 pass on the whole event and return
// 0; the other known types pass the body and return 1.
int CRealmworks::OnMiscMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  switch (CByteReader(pBody, kMiscReplySize).U8(0)) {
    case 47: m_rechargeLuckyDraw.OnMiscMsg(pBody); return 1;
    case 48: m_newYearPray.OnMiscMsg(pBody); return 1;
    case 51: m_preffle.OnMiscMsg(pEvent); return 0;
    case 58:
    case 56: m_pulseTrain.OnMiscMsg(pBody); return 1;
    case 31: m_brickDig.OnMiscMsg(pEvent); return 0;
    default: return 0;
  }
}

int CRealmworks::OnChatBroadcast(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader reply(pBody, kChatReplySize);
  // Only the activity channel is routed; a broadcast of another channel ends here before its id is
  // looked at.
  if (reply.U16(kChatAtChannel) != kChatChannelActivity) return 0;
  const char* pFromId = pBody + kChatAtId;
  const char* pText = pBody + kChatAtText;
  switch (reply.I32(kChatAtId)) {
    // Both ids lead to one call. The pointer starts at the id itself, so the member can still tell
    // which of the two arrived, whereas the fairy handlers get only the text.
    case kChatFinanceA:
    case kChatFinanceB: m_financePlan.OnBroadcast(pFromId); break;
    case kChatVigour: m_vigourShop.OnBroadcast(pFromId); break;
    case kChatRechargePK: m_rechargePK.OnBroadcast(pFromId); break;
    case kChatFairyNotice: m_fairySmelt.OnNoticeBroadcast(pText); break;
    case kChatFairyGain: m_fairySmelt.OnGainBroadcast(pText); break;
    default: break;
  }
  return 0;
}

// An NPC actor whose template asks for it carries the hub's effect; the
// instance activity hears of every such event.
int CRealmworks::OnActorEffectMsg(stEvent* pEvent) {
  if (pEvent == nullptr) return 0;
  const int nActorId = static_cast<int>(pEvent->nParam1);
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetActor(nActorId) : nullptr;
  bool bEligible = pActor != nullptr && pActor->GetKind() == 5 && pActor->GetNpcKind() != 0 && m_pTables != nullptr;
  if (bEligible) {
    int nSize = 0;
    const void* pTemplate = m_pTables->GetTemplateRecord(pActor->GetTemplateId(), &nSize);
    // Byte 156 is the 157th of the template, so a record of exactly 156 bytes is too short and the
    // actor counts as not eligible.
    bEligible = pTemplate != nullptr && nSize > 156 && static_cast<const unsigned char*>(pTemplate)[156] != 0;
  }
  if (bEligible) {
    // An actor that has its effect already gets no second one nobody
    // would stop; the wait still starts again.
    if (m_mapActorEffect.count(nActorId) == 0) {
      int nHandle = -1;
      if (m_pEffectMgr != nullptr) {
        const int nEffect = m_pEffectMgr->CreateEffect(hub_texts::ActorEffect(), 0, -1, 0.0f, 0, 100);
        // The effect must exist before it can be attached. Its handle is recorded below even if
        // there is no attach module, because the effect has been created either way.
        if (nEffect >= 0 && m_pActorAttach != nullptr) m_pActorAttach->AttachEffect(pActor, nEffect, 3, 0, 1, 0);
        nHandle = nEffect;
      }
      // A failed creation is stored too, with a negative handle, so the count test above stops a
      // new attempt for this actor while the entry stays.
      m_mapActorEffect.emplace(nActorId, nHandle);
    }
    m_dwActorEffectTick = m_pTickSource != nullptr ? m_pTickSource->GetTimeMs() : 0;
    m_bActorEffectWait = true;
    SendGlobalEvent(hub_events::kEffectWaitClass, hub_events::kEffectWaitId, hub_events::kEffectStarted, 0, 0, 0);
  }
  // This stands outside the eligibility test, so the activity also gets ids whose actor was not
  // found or carries no effect.
  if (m_pPWorldActivity != nullptr) m_pPWorldActivity->OnActorEffect(nActorId);
  return 0;
}
