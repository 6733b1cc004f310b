// The alarm dialog's script function: one command number and its
// arguments; every command pushes one result.
#include <algorithm>
#include <cstring>
#include <lua.hpp>
#include <vector>

#include "framework/GbkText.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "instances/activities/mon4act/Mon4Act.h"

namespace {
using activity::ScriptArgInt;
using activity::ScriptArgText;
using activity::ScriptArgTruncated;

// Applies to one weekday, not to all alarms together; AddAlarmsFromScript compares it with the
// active alarms whose nWDay is that day.
constexpr int kMaxPerDay = 36;
constexpr int kRemindDayFull = 55373, kRemindAdded = 55372;
// Sunday comes first, so the index agrees with tm_wday and with nWDay.
constexpr const char* kDayNames[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
constexpr int kMinutesPerDay = 1440;

// The returned 1 tells Lua how many results lie on the stack, so a command can end with this call
// and keep the one-result rule.
int PushNil(lua_State* L) {
  lua_pushnil(L);
  return 1;
}

// Packs the date into decimal digits: 5 March 2024 gives 20240305. Equal numbers mean the same
// day.
int TodayNumber() {
  stDateTime today;
  today.SetToday();
  return today.nYear * 10000 + today.nMonth * 100 + today.nDay;
}

// Minutes of a stored time of day, moved by five and wrapped at midnight.
int MovedTime(int nTime, bool bLater) {
  // The time is stored as hour * 100 + minute, so it is turned into plain minutes first: 2358
  // becomes 23 * 60 + 58 = 1438.
  long long m = static_cast<long long>(nTime / 100) * 60 + nTime % 100;
  if (bLater) {
    // From 23:55 on, the step crosses midnight: 1438 is not below 1435, so it becomes 1438 - 1435
    // = 3, which is stored as 3 (00:03).
    m = m < kMinutesPerDay - 5 ? m + 5 : m - (kMinutesPerDay - 5);
  } else {
    // The reverse wrap: minute 3 becomes 3 + 1435 = 1438, stored as 2358.
    m = m > 4 ? m - 5 : m + (kMinutesPerDay - 5);
  }
  const long long n = m / 60 * 100 + m % 60;
  return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : static_cast<int>(n));
}
}  // namespace

// Argument 1 is the command and its own arguments start at 2. Commands that only act break out of
// the switch and return nil. An argument that cannot be read skips the action, and the script gets
// the same nil as after a success.
int CMon4Act::AlarmCommand(lua_State* L) {
  int nCommand = 0;
  if (lua_gettop(L) < 1 || !ScriptArgInt(L, 1, nCommand)) return PushNil(L);
  int a = 0, b = 0;
  switch (nCommand) {
    case 1:
      return PushNow(L);
    case 2:
      // 0 to 6 are weekdays from Sunday on; 7 asks for today and is resolved in ListAlarms.
      if (!ScriptArgInt(L, 2, a) || a < 0 || a > 7) return PushNil(L);
      return ListAlarms(L, a);
    case 3:
      if (ScriptArgInt(L, 2, a)) DeleteAlarm(a);
      break;
    case 4:
      if (ScriptArgInt(L, 2, a)) LaterByFive(a);
      break;
    case 5:
      if (ScriptArgInt(L, 2, a)) EarlierByFive(a);
      break;
    case 6:
      AddAlarmsFromScript(L);
      break;
    case 7:
      NextAlarm();
      break;
    case 8:
      if (ScriptArgInt(L, 2, a) && ScriptArgInt(L, 3, b)) ConfirmAlarm(a, b);
      break;
    case 9:
      if (ScriptArgTruncated(L, 2, a)) SetAlarmSwitch(a);
      break;
    case 10:
      lua_pushinteger(L, m_nAlarmSwitch);
      return 1;
    default:
      break;
  }
  return PushNil(L);
}

int CMon4Act::PushNow(lua_State* L) {
  IScript* pScript = Script();
  if (pScript == nullptr) return PushNil(L);
  stDateTime now;
  now.SetNow();
  activity::CScriptTable table(L, pScript);
  table.Int("nYear", now.nYear);
  table.Int("nMon", now.nMonth);
  table.Int("nDay", now.nDay);
  table.Int("nHour", now.nHour);
  table.Int("nMin", now.nMinute);
  table.Int("nSec", now.nSecond);
  table.Int("nWDay", now.ToTm().tm_wday);
  return 1;
}

