/*
 * Keeps a fixed list of daily activities and six award boxes for the interface scripts, and turns
 * clicks on the boxes into claim requests. A query, sent from a script or at the change of day, is
 * answered by a message that replaces the total, the minutes, the box states and the counts, then
 * fires one interface event. Scripts fetch the rows by index. The icons live apart from this data:
 * they come and go with the dialog, while a click is judged by the box state. Init has to run
 * first, since it fills the list.
 */
#include "instances/events/members/SchoolActivity.h"

#include <lua.hpp>

#include <string>

#include "framework/Helpers.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {

constexpr int kWidget = 1943;
constexpr int kFirstBoxItem = 21902222;  // boxes 0..5 show items 21902222..21902227
constexpr int kUpdateSchoolActivity = 634;  // OnUpdateSchoolActivity
constexpr int kNotEarnedRemind = 25054;
// The tip is at most 1280 characters, then terminated.
constexpr std::size_t kTipRoom = 1280 + 1;
// A state is read from one byte, so the longest piece is like " item5=-128 ", 12 characters and
// the terminator.
constexpr int kBoxPieceRoom = 32;

struct stActivityDef {
  const char* szName;
  int nTotalTimes;
  int nVibrancy;
};
// The order matters: the reply's count at position j goes to row j, and scripts ask for rows by
// the same index. Moving an entry would put another activity's count beside its name.
constexpr stActivityDef kActivities[events_msg::kSchoolRows] = {
    {"登录", 1, 10},       {"在线满60分钟", 1, 20}, {"家族任务", 10, 10},   {"试炼任务", 10, 20},
    {"五子连珠", 2, 10},   {"绝情塔", 1, 10},       {"虎神台除妖", 1, 10},  {"飞行乐斗", 1, 10},
    {"金兰之约", 1, 5},    {"情缘之岛", 1, 5},      {"护送公主", 1, 5},     {"领地任务", 10, 10},
    {"领地守卫战", 1, 15}, {"75、90副本", 2, 30},   {"飞空战场", 1, 10},    {"进攻任务", 1, 5},
    {"防守任务", 3, 15},
};

// Process-wide, as the client keeps them: the online minutes and the six
// box states (0 not yet earned, 1 claimable, others as the server sends).
int g_nOnlineMinutes = 0;
// Empty until Init or the first accepted reply sizes it, which is why ClickBox checks against
// size() and not kBoxes.
std::vector<int> g_boxStates;

}  // namespace

CSchoolActivity::CSchoolActivity() {}
CSchoolActivity::~CSchoolActivity() {}

void CSchoolActivity::Init() {
  m_pGameUI = hub_services::UI();
  m_pEffects = hub_services::Effects();
  m_pScript = hub_services::Script();
  if (m_pGameUI != nullptr) {
    hub_services::RegisterScript(m_pGameUI, "lua_OnShowSchoolDlg", &CSchoolActivity::lua_OnShowSchoolDlg);
    hub_services::RegisterScript(m_pGameUI, "lua_QuerySchoolActivity", &CSchoolActivity::lua_QuerySchoolActivity);
    hub_services::RegisterScript(m_pGameUI, "lua_GetCountAndOnlineTime", &CSchoolActivity::lua_GetCountAndOnlineTime);
    hub_services::RegisterScript(m_pGameUI, "lua_GetVibrancyDesc", &CSchoolActivity::lua_GetVibrancyDesc);
    m_pGameUI->RegisterCallback(UICB_CELL_CLICK, &CSchoolActivity::OnBoxClick, hub_services::HubModuleId(), 0, 0, 0,
                                0);
  }
  // Emptied first so that a second Init does not list each activity twice. The new rows start with
  // a count of 0 until a reply fills it.
  m_activities.clear();
  for (const stActivityDef& def : kActivities) {
    stActivityRow row;
    row.activityname = def.szName;
    row.totaltimes = def.nTotalTimes;
    row.vibrancy = def.nVibrancy;
    m_activities.push_back(row);
  }
  // These two outlive the object, so values of an earlier session would still be here without the
  // reset.
  g_boxStates.assign(kBoxes, 0);
  g_nOnlineMinutes = 0;
  m_nVibrancy = 0;
}

void CSchoolActivity::Release() { ShowDialog(false); }

void CSchoolActivity::SendQuery() {
  CEventRequest request(hub_services::Net(), true);
  request.ActivityOp(events_msg::kSubOpSchool, events_msg::kSchoolQuery);
  request.Send(events_msg::kMsgActivity);
}

// Nothing is cleared here: yesterday's counts stay visible until the reply overwrites them.
void CSchoolActivity::OnDayChange() { SendQuery(); }

void CSchoolActivity::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0) return;
  // An empty body, a refused result or a kind other than 1 and 2 returns before anything is
  // stored, so the last good values remain.
  if (!AcceptResult(hub_services::Tips(), ReplyResult(body))) return;
  const int nKind = body.U8(events_msg::kSchoolAtKind);
  if (nKind != 1 && nKind != 2) return;
  m_nVibrancy = body.I32(events_msg::kSchoolAtVibrancy);
  g_nOnlineMinutes = body.I32(events_msg::kSchoolAtOnline);
  // Restores the full size as well as the zeros, so the indexing below is in range even if Init
  // has not run.
  g_boxStates.assign(kBoxes, 0);
  std::string strBoxes;
  for (int i = 0; i < kBoxes; ++i) {
    g_boxStates[i] = body.I8(events_msg::kSchoolAtBoxes + i);
    char szPiece[kBoxPieceRoom];
    SafeSprintf(szPiece, kBoxPieceRoom, " item%d=%d ", i, g_boxStates[i]);
    strBoxes += szPiece;
  }
  // Bounded by both sizes: the list may still be empty, and the message holds only kSchoolRows
  // counts.
  for (std::size_t j = 0; j < m_activities.size() && j < static_cast<std::size_t>(events_msg::kSchoolRows); ++j) {
    m_activities[j].nowtimes = body.I8(events_msg::kSchoolAtCounts + j);
  }
  if (m_pGameUI != nullptr) {
    // Fired after everything is stored, so a handler that asks for the rows at once gets the new
    // counts, which the event itself does not carry. The box states travel as one quoted string.
    m_pGameUI->FireUIEvent(kUpdateSchoolActivity, "'%s' ,%d, %d, %d", strBoxes.c_str(), m_nVibrancy,
                           events_msg::kSchoolRows, g_nOnlineMinutes);
  }
}

