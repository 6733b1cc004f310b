/*
 * Runs a sixteen-cell prize wheel and a ranking list for a scripted dialog and sends the matching
 * requests. A prize reply fills the wheel and opens the dialog; the script then sets the state
 * while Update steps the lit slot, speeds it up, slows it down and lands it on the prize cell. The
 * timing comes from s_params, which the script can replace and which the slow-down itself counts
 * down. Drawing and tooltip callbacks show what the replies and Update have stored. Init has to
 * run first, since it supplies the UI pointer, the prize list and the script functions.
 */
#include "instances/events/members/NewYearPray.h"

#include <lua.hpp>

#include <cstring>
#include <set>

#include "contracts/Itemwise.h"
#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "host/core/DebugLog.h"
#include "host/data/RecordTable.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/PrizeRow.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kOpenPrayDlg = 553;             // OnOpenNewYearPrayDlg
constexpr int kSelectItem = 554;              // OnSetNewYearPraySelectItem
constexpr int kOpenItemInfoDlg = 557;         // OnOpenNewYearPrayItemInfoDlg
constexpr int kUpdateItemInfo = 558;          // OnUpdateNewYearPrayItemInfo
constexpr int kOpenRankingList = 559;         // OnOpenNewYearPrayRankingList
// Container ids that tell the drawing and tooltip callbacks which widget asks; a cell from any
// other container is answered with 0.
constexpr int kWheelWidget = 1680, kRankWidget = 1683;
constexpr int kPrizeRow = 705004;
// Both sub-types belong to the same class: 235 is the item lua_StopPrayTree uses up, 233 the one
// DrawOverlay puts a number on.
constexpr int kPrayItemClass = 58, kPrayItemSubType = 235, kCountedSubType = 233;
// Byte offsets into an item's record, read by DrawOverlay as one, two and four bytes in this
// order.
constexpr std::size_t kRecordAtClass = 572, kRecordAtSubType = 573, kRecordAtValue = 592;
constexpr std::size_t kTipRoom = 1280;
// The order is fixed by DrawOverlay, which draws by index: 0 behind, 1 the tens, 2 the ones, 3 the
// mark.
constexpr const char* kDigitPaths[] = {"res\\uires\\Activities\\NewYearPray\\NumBack.gsa",
                                       "res\\uires\\Activities\\NewYearPray\\NumTens.gsa",
                                       "res\\uires\\Activities\\NewYearPray\\NumOnes.gsa",
                                       "res\\uires\\Activities\\NewYearPray\\NumMark.gsa"};
constexpr stEffectStart kHighlightEffect{"TX60_31150.eff", 0, 1, 0.0f, 0, 100, 0, false};
constexpr const char* kShortListText = "祈福奖励不足16种，转盘未能填满";

// The ten wheel parameters, process-wide as the script sets them.
struct stWheelParams {
  // Slot intervals in ms: p[1] at the start, p[2] at full speed, p[7] the ceiling of the
  // slow-down. The interval shrinks by p[3] at first and p[4] near full speed, and grows by p[6]
  // at first and p[5] near the ceiling. p[8] and p[9] bound the distance to the prize at which
  // slowing begins. p[0] is unused, so script argument i lands in p[i].
  int p[10] = {0, 700, 50, 70, 15, 40, 20, 700, 5, 3};  // p[1]..p[9]
  // The share of p[7] the interval must exceed before the wheel may land: 700 x 0.65 = 455 ms.
  float f = 0.65f;
};
stWheelParams s_params;

// The script functions are static and get no object, so they fetch it through the hub; null when
// there is no hub.
CNewYearPray* Self() {
  CRealmworks* pHub = hub_services::Hub();
  return pHub != nullptr ? pHub->GetNewYearPray() : nullptr;
}
}  // namespace

CNewYearPray::CNewYearPray() {}
CNewYearPray::~CNewYearPray() {}