// Builds one weekday's list in three steps: find the date meant, collect the active alarms whose
// first remind time falls on it, then sort and write them. The slots themselves are not reordered,
// because the sort works on pointers.
int CMon4Act::ListAlarms(lua_State* L, int nDay) {
  IScript* pScript = Script();
  if (pScript == nullptr) return PushNil(L);
  if (nDay == 7) {
    stDateTime now;
    now.SetNow();
    nDay = now.ToTm().tm_wday;
  }
  stDateTime today;
  today.SetToday();
  const stDateTime target = *WeekDayOf(today, nDay);
  std::vector<const stAlarmUnit*> listed;
  for (const std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) {
    const stAlarmUnit* pAlarm = pSlot.get();
    if (pAlarm == nullptr || !IsAlarmActive(*pAlarm)) continue;
    // The calendar date of the first remind time decides, not nWDay, so the list depends on
    // ComputeRemindTimes having been run after a change of time.
    const stDateTime& first = pAlarm->astRemindTime[0];
    if (first.nYear == target.nYear && first.nMonth == target.nMonth && first.nDay == target.nDay) listed.push_back(pAlarm);
  }
  // By status, then time of day; equal pairs keep the slot order.
  std::stable_sort(listed.begin(), listed.end(), [](const stAlarmUnit* x, const stAlarmUnit* y) {
    return x->nStatus != y->nStatus ? x->nStatus < y->nStatus : x->nTime < y->nTime;
  });
  activity::CScriptTable table(L, pScript);
  table.Int("nSize", static_cast<int>(listed.size()));
  for (std::size_t k = 0; k < listed.size(); ++k) {
    const stAlarmUnit& alarm = *listed[k];
    const int n = static_cast<int>(k);
    // The position k is only the place in this sorted list, so the alarm's own nIdxInVec is passed
    // along with it.
    table.Int("item%d_nIdxInVec", n, alarm.nIdxInVec);
    table.Int("item%d_nAlarmTime", n, alarm.nTime);
    // The length is bounded by the array, so a text that fills szText without a terminating zero
    // is not read past its end.
    table.Text("item%d_nAlarmText", n, std::string(alarm.szText, strnlen(alarm.szText, sizeof alarm.szText)));
    table.Int("item%d_nAlarmStatus", n, alarm.nStatus);
  }
  return 1;
}

void CMon4Act::DeleteAlarm(int nSlot) {
  // An empty slot returns before the save, so the file is not rewritten for nothing.
  if (AlarmAt(nSlot) == nullptr) return;
  RemoveAlarm(nSlot);
  SaveAlarms();
}

void CMon4Act::LaterByFive(int nSlot) { MoveByFive(nSlot, true); }

void CMon4Act::EarlierByFive(int nSlot) { MoveByFive(nSlot, false); }

void CMon4Act::MoveByFive(int nSlot, bool bLater) {
  stAlarmUnit* pAlarm = ActiveAlarmAt(nSlot);
  if (pAlarm == nullptr) return;
  pAlarm->nTime = MovedTime(pAlarm->nTime, bLater);
  // Clears the date that ConfirmAlarm may have set, so a confirmation of the old time does not
  // count for the new one.
  pAlarm->nLastDate = 0;
  // Has to follow the change of nTime, since the remind times must match the new time before the
  // alarms are saved.
  ComputeRemindTimes(*pAlarm);
  SaveAlarms();
}

// Expects exactly eleven arguments: the command, seven day marks at 2 to 8, the hour, the minute
// and the text. Everything is checked before the first alarm is added, so a refused call changes
// nothing.
void CMon4Act::AddAlarmsFromScript(lua_State* L) {
  if (lua_gettop(L) != 11) return;
  std::vector<int> days;
  for (int d = 0; d < 7; ++d) {
    // The type test comes first because lua_tonumber would also accept the string "1". Sunday's
    // mark is argument 2 and Saturday's is argument 8.
    if (lua_type(L, d + 2) == LUA_TNUMBER && lua_tonumber(L, d + 2) == 1.0) days.push_back(d);
  }
  int nHour = -1, nMinute = -1;
  std::string_view text;
  if (days.empty() || !ScriptArgInt(L, 9, nHour) || nHour < 0 || nHour > 23 || !ScriptArgInt(L, 10, nMinute) ||
      nMinute < 0 || nMinute > 59 || !ScriptArgText(L, 11, text)) {
    return;
  }
  int anActive[7] = {};
  for (const std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) {
    // The range test on nWDay protects the index into anActive; empty slots and inactive alarms do
    // not use up the day's limit.
    if (pSlot != nullptr && pSlot->nWDay >= 0 && pSlot->nWDay <= 6 && IsAlarmActive(*pSlot)) ++anActive[pSlot->nWDay];
  }
  for (int d : days) {
    if (anActive[d] > kMaxPerDay - 1) {
      if (s_host.pRemind != nullptr) s_host.pRemind->ShowText(0, kRemindDayFull, "%s %d", kDayNames[d], kMaxPerDay);
      // One full day refuses the whole request, including the chosen days that still have room.
      return;
    }
  }
  // Cuts at a whole GBK character, so a two-byte character at the limit is dropped rather than
  // split.
  const std::string_view kept = GbkWholePrefix(text, kAlarmTextBytes);
  for (int d : days) {
    stAlarmUnit alarm;
    alarm.nWDay = d;
    alarm.nTime = nHour * 100 + nMinute;
    std::memcpy(alarm.szText, kept.data(), kept.size());
    AddAlarm(alarm);
  }
  // One save after the loop covers all the days added.
  SaveAlarms();
  if (s_host.pRemind != nullptr) s_host.pRemind->ShowRemind(kRemindAdded, 0);
}

void CMon4Act::ConfirmAlarm(int nSlot, int nSeq) {
  stAlarmUnit* pAlarm = ActiveAlarmAt(nSlot);
  // The slot alone is not enough: nSeq must match too, otherwise the confirmation is ignored.
  if (pAlarm != nullptr && pAlarm->nSeq == nSeq) pAlarm->nLastDate = TodayNumber();
}

void CMon4Act::SetAlarmSwitch(int nSwitch) {
  // Set before SaveAlarms, which writes this member into the file. The queue of alarms to show is
  // emptied whatever the new value is.
  m_nAlarmSwitch = nSwitch;
  m_dqAlarmShow.clear();
  SaveAlarms();
  if (s_host.pUI != nullptr) s_host.pUI->FireUIEvent(activity_events::kUiAlarm, "%d,%d", 2, m_nAlarmSwitch);
}
