/*
 * Keeps a list of help tasks built from data tables, shows them through widgets and scripts, and
 * sends the player's task requests. lua_RefreshTaskInfo starts the flow: it builds the list if it
 * is empty and then asks the server for the states. OnActivityMsg writes those states into the
 * tasks by list position and tells the UI to open the dialog. Drawing, tips, script queries and
 * issuing all look a task up through TaskAt, which turns a bad index into null. Init must come
 * first, because the service pointers are null until then.
 */
#include "instances/events/members/MutualHelp.h"

#include <lua.hpp>

#include <climits>
#include <cstring>
#include <string_view>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/LevelXpFactor.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/events/Messages.h"

namespace {
constexpr int kTaskTable = 92;
// Each of these rows holds one property for all tasks, so task i is gathered from column i of the
// four rows.
constexpr int kTaskRowIds = 30, kTaskRowGold = 31, kTaskRowXp = 32, kTaskRowIcons = 33;
constexpr std::size_t kTaskRowAtValues = 2;
constexpr int kNameTable = 21;
// The name limit stays below the 32 bytes of actname, which leaves room for the terminator.
constexpr std::size_t kNameAtText = 356, kNameMax = 30;
constexpr int kLevelAttr = 103;
constexpr int kWidget = 1583;
constexpr int kOpenMutualHelpDlg = 162;
constexpr std::size_t kDrawAtWidget = 16, kDrawAtIndex = 20, kDrawAtOption = 36;
constexpr std::size_t kTipRoom = sizeof(stTooltipRecord::szText);

// The ten int32 columns of one table-92 row, or false without the row.
bool ReadTaskRow(IRecordTable* pTable, int nKey, int (&values)[events_msg::kMutualHelpTasks]) {
  const void* pRow = pTable->Find(nKey, 2);
  if (pRow == nullptr || pTable->GetRowSize() <= 0) return false;
  const CByteReader row(pRow, static_cast<std::size_t>(pTable->GetRowSize()));
  // The values are packed 4 bytes apart from offset 2, so value 3 is read at 2 + 4 * 3 = 14.
  for (int i = 0; i < events_msg::kMutualHelpTasks; ++i) values[i] = row.I32(kTaskRowAtValues + 4 * i);
  return true;
}
}  // namespace

CMutualHelp::CMutualHelp() {}
CMutualHelp::~CMutualHelp() { ReleaseTasks(); }

void CMutualHelp::Init() {
  m_pGameUI = hub_services::UI();
  m_pRenderer = hub_services::Renderer();
  m_pNet = hub_services::Net();
  m_pFiles = hub_services::Files();
  m_pTips = hub_services::Tips();
  m_pTables = hub_services::Tables();
  m_pItemwise = hub_services::Itemwise();
  m_pSafeLock = hub_services::NetRelay();
}

void CMutualHelp::Release() { ReleaseTasks(); }

void CMutualHelp::ReleaseTasks() {
  // Each icon is released explicitly before its task is destroyed. Both Release and the destructor
  // come here, and a second call finds an empty list.
  for (auto& pTask : m_tasks) pTask->icon.Release();
  m_tasks.clear();
}

void CMutualHelp::Update(int) {}

// Takes script and widget indexes unchecked; a negative one or one past the end gives null, which
// callers must test.
CMutualHelp::stTask* CMutualHelp::TaskAt(long long nIndex) {
  return nIndex >= 0 && nIndex < static_cast<long long>(m_tasks.size()) ? m_tasks[nIndex].get() : nullptr;
}

void CMutualHelp::BuildTasks() {
  // A filled list is kept. If a table or row was missing, the list is still empty and the next
  // refresh tries again.
  if (!m_tasks.empty() || m_pTables == nullptr) return;
  IRecordTable* pTable = m_pTables->GetTable(kTaskTable);
  if (pTable == nullptr) return;
  int ids[events_msg::kMutualHelpTasks], gold[events_msg::kMutualHelpTasks], xp[events_msg::kMutualHelpTasks],
      icons[events_msg::kMutualHelpTasks];
  // All four rows must be read before the first task is made, so a failure leaves no half-filled
  // list.
  if (!ReadTaskRow(pTable, kTaskRowIds, ids) || !ReadTaskRow(pTable, kTaskRowGold, gold) ||
      !ReadTaskRow(pTable, kTaskRowXp, xp) || !ReadTaskRow(pTable, kTaskRowIcons, icons)) {
    return;
  }
  IRecordTable* pNames = m_pTables->GetTable(kNameTable);
  for (int i = 0; i < events_msg::kMutualHelpTasks; ++i) {
    // Skipped columns leave no gap: with ids 7, 0, 9 the list holds 7 at index 0 and 9 at index 1.
    if (ids[i] < 1) continue;
    bool bKnown = false;
    for (const auto& pTask : m_tasks) bKnown = bKnown || pTask->nId == ids[i];
    // For a repeated id the first column wins, with its gold, XP and icon.
    if (bKnown) continue;
    auto pTask = std::make_unique<stTask>();
    pTask->nId = ids[i];
    pTask->nGold = gold[i];
    pTask->nXpBase = xp[i];
    // The name is optional: without the table or the row, actname stays an empty string and the
    // task is still added.
    if (const void* pRow = pNames != nullptr ? pNames->Find(ids[i], 4) : nullptr;
        pRow != nullptr && pNames->GetRowSize() > 0) {
      const CByteReader row(pRow, static_cast<std::size_t>(pNames->GetRowSize()));
      const std::string_view name = GbkWholePrefix(row.Text(kNameAtText, kNameMax + 1), kNameMax);
      // No terminator is copied; the zeroed array supplies it after a name of at most kNameMax
      // bytes.
      std::memcpy(pTask->actname, name.data(), name.size());
    }
    // The task is added whether or not its icon could be made, so the widget handlers test the
    // icon themselves.
    pTask->icon.Make(m_pItemwise, icons[i]);
    m_tasks.push_back(std::move(pTask));
  }
}

