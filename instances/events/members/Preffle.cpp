/*
 * Loads the event schedule, asks the server for event states, and gives the UI scripts rows,
 * states and countdowns. Init finds the modules and reads the schedule; SendListQuery asks about
 * the events whose notice value is set, and OnMiscMsg stores the answers in m_abState and tells
 * the UI. Scripts read back through BeginEventTable, which pairs an id with its row, while
 * GetNextStart turns the row's begin text into seconds. Enter opens a window or sends a request,
 * depending on the id. Rows and states are both indexed by event id, so ids are range-checked
 * before they index.
 */
#include "instances/events/members/Preffle.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>

#include "framework/ByteReader.h"
#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/ActorParts.h"
#include "host/world/Actors.h"
#include "host/world/Social.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/EventRequest.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "protocol/Keys.h"
#include "protocol/events/Messages.h"
#include "protocol/events/Tables.h"

namespace {
// Carries five numbers, the first telling the cases apart: 0 with the id of an event whose state
// has arrived, 1 on the first world entry, 2 with type and state from Enable.
constexpr int kEnablePreffle = 593;  // OnEnablePreffle
constexpr int kOpenFamilyGetWageDlg = 330;
constexpr int kOpenFamilyJadeExchangeDlg = 329;
constexpr int kTimedState = 3244;
constexpr int kTextStyle = 53000;
// The begin text takes bytes 3 to 50, so the end text starts at 3 + 48 = 51 and runs to the end of
// the row, whatever the row size.
constexpr std::size_t kRowAtNotice = 1, kRowAtPeriod = 2, kRowAtBegin = 3, kRowBeginSize = 48, kRowAtEnd = 51;
// The row's period types, which decide how GetNextStart reads the begin text. kTimedEvent doubles
// as an event id: event 0 alone may have this period.
enum : int { kTimedEvent = 0, kDaily = 1, kWeekly = 2, kMonthly = 3, kFirstWeekday = 4 };

// Set at load: the first world entry of the process is told once.
bool g_bFirstEntryTold = false;

// 0 is Sunday and 6 is Saturday, as in struct tm.
int Weekday(const stDateTime& date) { return date.ToTm().tm_wday; }

stDateTime At(stDateTime day, int nHour, int nMinute) {
  day.nHour = nHour;
  day.nMinute = nMinute;
  day.nSecond = 0;
  return day;
}

// The first day of the month (month may be 13: January of the next year)
// that falls on the weekday.
stDateTime FirstWeekdayOf(int nYear, int nMonth, int nWeekday) {
  if (nMonth > 12) {
    nMonth = 1;
    ++nYear;
  }
  stDateTime day(nYear, nMonth, 1, 0, 0, 0);
  // When the 1st is a Thursday (4) and Monday (1) is wanted, four steps lead to the 5th. The bound
  // of 7 ends the loop even for a weekday outside 0 to 6.
  for (int i = 0; i < 7 && Weekday(day) != nWeekday; ++i) day = day.AddDays(1);
  return day;
}
}  // namespace

CPreffle::CPreffle() {}
CPreffle::~CPreffle() {}

void CPreffle::Init(IKernel* pKernel) {
  m_pKernel = pKernel;
  m_pGameUI = MV_FIND_MODULE(IGameUI, pKernel, keys::kGameUI);
  m_pLoginMgr = MV_FIND_MODULE(ILoginMgr, pKernel, keys::kLoginMgr);
  m_pRemindSystem = MV_FIND_MODULE(IRemindSystem, pKernel, keys::kRemindSystem);
  m_pActorMgr = MV_FIND_MODULE(IActorMgr, pKernel, keys::kActorMgr);
  m_pRecordLoader = MV_FIND_MODULE(IRecordLoader, pKernel, keys::kRecordLoader);
  // Needs m_pRecordLoader from the line above, and runs before the UI check so that the rows are
  // there even without a UI.
  LoadSchedule();
  if (m_pGameUI == nullptr) return;
  hub_services::RegisterScript(m_pGameUI, "lua_GetSpecificPreffleData", &CPreffle::lua_GetSpecificPreffleData);
  hub_services::RegisterScript(m_pGameUI, "lua_GetSpecificPreffleUIData", &CPreffle::lua_GetSpecificPreffleUIData);
  hub_services::RegisterScript(m_pGameUI, "lua_AllPreffleEnter", &CPreffle::lua_AllPreffleEnter);
  hub_services::RegisterScript(m_pGameUI, "lua_SendGetAllPreffleStateReq", &CPreffle::lua_SendGetAllPreffleStateReq);
}

