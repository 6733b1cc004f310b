/*
 * Runs the recharge lucky draw dialog, joining script clicks, server replies and the drawing of
 * the history list. A state from 1 to 3 links them: a click sets 2, a draw result sets 3, and a
 * history reply, a failed reply or the reset click goes back to 1. The drawing code reads that
 * state to decide which effect to move. A history reply rebuilds the record list, newest first,
 * before the dialog opens, and rows are later drawn from it by index. Init has to run first, since
 * dialog events are dropped while the UI pointer is null.
 */
#include "instances/events/members/RechargeLuckyDraw.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/UICallbacks.h"
#include "host/ui/UIVar.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kOpenDlg = 555;   // OnOpenRechargeLuckyDrawDlg
constexpr int kGoldNum = 556;   // OnSetRechargeLuckyDrawGoldNum
constexpr int kHistoryWidget = 1682, kAnchorIndex = 1000;
constexpr int kNoticeRemind = 24903;
constexpr const char* kHistoryList = "UI.gameui.RechargeLuckyDraw.HistoryList";
constexpr stEffectStart kDrawingEffect{"TX60_31140.eff", 0, 1, 0.0f, 0, 100, 0, false};
constexpr stEffectStart kResultEffect{"TX60_31141.eff", 0, 1, 0.0f, 0, 100, 0, false};

CRechargeLuckyDraw* Self() {
  CRealmworks* pHub = hub_services::Hub();
  return pHub != nullptr ? pHub->GetRechargeLuckyDraw() : nullptr;
}

// The lower limit is written as -0x7fffffff - 1 because 0x80000000 would be an unsigned constant
// where int has 32 bits.
int ClampInt(long long n) { return n > 0x7fffffff ? 0x7fffffff : n < -0x7fffffffLL - 1 ? -0x7fffffff - 1 : static_cast<int>(n); }
}  // namespace

CRechargeLuckyDraw::CRechargeLuckyDraw() {}
CRechargeLuckyDraw::~CRechargeLuckyDraw() {}

void CRechargeLuckyDraw::Init() {
  CRealmworks* pHub = hub_services::Hub();
  if (pHub == nullptr) return;
  m_pGameUI = pHub->GetUIModule();
  m_vecHistory.clear();
  IEffectMgr* pEffects = pHub->GetEffectMgr();
  // Both effects are started here; drawing only moves them, according to the state.
  m_drawingEffect.Restart(pEffects, kDrawingEffect);
  m_resultEffect.Restart(pEffects, kResultEffect);
  hub_services::RegisterScript(m_pGameUI, "lua_StartRechargeLuckyDrawClickBtn", &lua_StartRechargeLuckyDrawClickBtn);
}

void CRechargeLuckyDraw::Release() {
  m_vecHistory.clear();
  IEffectMgr* pEffects = hub_services::Effects();
  m_drawingEffect.Stop(pEffects);
  m_resultEffect.Stop(pEffects);
}

void CRechargeLuckyDraw::SetState(int nState) {
  // A value outside 1 to 3 is ignored and the current state stays.
  if (nState >= 1 && nState <= 3) m_nState = nState;
}

void CRechargeLuckyDraw::FireGold(int nKind, int nValue) const {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kGoldNum, "%d,%d", nKind, nValue);
}

void CRechargeLuckyDraw::OnMiscMsg(const char* pPayload) {
  const CByteReader body = MiscReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (!AcceptMiscResults(hub_services::Tips(), body)) {
    // A refused request ends the draw: the state leaves 2, and the dialog gets -10 under kind 3,
    // where a result would send its signed byte.
    SetState(1);
    FireGold(3, -10);
    return;
  }
  switch (body.U8(events_msg::kRechargeAtOp)) {
    case events_msg::kRechargeHistory: OnHistory(body); break;
    case events_msg::kRechargeResult:
      // From now on the anchor cell moves the result effect instead of the drawing one.
      SetState(3);
      FireGold(1, body.I32(4));
      FireGold(3, body.I8(12));
      FireGold(2, body.I32(8));
      break;
    default: break;
  }
}