void CNewYearPray::Init() {
  CRealmworks* pHub = hub_services::Hub();
  if (pHub == nullptr) return;
  m_pGameUI = pHub->GetUIModule();
  // The images are loaded just once: a repeated Init finds the set filled and does not add the
  // four paths again, which keeps indices 0 to 3 valid.
  if (IDrawDevice* pRenderer = pHub->GetRenderer(); pRenderer != nullptr && m_digitImages.Size() == 0) {
    for (const char* szPath : kDigitPaths) m_digitImages.Add(pRenderer, szPath);
  }
  ReleaseWheel();
  m_highlight.Restart(pHub->GetEffectMgr(), kHighlightEffect);
  hub_services::RegisterScript(m_pGameUI, "lua_BuyPrayTimes", &lua_BuyPrayTimes);
  hub_services::RegisterScript(m_pGameUI, "lua_SetNewYearPrayLuckdrawState", &lua_SetNewYearPrayLuckdrawState);
  hub_services::RegisterScript(m_pGameUI, "lua_SetNewYearPrayLuckdrawParam", &lua_SetNewYearPrayLuckdrawParam);
  hub_services::RegisterScript(m_pGameUI, "lua_StopPrayTree", &lua_StopPrayTree);
  m_vecPrizeIds.clear();
  m_vecPrizeIds = ReadPrizeIds(pHub->GetTableMgr(), kPrizeRow);
}

// Frees the wheel, prize list, images and highlight; the UI pointer is borrowed from the hub and
// not released.
void CNewYearPray::Release() {
  ReleaseWheel();
  m_vecPrizeIds.clear();
  m_digitImages.Release();
  m_highlight.Stop(hub_services::Effects());
}

void CNewYearPray::ReleaseWheel() {
  for (CItemIcon& cell : m_wheel) cell.Release();
  m_nWheelCells = 0;
}

// ---- requests

// Bought pray times spend gold: only through the safe lock; the count 0
// (the finish of a prayer) goes plainly.
void CNewYearPray::BuyPrayTimes(int nCount, int nFlag) {
  if (nCount < 0) return;
  // Shared by both send paths below, so a purchase and a finish carry the same body and differ
  // just in how they are sent.
  const auto write = [&](CEventRequest& request) {
    request.GroupOp(events_msg::kGroupPray, events_msg::kPrayBuy)
        .Body()
        .I32(events_msg::kPrayReqAtCount, nCount)
        .U8(events_msg::kPrayReqAtFlag, static_cast<std::uint32_t>(nFlag));
  };
  if (nCount != 0) {
    CEventRequest request(hub_services::Net(), hub_services::NetRelay(), true);
    write(request);
    request.SendGuarded(events_msg::kGuardGoldPurchase, events_msg::kMsgMisc);
    return;
  }
  CEventRequest request(hub_services::Net(), true);
  write(request);
  request.Send(events_msg::kMsgMisc);
}

// Each state prepares what Update needs next: 1 puts the slot back to 0, 2 starts the speed-up
// from p[1] with a fresh clock, 3 jumps to full speed, and 7 tells the server the prayer is
// finished. States 4, 5 and 6 have no entry work. The script can set any of the seven.
int CNewYearPray::SetState(int nState) {
  const int nPrevious = m_nState;
  if (nState < 1 || nState > 7) return nPrevious;
  m_nState = nState;
  switch (nState) {
    case 1: m_nSlot = 0; break;
    case 2:
      m_nInterval = static_cast<unsigned>(s_params.p[1]);
      m_nElapsed = 0;
      break;
    case 3: m_nInterval = static_cast<unsigned>(s_params.p[2]); break;
    case 7: {
      CEventRequest request(hub_services::Net(), true);
      request.GroupOp(events_msg::kGroupPray, events_msg::kPrayFinish);
      request.Send(events_msg::kMsgMisc);
      break;
    }
    default: break;
  }
  return nPrevious;
}

// ---- replies

void CNewYearPray::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  // A body too short for the whole ranking is dropped before the copy, so the earlier ranking
  // stays intact.
  if (!body.Has(events_msg::kPrayRankingAt, sizeof m_abRanking)) return;
  body.Copy(events_msg::kPrayRankingAt, m_abRanking, sizeof m_abRanking);
  // The count byte comes from the server and may exceed the rows there is room for; the script
  // gets the clamped number.
  const int n = m_abRanking[0] > events_msg::kPrayRankRows ? events_msg::kPrayRankRows : m_abRanking[0];
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenRankingList, "%d,%d", 1, n);
}