void CPreffle::LoadSchedule() {
  IRecordTable* pTable =
      m_pRecordLoader != nullptr ? m_pRecordLoader->LoadTable(MV_TEXT(events_tables::kScheduleFile)) : nullptr;
  if (pTable == nullptr) return;
  const int nRowSize = pTable->GetRowSize();
  if (nRowSize <= 0) return;
  m_nRowSize = static_cast<std::size_t>(nRowSize);
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) continue;
    // Read as an unsigned byte, the id cannot be negative, so the upper bound is the one check it
    // needs.
    const int nId = *static_cast<const std::uint8_t*>(pRow);
    // The row is not copied: m_apRows points into the loader's table and is good only as long as
    // that table is.
    if (nId < kSlots) m_apRows[nId] = pRow;  // a later row of the same id replaces an earlier one
  }
}

// False is the normal answer for an id the schedule lacks, and for each id when the table did not
// load; row is then left as it was.
bool CPreffle::ReadRow(int nId, stRow& row) const {
  if (nId < 0 || nId >= kSlots || m_apRows[nId] == nullptr) return false;
  const CByteReader reader(m_apRows[nId], m_nRowSize);
  row.nId = nId;
  row.nNotice = reader.U8(kRowAtNotice);
  row.nPeriodType = reader.U8(kRowAtPeriod);
  // Both texts within their fields and the row, terminated or not.
  row.strBegin = reader.TextString(kRowAtBegin, kRowBeginSize);
  row.strEnd = m_nRowSize > kRowAtEnd ? reader.TextString(kRowAtEnd, m_nRowSize - kRowAtEnd) : std::string();
  return true;
}

// Nothing to tick: countdowns are worked out when a script asks for them.
void CPreffle::Update(int) {}

void CPreffle::SendListQuery() {
  CEventRequest request(m_pLoginMgr, true);
  if (!request.Ok()) return;
  int n = 0;
  for (int nId = 0; nId < kSlots; ++nId) {
    stRow row;
    if (ReadRow(nId, row) && row.nNotice != 0) {
      // n counts the ids written, not the slots walked, so they lie packed: notices on 2, 5 and 9
      // fill the first three bytes of the list.
      request.Body().U8(events_msg::kPreffleReqAtIds + static_cast<std::size_t>(n), static_cast<unsigned>(nId));
      ++n;
    }
  }
  // The count is known once the walk is over. With no event to ask about, the request still goes
  // out with 0.
  request.GroupOp(events_msg::kGroupPreffleQuery, n);
  request.Send(events_msg::kMsgMisc);
}

void CPreffle::SendSingleQuery(int nId) {
  CEventRequest request(m_pLoginMgr, true);
  // Same layout as the list query, with a count of 1.
  request.GroupOp(events_msg::kGroupPreffleQuery, 1).Body().U8(events_msg::kPreffleReqAtIds, static_cast<unsigned>(nId));
  request.Send(events_msg::kMsgMisc);
}

void CPreffle::RefreshAllStates() {
  SendListQuery();
  if (g_bFirstEntryTold) return;
  // The flag belongs to the process, not the object: later world entries still send the list query
  // but do not fire this event again.
  g_bFirstEntryTold = true;
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kEnablePreffle, "%d,%d,%d,%d,%d", 1, 0, 0, 0, 0);
}

int CPreffle::OnEvent1816(stEvent* pEvent) {
  // GetNextStart counts event 0 down by this timed state, so that event is asked about again;
  // other state ids are ignored.
  if (pEvent != nullptr && pEvent->nParam2 == kTimedState) SendSingleQuery(kTimedEvent);
  return 0;
}

int CPreffle::OnEvent1818(stEvent* pEvent) { return OnEvent1816(pEvent); }

void CPreffle::OnMiscMsg(stEvent* pEvent) {
  if (pEvent == nullptr) return;
  // nParam2 holds the payload's address as a number.
  const CByteReader body = MiscReplyBody(reinterpret_cast<const void*>(pEvent->nParam2));
  // Replies of other groups leave here, before their result reaches AcceptResult.
  if (body.Size() == 0 || body.U8(0) != events_msg::kGroupPreffleQuery) return;
  if (!AcceptResult(m_pRemindSystem, MiscReplyResult(body))) return;
  const int n = body.U8(events_msg::kPreffleAtCount);
  if (n >= kSlots) return;
  for (int i = 0; i < n; ++i) {
    // Each pair is an id byte and a state byte: pair 3 has its id at offset 6 and its state at 7
    // from the start of the pairs.
    const std::size_t nAt = events_msg::kPreffleAtPairs + 2 * static_cast<std::size_t>(i);
    const int nId = body.U8(nAt);
    if (nId >= kSlots) continue;
    // Stored before the UI event is fired, so a script that asks for the event in answer reads the
    // new state.
    m_abState[nId] = body.U8(nAt + 1);
    if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kEnablePreffle, "%d,%d,%d,%d,%d", 0, nId, 0, 0, 0);
  }
}

