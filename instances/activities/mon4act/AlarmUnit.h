#pragma once
// One weekly alarm of the alarm clock, as the clock keeps it in memory.
#include <cstdint>
#include <limits>

#include "framework/DateTime.h"

constexpr int kAlarmSlots = 1000;
constexpr int kAlarmMaxReminders = 5;
constexpr int kAlarmTextBytes = 63;

struct stAlarmUnit {
  int nId = -1;  // default row (table 104) it came from; -1 made by the player or read from an old file
  int nWDay = 0;  // 0 = Sunday .. 6 = Saturday
  int nTime = 0;  // hour * 100 + minute
  char szText[64] = {};
  int nRemindCount = 3;
  int nInterval = 5;  // minutes between reminders
  int nEnable = 1;
  int nMinLevel = 1;
  int nLastDate = 0;  // yyyymmdd the player confirmed it on; 0 never
  int anRemindState[kAlarmMaxReminders] = {};  // 0 unseen, 1 pending, 2 passed
  stDateTime astRemindTime[kAlarmMaxReminders];
  int nStatus = 3;
  int nIdxInVec = -1;
  int nSeq = 0;
  char szText2[64] = {};
  // astRemindTime as seconds, kept with them so the 2-second tick compares
  // numbers instead of converting five dates per alarm.
  std::int64_t anRemindSeconds[kAlarmMaxReminders] = {
      std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::int64_t>::min()};
};

// The reminders an alarm has: its count held to 0..5.
inline int AlarmReminders(const stAlarmUnit& alarm) {
  return alarm.nRemindCount < 0 ? 0 : (alarm.nRemindCount > kAlarmMaxReminders ? kAlarmMaxReminders : alarm.nRemindCount);
}
