/*
 * Runs a prize reel paid for with a bag item. A slot event reserves the item's cell, and a notice
 * naming that item's skill tells the UI to open the window. ShowWindow starts the reel, StartDraw
 * uses the item, and OnResult stores the prize the server chose. Update takes the reel through
 * speeding up (1), even running (2) and stopped (3), and the draw callback turns the distance
 * covered into two neighbouring icons. Opening the window clears the prize, so a result counts
 * only if it comes after that.
 */
#include "instances/events/members/LuckyDraw.h"

#include <lua.hpp>

#include <cstring>
#include <string>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/PrizeRow.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kOpenFirstDayLucky = 523;  // OnOpenFirstDayLucky
constexpr int kFirstDayPrizeNote = 524;  // OnFirstDayPrizeNote
constexpr int kReelWidget = 1671;
constexpr int kPrizeRow = 700607;
// The skill is a 4-byte number at offset 7, so it ends exactly at the notice's 11 bytes.
constexpr std::size_t kRecordAtUseSkill = 616, kNoticeAtSkill = 7, kNoticeSize = 11;
constexpr int kBusyState = 18, kBusyRemind = 55161;
constexpr unsigned kTopSpeed = 200;
constexpr std::size_t kTipRoom = 1024, kNoteRoom = 1024;

CLuckyDraw* Self() {
  CRealmworks* pHub = hub_services::Hub();
  return pHub != nullptr ? pHub->GetLuckyDraw() : nullptr;
}
}  // namespace

CLuckyDraw::CLuckyDraw() {}
CLuckyDraw::~CLuckyDraw() {}

void CLuckyDraw::Init() {
  CRealmworks* pHub = hub_services::Hub();
  if (pHub == nullptr) return;
  m_pGameUI = pHub->GetUIModule();
  m_pItemwise = pHub->GetItemwise();
  m_pItemSystem = pHub->GetItemSystem();
  m_pTableMgr = pHub->GetTableMgr();
  m_pActorMgr = pHub->GetActorMgr();
  m_pTips = pHub->GetTipsModule();
  m_vecPrizes.clear();
  hub_services::RegisterScript(m_pGameUI, "lua_LuckyDraw", &lua_LuckyDraw);
  hub_services::RegisterScript(m_pGameUI, "lua_FirstDayPrizeShow", &lua_FirstDayPrizeShow);
  m_vecPrizes = ReadPrizeIds(m_pTableMgr, kPrizeRow);
}

// An open window leaves no locked cell and no busy UI behind.
void CLuckyDraw::Release() {
  // The cell must be unlocked before m_nBagIndex is cleared below, because UnlockCell finds it by
  // that index.
  if (m_bShown || m_nPhase != 0) {
    UnlockCell();
    if (m_pGameUI != nullptr) m_pGameUI->SetBusy(false);
  }
  Reset();
  m_nBagIndex = -1;
  m_nItemId = 0;
  m_icons.clear();
  // The flag must fall together with the icons; otherwise BuildIcons would return early and the
  // reel would stay empty.
  m_bIconsBuilt = false;
}

IItemContainer* CLuckyDraw::Bag() const { return m_pItemSystem != nullptr ? m_pItemSystem->GetContainer(1, 0) : nullptr; }

// The bag can change after the slot event, so the cell counts only while it still holds the
// remembered item id and that item has a view. Both the notice and the draw go through this test.
IItemInstance* CLuckyDraw::DrawItem() const {
  IItemContainer* pBag = Bag();
  if (pBag == nullptr || m_nBagIndex < 0 || m_nItemId == 0) return nullptr;
  IItemInstance* pItem = pBag->GetItem(m_nBagIndex);
  return pItem != nullptr && pItem->GetId() == m_nItemId && pItem->GetView() != nullptr ? pItem : nullptr;
}

int CLuckyDraw::UseSkillOf(IItemInstance* pItem) const {
  const void* pRecord = pItem != nullptr ? pItem->GetRecord() : nullptr;
  if (pRecord == nullptr || pItem->GetRecordSize() <= 0) return 0;
  return CByteReader(pRecord, static_cast<std::size_t>(pItem->GetRecordSize())).I32(kRecordAtUseSkill);
}

// Lifts the reservation but keeps m_nBagIndex; callers that are done with the item clear the index
// themselves.
void CLuckyDraw::UnlockCell() {
  IItemContainer* pBag = Bag();
  if (pBag != nullptr && m_nBagIndex >= 0) pBag->SetReserved(m_nBagIndex, 0);
}

void CLuckyDraw::FireOpen() const {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenFirstDayLucky, "%d", 1);
}

