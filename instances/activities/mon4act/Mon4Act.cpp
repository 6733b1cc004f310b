/*
 * Starts and stops the activity module, routes its messages and drives its timed work. Start-up
 * looks up the host modules and tables that the other methods use through shared static and member
 * pointers, most of which are checked for null before use. Role entry loads the alarms once per
 * process, server replies are dispatched by their first byte, and a 2-second tick watches the slot
 * phase before running the alarm clock. State that must outlast a single call, such as the last
 * tick and phase, sits in one process-wide struct.
 */
#include "instances/activities/mon4act/Mon4Act.h"

#include <cstdio>

#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "instances/activities/common/ActivityText.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
// The module's own source name and the lines its start reports.
constexpr char kSource[] = "Mon4Act";
constexpr int kMissingModuleLine = 177, kMissingTableLine = 454;
constexpr std::uint32_t kTickMs = 2000;
// The item the first role entry places in cell 0 of container 104.
constexpr int kPlacementContainer = 104, kPlacementItem = 20701011;
// What the award tip's text is formatted into.
constexpr int kAwardTipBytes = 512;
constexpr int kAwardBits = 20;

// Looks a module up and raises bMissing on failure without ever clearing it, so one flag can
// gather the result of many lookups.
template <class I>
I* Find(IKernel* pKernel, const char* szKey, bool& bMissing) {
  I* p = FindModuleQuiet<I>(pKernel, szKey);
  if (p == nullptr) bMissing = true;
  return p;
}
}  // namespace

// Built on first use and kept until the process ends, so the once-only flags hold across role
// changes.
stMon4ActProcess& Mon4ActProcess() {
  static stMon4ActProcess s_process;
  return s_process;
}

stMon4ActDates::stMon4ActDates() {
  // Month and day of six weekly slots, each open from 19:00 to 21:00 on its day.
  const int days[6][2] = {{7, 22}, {7, 29}, {8, 5}, {8, 12}, {8, 19}, {8, 26}};
  for (int i = 0; i < 6; ++i) {
    astSlotStart[i].Set(2012, days[i][0], days[i][1], 19, 0, 0);
    astSlotEnd[i].Set(2012, days[i][0], days[i][1], 21, 0, 0);
  }
}

stMon4ActDates& Mon4ActDates() {
  static stMon4ActDates s_dates;
  return s_dates;
}

MV_BEGIN_EVENT_MAP(CMon4Act)
  MV_EVENT(2, 1, &CMon4Act::OnInit)
  MV_EVENT(2, 4, &CMon4Act::OnRelease)
  MV_EVENT(2700, 3, &CMon4Act::OnRoleEntered)
  MV_EVENT(2700, 112, &CMon4Act::OnActivityMsg)
  MV_EVENT(2700, 52, &CMon4Act::OnExamMsg)
  MV_EVENT(2700, 19, &CMon4Act::OnMsg19)
MV_END_EVENT_MAP()

CMon4Act::CMon4Act() {
  // The table starts as 1000 empty slots and the pool as 1000 ready records. Adding an alarm moves
  // a record from pool to slot and removing moves it back, so the clock needs no allocation for an
  // alarm later on.
  m_vecAlarms.resize(kAlarmSlots);
  m_vecAlarmPool.reserve(kAlarmSlots);
  for (int i = 0; i < kAlarmSlots; ++i) m_vecAlarmPool.push_back(std::make_unique<stAlarmUnit>());
}

CMon4Act::~CMon4Act() = default;

void CMon4Act::ReportLine(int nLine) { ReportFailedCheck(GetKernel(), kSource, nLine); }

