/*
 * Takes the vigour shop's server replies into a goods list and an activity map, and gives both to
 * the interface scripts as Lua tables. Replies refill the lists and fire interface events; the
 * scripts then fetch entries by position. A purchase goes straight from lua_BuyItem to Buy, or
 * first through the amount input and a confirm box, and the limit is worked out again at every
 * step because points and goods can change in between. Init must run before the rest, as it
 * fetches the services and tables the other methods use.
 */
#include "instances/events/members/VigourShop.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

using namespace events_msg;

namespace {

constexpr int kUpdateVigourList = 347;  // UpdateVigourList
constexpr int kOpenNumInput = 56;       // OnOpenNumInput
// Marks amount input opened by this shop: lua_BuyItem passes it out and OnAmountInput accepts only
// records that carry it in both containers.
constexpr int kAmountWidget = 1587;
constexpr int kConfirmBox = 57;
constexpr int kTextStyle = 53000;
constexpr int kGoodsTable = 86, kEntryTable = 1, kActivityTable = 128;
// Byte offsets into the table rows; they have to match the row layouts of the loaded tables.
constexpr std::size_t kGoodsAtItem = 36, kGoodsAtPrice = 56, kEntryAtName = 66, kEntryNameSize = 64;
constexpr std::size_t kActAtId = 0, kActAtShown = 1, kActAtName = 2, kActNameSize = 32, kActAtMaxTimes = 34,
                      kActAtPoints = 35, kActAtEntry = 37, kActAtTips = 41, kActTipsSize = 512;
constexpr int kVigourAttr = 149;
// Also keeps the count within the single byte that Buy writes it to.
constexpr int kMostPieces = 99;
constexpr const char* kNoName = "好东东";

// A missing table, a missing row or a row size of zero gives an empty reader, so callers test
// Size() instead of the pointers.
CByteReader RowOf(IRecordTable* pTable, const void* pRow) {
  return pRow != nullptr && pTable != nullptr && pTable->GetRowSize() > 0
             ? CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize()))
             : CByteReader();
}

}  // namespace

CVigourShop::CVigourShop() : m_recordFile(RecordSpec()) {}

CVigourShop::~CVigourShop() {}

void CVigourShop::Init() {
  m_pGameUI = hub_services::UI();
  m_pDrawDevice = hub_services::Renderer();
  m_pLoginMgr = hub_services::Net();
  m_pFileSystem = hub_services::Files();
  m_pRemindSystem = hub_services::Tips();
  m_pDebugLog = hub_services::DebugLog();
  m_pItemwise = hub_services::Itemwise();
  m_pTableMgr = hub_services::Tables();
  m_pMallSystem = hub_services::Mall();
  if (m_pTableMgr != nullptr) {
    m_pGoodsTable = m_pTableMgr->GetTable(kGoodsTable);
    m_pEntryTable = m_pTableMgr->GetTable(kEntryTable);
  }
  // The list has to be empty here: Prune reads the record file only while a load is pending and
  // the list holds nothing.
  m_vecRecord.clear();
  m_mapAct.clear();
  m_nRecordCursor = 0;
  // With the file number unknown again, the first SwitchRecordFile only sets the path and neither
  // saves nor clears a list.
  ResetRecordState();
  m_recordFile.OpenMutex();
  hub_services::RegisterScript(m_pGameUI, "lua_GetVigourItemInfo", &lua_GetVigourItemInfo);
  hub_services::RegisterScript(m_pGameUI, "lua_GetActVigourInfo", &lua_GetActVigourInfo);
  hub_services::RegisterScript(m_pGameUI, "lua_BuyItem", &lua_BuyItem);
  hub_services::RegisterScript(m_pGameUI, "lua_RequestVigourInfo", &lua_RequestVigourInfo);
  hub_services::RegisterScript(m_pGameUI, "lua_GetVigOurRecords", &lua_GetVigOurRecords);
  // Needs m_pTableMgr from above; without it the activity map stays empty.
  LoadActivities();
}

void CVigourShop::LoadActivities() {
  IRecordTable* pTable = m_pTableMgr != nullptr ? m_pTableMgr->GetTable(kActivityTable) : nullptr;
  if (pTable == nullptr) return;
  for (int i = 0; i < pTable->GetCount(); ++i) {
    const CByteReader row = RowOf(pTable, pTable->GetAt(i));
    // Rows with id 0 or with the shown flag off never enter the map, so the scripts can't reach
    // them by position.
    if (row.Size() == 0 || row.U8(kActAtId) == 0 || row.U8(kActAtShown) == 0) continue;
    stVigourAct act;
    row.Copy(0, act.row, std::min(row.Size(), kVigourActRowSize));
    // If two rows share an id, the later one replaces the earlier.
    m_mapAct[row.U8(kActAtId)] = act;
  }
}