void CNewYearPray::OnMiscMsg(const char* pPayload) {
  const CByteReader body = MiscReplyBody(pPayload);
  if (body.Size() == 0 || !AcceptMiscResults(hub_services::Tips(), body)) return;
  const int nOp = body.U8(events_msg::kPrayAtOp);
  if (nOp == events_msg::kPrayOpen || nOp == events_msg::kPrayCounters) {
    if (m_pGameUI == nullptr) return;
    // Opening also falls through to the update event, so the freshly opened dialog gets its
    // counters at once; a counters reply sends just the update.
    if (nOp == events_msg::kPrayOpen) m_pGameUI->FireUIEvent(kOpenItemInfoDlg, "%d", 1);
    const std::size_t at = events_msg::kPrayAtValues;
    m_pGameUI->FireUIEvent(kUpdateItemInfo, "%d,%d,%d,%d", body.I32(at), body.I32(at + 4), body.I32(at + 8),
                           body.U8(events_msg::kPrayAtFlag) != 0 ? 1 : 0);
  } else if (nOp == events_msg::kPrayPrize) {
    FillWheel(body.I32(events_msg::kPrayAtValues));
    // The dialog opens only on a full wheel; a short prize list or an item that could not be made
    // leaves fewer cells, which goes to the debug log instead.
    if (m_nWheelCells == kCells) {
      if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenPrayDlg, "%d", 1);
    } else if (IDebugLog* pLog = hub_services::DebugLog()) {
      pLog->Print("%s", kShortListText);
    }
  }
}

// The prize at a random cell and fifteen other, distinct prizes around it.
// A list without fifteen distinct others cannot fill the wheel: it stays
// empty (drawing again for a missing id would never end).
void CNewYearPray::FillWheel(int nPrizeId) {
  ReleaseWheel();
  std::set<int> others(m_vecPrizeIds.begin(), m_vecPrizeIds.end());
  others.erase(nPrizeId);
  // Sixteen entries are required as well as fifteen distinct others: a list of 20 entries with
  // only 10 different ids passes the first test and fails the second.
  if (m_vecPrizeIds.size() <= 15 || others.size() < kCells - 1) return;
  const int n = static_cast<int>(m_vecPrizeIds.size());
  m_nTarget = static_cast<unsigned>(RandomRange(0, kCells - 1));
  int ids[kCells] = {};
  for (int i = 0; i < kCells; ++i) {
    if (static_cast<unsigned>(i) == m_nTarget) {
      ids[i] = nPrizeId;
      continue;
    }
    for (;;) {
      const int nId = m_vecPrizeIds[static_cast<std::size_t>(RandomRange(0, n - 1))];
      // The prize is compared by itself because its cell may still lie ahead: with target 9 and i
      // = 3, ids[9] is not yet set and the loop over earlier cells would miss it.
      bool bTaken = nId == nPrizeId;
      for (int j = 0; j < i && !bTaken; ++j) bTaken = ids[j] == nId;
      if (!bTaken) {
        ids[i] = nId;
        break;
      }
    }
  }
  IItemwise* pItemwise = hub_services::Itemwise();
  for (int nId : ids) {
    // The count moves on only when the item was made, so after a failure the next id reuses the
    // same cell and the total ends below 16.
    m_wheel[m_nWheelCells].Make(pItemwise, nId);
    if (m_wheel[m_nWheelCells].IsMade()) ++m_nWheelCells;
  }
}

// ---- the wheel

void CNewYearPray::FireSlot() {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kSelectItem, "%u,%d", m_nSlot, m_nState);
}

