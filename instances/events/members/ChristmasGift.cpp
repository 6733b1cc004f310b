/*
 * Sends the gift requests a Lua dialog asks for and turns the server's reply into one dialog
 * update. A script call picks one button or all of them, and nothing changes locally until the
 * reply arrives. The reply then overwrites the stored button states and goes to the dialog as a
 * text of assignments with a count.
 */
#include "instances/events/members/ChristmasGift.h"

#include <lua.hpp>

#include <string>

#include "framework/Helpers.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kUpdateChristmasGiftDlg = 645;  // OnUpdateChristmasGiftDlg
constexpr int kPieceRoom = 128;
}  // namespace

CChristmasGift::CChristmasGift() {}
CChristmasGift::~CChristmasGift() {}

void CChristmasGift::Init() {
  m_pGameUI = hub_services::UI();
  hub_services::RegisterScript(m_pGameUI, "lua_ChristmasGift", &CChristmasGift::lua_ChristmasGift);
  hub_services::RegisterScript(m_pGameUI, "lua_ResizeChristmasGiftScreen",
                               &CChristmasGift::lua_ResizeChristmasGiftScreen);
  m_states.insert(m_states.end(), events_msg::kChristmasButtons, 0);
}

int CChristmasGift::lua_ChristmasGift(lua_State* L) {
  if (GetSingleton() == nullptr || !HasArgCount(L, 1)) return 0;
  const int n = TruncatedIntArg(L, 1);
  // The button count itself is let through because it stands for "all". With 5 buttons, 0 to 4
  // would ask for one and 5 for all, while 6 or -1 sends nothing.
  if (n < 0 || n > events_msg::kChristmasButtons) return 0;
  CEventRequest request(hub_services::Net(), true);
  if (n == events_msg::kChristmasButtons) {
    request.ActivityOp(events_msg::kSubOpChristmas, events_msg::kChristmasOpAll);
  } else {
    // Script buttons count from 0 and the request from 1, so button 0 travels as 1.
    request.ActivityOp(events_msg::kSubOpChristmas, events_msg::kChristmasOpOne)
        .Body()
        .U8(events_msg::kChristmasReqAtButton, static_cast<unsigned>(n + 1));
  }
  request.Send(events_msg::kMsgActivity);
  return 0;
}

int CChristmasGift::lua_ResizeChristmasGiftScreen(lua_State*) { return 0; }

void CChristmasGift::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  const int nKind = body.U8(events_msg::kChristmasAtKind);
  if (nKind != 1 && nKind != 2) return;
  // Makes index i valid for the whole loop below, whatever length the list had before.
  if (m_states.size() < static_cast<std::size_t>(events_msg::kChristmasButtons)) {
    m_states.resize(events_msg::kChristmasButtons, 0);
  }
  std::string strButtons;
  // Starts at the full count and drops by one for each state equal to 1; other values, negative
  // ones included, leave it as it is.
  int nUnopened = events_msg::kChristmasButtons;
  for (int i = 0; i < events_msg::kChristmasButtons; ++i) {
    m_states[i] = body.I8(events_msg::kChristmasAtStates + i);
    if (m_states[i] == 1) --nUnopened;
    char szPiece[kPieceRoom];
    // Each piece has a space on both sides, so the pieces join without a separator: states 1 and 0
    // give " btn0=1  btn1=0 ".
    SafeSprintf(szPiece, kPieceRoom, " btn%d=%d ", i, m_states[i]);
    strButtons += szPiece;
  }
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUpdateChristmasGiftDlg, "'%s', %d", strButtons.c_str(), nUnopened);
}