void CVigourShop::Update(int) {}

// ---- replies

void CVigourShop::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || body.U8(kReplyAtGroup) != kGroupVigour) return;
  // An error never counts as a success, shown or not.
  if (!AcceptResult(m_pRemindSystem, ReplyResult(body))) return;
  switch (body.U8(kVigourAtOp)) {
    case kVigourOpInfo: {
      m_nVigour = body.U16(kVigourAtPoints);
      // The count byte is capped at kVigourActPairs, so a larger number in the reply can't carry
      // the loop past the pairs.
      const int n = std::min<int>(body.U8(kVigourAtActs), kVigourActPairs);
      for (int i = 0; i < n; ++i) {
        // The pairs follow the count byte, two bytes each: id, then times done. For i = 2 the id
        // is at kVigourAtActs + 5 and the times at + 6.
        const std::size_t nAt = kVigourAtActs + 1 + 2 * static_cast<std::size_t>(i);
        const auto it = m_mapAct.find(body.U8(nAt));
        // Ids that were not loaded are passed over, and activities the reply leaves out keep their
        // earlier count.
        if (it != m_mapAct.end()) it->second.nCurTimes = body.U8(nAt + 1);
      }
      // The event's first number tells the script what was renewed: 1 the activities, 2 the goods,
      // 3 the points and the time left.
      if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUpdateVigourList, "%d, %d", 1, static_cast<int>(m_mapAct.size()));
      ReadGoods(kVigourInfoAtGoods, pPayload);
      break;
    }
    case kVigourOpBuy: ReadGoods(kVigourBuyAtGoodsBlock, pPayload); break;
    default: break;
  }
}

// Rebuilds the goods list from a block that info and buy replies both carry, at different offsets.
// Indices held from before the call may then name other goods, which is why OnConfirm compares
// goods ids.
void CVigourShop::ReadGoods(std::size_t nAt, const void* pBody) {
  const CByteReader body = ActivityReplyBody(pBody);
  m_vecItem.clear();
  const int n = body.U8(nAt + kGoodsAtCount);
  for (int i = 0; i < n && i < kVigourMaxGoods; ++i) {
    const std::size_t nRecord = nAt + kGoodsAtRecords + static_cast<std::size_t>(i) * kGoodsRecordSize;
    const int nGoodsId = body.I32(nRecord);
    const CByteReader row = RowOf(m_pGoodsTable, GoodsRow(nGoodsId));
    // Goods without a table row are left out, so positions in m_vecItem count only the goods that
    // were kept.
    if (row.Size() == 0) continue;
    stVigourItem item;
    item.nItemId = row.I32(kGoodsAtItem);
    item.nGoodsId = nGoodsId;
    item.nPrice = row.I32(kGoodsAtPrice);
    item.nLeft = body.I16(nRecord + 4);
    m_vecItem.push_back(item);
  }
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUpdateVigourList, "%d, %d", 2, static_cast<int>(m_vecItem.size()));
  ShowTimeLeft();
}

// Sends the points of the last info reply and the time to the week's end, leaving out zero parts.
// 183600 seconds give 2 days, 3 hours and 0 minutes, shown as "2天3小时". Under a minute, or without
// the server time, the text is empty.
void CVigourShop::ShowTimeLeft() {
  const int s = GetSecondsToWeekEnd();
  const int nDays = s / 86400, nHours = s % 86400 / 3600, nMinutes = s % 3600 / 60;
  std::string text;
  char szPart[32];
  // The comma operator finishes the formatting before szPart is appended, so one buffer serves all
  // three parts.
  if (nDays > 0) text += (std::snprintf(szPart, sizeof(szPart), "%d天", nDays), szPart);
  if (nHours > 0) text += (std::snprintf(szPart, sizeof(szPart), "%d小时", nHours), szPart);
  if (nMinutes > 0) text += (std::snprintf(szPart, sizeof(szPart), "%d分", nMinutes), szPart);
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUpdateVigourList, "%d, %d, '%s'", 3, m_nVigour, text.c_str());
}

// ---- goods

const void* CVigourShop::GoodsRow(int nGoodsId) const {
  return m_pGoodsTable != nullptr ? m_pGoodsTable->Find(nGoodsId, 4) : nullptr;
}

// Returns -1 when the mall or the goods row is missing; BuyLimit reads -1 as no daily limit.
int CVigourShop::GetDailyLeft(int nGoodsId) const {
  const void* pRow = GoodsRow(nGoodsId);
  return m_pMallSystem != nullptr && pRow != nullptr ? m_pMallSystem->GetDailyLeft(pRow, 0) : -1;
}

