// Customised messages (roses and the like): the request to a player found
// by his ids or his name (message 160), and its replies.
#include <algorithm>
#include <climits>

#include "framework/GbkText.h"
#include "instances/hub/core/HubTexts.h"
#include "instances/hub/core/Realmworks.h"
#include "protocol/hub/Messages.h"

using namespace hub_msg;

void CRealmworks::SendCustomizeMessage(int nMsgType, const char* szName, int nIdA, int nIdB) {
  if (m_pDebugLog == nullptr || m_pNet == nullptr || m_pItemwise == nullptr || m_pActorMgr == nullptr ||
      m_pActorMgr->GetMainActor() == nullptr) {
    return;
  }
  int bOnLine = 1;
  std::int64_t nReceiver = 0;
  // The ids take precedence, and the name is used only if one of them is not positive: 5 and 0
  // with a name searches by name. A failed search by ids does not fall back to the name.
  if (nIdA > 0 && nIdB > 0) {
    nReceiver = m_pDebugLog->FindPlayerByIds(nIdA, nIdB, &bOnLine);
  } else if (szName != nullptr && szName[0] != '\0') {
    nReceiver = m_pDebugLog->FindPlayerByName(szName, &bOnLine, 0);
  }
  // Zero covers both a failed search and a call that gave neither ids nor a name.
  if (nReceiver == 0) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(kCustTipNoReceiver, 0);
    return;
  }
  // A negative type sends nothing, but a missing receiver has already been reported by then.
  if (nMsgType < 0) return;
  if (m_pUI != nullptr && m_pTips != nullptr) {
    m_pUI->FireUIEvent(hub_events::kUiOpenRoseMessage, "%d", 0);
    m_pUI->FireUIEvent(hub_events::kUiOpenQiXiZhiYue, "%d", 0);
  }
  int nPairType = 0, nPairIndex = 0;
  m_pItemwise->GetPair(&nPairType, &nPairIndex);
  SendRequest(m_pNet, kMsgCustomize,
              [&](CByteWriter& w) {
                w.U8(0, kCustomizeSend);
                w.I64(kCustomizeAtReceiver, nReceiver);
                w.U8(kCustomizeAtPairType, static_cast<std::uint8_t>(nPairType));
                w.U8(kCustomizeAtPairIndex, static_cast<std::uint8_t>(nPairIndex));
                w.U8(kCustomizeAtOne, 1);
                w.I32(kCustomizeAtMsgType, nMsgType);
              },
              login_msg::kMsgBufferSize);
}

// Result 0 with type 1: sent (a tip and an effect on the player); with
// type 2: a greeting for the instance activity; anything else is the
// marriage's.
int CRealmworks::OnCustomizeMsg(stEvent* pEvent) {
  const char* pBody = pEvent != nullptr ? reinterpret_cast<const char*>(pEvent->nParam2) : nullptr;
  // Without the tips module no reply is handled, not even one meant for the marriage.
  if (pBody == nullptr || m_pTips == nullptr) return 0;
  const CByteReader reply(pBody, kCustomizeReplySize);
  const int nResult = reply.U16(kCustAtResult);
  const int nType = reply.U8(kCustAtType);
  if (nResult == 0 && nType == 1) {
    m_pTips->ShowRemind(kCustTipSent, 0);
    IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
    if (m_pEffectMgr != nullptr && m_pActorAttach != nullptr && pMain != nullptr) {
      const int nEffect = m_pEffectMgr->CreateEffect(hub_texts::RoseEffect(), 0, -1, 0.0f, 0, 100);
      // A negative number means no effect was created, so nothing is attached; the tip has been
      // shown regardless.
      if (nEffect >= 0) m_pActorAttach->AttachEffect(pMain, nEffect, 3, 0, 1, 0);
    }
  } else if (nResult == 0 && nType == 2) {
    if (m_pPWorldActivity != nullptr) {
      // The sender's field has a fixed size, so a half GBK character at its end is dropped. The
      // copy supplies the terminator that c_str needs.
      const std::string strSender(GbkWholePrefix(reply.Text(kCustAtSender, kCustSenderSize)));
      // The sum is made in 64 bits: 4 becomes 5, while 2147483647 would overflow an int and is
      // held at INT_MAX instead.
      const std::int64_t nLine = static_cast<std::int64_t>(reply.I32(kCustAtLine)) + 1;
      m_pPWorldActivity->OnGreeting(reply.I32(kCustAtKind), static_cast<int>(std::min<std::int64_t>(nLine, INT_MAX)),
                                    strSender.c_str());
    }
  } else {
    // A nonzero result lands here whatever its type, such as result 3 with type 1. A greeting
    // without an activity does not; it is dropped above.
    m_marriage.OnCustomizeMsg(pBody);
  }
  return 0;
}
