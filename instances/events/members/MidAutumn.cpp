/*
 * Asks the server for the mid-autumn counter and passes the score it reports to the UI. Init must
 * run first, since it fetches the UI and registers the script function. The script call only sends
 * the request and returns nothing to Lua; the score arrives later through OnActivityMsg, which
 * fires a UI event.
 */
#include "instances/events/members/MidAutumn.h"

#include <lua.hpp>

#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kSetMidAutumnScore = 633;  // OnSetMidAutumnScore
}

CMidAutumn::CMidAutumn() {}
CMidAutumn::~CMidAutumn() {}

void CMidAutumn::Init() {
  m_pGameUI = hub_services::UI();
  m_pRemindSystem = hub_services::Tips();
  hub_services::RegisterScript(m_pGameUI, "lua_QueryMidAutumnInfo", &CMidAutumn::lua_QueryMidAutumnInfo);
}

int CMidAutumn::lua_QueryMidAutumnInfo(lua_State* L) {
  if (GetSingleton() == nullptr || !HasArgCount(L, 0)) return 0;
  CEventRequest request(hub_services::Net());
  // Asks for a single counter: the count is 1 and the value slot goes out as 0.
  request.GroupOp(events_msg::kGroupCounters, 1)
      .Body()
      .I16(events_msg::kCounterReqAtId, events_msg::kMidAutumnCounter)
      .U8(events_msg::kCounterReqAtKind, 1)
      .U8(events_msg::kCounterReqAtCount, 1)
      .I32(events_msg::kCounterReqAtValue, 0);
  request.Send(events_msg::kMsgActivity);
  return 0;
}

void CMidAutumn::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  const stCounterReply reply = ReadCounterReply(body);
  // The reply names its kind and counter, so one meant for another counter is dropped before its
  // error is looked at.
  if (reply.nKind != events_msg::kCounterKindMidAutumn || reply.nCounter != events_msg::kMidAutumnCounter) return;
  // The server reports -1 with a score as well.
  if (!AcceptResult(m_pRemindSystem, reply.nError, EResultRule::kZeroOrMinusOneIsSuccess)) return;
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kSetMidAutumnScore, "%d", reply.nValue);
}