// The most pieces that can be bought now: the smallest of what the points pay for, kMostPieces and
// the daily rest. With 250 points, a price of 30 and 5 left today, min(250 / 30 = 8, 99) is 8 and
// the result is 5. An index outside the list gives 0 without a message, even with bShow set.
int CVigourShop::BuyLimit(std::size_t nIndex, bool bShow) const {
  if (nIndex >= m_vecItem.size()) return 0;
  const stVigourItem& item = m_vecItem[nIndex];
  IActor* pActor = hub_services::MainActor();
  // Read from the actor at each call; m_nVigour serves only the display.
  const int nVigour = pActor != nullptr ? pActor->GetAttribute(kVigourAttr) : 0;
  // Goods without a price are not on offer.
  const int nMost = item.nPrice > 0 ? std::min(nVigour / item.nPrice, kMostPieces) : 0;
  if (nMost < 1) {
    if (bShow && m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, kTextStyle, "活跃度不足");
    return 0;
  }
  int nDaily = GetDailyLeft(item.nGoodsId);
  if (nDaily == -1) nDaily = kMostPieces;
  const int nLimit = std::min(nMost, nDaily);
  if (nLimit < 1) {
    if (bShow && m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, kTextStyle, "该物品已超出当日可购买上限");
    return 0;
  }
  return nLimit;
}

void CVigourShop::AskToBuy(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 1 || m_pGameUI == nullptr || m_pItemwise == nullptr) return;
  // The count typed in is checked against what may be bought now.
  if (nCount > BuyLimit(static_cast<std::size_t>(nIndex), true)) return;
  const stVigourItem& item = m_vecItem[static_cast<std::size_t>(nIndex)];
  const char* szName = m_pItemwise->GetColoredItemName(item.nItemId);
  char szText[256];
  // The product can't overflow, as the check above keeps it within the player's points.
  std::snprintf(szText, sizeof(szText), "是否消耗 /C16%d /C00活跃点购买 /C12%d /C00个 %s", nCount * item.nPrice, nCount,
                szName != nullptr ? szName : "");
  // The box hands back only the index and the count, so the goods id is kept here for OnConfirm to
  // compare.
  m_nAskedGoodsId = item.nGoodsId;
  m_pGameUI->MessageBox(szText, "提示", 1, kConfirmBox, kConfirmBox, nIndex, nCount, 0, "Check Message");
}

// Checks the limit once more, since it is reached both from the confirm box and directly from the
// script. It changes nothing locally; the goods list is renewed when the server's reply reaches
// ReadGoods.
void CVigourShop::Buy(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 1 || nCount > BuyLimit(static_cast<std::size_t>(nIndex), true)) return;
  CEventRequest request(m_pLoginMgr);
  if (!request.Ok()) return;
  request.GroupOp(kGroupVigour, kVigourOpBuy)
      .Body()
      .I32(kVigourBuyAtIndex, nIndex)
      .I32(kVigourBuyAtGoods, m_vecItem[static_cast<std::size_t>(nIndex)].nGoodsId)
      .U8(kVigourBuyAtCount, static_cast<unsigned>(nCount));
  request.Send(kMsgActivity);
  if (m_pDebugLog != nullptr) m_pDebugLog->Print("发送后台协议： CS_VIGOUR_OP_BUY");
}

void CVigourShop::SendInfoQuery() {
  CEventRequest request(m_pLoginMgr);
  if (!request.Ok()) return;
  request.GroupOp(kGroupVigour, kVigourOpInfo);
  request.Send(kMsgActivity);
  if (m_pDebugLog != nullptr) m_pDebugLog->Print("发送后台协议： CS_VIGOUR_OP_INFO");
}

// Returns 0 for a record that isn't this shop's, and 1 once it is, even if AskToBuy then refuses
// the count.
int CVigourShop::OnAmountInput(void* pRecord, EventParam, EventParam, EventParam) {
  const stAmountRecord* pInput = static_cast<const stAmountRecord*>(pRecord);
  if (pInput == nullptr || pInput->nSrcContainer != kAmountWidget || pInput->nDstContainer != kAmountWidget) return 0;
  AskToBuy(pInput->nParam1, pInput->nAmount);
  return 1;
}

int CVigourShop::OnConfirm(void* pRecord, EventParam, EventParam, EventParam) {
  const stBoxAnswerRecord* pAnswer = static_cast<const stBoxAnswerRecord*>(pRecord);
  if (pAnswer == nullptr || pAnswer->nType != 1 || pAnswer->nAnswer != 1 || pAnswer->nBoxId != kConfirmBox) return 0;
  const int nIndex = pAnswer->nData1;
  const int nAsked = m_nAskedGoodsId;
  // Cleared before buying, so one agreement can lead to one purchase at most.
  m_nAskedGoodsId = -1;
  // The list may have changed since the box opened: the index must still
  // name the goods the player agreed to.
  if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecItem.size() &&
      m_vecItem[static_cast<std::size_t>(nIndex)].nGoodsId == nAsked) {
    Buy(nIndex, pAnswer->nData2);
  }
  return 1;
}