// The draw, hit and tip handlers rely on this for their index check. The range is tested before
// the array is touched.
const CItemIcon* CSchoolActivity::IconAt(int nBox) const {
  if (nBox < 0 || nBox >= kBoxes || !m_icons[nBox].IsMade()) return nullptr;
  return &m_icons[nBox];
}

int CSchoolActivity::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  const stItemCell cell = ReadItemCell(pRecord);
  if (const CItemIcon* pIcon = IconAt(cell.nIndex)) pIcon->Draw(&cell);
  return 0;
}

// Asks for a tip and returns 1 only over a made icon of this widget; otherwise the record is left
// as it came.
int CSchoolActivity::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pHover = static_cast<stHoverRecord*>(pRecord);
  if (pHover == nullptr || pHover->nContainer != kWidget || IconAt(pHover->nIndex) == nullptr) return 0;
  pHover->bTipRequest = 1;
  return 1;
}

int CSchoolActivity::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  if (pTip == nullptr || hub_services::Itemwise() == nullptr) return 1;
  if (pTip->nContainer != kWidget) return 0;
  const CItemIcon* pIcon = IconAt(pTip->nIndex);
  if (pIcon == nullptr) return 0;
  pIcon->CopyTip(pTip->szText, kTipRoom);
  return 1;
}

void CSchoolActivity::ClickBox(int nBox) {
  if (nBox < 0 || static_cast<std::size_t>(nBox) >= g_boxStates.size()) return;
  switch (g_boxStates[nBox]) {
    case 0:
      if (IRemindSystem* pTips = hub_services::Tips()) pTips->ShowRemind(kNotEarnedRemind, 0);
      break;
    case 1: {
      CEventRequest request(hub_services::Net(), true);
      // Boxes are numbered from 1 in the request, so box 0 is sent as 1 and box 5 as 6. The local
      // state is not changed here; it waits for the next reply.
      request.ActivityOp(events_msg::kSubOpSchool, events_msg::kSchoolClaim)
          .Body()
          .U8(events_msg::kSchoolReqAtBox, static_cast<unsigned>(nBox + 1));
      request.Send(events_msg::kMsgActivity);
      break;
    }
    default:
      break;
  }
}

// Static because it is registered as a plain callback, hence the singleton lookup. Clicks on other
// widgets arrive too and are filtered by the container.
int CSchoolActivity::OnBoxClick(void* pRecord, EventParam, EventParam, EventParam) {
  const auto* pClick = static_cast<const stCellRef*>(pRecord);
  if (pClick == nullptr) return 1;
  CSchoolActivity* pSelf = GetSingleton();
  if (pSelf != nullptr && pClick->nContainer == kWidget) pSelf->ClickBox(pClick->nIndex);
  return 0;
}

void CSchoolActivity::ShowDialog(bool bOpen) {
  if (!bOpen) {
    for (CItemIcon& icon : m_icons) icon.Release();
    return;
  }
  IItemwise* pItemwise = hub_services::Itemwise();
  for (int i = 0; i < kBoxes; ++i) m_icons[i].Make(pItemwise, kFirstBoxItem + i);
}

int CSchoolActivity::lua_OnShowSchoolDlg(lua_State* L) {
  CSchoolActivity* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->ShowDialog(TruncatedIntArg(L, 1) != 0);
  return 0;
}

int CSchoolActivity::lua_QuerySchoolActivity(lua_State* L) {
  CSchoolActivity* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 0)) pSelf->SendQuery();
  return 0;
}

// Returns two values, or none when the argument count is wrong or the object is gone.
int CSchoolActivity::lua_GetCountAndOnlineTime(lua_State* L) {
  if (GetSingleton() == nullptr || !HasArgCount(L, 0)) return 0;
  lua_pushinteger(L, events_msg::kSchoolRows);
  lua_pushinteger(L, g_nOnlineMinutes);
  return 2;
}

int CSchoolActivity::lua_GetVibrancyDesc(lua_State* L) {
  CSchoolActivity* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const int nRow = TruncatedIntArg(L, 1);
  // Pushed before the row is checked, so a bad row still returns one value, only without fields.
  // Rows count from 0: with seventeen rows, 16 is the last and 17 is out of range.
  PushTableOrNil(L, true);
  if (nRow < 0 || static_cast<std::size_t>(nRow) >= pSelf->m_activities.size() || pSelf->m_pScript == nullptr) {
    return 1;
  }
  const stActivityRow& row = pSelf->m_activities[nRow];
  pSelf->m_pScript->SetString(L, "activityname", row.activityname.c_str(), -1);
  pSelf->m_pScript->SetInt(L, "totaltimes", row.totaltimes, -1);
  pSelf->m_pScript->SetInt(L, "nowtimes", row.nowtimes, -1);
  pSelf->m_pScript->SetInt(L, "vibrancy", row.vibrancy, -1);
  return 1;
}
