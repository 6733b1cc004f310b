/*
 * Runs the dialog in which a player lights one ball a day, and the prizes that go with it. Opening
 * the dialog makes the icons, starts the dialog effect and asks the server for the state; the
 * reply sets the current ball and whether it can still be lit. A click goes through Light to a
 * message box, and OnConfirm sends the request once the box is accepted. The draw callback moves
 * the running effects to their cells, while the hit and tip callbacks serve the icon cells.
 */
#include "instances/events/members/Happy7.h"

#include <lua.hpp>

#include <cstring>

#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kWidget = 1930;
// OpenDialog reads one entry for each of the kIcons slots, so this table and kIcons must keep the
// same length.
constexpr int kIconItems[] = {20747455, 21902126, 21902127, 21902128, 21902129};
constexpr int kTextStyle = 53000;
constexpr int kLightBox = 54;
constexpr int kWelfareEvent = 22;
constexpr std::size_t kTipRoom = 1280;
constexpr stEffectStart kDialogEffect{"TX61_31169.eff", 0, 1, 0.0f, 0, 120};
constexpr stEffectStart kLightEffect{"TX60_31169.eff", 0, -1, 0.0f, 0, 80};
}  // namespace

CHappy7::CHappy7() {}
CHappy7::~CHappy7() {}

void CHappy7::Init() {
  m_pGameUI = hub_services::UI();
  m_pEffects = hub_services::Effects();
}

// The dialog may still be open when the hub releases its members: what it
// holds goes with it.
void CHappy7::Release() { CloseDialog(); }

// The icon cells follow the ball cells in the same widget: cell 7 gives m_icons[0], cell 11 gives
// m_icons[4], and 6 or 12 gives null.
CItemIcon* CHappy7::IconAt(int nCell) {
  return nCell >= kFirstIconCell && nCell < kFirstIconCell + kIcons ? &m_icons[nCell - kFirstIconCell] : nullptr;
}

// Every request of this class leaves through here. Nothing is changed locally; the outcome comes
// back in OnActivityMsg under the same operation number.
void CHappy7::SendOp(int nOp) {
  CEventRequest request(hub_services::Net());
  request.ActivityOp(events_msg::kSubOpHappy7, nOp);
  request.Send(events_msg::kMsgActivity);
}

void CHappy7::OpenDialog() {
  IItemwise* pItemwise = hub_services::Itemwise();
  for (int i = 0; i < kIcons; ++i) m_icons[i].Make(pItemwise, kIconItems[i]);
  m_dialogEffect.Restart(m_pEffects, kDialogEffect);
  SendOp(events_msg::kHappy7State);
}

// Also reached from Release, with or without an open dialog. Stopping an effect needs the manager,
// but the icons are released even without it.
void CHappy7::CloseDialog() {
  if (m_pEffects != nullptr) {
    m_light.Stop(m_pEffects);
    m_dialogEffect.Stop(m_pEffects);
  }
  for (CItemIcon& icon : m_icons) icon.Release();
}

void CHappy7::Light(int nBall) {
  // The choice is kept for OnConfirm and for OnDrawWidget, which puts the light effect on this
  // cell.
  m_nChosen = nBall;
  if (nBall == m_nToday && m_nCanLight != 0) {
    if (m_pGameUI != nullptr) {
      m_pGameUI->MessageBox("点亮彩球需要花费50金子，确定点亮吗？", "提示", 1, kLightBox, kLightBox, 0, 0, 0,
                            "Check Message");
    }
    return;
  }
  IRemindSystem* pTips = hub_services::Tips();
  if (pTips == nullptr) return;
  // With m_nToday at 3, ball 2 is reported as lit already. Ball 5, or ball 3 once it can no longer
  // be lit, gets the text about one ball a day.
  if (nBall < m_nToday) {
    pTips->ShowText(0, kTextStyle, "这个彩球已经点亮");
  } else {
    pTips->ShowText(0, kTextStyle, "每天只能点亮1个彩球");
  }
}

void CHappy7::OnConfirm() {
  // The box carries no ball: one left open over a day change or a light
  // reply would spend the gold on another ball than the one asked for.
  if (m_nCanLight == 0 || m_nChosen != m_nToday) return;
  // The effect starts without waiting for the reply; OnDrawWidget places it when the chosen cell
  // is next drawn.
  m_light.Restart(m_pEffects, kLightEffect);
  SendOp(events_msg::kHappy7Light);
}

// Both the current ball and the right to light it depend on the day, so they are asked for again
// even if the dialog is closed.
void CHappy7::OnDayChange() { SendOp(events_msg::kHappy7State); }