// ---- script functions

int CVigourShop::lua_GetVigourItemInfo(lua_State* L) {
  CVigourShop* pSelf = GetSingleton();
  IScript* pScript = hub_services::Script();
  if (pSelf == nullptr || pScript == nullptr || !HasArgCount(L, 1)) return 0;
  const int nIndex = TruncatedIntArg(L, 1);
  // A position outside the list returns no value, which the script sees as nil.
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= pSelf->m_vecItem.size()) return 0;
  const stVigourItem& item = pSelf->m_vecItem[static_cast<std::size_t>(nIndex)];
  const char* szName = pSelf->m_pItemwise != nullptr ? pSelf->m_pItemwise->GetColoredItemName(item.nItemId) : kNoName;
  // The table is now on top of the stack, which is the -1 that the calls below write to.
  PushTableOrNil(L, true);
  pScript->SetString(L, "itemName", szName != nullptr ? szName : "", -1);
  pScript->SetInt(L, "itemPrice", item.nPrice, -1);
  pScript->SetInt(L, "itemLeft", item.nLeft, -1);
  // Can be -1, when no daily limit could be looked up.
  pScript->SetInt(L, "dalyLeft", pSelf->GetDailyLeft(item.nGoodsId), -1);
  pScript->SetInt(L, "itemID", item.nItemId, -1);
  return 1;
}

int CVigourShop::lua_GetActVigourInfo(lua_State* L) {
  CVigourShop* pSelf = GetSingleton();
  IScript* pScript = hub_services::Script();
  if (pSelf == nullptr || pScript == nullptr || !HasArgCount(L, 1)) return 0;
  const int nPosition = TruncatedIntArg(L, 1);
  if (nPosition < 0 || static_cast<std::size_t>(nPosition) >= pSelf->m_mapAct.size()) return 0;
  auto it = pSelf->m_mapAct.begin();
  // The script counts positions in the map's order, not activity ids, so the iterator is walked
  // there.
  std::advance(it, nPosition);
  const CByteReader row(it->second.row, kVigourActRowSize);
  const int nEntry = row.I32(kActAtEntry);
  std::string strEntry;
  if (pSelf->m_pEntryTable != nullptr) {
    strEntry = RowOf(pSelf->m_pEntryTable, pSelf->m_pEntryTable->Find(nEntry, 4)).TextString(kEntryAtName, kEntryNameSize);
  }
  PushTableOrNil(L, true);
  pScript->SetString(L, "actName", row.TextString(kActAtName, kActNameSize).c_str(), -1);
  pScript->SetInt(L, "actMaxTimes", row.I8(kActAtMaxTimes), -1);
  pScript->SetInt(L, "actCurTimes", it->second.nCurTimes, -1);
  pScript->SetInt(L, "actVigourValue", row.I16(kActAtPoints), -1);
  pScript->SetString(L, "actEnteryName", strEntry.c_str(), -1);
  pScript->SetInt(L, "actEnteryID", nEntry, -1);
  pScript->SetString(L, "actTips", row.TextString(kActAtTips, kActTipsSize).c_str(), -1);
  return 1;
}

int CVigourShop::lua_BuyItem(lua_State* L) {
  CVigourShop* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr || lua_gettop(L) < 1) return 0;
  const int nIndex = TruncatedIntArg(L, 1);
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= pSelf->m_vecItem.size()) return 0;
  // Only exactly two arguments with a nonzero second open the amount input; any other call buys
  // one piece at once.
  const bool bAsk = lua_gettop(L) == 2 && lua_tonumber(L, 2) != 0;
  const int nLimit = pSelf->BuyLimit(static_cast<std::size_t>(nIndex), true);
  if (nLimit < 1) return 0;
  if (!bAsk) {
    pSelf->Buy(nIndex, 1);
  } else if (pSelf->m_pGameUI != nullptr) {
    // The index goes along as the last value, because the typed amount alone would not say which
    // goods it is for.
    pSelf->m_pGameUI->FireUIEvent(kOpenNumInput, "%d,%d,%d,%d,%d,%d, %d", nLimit, nLimit, kAmountWidget, 0,
                                  kAmountWidget, 0, nIndex);
  }
  return 0;
}

int CVigourShop::lua_RequestVigourInfo(lua_State* L) {
  CVigourShop* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  // Without arguments the server is asked; with any argument only the time left is shown again,
  // with no request sent.
  if (lua_gettop(L) == 0) {
    pSelf->SendInfoQuery();
  } else {
    pSelf->ShowTimeLeft();
  }
  return 0;
}

int CVigourShop::lua_GetVigOurRecords(lua_State* L) {
  CVigourShop* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  return pSelf->PushRecords(L);
}
