// The alarm clock: the table of 1000 slots and its pool of records, the
// reminder times of the current Monday-based week, the 2-second tick, the
// display queue and the default alarms of table 104.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/GbkText.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/mon4act/Mon4Act.h"
#include "protocol/activities/Mon4ActNames.h"

namespace {
using namespace activity_tables;

constexpr int kLevelAttr = 103;
constexpr int kMonday = 1, kSunday = 0;
constexpr char kNoticeFormat[] = "小闹钟提示：%s";
constexpr std::size_t kNoticeBytes = 260;

// Same yyyymmdd form as nLastDate, so the two compare directly: 9 August 2016 becomes 20160809.
int DateNumber(const stDateTime& date) { return date.nYear * 10000 + date.nMonth * 100 + date.nDay; }

// nMax must not exceed 63, or the zero that ends the text would be overwritten.
void CopyText(char (&szOut)[64], std::string_view text, std::size_t nMax) {
  std::memset(szOut, 0, sizeof szOut);
  const std::string_view kept = GbkWholePrefix(text, nMax);
  std::memcpy(szOut, kept.data(), kept.size());
}

// The days Monday .. Sunday of the week today lies in (kept for the day:
// the week change recomputes every alarm at once).
const stDateTime* WeekOf(const stDateTime& today) {
  // One week is cached for all callers. The returned array is overwritten when another day is
  // asked for, so copy what must last.
  static stDateTime s_today;
  static stDateTime s_week[7];
  static bool s_bKnown = false;
  if (s_bKnown && s_today.nYear == today.nYear && s_today.nMonth == today.nMonth && s_today.nDay == today.nDay) {
    return s_week;
  }
  stDateTime monday = today;
  // Steps back from today to the nearest Monday. For Sunday 14 August 2016 that takes n = 6 and
  // gives 8 August, so Sunday closes the week and does not open it.
  for (int n = 0; n < 7; ++n) {
    const stDateTime day = today.SubDays(n);
    if (day.ToTm().tm_wday == kMonday) {
      monday = day;
      break;
    }
  }
  for (int k = 0; k < 7; ++k) s_week[k] = monday.AddDays(k);
  s_today = today;
  s_bKnown = true;
  return s_week;
}

// A decimal number filling the whole part (an empty part is none).
bool ReadDay(std::string_view part, int& nDay) {
  // Nine characters at most keep the value below 1,000,000,000, which fits an int.
  if (part.empty() || part.size() > 9) return false;
  std::size_t i = part[0] == '-' || part[0] == '+' ? 1 : 0;
  if (i == part.size()) return false;
  long n = 0;
  for (; i < part.size(); ++i) {
    if (part[i] < '0' || part[i] > '9') break;
    n = n * 10 + (part[i] - '0');
  }
  nDay = static_cast<int>(part[0] == '-' ? -n : n);
  return true;
}
}  // namespace

const stDateTime* CMon4Act::WeekDayOf(const stDateTime& today, int nWDay) {
  if (nWDay < 0 || nWDay > 6) return nullptr;
  // Shifts Sunday-based numbers to Monday-based positions: Monday 1 becomes 0 and Sunday 0 becomes
  // 6.
  return &WeekOf(today)[(nWDay + 6) % 7];
}

stAlarmUnit* CMon4Act::AlarmAt(int nSlot) const {
  if (nSlot < 0 || nSlot >= static_cast<int>(m_vecAlarms.size())) return nullptr;
  return m_vecAlarms[static_cast<std::size_t>(nSlot)].get();
}

stAlarmUnit* CMon4Act::ActiveAlarmAt(int nSlot) const {
  stAlarmUnit* pAlarm = AlarmAt(nSlot);
  return pAlarm != nullptr && IsAlarmActive(*pAlarm) ? pAlarm : nullptr;
}

// With no main actor there is no level to compare, so no alarm counts as active.
bool CMon4Act::IsAlarmActive(const stAlarmUnit& alarm) const {
  IActor* pActor = s_host.pActors != nullptr ? s_host.pActors->GetMainActor() : nullptr;
  return pActor != nullptr && pActor->GetAttribute(kLevelAttr) >= alarm.nMinLevel && alarm.nEnable == 1;
}

int CMon4Act::CountAlarms() const {
  return static_cast<int>(std::count_if(m_vecAlarms.begin(), m_vecAlarms.end(),
                                        [](const std::unique_ptr<stAlarmUnit>& p) { return p != nullptr; }));
}