// Advances the lit slot by at most one cell per call, whatever time has passed. States 2 and 3 are
// speed-up and full speed, 4 waits for the right distance to the prize, 5 slows down and 6 is
// landed. The step from 3 to 4 is not made here; it comes through SetState.
void CNewYearPray::Update(int nElapsedMs) {
  if (m_nState == 1 || m_nState == 6 || m_nState == 7) return;
  const int* p = s_params.p;
  const unsigned P1 = static_cast<unsigned>(p[1]), P2 = static_cast<unsigned>(p[2]), P3 = static_cast<unsigned>(p[3]),
                 P4 = static_cast<unsigned>(p[4]), P5 = static_cast<unsigned>(p[5]), P6 = static_cast<unsigned>(p[6]),
                 P7 = static_cast<unsigned>(p[7]);
  m_nElapsed += static_cast<unsigned>(nElapsedMs);
  // The speed-up step, sliding from P3 at interval P1 to P4 at P2. With the defaults the interval
  // goes 700, 630, 565: at 630 the step is 70 - 55 x 70 / 650 = 65 in whole numbers.
  const unsigned a = P3 - (P3 - P4) * (P1 - m_nInterval) / (P1 - P2);
  // The slow-down step, sliding from P6 at interval P2 to P5 at P7. With the defaults the interval
  // goes 50, 70, 91, 113.
  const unsigned b = P5 - (P5 - P6) * (P7 - m_nInterval) / (P7 - P2);
  if (m_nState == 2 && m_nInterval - a <= P2) SetState(3);
  if (m_nState == 4) {
    // Cells still to go, counted forward around the wheel; adding kCells keeps the count right
    // past cell 0. Target 2 and slot 14 give 4, which with the default bounds 5 and 3 is the one
    // distance that starts the slow-down.
    const unsigned d = (m_nTarget - m_nSlot + kCells) % kCells;
    if (d < static_cast<unsigned>(p[8] % kCells) && d > static_cast<unsigned>(p[9] % kCells)) SetState(5);
  }
  // Landing needs the prize to be the next cell, that cell's step to be due, and the wheel to be
  // slow enough already; otherwise it goes round again.
  if (m_nState == 5 && (m_nSlot + 1) % kCells == m_nTarget && p[9] < kCells && m_nElapsed >= m_nInterval &&
      static_cast<double>(m_nInterval) > static_cast<double>(p[7]) * s_params.f) {
    m_nState = 6;
    m_nSlot = m_nTarget;
    FireSlot();
    return;
  }
  if (m_nElapsed < m_nInterval) return;
  // State 4 or 5 set without a speed-up before it can leave the interval at 0, and the modulo
  // below would then divide by zero.
  if (m_nInterval == 0) m_nInterval = P2;
  // The remainder is kept, so a late frame does not delay the following step.
  m_nElapsed %= m_nInterval;
  // Growth stops before P7 is reached. This is why a share of 1 or more could never be exceeded
  // and the wheel would not land.
  if (m_nState == 5 && m_nInterval + b < P7) {
    m_nInterval += b;
    --s_params.p[9];
    --s_params.p[8];
  }
  if (m_nState == 2 && m_nInterval - a > P2) m_nInterval -= a;
  if (m_pGameUI != nullptr) {
    m_nSlot = (m_nSlot + 1) % kCells;
    FireSlot();
  }
}

// ---- drawing

const CItemIcon* CNewYearPray::CellOf(int nIndex) const {
  int nCell = nIndex;
  // Index 16 is an extra cell outside the ring that shows the won prize, and only once the wheel
  // has landed; before that it falls out as past the end.
  if (nIndex == kCells && m_nState == 6) nCell = static_cast<int>(m_nTarget);
  if (nCell < 0 || nCell >= m_nWheelCells) return nullptr;
  return &m_wheel[nCell];
}

void CNewYearPray::DrawOverlay(const CItemIcon& icon, int x, int y) const {
  IItemInstance* pItem = icon.Item();
  const void* pRecord = pItem != nullptr ? pItem->GetRecord() : nullptr;
  if (pRecord == nullptr || pItem->GetRecordSize() <= 0) return;
  const CByteReader record(pRecord, static_cast<std::size_t>(pItem->GetRecordSize()));
  if (record.U8(kRecordAtClass) != kPrayItemClass || record.I16(kRecordAtSubType) != kCountedSubType) return;
  // All four images are checked before the first is drawn, so a number never appears in part.
  for (std::size_t i = 0; i < 4; ++i) {
    if (m_digitImages.At(i) == nullptr) return;
  }
  // Two digits: a value the frames cannot show is not drawn.
  const int v = record.I32(kRecordAtValue);
  if (v < 0 || v > 99) return;
  m_digitImages.Draw(0, x + 1, y + 1, 0);
  // The digit doubles as the frame number: 42 draws frame 4 of the tens and frame 2 of the ones.
  m_digitImages.Draw(1, x, y + 8, v / 10);
  m_digitImages.Draw(2, x + 7, y + 1, v % 10);
  m_digitImages.Draw(3, x + 10, y + 10, 0);
}

// The caller must have checked nIndex against the row count; the offset is computed from it
// unchecked.
void CNewYearPray::DrawRankRow(int nIndex, int x, int y) const {
  IDrawDevice* pDevice = hub_services::Renderer();
  if (pDevice == nullptr) return;
  const CByteReader ranking(m_abRanking, sizeof m_abRanking);
  const std::size_t nAt = 1 + events_msg::kPrayRankRowSize * static_cast<std::size_t>(nIndex);
  ILoginMgr* pNet = hub_services::Net();
  const char* szProfession = pNet != nullptr ? pNet->GetProfessionName(ranking.U8(nAt + events_msg::kPrayRankAtProfession)) : "";
  char szText[64];
  // Draws whatever szText holds at that moment, so each column has to be formatted and drawn
  // before the next one overwrites the buffer.
  const auto draw = [&](int dx, int nWidth) { pDevice->DrawText(x + dx, y, nWidth, 22, szText, 12, 0, 0xFFFFFFFFu, 5); };
  SafeSprintf(szText, sizeof szText, "%d", nIndex + 1);
  draw(0, 50);
  SafeSprintf(szText, sizeof szText, "%s",
              ranking.TextString(nAt + events_msg::kPrayRankAtName, events_msg::kPrayRankNameSize).c_str());
  draw(47, 90);
  SafeSprintf(szText, sizeof szText, "%d", ranking.I32(nAt + events_msg::kPrayRankAtValue));
  draw(134, 90);
  SafeSprintf(szText, sizeof szText, "%d", ranking.U8(nAt + events_msg::kPrayRankAtSecond));
  draw(210, 60);
  SafeSprintf(szText, sizeof szText, "%s", szProfession != nullptr ? szProfession : "");
  draw(272, 60);
}