void CLuckyDraw::OnBagSlot(stEvent* pEvent) {
  if (pEvent == nullptr) return;
  const int nIndex = static_cast<int>(pEvent->nParam1);
  // A second slot event frees the cell the first one locked.
  if (m_nBagIndex >= 0 && m_nBagIndex != nIndex) UnlockCell();
  m_nBagIndex = nIndex;
  m_nItemId = 0;
  IItemContainer* pBag = Bag();
  // An index of -1 only frees the earlier cell. An empty cell is still reserved, but with item id
  // 0, for which DrawItem returns null.
  if (pBag == nullptr || nIndex == -1) return;
  if (IItemInstance* pItem = pBag->GetItem(nIndex)) m_nItemId = pItem->GetId();
  pBag->SetReserved(nIndex, 1);
}

void CLuckyDraw::OnOpenNotice(stEvent* pEvent) {
  // For this event nParam1 carries the address of the notice, while OnResult finds its data in
  // nParam2.
  if (pEvent == nullptr || pEvent->nParam1 == 0 || m_pGameUI == nullptr) return;
  IItemInstance* pItem = DrawItem();
  if (pItem == nullptr) return;
  const CByteReader notice(reinterpret_cast<const void*>(pEvent->nParam1), kNoticeSize);
  if (notice.I32(kNoticeAtSkill) == UseSkillOf(pItem)) FireOpen();
}

void CLuckyDraw::OnResult(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam2 == 0) return;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), hub_msg::kDrawReplySize);
  m_nPrizeId = body.I32(events_msg::kLuckyAtPrize);
  // The first match in the prize list gives the icon. An id that is not listed keeps position 0,
  // while the note in Update still names the id itself.
  m_nPrizePos = 0;
  for (std::size_t i = 0; i < m_vecPrizes.size(); ++i) {
    if (m_vecPrizes[i] == m_nPrizeId) {
      m_nPrizePos = static_cast<int>(i);
      break;
    }
  }
}

void CLuckyDraw::StartDraw() {
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  IBehaviorState* pState = pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
  // In this state nothing is used: the player gets a reminder and the UI is told to open again,
  // with the cell still reserved for another try.
  if (pState != nullptr && pState->IsInState(kBusyState)) {
    if (m_pTips != nullptr) m_pTips->ShowRemind(kBusyRemind, 0);
    FireOpen();
    return;
  }
  if (m_pItemwise == nullptr || m_nBagIndex < 0 || Bag() == nullptr) return;
  IItemInstance* pItem = DrawItem();
  if (pItem == nullptr) return;
  const int nSkill = UseSkillOf(pItem);
  // A nonzero result frees the cell. On 0 it stays reserved and the open event is fired again.
  if (m_pItemwise->UseItemSkill(nSkill, pItem->GetId(), 1, m_nBagIndex, 0, 0, 0) != 0) {
    UnlockCell();
  } else {
    FireOpen();
  }
}

// Clears the reel but not the bag cell or its item, since ShowWindow calls this on opening, when
// StartDraw still needs both.
void CLuckyDraw::Reset() {
  m_nClock = m_nAccelEnd = m_nSpeed = m_nAccelDistance = m_nRunDistance = 0;
  m_nPrizeId = -1;
  m_nPrizePos = -1;
  m_nPhase = 0;
  m_bShown = false;
}

// Only 1 opens the window; any other value closes it and gives the cell back. The reset comes
// first because a prize left from an earlier draw would end phase 2 at once.
void CLuckyDraw::ShowWindow(int n) {
  Reset();
  m_bShown = n == 1;
  if (n == 1) {
    m_nPhase = 1;
    if (m_pGameUI != nullptr) m_pGameUI->SetBusy(true);
    return;
  }
  if (m_nBagIndex >= 0) UnlockCell();
  if (m_pGameUI != nullptr) m_pGameUI->SetBusy(false);
  m_nBagIndex = -1;
  m_nItemId = 0;
}