void CPreffle::Enable(int nType, int nState) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kEnablePreffle, "%d,%d,%d,%d,%d", 2, nType, nState, 0, 0);
}

int CPreffle::GetNextStart(int nId, int nState) {
  stRow row;
  // Countdowns exist for ids 0 to 20, though rows and states are kept for ids up to 49.
  if (nId < 0 || nId > kLastEvent || !ReadRow(nId, row)) return 0;
  stDateTime now, today;
  if (!now.SetNow() || !today.SetToday()) return 0;
  const stDateTime midnight = today.AddDays(1);
  int a = 0, b = 0, c = 0;
  // The text must start with '#'. Daily rows give hour:minute, monthly rows day:hour:minute, both
  // weekday kinds weekday:hour:minute. "#20:30" fills two fields, enough for a daily row and too
  // few for the others; an empty text gives -1 and fails each check on nFields.
  const int nFields = std::sscanf(row.strBegin.c_str(), "#%d:%d:%d", &a, &b, &c);
  stDateTime target;
  switch (row.nPeriodType) {
    case kDaily:
      if (nFields < 2) return 0;
      // Counts to tomorrow's start, even when today's hour is still ahead.
      target = At(today.AddDays(1), a, b);
      break;
    case kWeekly: {
      if (nFields < 3) return 0;
      // Lets a row write Sunday as 7 or 0. A negative remainder is refused below, since no weekday
      // would match it and the search would not end.
      const int nWeekday = a % 7;
      if (nWeekday < 0) return 0;
      // Goes to the first Monday after today, then on to the weekday, so the start lies in the
      // next Monday-to-Sunday week. On a Wednesday, a row for Friday gives the Friday nine days
      // ahead, not the one in two days.
      stDateTime day = today.AddDays(1);
      while (Weekday(day) != 1) day = day.AddDays(1);
      while (Weekday(day) != nWeekday) day = day.AddDays(1);
      target = At(day, b, c);
      break;
    }
    case kMonthly:
      if (nFields < 3) return 0;
      // The start is in the following month; December has to roll over to January by hand.
      target = today.nMonth == 12 ? stDateTime(today.nYear + 1, 1, a, b, c, 0)
                                  : stDateTime(today.nYear, today.nMonth + 1, a, b, c, 0);
      break;
    case kFirstWeekday: {
      if (nFields < 3 || a < 0 || a > 6) return 0;
      target = At(FirstWeekdayOf(today.nYear, today.nMonth, a), b, c);
      // Once this month's start is reached or past, next month's counts. In December this passes
      // month 13, which FirstWeekdayOf turns into January.
      if (!now.IsEarlier(target)) target = At(FirstWeekdayOf(today.nYear, today.nMonth + 1, a), b, c);
      break;
    }
    case kTimedEvent: {
      if (nId != kTimedEvent) return 0;
      IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
      IBehaviorState* pBehaviour = pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
      if (pBehaviour == nullptr) return 0;
      const int nToMidnight = midnight.DiffSeconds(now);
      // The timed state's value is its remaining milliseconds; a value
      // below 0 is none left (it must not win the unsigned comparison).
      IStateObject* pTimed = pBehaviour->GetStateObject(kTimedState);
      // Without the timed state, the countdown runs to the end of the day.
      if (pTimed == nullptr) return nToMidnight;
      const int nRemaining = std::max(pTimed->GetValue(), 0) / 1000;
      // In state 2 the longer wait counts: with 90 seconds left on the timed state and 3600 to
      // midnight the result is 3600, in other states 90.
      return nState == 2 ? std::max(nRemaining, nToMidnight) : nRemaining;
    }
    default:
      return 0;
  }
  return target.DiffSeconds(now);
}

bool CPreffle::HasFamily() const {
  // Looked up on each call instead of being kept by Init; a missing module, a null name and an
  // empty name all count as no family.
  IFamily* pFamily = FindModuleQuiet<IFamily>(m_pKernel, MV_KEY(kFamily));
  const char* szName = pFamily != nullptr ? pFamily->GetFamilyName() : nullptr;
  return szName != nullptr && szName[0] != '\0';
}