// Takes a record from the pool and a free slot, and returns the slot, or -1 when either has run
// out. The record is moved only after both are found, so a failure leaves it in the pool. Slot
// index and sequence from src are replaced.
int CMon4Act::AddAlarm(const stAlarmUnit& src) {
  auto pool = std::find_if(m_vecAlarmPool.begin(), m_vecAlarmPool.end(),
                           [](const std::unique_ptr<stAlarmUnit>& p) { return p != nullptr; });
  if (pool == m_vecAlarmPool.end()) return -1;
  **pool = src;
  auto slot = std::find(m_vecAlarms.begin(), m_vecAlarms.end(), nullptr);
  if (slot == m_vecAlarms.end()) return -1;
  *slot = std::move(*pool);
  stAlarmUnit& alarm = **slot;
  alarm.nIdxInVec = static_cast<int>(slot - m_vecAlarms.begin());
  stMon4ActProcess& proc = Mon4ActProcess();
  // Slots are reused, so the sequence number is what tells a new alarm from the one that held the
  // slot before.
  alarm.nSeq = proc.nAlarmSeq;
  // Added as unsigned because signed overflow would be undefined.
  proc.nAlarmSeq = static_cast<int>(static_cast<unsigned>(proc.nAlarmSeq) + 1u);
  ComputeRemindTimes(alarm);
  return alarm.nIdxInVec;
}

// Returns the record to the pool and gives its position there, not the slot, or -1 for an empty
// slot.
int CMon4Act::RemoveAlarm(int nSlot) {
  stAlarmUnit* pAlarm = AlarmAt(nSlot);
  if (pAlarm == nullptr) return -1;
  // Its queued showings go too, but the one on screen stays at the front
  // until the player closes it.
  const int nSeq = pAlarm->nSeq;
  // Starts at the second entry to spare the front; an empty queue starts at end(), as begin() + 1
  // would be invalid.
  for (auto it = m_dqAlarmShow.empty() ? m_dqAlarmShow.end() : m_dqAlarmShow.begin() + 1; it != m_dqAlarmShow.end();) {
    it = it->nSlot == nSlot && it->nSeq == nSeq ? m_dqAlarmShow.erase(it) : it + 1;
  }
  // AddAlarm leaves a null where it took a record. That gap is refilled first, and the pool grows
  // only when it has none.
  auto pool = std::find(m_vecAlarmPool.begin(), m_vecAlarmPool.end(), nullptr);
  if (pool == m_vecAlarmPool.end()) {
    m_vecAlarmPool.push_back(nullptr);
    pool = m_vecAlarmPool.end() - 1;
  }
  *pool = std::move(m_vecAlarms[static_cast<std::size_t>(nSlot)]);
  return static_cast<int>(pool - m_vecAlarmPool.begin());
}

void CMon4Act::ComputeRemindTimes(stAlarmUnit& alarm) {
  stDateTime today;
  today.SetToday();
  const stDateTime* pDay = WeekDayOf(today, alarm.nWDay);
  // A weekday outside 0 to 6 leaves the times as they were. In a new alarm they are the lowest
  // possible value, which the tick treats as long passed, so it does not ring.
  if (pDay == nullptr) return;
  stDateTime start = *pDay;
  start.nHour = alarm.nTime / 100;
  start.nMinute = alarm.nTime % 100;
  start.nSecond = 0;
  const long long nBase = static_cast<long long>(start.ToTime());
  const int nReminders = AlarmReminders(alarm);
  for (int j = 0; j < nReminders; ++j) {
    // An alarm at 1930 with 3 reminders 5 minutes apart gets 19:30, 19:35 and 19:40. The product
    // is widened before multiplying so that a large interval cannot overflow an int.
    const long long nAt = nBase + static_cast<long long>(j) * alarm.nInterval * 60;
    if (alarm.astRemindTime[j].FromTime(static_cast<std::time_t>(nAt))) {
      alarm.anRemindSeconds[j] = static_cast<std::int64_t>(alarm.astRemindTime[j].ToTime());
    }
  }
}

