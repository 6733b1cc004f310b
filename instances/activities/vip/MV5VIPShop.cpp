// The privilege shop, the wish gift, the rare items and the three item
// widgets of the VIP dialogs.
#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "framework/GbkText.h"
#include "framework/Request.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
using namespace vip_msg;
using namespace vip_tables;
constexpr int kShopEntries = 4;
// Layout of the list: bless value at 0, wish start at 4, entry count at 8, then entries of five
// bytes, a four-byte item id and a one-byte bought count. Entry 2 starts at 9 + 5 * 2 = 19, and
// four entries end before 29.
constexpr std::size_t kListAtBless = 0, kListAtWishStart = 4, kListAtCount = 8, kListAt = 9, kListEntry = 5;
// Counted from the start of the whole reply, not of the list: one operation byte plus the 29 bytes
// of a full list puts this flag at 30.
constexpr std::size_t kStateAtPaid = 30;
constexpr std::uint32_t kPaidRefreshSilver = 20000;
constexpr int kRemindNoSilver = 55324;
constexpr int kShopWidget = 1700, kRareWidget = 1701, kFishWidget = 1703;

std::string ColouredName(IItemwise* pItemwise, int nId) {
  char szName[260] = {};
  // One less than the zero-filled buffer, which keeps its last byte as terminator.
  unsigned nLen = 259;
  const char* p = pItemwise->FormatItemName(nId, szName, &nLen);
  return p != nullptr ? activity::CutText(p, sizeof szName - 1) : "";
}
}  // namespace

void CMV5VIP::ReleaseShop() {
  for (stShopItem& e : m_vecShopItems) {
    // Entries can be null where an item could not be created. The vector holds bare pointers, so
    // clearing it without this loop would drop the references unreleased.
    if (e.pItem != nullptr) e.pItem->Release();
  }
  m_vecShopItems.clear();
}

void CMV5VIP::SetBless(int nValue) {
  m_nBlessValue = nValue;
  // The leading number tells the script what follows: here 5 goes with the coins, 6 with the bless
  // value, 7 with the wish countdown, 8 with the shop list and 9 with the bought counts.
  FireText("%d, %d", 6, nValue);
}

void CMV5VIP::ShowBuyCounts() {
  // The format has four fixed places, so entries that do not exist are sent as 0.
  int an[kShopEntries] = {};
  for (std::size_t i = 0; i < m_vecShopItems.size() && i < kShopEntries; ++i) an[i] = m_vecShopItems[i].nBuy;
  FireText("%d, %d, %d, %d, %d", 9, an[0], an[1], an[2], an[3]);
}

void CMV5VIP::TakeShopList(const CByteReader& list) {
  SetBless(list.I32(kListAtBless));
  m_nWishStartTime = list.I32(kListAtWishStart);
  // Reads m_nWishStartTime, so it has to follow the assignment above. Both the bless value and the
  // wish are updated even if the return below skips the items.
  RecomputeWish();
  if (m_pItemwise == nullptr) return;
  ReleaseShop();
  // The list gets four places whatever the count says. An item that cannot be created leaves its
  // place null instead of moving later ones up, because BuyShopItem sends the position to the
  // server.
  m_vecShopItems.resize(kShopEntries);
  // The count byte is capped, so a 7 would still read and fill only four entries.
  const int nCount = std::min<int>(list.U8(kListAtCount), kShopEntries);
  std::string names[kShopEntries];
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = kListAt + kListEntry * static_cast<std::size_t>(i);
    const int nId = list.I32(nAt);
    IItemInstance* pItem = m_pItemwise->CreateItemById(nId);
    if (pItem == nullptr) continue;
    names[i] = ColouredName(m_pItemwise, nId);
    m_vecShopItems[i] = {pItem, list.U8(nAt + 4)};
  }
  if (m_pGameUI == nullptr) return;
  // The names stand between single quotes in the script text; unescaped, a quote inside a name
  // would end the string early.
  FireText("%d, %d, '%s', '%s', '%s', '%s'", 8, nCount, EscapeScriptText(names[0]).c_str(),
           EscapeScriptText(names[1]).c_str(), EscapeScriptText(names[2]).c_str(), EscapeScriptText(names[3]).c_str());
  ShowBuyCounts();
}