// Worked out on each query instead of being stored, so the figure follows the main actor's current
// level; without an actor the level counts as 0.
int CMutualHelp::ShownXp(const stTask& task) const {
  IActorMgr* pActors = hub_services::Actors();
  IActor* pActor = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  const int nLevel = pActor != nullptr ? pActor->GetAttribute(kLevelAttr) : 0;
  // Multiplied in 64 bits and then clamped: a factor of 50000 and a base of 50000 give 2500000000,
  // shown as 2147483647.
  const long long nXp = static_cast<long long>(LevelXpFactor(m_pTables, nLevel)) * task.nXpBase;
  return static_cast<int>(nXp > INT_MAX ? INT_MAX : nXp < INT_MIN ? INT_MIN : nXp);
}

// For operations that need no arguments; these do not go through SendGuarded as issuing does.
void CMutualHelp::SendSimple(int nOp) {
  CEventRequest request(m_pNet);
  request.GroupOp(events_msg::kGroupMutualHelp, nOp);
  request.Send(events_msg::kMsgActivity);
}

// Issuing spends the player's gold: it goes only through the safe lock.
void CMutualHelp::IssueTask(int nIndex) {
  const stTask* pTask = TaskAt(nIndex);
  if (pTask == nullptr) return;
  CEventRequest request(m_pNet, m_pSafeLock);
  // The server is sent the task's id, not the list index the script passed in.
  request.GroupOp(events_msg::kGroupMutualHelp, events_msg::kMutualHelpIssue)
      .Body()
      .I32(events_msg::kMutualHelpReqAtTask, pTask->nId);
  request.SendGuarded(events_msg::kGuardSpend, events_msg::kMsgActivity);
}

void CMutualHelp::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || !AcceptResult(m_pTips, ReplyResult(body))) return;
  const int nOp = body.U8(events_msg::kMutualHelpAtOp);
  if (nOp < events_msg::kMutualHelpIssue || nOp > events_msg::kMutualHelpRefresh) return;
  // Bounded by both the list and the reply's state slots, as the list may be shorter, or empty
  // before the first refresh.
  for (std::size_t i = 0; i < m_tasks.size() && i < events_msg::kMutualHelpTasks; ++i) {
    m_tasks[i]->btn_issue = body.I32(events_msg::kMutualHelpAtStates + 4 * i);
  }
  if (m_pGameUI != nullptr) {
    // The event passes 2, the task count, and then the reply's second field ahead of its first.
    m_pGameUI->FireUIEvent(kOpenMutualHelpDlg, "%d, %d, %d, %d", 2, static_cast<int>(m_tasks.size()),
                           body.I32(events_msg::kMutualHelpAtSecond), body.I32(events_msg::kMutualHelpAtFirst));
  }
}

int CMutualHelp::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  // The record is read by byte offset, so the caller must pass at least a whole stItemCell.
  const CByteReader record(pRecord, sizeof(stItemCell));
  const stTask* pTask = TaskAt(record.I32(kDrawAtIndex));
  IItem* pView = pTask != nullptr && pTask->icon.IsMade() ? pTask->icon.View() : nullptr;
  if (pView != nullptr) {
    pView->Draw(static_cast<const stItemCell*>(pRecord), 0, record.I32(kDrawAtOption), record.I32(kDrawAtWidget), 1,
                0, 0, 0);
  }
  return 0;
}

int CMutualHelp::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  auto* pTip = static_cast<stTooltipRecord*>(pRecord);
  // Tips for other widgets are left alone; 1 is returned only once the text has been filled in.
  if (pTip == nullptr || pTip->nContainer != kWidget) return 0;
  const stTask* pTask = TaskAt(pTip->nIndex);
  if (pTask == nullptr || pTask->icon.View() == nullptr) return 0;
  pTask->icon.CopyTip(pTip->szText, kTipRoom);
  return 1;
}

int CMutualHelp::lua_GetMutualHelpItemInfo(lua_State* L) {
  CMutualHelp* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 1)) return 0;
  const stTask* pTask = pSelf->TaskAt(TruncatedIntArg(L, 1));
  IScript* pScript = pSelf->m_pGameUI != nullptr ? pSelf->m_pGameUI->GetScript() : nullptr;
  if (pTask == nullptr || pScript == nullptr) return 0;
  // The table is now on top of the stack, which is why each setter below addresses it as -1.
  PushTableOrNil(L, true);
  pScript->SetString(L, "actname", pTask->actname, -1);
  pScript->SetInt(L, "gold", pTask->nGold, -1);
  pScript->SetInt(L, "xp", pSelf->ShownXp(*pTask), -1);
  pScript->SetInt(L, "btn_issue", pTask->btn_issue, -1);
  return 1;
}

int CMutualHelp::lua_IssueTask(lua_State* L) {
  CMutualHelp* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->IssueTask(TruncatedIntArg(L, 1));
  return 0;
}

int CMutualHelp::lua_RefreshTaskInfo(lua_State*) {
  CMutualHelp* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // Built before sending, so that the states in the reply have tasks to land in.
  pSelf->BuildTasks();
  pSelf->SendSimple(events_msg::kMutualHelpRefresh);
  return 0;
}

int CMutualHelp::lua_TakeMutualHelpTask(lua_State*) {
  if (CMutualHelp* pSelf = GetSingleton()) pSelf->SendSimple(events_msg::kMutualHelpTake);
  return 0;
}