void CMon4Act::AlarmTick() {
  stDateTime now, today;
  now.SetNow();
  today.Set(now.nYear, now.nMonth, now.nDay, 0, 0, 0);
  const std::int64_t nNow = static_cast<std::int64_t>(now.ToTime());
  const int nToday = DateNumber(today);
  IActor* pActor = s_host.pActors != nullptr ? s_host.pActors->GetMainActor() : nullptr;
  // The level is read once per tick instead of through IsAlarmActive for each slot; the condition
  // below must stay in step with that method.
  const int nLevel = pActor != nullptr ? pActor->GetAttribute(kLevelAttr) : 0;
  for (std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) {
    stAlarmUnit* pAlarm = pSlot.get();
    if (pAlarm == nullptr || pActor == nullptr || nLevel < pAlarm->nMinLevel || pAlarm->nEnable != 1) continue;
    const int nReminders = AlarmReminders(*pAlarm);
    for (int j = 0; j < nReminders; ++j) {
      // A reminder must be seen ahead of time to become pending. One that is already past when the
      // alarm is added goes straight from 0 to 2 and stays silent.
      if (nNow < pAlarm->anRemindSeconds[j]) {
        pAlarm->anRemindState[j] = 1;
        continue;
      }
      if (pAlarm->anRemindState[j] == 1 && pAlarm->nLastDate != nToday && m_nAlarmSwitch == 1) QueueAlarm(pAlarm);
      // Marked as passed even when the switch is off or the alarm was confirmed today, so turning
      // the switch on later does not ring old reminders.
      pAlarm->anRemindState[j] = 2;
    }
    // Status for the 19:30 example: 1 before 19:30, 0 from then until 19:40, and 2 from 19:40 on.
    // A count outside 1 to 5 leaves it unchanged.
    if (pAlarm->nRemindCount >= 1 && pAlarm->nRemindCount <= kAlarmMaxReminders) {
      if (nNow < pAlarm->anRemindSeconds[0]) {
        pAlarm->nStatus = 1;
      } else if (nNow < pAlarm->anRemindSeconds[nReminders - 1]) {
        pAlarm->nStatus = 0;
      } else {
        pAlarm->nStatus = 2;
      }
    }
  }
  // A new week: every alarm gets this week's times; Monday 00:00 has
  // passed by now and rings at once, under the conditions of any ring.
  stMon4ActProcess& proc = Mon4ActProcess();
  const int nWeekday = today.ToTm().tm_wday;
  // Needs a tick on Sunday followed by one on Monday. It comes after the loop above so that
  // reminders due around midnight are still judged by the old week's times: the third of a Sunday
  // 23:50 alarm falls on Monday 00:00 and can ring first.
  if (nWeekday == kMonday && proc.nLastWeekday == kSunday) {
    for (std::unique_ptr<stAlarmUnit>& pSlot : m_vecAlarms) {
      stAlarmUnit* pAlarm = pSlot.get();
      if (pAlarm == nullptr) continue;
      ComputeRemindTimes(*pAlarm);
      // Other alarms whose new time lies ahead become pending at the next tick. This one can't,
      // because its time is already behind.
      if (pAlarm->nWDay != kMonday || pAlarm->nTime != 0) continue;
      if (IsAlarmActive(*pAlarm) && m_nAlarmSwitch == 1 && pAlarm->nLastDate != nToday) QueueAlarm(pAlarm);
      pAlarm->anRemindState[0] = 2;
    }
  }
  proc.nLastWeekday = nWeekday;
}

// Shows the alarm at once only if nothing is queued; otherwise it waits until NextAlarm reaches
// it. The queue holds slot and sequence, not the pointer, because a record may go back to the pool
// and be reused while it waits.
void CMon4Act::QueueAlarm(stAlarmUnit* pAlarm) {
  if (pAlarm == nullptr) return;
  const bool bWasEmpty = m_dqAlarmShow.empty();
  m_dqAlarmShow.push_back({pAlarm->nIdxInVec, pAlarm->nSeq});
  if (bWasEmpty) ShowFront();
}

void CMon4Act::NextAlarm() {
  if (m_dqAlarmShow.empty()) return;
  // Drops the entry now on screen, then shows the next one that is still valid.
  m_dqAlarmShow.pop_front();
  ShowFront();
}

void CMon4Act::ShowFront() {
  // An entry whose slot no longer holds that alarm is passed over.
  while (!m_dqAlarmShow.empty()) {
    const stAlarmShow front = m_dqAlarmShow.front();
    const stAlarmUnit* pAlarm = AlarmAt(front.nSlot);
    if (pAlarm != nullptr && pAlarm->nSeq == front.nSeq) {
      ShowAlarm(*pAlarm);
      return;
    }
    m_dqAlarmShow.pop_front();
  }
}