void CMV5VIP::OnShopReply(int nError, const CByteReader& data) {
  if (nError != 0) return;
  // Drops the operation byte so that the list offsets start at 0. The size test keeps an empty
  // reply from wrapping the unsigned subtraction.
  const CByteReader list = data.Sub(1, data.Size() > 0 ? data.Size() - 1 : 0);
  switch (data.U8(0)) {
    case 1: {
      m_nCoin = data.I32(1);
      const int nIndex = data.I32(5);
      if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecShopItems.size()) {
        // A confirmed purchase is counted locally, as this reply carries the coins and the index
        // but no new list.
        ++m_vecShopItems[static_cast<std::size_t>(nIndex)].nBuy;
        ShowBuyCounts();
      }
      FireText("%d, %d", 5, m_nCoin);
      break;
    }
    case 2:
      // From here on RefreshShop wants 20000 silver; operation 4 instead takes the flag from the
      // reply.
      m_bPaidRefresh = 1;
      TakeShopList(list);
      break;
    case 3:
      SetBless(data.I32(1));
      break;
    case 4:
      m_bPaidRefresh = data.U8(kStateAtPaid);
      TakeShopList(list);
      // The state is known: a gift still waiting is not asked for again
      // until a new period lies ahead.
      if (m_nWishLeftMs < 1) m_bWishAsked = 1;
      break;
    default:
      break;
  }
}

void CMV5VIP::RefreshShop() {
  if (m_pLoginMgr == nullptr || m_pItemwise == nullptr) return;
  const std::uint32_t nSilver = static_cast<std::uint32_t>(m_pItemwise->GetMoney4());
  // While m_bPaidRefresh is 0 the silver does not matter. With 19999 silver the request goes out
  // if the flag is 0, and the reminder appears if it is 1.
  if (nSilver >= kPaidRefreshSilver || !m_bPaidRefresh) {
    SendRequest(m_pLoginMgr, kMsgVip, [](CByteWriter& w) { w.U8(0, kGroupShop).U8(1, kShopRefresh); });
  } else {
    ShowRemind(kRemindNoSilver);
  }
}

void CMV5VIP::BuyShopItem(int nIndex) {
  if (m_pLoginMgr == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecShopItems.size()) return;
  IItemInstance* pItem = m_vecShopItems[static_cast<std::size_t>(nIndex)].pItem;
  if (pItem == nullptr) return;
  const int nId = pItem->GetId();
  // The request holds the position at byte 2 and the item id at byte 6. Nothing changes locally
  // until OnShopReply gets operation 1.
  SendRequest(m_pLoginMgr, kMsgVip,
              [nIndex, nId](CByteWriter& w) { w.U8(0, kGroupShop).U8(1, kShopBuy).I32(2, nIndex).I32(6, nId); });
}

void CMV5VIP::RecomputeWish() {
  // Levels above the last table column use that column; level 0 and below have no wish period.
  const int nLevel = std::min(m_nVipLevel, kLevelCount - 1);
  const std::int64_t nPeriod = nLevel > 0 ? std::max(0, TableInt(kRowWishPeriod, kWishPeriodAt, nLevel)) : 0;
  if (nPeriod != 0) {
    // Seconds left, held between 0 and the full period, so a start time ahead of the clock cannot
    // yield more than one period. Start 1000, period 3600 and time 2800 leave 1800 seconds, stored
    // as 1800000 ms. The 64-bit sum avoids overflow.
    const std::int64_t nLeft =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(m_nWishStartTime) + nPeriod - Now(), 0, nPeriod);
    m_nWishLeftMs = static_cast<std::int32_t>(std::min<std::int64_t>(nLeft * 1000, INT32_MAX));
    // A running period rearms the polling in WishTick for when it ends.
    if (m_nWishLeftMs > 0) m_bWishAsked = 0;
  } else {
    FireText("%d, %d, %d, '%s'", 7, 0, 100, "00:00:00");
  }
  m_nWishPeriodMs = static_cast<std::int32_t>(std::min<std::int64_t>(nPeriod * 1000, INT32_MAX));
}

