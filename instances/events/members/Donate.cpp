/*
 * Lets a Lua dialog ask for the donation total and donate silver notes, both through one server
 * operation whose amount field tells them apart. Queries are limited by time, donations by the
 * balance. The reply to either comes back through OnActivityMsg, which passes the total on to the
 * dialog.
 */
#include "instances/events/members/Donate.h"

#include <lua.hpp>

#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "platform/Clock.h"
#include "protocol/events/Messages.h"

namespace {
constexpr std::uint32_t kQueryIntervalMs = 5000;
constexpr int kUpdateDonateDlg = 647;  // OnUpdateDonateMoneyDlg
constexpr int kTextStyle = 53000;
}  // namespace

CDonate::CDonate() {}
CDonate::~CDonate() {}

void CDonate::Init() {
  m_pGameUI = hub_services::UI();
  hub_services::RegisterScript(m_pGameUI, "lua_QueryDonateInfo", &CDonate::lua_QueryDonateInfo);
  hub_services::RegisterScript(m_pGameUI, "lua_DonateMoney", &CDonate::lua_DonateMoney);
}

void CDonate::Release() {}

int CDonate::lua_QueryDonateInfo(lua_State* L) {
  CDonate* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 0)) pSelf->QueryTotal();
  return 0;
}

int CDonate::lua_DonateMoney(lua_State* L) {
  CDonate* pSelf = GetSingleton();
  int nAmount = 0;
  // A fraction or a value beyond an int is no amount: it is refused, not
  // truncated into another one.
  if (pSelf != nullptr && HasArgCount(L, 1) && ExactIntArg(L, 1, nAmount)) pSelf->Donate(nAmount);
  return 0;
}

void CDonate::QueryTotal() {
  const std::uint32_t nNow = platform::GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: last 4294966296 and now 1000
  // give 2000, which is still under 5000 and refused.
  if (m_bQueried && static_cast<std::uint32_t>(nNow - m_nLastQueryTick) < kQueryIntervalMs) return;
  CEventRequest request(hub_services::Net(), true);
  // Leaves before the tick is stored, so a request that could not be built does not block the next
  // try for five seconds.
  if (!request.Ok()) return;
  // Amount 0 makes this message a query.
  request.GroupOp(events_msg::kGroupDonate, events_msg::kDonateOp).Body().I32(events_msg::kDonateReqAtAmount, 0);
  request.Send(events_msg::kMsgActivity);
  m_nLastQueryTick = nNow;
  m_bQueried = true;
}

void CDonate::Donate(int nAmount) {
  // Silver notes are spent only after the balance check: without the item
  // logic or the reminder module it cannot be made, and nothing is sent.
  IItemwise* pItemwise = hub_services::Itemwise();
  IRemindSystem* pTips = hub_services::Tips();
  if (pItemwise == nullptr || pTips == nullptr) return;
  // Compared as unsigned, so a negative amount turns into a huge one: -1 becomes 4294967295 and is
  // refused unless the balance reaches it.
  if (static_cast<unsigned>(pItemwise->GetMoney4()) < static_cast<unsigned>(nAmount)) {
    pTips->ShowText(0, kTextStyle, "您的银票不足!");
    return;
  }
  CEventRequest request(hub_services::Net(), hub_services::NetRelay(), true);
  request.GroupOp(events_msg::kGroupDonate, events_msg::kDonateOp).Body().I32(events_msg::kDonateReqAtAmount, nAmount);
  // Goes out through the guarded send for spending, unlike the query, which costs nothing.
  request.SendGuarded(events_msg::kGuardSpend, events_msg::kMsgActivity);
}

void CDonate::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  // The first byte is the group; replies of other groups are dropped before their result could be
  // shown as a tip.
  if (body.Size() == 0 || body.U8(0) != events_msg::kGroupDonate) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  if (body.U8(events_msg::kDonateAtOp) != events_msg::kDonateOp || m_pGameUI == nullptr) return;
  m_pGameUI->FireUIEvent(kUpdateDonateDlg, "%d,%d", 1, body.I32(events_msg::kDonateAtTotal));
}
