// The star chest of a party that cleared the instance with stars: the
// announcement, the dice lines, the winner, opening it for gold or declining.
#include <cstdio>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/estimation/Estimation.h"

using namespace estimation_msg;
using namespace estimation_tables;

namespace {

// Passed to Confirm twice, as the box and as the value after the callback; OnOpenChestConfirmed
// acts only on an answer that carries it.
constexpr int kChestBox = 55306;
constexpr std::size_t kLineSize = 260;

// The confirmation reaches the evaluation through its singleton: the box may
// be answered after the hub is gone.
void OnChestAnswer(int nAnswer, int a, int, int, int) {
  if (CEstimation* pEstimation = CSingleton<CEstimation>::GetSingleton()) pEstimation->OnOpenChestConfirmed(nAnswer, a);
}

// Each half passes through uint32 first, otherwise a negative low half would sign-extend and
// overwrite the high one. nLo = -1 with nHi = 1 gives 0x1FFFFFFFF.
std::int64_t PlayerId(int nLo, int nHi) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(nHi)) << 32 |
                                   static_cast<std::uint32_t>(nLo));
}

// A player's name as it goes inside the quoted text of UI event 410.
std::string QuotedName(const char* szName) { return EscapeScriptText(GbkWholePrefix(szName, 64)); }

// A chest line with the player's name padded to 12 bytes, cut whole on a GBK character.
template <class... Args>
std::string ChestLine(const char* szFormat, Args... args) {
  char szLine[kLineSize];
  // snprintf keeps at most 259 bytes and the terminator. The arguments go through C varargs, so a
  // std::string must come in as c_str() and each type must fit its format mark.
  std::snprintf(szLine, sizeof szLine, szFormat, args...);
  return std::string(GbkWholePrefix(szLine, kLineSize - 1));
}

}  // namespace

void CEstimation::FireHeroText(int nKind, const char* szText) {
  if (m_pUI == nullptr) return;
  // szText goes between the quotes unchanged, so a name in it must have passed through QuotedName
  // before; a bare quote would end the script string early.
  m_pUI->FireUIEvent(410, "%d, '%s'", nKind, szText);
}

void CEstimation::AnnounceTeamChest() {
  if (m_pActorMgr == nullptr || m_pUI == nullptr || m_pTables == nullptr || m_pItemwise == nullptr) return;
  const char* szName = PartyLeaderOrSelfName();
  const int s = CByteReader(m_stEstimation.bytes, kEstimationSize).U8(kEstAtLevel);
  // Reset first, so a missing table, a missing row or a star level from kChestStarLimit up leaves
  // cost 0 and item id 0 rather than the last chest's.
  m_nChestGoldCost = 0;
  int nItemId = 0;
  IRecordTable* pTable = m_pTables->GetTable(kChestTable);
  const void* pRow = pTable != nullptr ? pTable->Find(kChestRow, 4) : nullptr;
  if (pRow != nullptr && s < kChestStarLimit) {
    // The row must hold the star's two ints; a short row gives no chest.
    const CByteReader row(pRow, pTable->GetRowSize() > 0 ? static_cast<std::size_t>(pTable->GetRowSize()) : 0);
    if (row.Has(static_cast<std::size_t>(kChestItemInt + s) * 4, 4)) {
      m_nChestGoldCost = row.I32(static_cast<std::size_t>(kChestCostInt + s) * 4);
      nItemId = row.I32(static_cast<std::size_t>(kChestItemInt + s) * 4);
    }
  }
  // The held item goes before its pointer is overwritten, and both item and cost are settled
  // before the name test: without a name only the announcement is dropped.
  ReleaseChestItem();
  m_pChestItem = m_pItemwise->CreateItemById(nItemId);
  if (szName == nullptr) return;
  const std::string strName = QuotedName(szName);
  const std::string strText = ChestLine(
      "恭喜/C30%s /C00的小队获得了/C34 %d★ /C00的通关宝箱！\\n获得宝箱的玩家需要花费 %d 金子来开启宝箱！\\n",
      strName.c_str(), s, m_nChestGoldCost);
  FireHeroText(1, strText.c_str());
}

void CEstimation::OnDiceReport(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  if (m_pActorMgr == nullptr || m_pUI == nullptr) return;
  IActor* pActor = m_pActorMgr->FindActor(PlayerId(reply.I32(kDiceAtIdLo), reply.I32(kDiceAtIdHi)));
  if (pActor == nullptr || pActor->GetName() == nullptr) return;
  const std::string strName = QuotedName(pActor->GetName());
  // Read as a signed byte: zero and negative points take the giving-up line, 1 to 127 the dice
  // line.
  const int nPoints = reply.I8(kDiceAtPoints);
  const std::string strText = nPoints > 0 ? ChestLine("/C30%-12s /C00已掷骰，掷出了%d点\\n", strName.c_str(), nPoints)
                                          : ChestLine("/C30%-12s /C00选择放弃\\n", strName.c_str());
  FireHeroText(2, strText.c_str());
}