void CLuckyDraw::Update(int nElapsedMs) {
  if (m_nPhase == 0) return;
  m_nClock += static_cast<unsigned>(nElapsedMs);
  if (m_nPhase == 1) {
    // The speed is in units per second and grows evenly: after 2000 ms it is 200, and the distance
    // is 200 * 2000 / 2000 = 200. A late frame may pass the limit slightly, and that speed is then
    // kept.
    m_nSpeed = m_nClock / 10;
    m_nAccelDistance = static_cast<unsigned>(static_cast<unsigned long long>(m_nSpeed) * m_nClock / 2000);
    m_nAccelEnd = m_nClock;
    if (m_nSpeed >= kTopSpeed) m_nPhase = 2;
    return;
  }
  if (m_nPhase != 2) return;
  // 500 ms after the end of phase 1, at speed 200, this adds 100 to the 200 already covered. The
  // product is taken in 64 bits, since in 32 it would wrap after some 21 million ms.
  m_nRunDistance = static_cast<unsigned>(static_cast<unsigned long long>(m_nClock - m_nAccelEnd) * m_nSpeed / 1000);
  // The reel keeps running until a result is in. A result that came during phase 1 takes effect
  // only here, once full speed is reached.
  if (m_nPrizeId == -1) return;
  // Set before the note is built, so the note is fired at most once for each draw.
  m_nPhase = 3;
  if (m_pItemwise == nullptr) return;
  const char* szTag = m_pItemwise->GetQualityTagById(m_nPrizeId);
  const char* szName = m_pItemwise->GetItemName(m_nPrizeId);
  char szNote[kNoteRoom];
  SafeSprintf(szNote, sizeof szNote, "恭喜您获得了%s%s", szTag != nullptr ? szTag : "", szName != nullptr ? szName : "");
  if (m_pGameUI != nullptr) {
    // The names may overrun the buffer and may contain quotes, so the text is cut at a whole
    // character and then escaped for the quoted script argument.
    const std::string strNote(GbkWholePrefix(szNote, kNoteRoom - 1));
    m_pGameUI->FireUIEvent(kFirstDayPrizeNote, "'%s'", EscapeScriptText(strNote).c_str());
  }
}

// Runs at the first draw and then only after a Release. The icons keep the order of m_vecPrizes,
// so m_nPrizePos is valid for both lists.
void CLuckyDraw::BuildIcons() {
  if (m_bIconsBuilt || m_pItemwise == nullptr) return;
  m_bIconsBuilt = true;
  for (int nId : m_vecPrizes) {
    m_icons.push_back(std::make_unique<CItemIcon>());
    m_icons.back()->Make(m_pItemwise, nId);
  }
}

int CLuckyDraw::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  BuildIcons();
  const stItemCell cell = ReadItemCell(pRecord);
  const std::size_t n = m_icons.size();
  if ((m_nPhase == 1 || m_nPhase == 2) && n > 0) {
    const unsigned nOffset = m_nAccelDistance + m_nRunDistance;
    // The icons form an endless strip. At an offset of 5 cell widths plus 10, with 4 icons, i is
    // 1, j is 2 and the shift is -10: icon 1 slides out on the left while icon 2 follows one cell
    // width behind.
    const std::size_t i = (nOffset / kCellWidth) % n, j = (i + 1) % n;
    const int nShift = -static_cast<int>(nOffset % kCellWidth);
    const CItemIcon& first = *m_icons[i];
    const CItemIcon& second = *m_icons[j];
    // Either both icons are drawn or neither, so the strip shows no half-filled step.
    if (!first.IsMade() || !second.IsMade() || first.Item()->GetView() == nullptr || second.Item()->GetView() == nullptr) {
      return 1;
    }
    stItemCell shifted = cell;
    shifted.x = cell.x + nShift;
    first.Draw(&shifted);
    shifted.x = cell.x + nShift + kCellWidth;
    second.Draw(&shifted);
  } else if (m_nPhase == 3 && m_nPrizePos >= 0 && static_cast<std::size_t>(m_nPrizePos) < n) {
    m_icons[static_cast<std::size_t>(m_nPrizePos)]->Draw(&cell);
  }
  return 1;
}

int CLuckyDraw::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr) return 1;
  if (pHover->nContainer != kReelWidget) return 0;
  pHover->bTipRequest = 1;
  pHover->bShowTip = 0;
  pHover->bElementTip = 0;
  return 1;
}

int CLuckyDraw::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // Until a result is in there is no prize to describe, and the tip text is left untouched.
  if (pTip == nullptr || pTip->nContainer != kReelWidget || m_nPrizeId == -1) return 1;
  if (m_nPrizePos >= 0 && static_cast<std::size_t>(m_nPrizePos) < m_icons.size()) {
    m_icons[static_cast<std::size_t>(m_nPrizePos)]->CopyTip(pTip->szText, kTipRoom);
  }
  return 1;
}

int CLuckyDraw::lua_LuckyDraw(lua_State*) {
  if (CLuckyDraw* pSelf = Self()) pSelf->StartDraw();
  return 0;
}

int CLuckyDraw::lua_FirstDayPrizeShow(lua_State* L) {
  CLuckyDraw* pSelf = Self();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->ShowWindow(TruncatedIntArg(L, 1));
  return 0;
}