void CPreffle::Enter(int nId) {
  if (nId < 0 || nId > kLastEvent) return;
  // Ids 4 to 7 need a family, so the check comes before a window is opened or a request is sent
  // for them.
  if (nId >= 4 && nId <= 7 && !HasFamily()) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(0, kTextStyle, "请先加入家族");
    return;
  }
  switch (nId) {
    case 6:
      if (m_pLoginMgr != nullptr) m_pLoginMgr->SendGlobalEvent(4900, 9, 0, 0, 0, 0);
      return;
    case 4:
      if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenFamilyGetWageDlg, "%s", MV_TEXT(""));
      return;
    case 5:
      if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOpenFamilyJadeExchangeDlg, "%s", MV_TEXT(""));
      return;
    case events_msg::kPreffleFamilyEvent: {
      CEventRequest request(m_pLoginMgr, true);
      request.Body().I16(0, events_msg::kPreffleFamilyGroup).U8(2, events_msg::kPreffleFamilyEvent);
      request.Send(events_msg::kMsgFamily);
      return;
    }
    default: {
      CEventRequest request(m_pLoginMgr, true);
      // Ids without a case of their own share one request, with the event id in the place where
      // the query puts its count.
      request.GroupOp(events_msg::kGroupPreffleEnter, nId);
      request.Send(events_msg::kMsgMisc);
      return;
    }
  }
}

bool CPreffle::BeginEventTable(lua_State* L, stEventTable& table, int& nResults) {
  // Set first because callers return it as it stands on failure: 0 while nothing is pushed, 1 once
  // PushTableOrNil is to push a table or nil.
  nResults = 0;
  table.pSelf = GetSingleton();
  if (table.pSelf == nullptr || !HasArgCount(L, 1)) return false;
  nResults = 1;
  table.nId = TruncatedIntArg(L, 1);
  IGameUI* pUI = table.pSelf->m_pGameUI;
  table.pScript = pUI != nullptr ? pUI->GetScript() : nullptr;
  // The order matters: ReadRow runs last, after the id and the script helper have passed, and
  // fills table.row for the caller.
  return PushTableOrNil(L, table.nId >= 0 && table.nId <= kLastEvent && table.pScript != nullptr &&
                               table.pSelf->ReadRow(table.nId, table.row));
}

int CPreffle::lua_GetSpecificPreffleData(lua_State* L) {
  stEventTable table;
  int nResults = 0;
  if (!BeginEventTable(L, table, nResults)) return nResults;
  const int nId = table.nId;
  const stRow& row = table.row;
  IScript* pScript = table.pScript;
  pScript->SetInt(L, "nType", nId, -1);
  pScript->SetInt(L, "nNotice", row.nNotice, -1);
  pScript->SetInt(L, "nPeriodType", row.nPeriodType, -1);
  pScript->SetString(L, "szBegin", row.strBegin.c_str(), -1);
  pScript->SetString(L, "szEnd", row.strEnd.c_str(), -1);
  pScript->SetInt(L, "nCurState", table.pSelf->m_abState[nId], -1);
  return 1;
}

int CPreffle::lua_GetSpecificPreffleUIData(lua_State* L) {
  stEventTable table;
  int nResults = 0;
  if (!BeginEventTable(L, table, nResults)) return nResults;
  const int nId = table.nId;
  IScript* pScript = table.pScript;
  const int nState = table.pSelf->m_abState[nId];
  int nShowTime = 0, nTimeInSec = 0, nNeedFlash = 0;
  // States 0 to 2 show a countdown, 3 flashes, higher ones do neither. States start at 0, so an
  // event the server has not answered for yet gets a countdown.
  if (nState <= 2) {
    nShowTime = 1;
    nTimeInSec = table.pSelf->GetNextStart(nId, nState);
  } else if (nState == 3) {
    nNeedFlash = 1;
  }
  if (nState <= 3) {
    // Event 5 shows neither time nor flash in these states. Event 2 keeps its countdown but does
    // not flash, so in state 3 it returns zeros.
    if (nId == 5) nShowTime = nTimeInSec = nNeedFlash = 0;
    if (nId == 2) nNeedFlash = 0;
  }
  pScript->SetInt(L, "nType", nId, -1);
  pScript->SetInt(L, "nShowTime", nShowTime, -1);
  pScript->SetInt(L, "nTimeInSec", nTimeInSec, -1);
  pScript->SetInt(L, "nNeedFlash", nNeedFlash, -1);
  return 1;
}

int CPreffle::lua_AllPreffleEnter(lua_State* L) {
  CPreffle* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 1)) pSelf->Enter(TruncatedIntArg(L, 1));
  return 0;
}

int CPreffle::lua_SendGetAllPreffleStateReq(lua_State* L) {
  CPreffle* pSelf = GetSingleton();
  if (pSelf != nullptr && HasArgCount(L, 0)) pSelf->SendListQuery();
  return 0;
}