void CMV5VIP::WishTick(unsigned nElapsedMs) {
  if (m_nWishPeriodMs < m_nWishLeftMs) return;
  if (m_nWishLeftMs < 1) {
    if (m_bWishAsked) return;
    // Asks about once a second, when the sum passes a whole second: 990 ms plus a tick of 20 gives
    // 1010, so 0 becomes 1 and a request is sent. One long tick of 2500 ms still sends a single
    // request.
    const int nBefore = m_nWishPollMs / 1000;
    m_nWishPollMs = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(m_nWishPollMs) + nElapsedMs, INT32_MAX));
    if (m_nWishPollMs / 1000 != nBefore && m_pLoginMgr != nullptr && m_pGameUI != nullptr) {
      SendRequest(m_pLoginMgr, kMsgVip, [](CByteWriter& w) { w.U8(0, kGroupShop).U8(1, kShopAskWish); });
    }
    return;
  }
  m_nWishPollMs = 0;
  if (const char* szText = CountDown(m_nWishLeftMs, nElapsedMs)) {
    // The copy frees the call below from depending on how long the buffer behind szText stays
    // unchanged.
    const std::string text(szText);
    FireText("%d, %d, %d, '%s'", 7, m_nWishLeftMs, m_nWishPeriodMs, text.c_str());
  }
}

void CMV5VIP::CreateRareItems() {
  // A filled list is kept, so repeated script calls do not create the items twice. If none could
  // be created, the next call tries again.
  if (m_pResourceMgr == nullptr || m_pItemwise == nullptr || !m_vecRareItems.empty()) return;
  IRecordTable* pTable = m_pResourceMgr->GetTable(kRare);
  const void* pRow = pTable != nullptr ? pTable->Find(kRareRow, 4) : nullptr;
  if (pRow == nullptr) return;
  const CByteReader row = activity::RowReader(pTable, pRow);
  for (int i = 0; i < kRareCount; ++i) {
    // Failed items are left out and the list closes up, unlike the shop: if the second fails, the
    // third takes index 1.
    if (IItemInstance* p = m_pItemwise->CreateItemById(row.I32(kRareAt + kRareEntry * static_cast<std::size_t>(i)))) {
      m_vecRareItems.push_back(p);
    }
  }
}

int CMV5VIP::PushShopData(lua_State* L) {
  if (m_pScript == nullptr || m_pItemwise == nullptr) return 0;
  lua_newtable(L);
  // Counts the places, including null ones that the loop skips, so a script may find gaps among
  // the array items.
  m_pScript->SetInt(L, "nShopItem", static_cast<int>(m_vecShopItems.size()), -1);
  m_pScript->BeginField(L, "ShopItem");
  for (std::size_t i = 0; i < m_vecShopItems.size(); ++i) {
    const stShopItem& e = m_vecShopItems[i];
    if (e.pItem == nullptr) continue;
    m_pScript->BeginArrayItem(L, static_cast<int>(i));
    m_pScript->SetString(L, "Name", ColouredName(m_pItemwise, e.pItem->GetId()).c_str(), -1);
    m_pScript->SetInt(L, "nBuy", e.nBuy, -1);
    // Each Begin call needs its EndTable, or later fields would land in the wrong table. The skip
    // above comes before BeginArrayItem for that reason.
    m_pScript->EndTable(L, -1);
  }
  m_pScript->EndTable(L, -1);
  m_pScript->SetInt(L, "nCoin", m_nCoin, -1);
  m_pScript->SetInt(L, "nBlessValue", m_nBlessValue, -1);
  return 1;
}

int CMV5VIP::OnCoin(stEvent* pEvent) {
  // A value that does not fit the 32-bit coin field is ignored and the old amount stays.
  if (pEvent != nullptr && pEvent->nParam1 >= 0 && pEvent->nParam1 <= INT32_MAX) {
    m_nCoin = static_cast<std::int32_t>(pEvent->nParam1);
    FireText("%d, %d", 5, m_nCoin);
  }
  return 1;
}