int CMon4Act::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  bool bMissing = false;
  stMon4ActHost& h = s_host;
  h.pUI = Find<IGameUI>(pKernel, MV_KEY(kGameUI), bMissing);
  h.pLogin = Find<ILoginMgr>(pKernel, MV_KEY(kLoginMgr), bMissing);
  h.pItemwise = Find<IItemwise>(pKernel, MV_KEY(kItemwise), bMissing);
  h.pRemind = Find<IRemindSystem>(pKernel, MV_KEY(kRemindSystem), bMissing);
  h.pActors = Find<IActorMgr>(pKernel, MV_KEY(kActorMgr), bMissing);
  h.pChannel = Find<IMsgChannel>(pKernel, MV_KEY(kMsgChannel), bMissing);
  // Looked up without the flag: its absence is not reported as a missing module.
  h.pSafeLock = FindModuleQuiet<ISafeLock>(pKernel, MV_KEY(kSafeLock));
  h.pSync = Find<ISync>(pKernel, MV_KEY(kSync), bMissing);
  h.pTables = Find<IResourceMgr>(pKernel, MV_KEY(kResourceMgr), bMissing);
  h.pArea = Find<ISceneArea>(pKernel, MV_KEY(kSceneArea), bMissing);
  h.pFiles = Find<IVFile>(pKernel, MV_KEY(kVFile), bMissing);
  h.pNotice = Find<IActivityNotice>(pKernel, MV_KEY(kActivityNotice), bMissing);
  h.pHelperA = Find<IActivityHelper>(pKernel, MV_KEY(kActivityHelperA), bMissing);
  h.pHelperB = Find<IActivityHelper>(pKernel, MV_KEY(kActivityHelperB), bMissing);
  // Our host keeps the texts that table 72's rows refer to.
  h.pTexts = FindModuleQuiet<ITextStore>(pKernel, MV_KEY(kTextStore));
  // Reported once, however many modules were not found.
  if (bMissing) ReportLine(kMissingModuleLine);
  // The hub publishes the same service; a failed lookup leaves its one.
  if (h.pSync != nullptr) SetServerTimeService(h.pSync);
  if (h.pUI != nullptr) RegisterScriptFunctions();
  if (h.pTables != nullptr) {
    // Both arrays are read with the same index, so a table pointer and its type must keep the same
    // position.
    IRecordTable** const tables[] = {&m_pItemTable, &m_pActTable, &m_pTextTable, &m_pAlarmTable, &m_pConfigTable};
    const int types[] = {activity_tables::kItems, activity_tables::kActivities, activity_tables::kTexts,
                         activity_tables::kAlarms, activity_tables::kConfig};
    for (int i = 0; i < 5; ++i) {
      *tables[i] = h.pTables->GetTable(types[i]);
      if (*tables[i] == nullptr && pKernel != nullptr) ReportLine(kMissingTableLine);
    }
  }
  LoadSignDates();
  return 0;
}

// Without a UI module nothing is torn down here. Otherwise the script registrations go first, then
// the queue, then the records. The slot table keeps its length with null entries, while the
// emptied pool makes a later AddAlarm return -1.
int CMon4Act::OnRelease(stEvent*) {
  if (s_host.pUI != nullptr) {
    s_host.pUI->UnregisterAll(GetId());
    // The records go with the module's registrations: no script reaches
    // them any more, and the tick finds every slot empty.
    m_dqAlarmShow.clear();
    for (std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) pSlot.reset();
    m_vecAlarmPool.clear();
  }
  return 0;
}

int CMon4Act::OnRoleEntered(stEvent*) {
  stMon4ActProcess& proc = Mon4ActProcess();
  if (proc.bPlaceItem && s_host.pItemwise != nullptr) {
    // Made only for a container there is; kept by the container or freed.
    if (IItemContainer* pContainer = s_host.pItemwise->GetContainer(kPlacementContainer)) {
      if (IItemInstance* pItem = s_host.pItemwise->CreateItemById(kPlacementItem)) {
        // The flag drops only once the container takes the item, so a missing container or a
        // refusal is tried again at the next role entry.
        if (pContainer->SetItem(0, pItem, 1)) {
          proc.bPlaceItem = false;
        } else {
          pItem->Release();
        }
      }
    }
  }
  if (proc.bFirstEntry) {
    // Cleared before the load, so the load is attempted once per process whatever its outcome.
    proc.bFirstEntry = false;
    FirstAlarmLoad();
  }
  RefreshButtons();
  return 0;
}

// The event's second parameter carries the address of the reply body; a null event or body is
// ignored. Byte 0 picks the handler, and unknown groups are dropped.
int CMon4Act::OnActivityMsg(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, activity_msg::kActivityReplySize);
  switch (body.U8(0)) {
    case activity_msg::kGroupActivityReply: {
      const int nSub = body.U16(activity_msg::kOpReplyAtSub);
      if (nSub == activity_msg::kSubDailySign || nSub == activity_msg::kSubRepSign) OnSignReply(body);
      break;
    }
    case activity_msg::kGroupCounters:
      OnCountersReply(body);
      break;
    case activity_msg::kGroupLottery:
      OnLotteryReply(body);
      break;
    case activity_msg::kGroupProgress:
      OnProgressReply(body);
      break;
    default:
      break;
  }
  return 0;
}