void CMon4Act::ShowAlarm(const stAlarmUnit& alarm) {
  // Posted before the UI check, so listeners hear of the alarm even without a UI; the channel
  // notice below is skipped in that case.
  PostGlobalEvent(activity_events::kAlarmShownClass, activity_events::kAlarmShownId,
                  static_cast<EventParam>(activity_events::kAlarmShownValue), 0, 0, 0, false);
  if (s_host.pUI == nullptr) return;
  const std::string_view text(alarm.szText, strnlen(alarm.szText, sizeof alarm.szText));
  const std::string_view text2(alarm.szText2, strnlen(alarm.szText2, sizeof alarm.szText2));
  // The texts stand between single quotes in the script arguments, so they are escaped first.
  s_host.pUI->FireUIEvent(activity_events::kUiAlarm, "%d,%d,%d,'%s','%s'", 1, alarm.nIdxInVec, alarm.nSeq,
                          EscapeScriptText(text).c_str(), EscapeScriptText(text2).c_str());
  char szNotice[kNoticeBytes * 2];
  std::snprintf(szNotice, sizeof szNotice, kNoticeFormat, std::string(text).c_str());
  if (s_host.pChannel != nullptr) s_host.pChannel->AddNotice(activity::CutText(szNotice, kNoticeBytes - 1).c_str());
}

// Adds one alarm per listed weekday for the enabled table rows with an id of at least nFrom.
// Alarms already in the table are not compared, so merging the same ids twice gives duplicates.
void CMon4Act::MergeDefaultAlarms(int nFrom) {
  if (m_pAlarmTable == nullptr) return;
  const int nRows = m_pAlarmTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const CByteReader row = activity::RowReader(m_pAlarmTable, m_pAlarmTable->GetAt(i));
    if (row.Size() == 0) continue;
    const int nId = row.I32(0);
    if (nId < nFrom) continue;
    // Raised before the row's time, days and enable flag are looked at, so a row that yields no
    // alarm still counts.
    m_nMaxIndex = std::max(m_nMaxIndex, nId);
    const std::string strTime(row.Text(kAlarmAtTime, kAlarmTimeSize));
    int nHour = 0, nMinute = 0;
    const bool bTime = std::sscanf(strTime.c_str(), "%d:%d", &nHour, &nMinute) == 2 && nHour >= 0 && nHour <= 23 &&
                       nMinute >= 0 && nMinute <= 59;
    const std::string_view days = row.Text(kAlarmAtDays, kAlarmDaysSize);
    // For "1,3,5" the start moves 0, 2, 4 and then 6, past the size of 5, giving three alarms. An
    // empty list makes one pass, whose empty part is rejected.
    for (std::size_t nStart = 0; nStart <= days.size();) {
      std::size_t nComma = days.find(',', nStart);
      if (nComma == std::string_view::npos) nComma = days.size();
      int nDay = -1;
      const bool bDay = ReadDay(days.substr(nStart, nComma - nStart), nDay) && nDay >= 0 && nDay <= 6;
      // Advanced before the continue, or a bad part would be read forever.
      nStart = nComma + 1;
      if (!bDay || !bTime) continue;
      stAlarmUnit alarm;
      alarm.nId = nId;
      alarm.nEnable = row.I8(kAlarmAtEnabled);
      alarm.nRemindCount = row.I8(kAlarmAtCount);
      alarm.nInterval = row.I8(kAlarmAtInterval);
      alarm.nMinLevel = row.I16(kAlarmAtLevel);
      CopyText(alarm.szText, row.Text(kAlarmAtText, kAlarmTextSize), 63);
      // Rows too short to hold a second text get an empty one.
      CopyText(alarm.szText2, row.Size() > kAlarmAtText2 ? row.Text(kAlarmAtText2, row.Size() - kAlarmAtText2) : "", 62);
      alarm.nWDay = nDay;
      alarm.nTime = nHour * 100 + nMinute;
      if (alarm.nEnable == 1) AddAlarm(alarm);
    }
  }
}

void CMon4Act::ResetAlarms() {
  for (int nSlot = 0; nSlot < kAlarmSlots; ++nSlot) RemoveAlarm(nSlot);
  // RemoveAlarm spares the front entry, so the queue is emptied separately here.
  m_dqAlarmShow.clear();
  MergeDefaultAlarms(0);
  SaveAlarms();
  SetWidgetShown(UnscrambleText(mon4act_names::kWgtAlarmNew), true);
}

void CMon4Act::FirstAlarmLoad() {
  const bool bExists = s_host.pFiles != nullptr && s_host.pFiles->Exists(alarm_file::kPath, 3);
  // Loading is tried only if the file exists. A file that loads but leaves no alarms is handled
  // like a missing one, so the defaults return and are saved.
  if (bExists && LoadAlarms() == 0 && CountAlarms() != 0) return;
  MergeDefaultAlarms(0);
  SaveAlarms();
  SetWidgetShown(UnscrambleText(mon4act_names::kWgtAlarmNew), true);
}