int CMV5VIP::OnNewDay(stEvent*) {
  m_nCoin = 0;
  // The next RefreshShop is then sent whatever the silver. The bought counts stay until a new list
  // arrives.
  m_bPaidRefresh = 0;
  FireText("%d, %d", 5, 0);
  return 0;
}

// ---- the item widgets

IItemInstance* CMV5VIP::WidgetItem(int nElement, int nIndex) const {
  // Needed above all for the fish widget, whose signed comparison with kCells would let -1 through
  // to the array.
  if (nIndex < 0) return nullptr;
  const std::size_t i = static_cast<std::size_t>(nIndex);
  if (nElement == kShopWidget) return i < m_vecShopItems.size() ? m_vecShopItems[i].pItem : nullptr;
  if (nElement == kRareWidget) return i < m_vecRareItems.size() ? m_vecRareItems[i] : nullptr;
  if (nElement == kFishWidget) return nIndex < kCells ? m_apSubmitItem[nIndex] : nullptr;
  return nullptr;
}

namespace {
bool IsOurWidget(int nElement) { return nElement == kShopWidget || nElement == kRareWidget || nElement == kFishWidget; }
}  // namespace

int CMV5VIP::OnWidgetTip(void* pRecord) {
  if (pRecord == nullptr) return 0;
  stTooltipRecord* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (!IsOurWidget(pTip->nContainer)) return 0;
  IItemInstance* pItem = WidgetItem(pTip->nContainer, pTip->nIndex);
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) {
    // The item logic's own tip record, not the UI's.
    stItemTipRecord tip;
    const char* szTip = pView->BuildTip(&tip, false, 0);
    // Cut to one byte less than the field, so the terminator written after the copy still fits.
    const std::string_view text = GbkWholePrefix(szTip != nullptr ? szTip : "", kTooltipTextSize - 1);
    std::memcpy(pTip->szText, text.data(), text.size());
    pTip->szText[text.size()] = '\0';
    pTip->szText[kTooltipTextSize - 1] = '\0';
  }
  // An empty cell of these widgets also returns 1, with the text left untouched; 0 is for a null
  // record or a foreign element.
  return 1;
}

int CMV5VIP::OnWidgetDraw(void* pRecord) {
  if (pRecord == nullptr) return 0;
  const stDrawCellRecord* pDraw = static_cast<const stDrawCellRecord*>(pRecord);
  if (!IsOurWidget(pDraw->nElement)) return 0;
  IItemInstance* pItem = WidgetItem(pDraw->nElement, pDraw->nIndex);
  if (IItem* pView = pItem != nullptr ? pItem->GetView() : nullptr) {
    if (pDraw->nElement == kRareWidget && m_pCellFrame != nullptr) {
      // The frame sits one pixel up and left, and is drawn before the item so that the item lies
      // on top. The 64-bit step keeps INT32_MIN - 1 from overflowing before it is clamped back.
      const std::int64_t x = static_cast<std::int64_t>(pDraw->x) - 1, y = static_cast<std::int64_t>(pDraw->y) - 1;
      m_pCellFrame->Draw(static_cast<int>(std::max<std::int64_t>(x, INT32_MIN)),
                         static_cast<int>(std::max<std::int64_t>(y, INT32_MIN)), 0);
    }
    stItemCell cell;
    cell.x = pDraw->x;
    cell.y = pDraw->y;
    cell.nWidth = pDraw->nWidth;
    cell.nHeight = pDraw->nHeight;
    cell.nContainer = pDraw->nElement;
    cell.nIndex = pDraw->nIndex;
    cell.nState = pDraw->nState;
    pView->Draw(&cell, 0, 0, 0, 0, 0, 0, 0);
  }
  return 1;
}

int CMV5VIP::OnWidgetHover(void* pRecord) {
  if (pRecord == nullptr) return 0;
  stHoverRecord* pHover = static_cast<stHoverRecord*>(pRecord);
  if (!IsOurWidget(pHover->nContainer)) return 0;
  // The fish widget alone sets the two element tip flags; the tip request itself is set for all
  // three widgets.
  const std::uint8_t b = pHover->nContainer == kFishWidget ? 1 : 0;
  pHover->bTipRequest = 1;
  pHover->bElementTip = b;
  pHover->bShowTip = b;
  return 1;
}