int CMon4Act::OnMsg19(stEvent*) {
  SetWidgetShown(UnscrambleText(mon4act_names::kWgtExamEnter), false);
  SetWidgetShown(UnscrambleText(mon4act_names::kWgtExamDlg), false);
  return 0;
}

void CMon4Act::SetWidgetVar(const char* szPath, const stUIVar& var) {
  if (s_host.pUI == nullptr) return;
  if (IUIControl* pControl = s_host.pUI->FindControl(szPath)) pControl->SetVar(var);
}

void CMon4Act::SetWidgetShown(const char* szPath, bool bShown) {
  stUIVar var;
  var.nProp = UIVAR_SHOWN;
  var.dValue = bShown ? 1.0 : 0.0;
  SetWidgetVar(szPath, var);
}

void CMon4Act::SetWidgetText(const char* szPath, const std::string& strText) {
  stUIVar var;
  var.nProp = UIVAR_TEXT;
  var.strValue = strText;
  SetWidgetVar(szPath, var);
}

IScript* CMon4Act::Script() { return s_host.pUI != nullptr ? s_host.pUI->GetScript() : nullptr; }

int CMon4Act::Update(unsigned) {
  stMon4ActProcess& proc = Mon4ActProcess();
  const std::uint32_t nNow = platform::GetTickCount();
  // The first call only records the time, so the first real tick comes at least 2 seconds later.
  if (!proc.bTicked) {
    proc.bTicked = true;
    proc.nLastTick = nNow;
    return 0;
  }
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x00000800 it
  // gives 0x900, or 2304 ms, and the tick runs.
  if (static_cast<std::uint32_t>(nNow - proc.nLastTick) < kTickMs) return 0;
  proc.nLastTick = nNow;
  const int nPhase = GetSlotPhase();
  // Both notices hang on a change between two ticks. nLastPhase starts at -1, so a process that
  // starts inside phase 2 sends no entry notice, yet still fires the event when the phase ends.
  if (proc.nLastPhase == 2 && nPhase != 2) FireExamEvent(activity_events::kExamSlotLeft);
  if (proc.nLastPhase == 1 && nPhase == 2 && s_host.pNotice != nullptr) {
    s_host.pNotice->Notify(activity_events::kNoticeKind, activity_events::kNoticeValue);
  }
  proc.nLastPhase = nPhase;
  AlarmTick();
  return 0;
}

// The lottery request goes out before any check, even when no tip can be shown. A result of 0
// therefore does not prove that a tip appeared.
int CMon4Act::ShowAwardTip(int nRowId, int nNth, int nMask) {
  SendLotteryRequest(activity_msg::kLotLottery);
  if (s_host.pRemind == nullptr) return 0;
  const void* pRow = m_pActTable != nullptr ? m_pActTable->Find(nRowId, 4) : nullptr;
  // The nNth set bit of the mask among bits 1..20.
  int nAward = 0;
  const std::uint32_t nBits = static_cast<std::uint32_t>(nMask);
  // With nMask 0x1A, bits 1, 3 and 4 are set; nNth 2 stops at bit 3, so nAward is 3 and the entry
  // is read 8 bytes into the row's list. An nNth below 1 matches nothing.
  for (int j = 1, nSeen = 0; j <= kAwardBits && nAward == 0; ++j) {
    if ((nBits >> j & 1u) != 0 && ++nSeen == nNth) nAward = j;
  }
  // Tested before the row and item lookups, so a missing bit gives -1 even when the row is missing
  // too.
  if (nAward == 0) return -1;
  if (pRow == nullptr || m_pItemTable == nullptr) return 0;
  const CByteReader row = activity::RowReader(m_pActTable, pRow);
  const void* pItem = m_pItemTable->Find(row.I32(activity_tables::kActAtEntries + 4 * (nAward - 1)), 4);
  if (pItem == nullptr) return 0;
  const CByteReader item = activity::RowReader(m_pItemTable, pItem);
  const std::string strName(item.Text(activity_tables::kItemAtName, item.Size()));
  char szTip[kAwardTipBytes];
  SafeSprintf(szTip, sizeof szTip, UnscrambleText(mon4act_names::kFmtAwardTip), nNth, strName.c_str());
  SetWidgetShown(UnscrambleText(mon4act_names::kWgtAwardTip), true);
  SetWidgetText(UnscrambleText(mon4act_names::kWgtAwardTipText), activity::CutText(szTip, sizeof szTip - 1));
  return 0;
}

MV_MODULE_FACTORY(CMon4Act, CreateMon4Act)