void CEstimation::OnChestWinner(int nIdLo, int nIdHi) {
  // Stored ahead of the checks, so the winner's id is kept even when the actor can't be found or
  // there is no UI.
  m_anChestWinner[0] = nIdLo;
  m_anChestWinner[1] = nIdHi;
  if (m_pActorMgr == nullptr || m_pUI == nullptr) return;
  IActor* pActor = m_pActorMgr->FindActor(PlayerId(nIdLo, nIdHi));
  if (pActor == nullptr || pActor->GetName() == nullptr) return;
  const int s = CByteReader(m_stEstimation.bytes, kEstimationSize).U8(kEstAtLevel);
  const std::string strName = QuotedName(pActor->GetName());
  FireHeroText(2, ChestLine("/C30%-12s /C00获得了开启/C34 %d★ /C00的通关宝箱的机会！\\n", strName.c_str(), s).c_str());
  if (pActor->IsSelf()) m_pUI->FireUIEvent(410, "%d", 3);
}

void CEstimation::ConfirmOpenChest() {
  CRealmworks* pHub = Hub();
  IRemindSystem* pTips = pHub != nullptr ? pHub->GetTipsModule() : nullptr;
  if (pTips == nullptr) return;
  const int s = CByteReader(m_stEstimation.bytes, kEstimationSize).U8(kEstAtLevel);
  // Only asks; the request goes out from OnOpenChestConfirmed once the box is answered. The cost
  // shown is the one AnnounceTeamChest stored.
  pTips->Confirm(12, kChestBox, 0, &OnChestAnswer, kChestBox, 0, 0, 0, "%d★ %d", s, m_nChestGoldCost);
}

void CEstimation::OnOpenChestConfirmed(int nAnswer, int nBoxId) {
  if (nBoxId != kChestBox || m_pItemwise == nullptr || nAnswer == 0) return;
  const int s = CByteReader(m_stEstimation.bytes, kEstimationSize).U8(kEstAtLevel);
  // Compared unsigned, so an amount above 2147483647 held in a negative int still counts as large:
  // -1294967296 stands for 3000000000.
  if (static_cast<unsigned>(m_pItemwise->GetMoney2()) < static_cast<unsigned>(m_nChestGoldCost)) {
    CRealmworks* pHub = Hub();
    if (pHub != nullptr && pHub->GetTipsModule() != nullptr) {
      pHub->GetTipsModule()->ShowText(0, 53000, "不足%d金子无法开启%d★通关宝箱", m_nChestGoldCost, s);
    }
    return;
  }
  SendOpenChest(nAnswer);
}

void CEstimation::SendOpenChest(int nAnswer) {
  SendOp(kOpOpenChest, login_msg::kMsgBufferSize, nAnswer, 0, 1);
}

void CEstimation::OnChestOpened(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kPWorldReplySize);
  if (m_pItemwise == nullptr || m_pActorMgr == nullptr || m_pUI == nullptr) return;
  IActor* pActor = m_pActorMgr->FindActor(PlayerId(reply.I32(kOpenedAtIdLo), reply.I32(kOpenedAtIdHi)));
  if (pActor == nullptr || pActor->GetName() == nullptr) return;
  const int s = CByteReader(m_stEstimation.bytes, kEstimationSize).U8(kEstAtLevel);
  const std::string strName = QuotedName(pActor->GetName());
  const int nItemId = reply.I32(kOpenedAtItem);
  std::string strText;
  // Item id 0 means the player declined. The count is an unsigned byte, 0 to 255, and a null item
  // name becomes an empty string because %s needs a valid pointer.
  if (nItemId != 0) {
    const char* szItem = m_pItemwise->GetColoredItemName(nItemId);
    strText = ChestLine("/C30%-12s /C00开启/C34 %d★ /C00通关宝箱，获得了 %s/C00×%d ！\\n", strName.c_str(), s,
                        szItem != nullptr ? szItem : "", static_cast<int>(reply.U8(kOpenedAtCount)));
  } else {
    strText = ChestLine("/C30%-12s /C00放弃抽取/C34 %d★ /C00通关宝箱！\\n", strName.c_str(), s);
  }
  FireHeroText(2, strText.c_str());
  // Kind 4 carries no text and fires after the text line, for the player's own result alone.
  if (pActor->IsSelf()) m_pUI->FireUIEvent(410, "%d", 4);
}