void CHappy7::OnActivityMsg(const char* pPayload) {
  IRemindSystem* pTips = hub_services::Tips();
  const CByteReader body = ActivityReplyBody(pPayload);
  if (pTips == nullptr || body.Size() == 0) return;
  // The result is tested before any field is read, so a refused reply leaves the current ball and
  // the light flag as they were.
  if (!AcceptResult(pTips, ReplyResult(body), EResultRule::kZeroOrMinusOneIsSuccess)) return;
  switch (ReplyOp(body)) {
    case events_msg::kHappy7State:
    case events_msg::kHappy7Light:
      m_nToday = body.I8(events_msg::kHappy7AtToday);
      // The server sends whether the ball is lit; the member holds the opposite, whether it can
      // still be lit.
      m_nCanLight = body.U8(events_msg::kHappy7AtLit) == 0 ? 1 : 0;
      if (ReplyOp(body) == events_msg::kHappy7Light) pTips->ShowText(0, kTextStyle, "成功点亮彩球！");
      break;
    case events_msg::kHappy7Reward:
      pTips->ShowText(0, kTextStyle, "领取7天点点乐奖励成功！");
      break;
    case events_msg::kHappy7WeeklyGift:
      pTips->ShowText(0, kTextStyle, "领取周充值礼包成功！");
      break;
    case events_msg::kHappy7Welfare:
      // In this reply the byte at the same offset is a flag, not a ball number, so m_nToday must
      // not be set from it.
      if (body.I8(events_msg::kHappy7AtToday) == 1) {
        if (CRealmworks* pHub = hub_services::Hub()) pHub->EnablePreffle(kWelfareEvent, 1);
      }
      break;
    default:
      break;
  }
}

int CHappy7::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr || m_pEffects == nullptr) return 1;
  stItemCell cell;
  std::memcpy(&cell, pRecord, sizeof cell);
  // In 64 bits: a rectangle at the int limits must not overflow.
  const long long x = cell.x, y = cell.y, w = cell.nWidth, h = cell.nHeight;
  // Each cell below m_nToday moves the same effect, so it ends on the last of them to be drawn. A
  // cell at 100, 50 of size 40 by 40 puts it at 121, 89, the bottom edge, while the light effect
  // goes to the centre at 120, 70.
  if (cell.nIndex < m_nToday && m_dialogEffect.IsPlaying()) {
    m_dialogEffect.MoveTo(m_pEffects, static_cast<int>(x + w / 2 + 1), static_cast<int>(y + h - 1));
  }
  if (m_light.IsPlaying() && cell.nIndex == m_nChosen) {
    m_light.MoveTo(m_pEffects, static_cast<int>(x + w / 2), static_cast<int>(y + h / 2));
  }
  if (CItemIcon* pIcon = IconAt(cell.nIndex); pIcon != nullptr && pIcon->IsMade()) pIcon->Draw(&cell);
  return 1;
}

int CHappy7::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kWidget) return 0;
  CItemIcon* pIcon = IconAt(pHover->nIndex);
  if (pIcon == nullptr || !pIcon->IsMade()) return 0;
  // This only asks for a tip; the text is filled in by OnWidgetTip.
  pHover->bTipRequest = 1;
  return 1;
}

int CHappy7::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || hub_services::Itemwise() == nullptr) return 1;
  if (pTip->nContainer != kWidget) return 0;
  CItemIcon* pIcon = IconAt(pTip->nIndex);
  if (pIcon == nullptr || !pIcon->IsMade()) return 0;
  pIcon->CopyTip(pTip->szText, kTipRoom);
  return 1;
}

int CHappy7::lua_Light(lua_State* L) {
  CHappy7* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->Light(TruncatedIntArg(L, 1));
  return 0;
}

int CHappy7::lua_OnShowHappy7Dlg(lua_State* L) {
  CHappy7* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  if (TruncatedIntArg(L, 1) != 0) {
    pSelf->OpenDialog();
  } else {
    pSelf->CloseDialog();
  }
  return 0;
}

int CHappy7::lua_GetHappy7Award(lua_State* L) {
  CHappy7* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  // Any argument other than 0 asks for the weekly gift, 0 for the reward of the balls. The success
  // text waits for the reply.
  pSelf->SendOp(TruncatedIntArg(L, 1) != 0 ? events_msg::kHappy7WeeklyGift : events_msg::kHappy7Reward);
  return 0;
}

int CHappy7::lua_UpdateHappy7WelfareStat(lua_State* L) {
  CHappy7* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 0)) pSelf->SendOp(events_msg::kHappy7Welfare);
  return 0;
}