int CNewYearPray::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  const stItemCell cell = ReadItemCell(pRecord);
  if (cell.nContainer == kRankWidget) {
    // The stored count byte is still the server's raw value, so it is clamped here again.
    const int n = m_abRanking[0] > events_msg::kPrayRankRows ? events_msg::kPrayRankRows : m_abRanking[0];
    if (cell.nIndex >= 0 && cell.nIndex < n) DrawRankRow(cell.nIndex, cell.x, cell.y);
    return 1;
  }
  if (cell.nContainer != kWheelWidget) return 0;
  const CItemIcon* pCell = CellOf(cell.nIndex);
  if (pCell == nullptr) return 1;
  pCell->Draw(&cell);
  if (static_cast<unsigned>(cell.nIndex) == m_nSlot) {
    // Centre of the lit cell; the sum is made in 64 bits so that a large coordinate plus half the
    // width cannot overflow an int before the cast.
    m_highlight.MoveTo(hub_services::Effects(), static_cast<int>(cell.x + static_cast<long long>(cell.nWidth) / 2),
                       static_cast<int>(cell.y + static_cast<long long>(cell.nHeight) / 2));
  }
  // Drawn after the icon so that the number lies on top of it.
  DrawOverlay(*pCell, cell.x, cell.y);
  return 1;
}

int CNewYearPray::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || pTip->nContainer != kWheelWidget) return 0;
  if (const CItemIcon* pCell = CellOf(pTip->nIndex)) pCell->CopyTip(pTip->szText, kTipRoom);
  return 1;
}

// ---- script functions

int CNewYearPray::lua_BuyPrayTimes(lua_State* L) {
  CNewYearPray* pSelf = Self();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->BuyPrayTimes(TruncatedIntArg(L, 1), 0);
  return 0;
}

int CNewYearPray::lua_SetNewYearPrayLuckdrawState(lua_State* L) {
  CNewYearPray* pSelf = Self();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->SetState(TruncatedIntArg(L, 1));
  return 0;
}

// A set that would divide by zero (P1 = P2, P7 = P2, P2 = 0) or could
// never stop the wheel (F outside (0, 1)) keeps the previous one.
int CNewYearPray::lua_SetNewYearPrayLuckdrawParam(lua_State* L) {
  if (Self() == nullptr || !HasArgCount(L, 10)) return 0;
  // The arguments go into a local set first, so a rejected call leaves the running wheel's values
  // untouched.
  stWheelParams params;
  for (int i = 1; i <= 9; ++i) params.p[i] = TruncatedIntArg(L, i);
  params.f = static_cast<float>(lua_tonumber(L, 10));
  if (params.p[1] == params.p[2] || params.p[7] == params.p[2] || params.p[2] == 0) return 0;
  // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
  if (!(params.f > 0.0f && params.f < 1.0f)) return 0;
  s_params = params;
  return 0;
}

// A nonzero argument ends the prayer by a request with count 0 and flag 1; zero instead looks for
// the prayer item and uses the first one found, doing nothing when there is none.
int CNewYearPray::lua_StopPrayTree(lua_State* L) {
  CNewYearPray* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  if (TruncatedIntArg(L, 1) != 0) {
    pSelf->BuyPrayTimes(0, 1);
    return 0;
  }
  IItemwise* pItemwise = hub_services::Itemwise();
  if (pItemwise == nullptr) return 0;
  std::vector<int> cells, counts;
  if (pItemwise->CollectItems(kPrayItemClass, kPrayItemSubType, &cells, &counts, 1, 2, true) < 0 || cells.empty()) {
    return 0;
  }
  pItemwise->UseContainerItem(1, cells.front(), 0);
  return 0;
}