void CRechargeLuckyDraw::OnHistory(const CByteReader& body) {
  const int n = body.U8(events_msg::kRechargeAtCount);
  // The list's row count is set only when the received count fits. A larger count leaves the
  // control as it was, while the loop below still reads the first five records.
  if (n <= events_msg::kRechargeRecords && m_pGameUI != nullptr) {
    if (IUIControl* pList = m_pGameUI->FindControl(kHistoryList)) {
      stUIVar var;
      var.nProp = 32;
      var.nIndex = 0;
      var.dValue = n;
      pList->SetVar(var);
    }
  }
  m_vecHistory.clear();
  // The block has room for five records: more would read the total.
  const int nRecords = std::min(n, events_msg::kRechargeRecords);
  for (int i = 0; i < nRecords; ++i) {
    const std::size_t nAt = events_msg::kRechargeAtRecords + events_msg::kRechargeRecordSize * static_cast<std::size_t>(i);
    stHistoryItem item;
    item.nTime = body.U32(nAt);
    stDateTime date;
    // If the conversion fails, the record is kept with its default calendar.
    if (date.FromTime(static_cast<std::time_t>(static_cast<std::int32_t>(item.nTime)))) item.calendar = date.ToTm();
    item.nGold = body.I32(nAt + 4);
    item.nPercent = body.I8(nAt + 8);
    // Adding 50 before the division rounds a positive bonus to the nearest whole: 333 gold at 15
    // percent is 4995 + 50 = 5045, which gives 50. The product is made in 64 bits and clamped, as
    // a large amount at over 100 percent could pass the int range.
    item.nBonus = ClampInt((static_cast<long long>(item.nGold) * item.nPercent + 50) / 100);
    m_vecHistory.push_back(item);
  }
  // Puts the newest record first; records with equal times keep the order they were received in.
  std::stable_sort(m_vecHistory.begin(), m_vecHistory.end(),
                   [](const stHistoryItem& a, const stHistoryItem& b) { return a.nTime > b.nTime; });
  SetState(1);
  const int nNotice = body.U8(events_msg::kRechargeAtNotice) != 0 ? 1 : 0;
  // Fired after the list is rebuilt and sorted, so a redraw it causes finds the new rows. The
  // total follows as a separate event.
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenDlg, "%d,%d", 1, nNotice);
  FireGold(1, body.I32(events_msg::kRechargeAtTotal));
  if (nNotice != 0) {
    if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kNoticeRemind, 0);
  }
}

int CRechargeLuckyDraw::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  stDrawCellRecord cell;
  // Copied out byte by byte, so the record's address needs no particular alignment.
  std::memcpy(&cell, pRecord, sizeof cell);
  if (cell.nElement != kHistoryWidget) return 0;
  // This index is no history row: the cell marks where the effects go. They are centred on it, so
  // x 200 and width 101 give 250. In state 1 neither effect is moved.
  if (cell.nIndex == kAnchorIndex) {
    const int x = static_cast<int>(cell.x + static_cast<long long>(cell.nWidth) / 2);
    const int y = static_cast<int>(cell.y + static_cast<long long>(cell.nHeight) / 2);
    IEffectMgr* pEffects = hub_services::Effects();
    if (m_nState == 2) m_drawingEffect.MoveTo(pEffects, x, y);
    if (m_nState == 3) m_resultEffect.MoveTo(pEffects, x, y);
    return 1;
  }
  IDrawDevice* pDevice = hub_services::Renderer();
  // The cell belongs to this widget even when nothing can be drawn, so the answer is still 1. The
  // size test matters because the control's row count is set apart from the vector.
  if (pDevice == nullptr || cell.nIndex < 0 || static_cast<std::size_t>(cell.nIndex) >= m_vecHistory.size()) return 1;
  const stHistoryItem& item = m_vecHistory[static_cast<std::size_t>(cell.nIndex)];
  char szText[64];
  const int y = cell.y + 2;
  // tm_mon counts from 0, so January needs the added 1.
  SafeSprintf(szText, sizeof szText, "%d月%d日%d时", item.calendar.tm_mon + 1, item.calendar.tm_mday,
              item.calendar.tm_hour);
  pDevice->DrawText(cell.x, y, 100, 20, szText, 12, 0, 0xFFFFFFFFu, 5);
  SafeSprintf(szText, sizeof szText, "%d金子", item.nGold);
  pDevice->DrawText(cell.x + 100, y, 108, 20, szText, 12, 0, 0xFFFFFFFFu, 5);
  SafeSprintf(szText, sizeof szText, "%d金子", item.nBonus);
  pDevice->DrawText(cell.x + 208, y, 94, 20, szText, 12, 0, 0xFFFFFFFFu, 5);
  SafeSprintf(szText, sizeof szText, "%d%%", item.nPercent);
  pDevice->DrawText(cell.x + 290, y, 100, 20, szText, 12, 0, 0xFFFFFFFFu, 5);
  return 1;
}

// Argument 1 only changes the local state and 2 only sends the request; the state then waits for
// the reply. 100 resets it, and other values do nothing.
int CRechargeLuckyDraw::lua_StartRechargeLuckyDrawClickBtn(lua_State* L) {
  CRechargeLuckyDraw* pSelf = Self();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  switch (TruncatedIntArg(L, 1)) {
    case 1: pSelf->SetState(2); break;
    case 2: {
      CEventRequest request(hub_services::Net());
      request.GroupOp(events_msg::kGroupRechargeDraw, events_msg::kRechargeDrawOp);
      request.Send(events_msg::kMsgMisc);
      break;
    }
    case 100: pSelf->SetState(1); break;
    default: break;
  }
  return 0;
}
