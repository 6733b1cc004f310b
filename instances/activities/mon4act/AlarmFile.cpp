/*
 * Turns the alarm clock's save file into records and back, working on bytes in memory. Parsing
 * picks the header layout and record size by the stored version, then copies records until the
 * declared count, the caller's limit or the bytes run out. Writing produces version 4 alone, so an
 * older file that is loaded and saved changes format. The enable flag is not stored, and a parsed
 * alarm keeps its default of 1.
 */
#include "instances/activities/mon4act/AlarmFile.h"

#include <cstring>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/GbkText.h"
#include "protocol/activities/Messages.h"

using namespace alarm_file;

namespace {

// A stored text may fill its field without a terminator: it is cut to
// 63 bytes on a character boundary.
void CopyText(char (&szOut)[64], std::string_view text) {
  // Clearing all 64 bytes first supplies the terminator, since at most 63 are copied after it.
  std::memset(szOut, 0, sizeof szOut);
  const std::string_view kept = GbkWholePrefix(text, sizeof szOut - 1);
  std::memcpy(szOut, kept.data(), kept.size());
}

}  // namespace

// Sized by version 4's three header numbers and its 156-byte records; a negative count is taken as
// 0.
std::size_t AlarmFileBytesFor(int nRecords) {
  return kAtHeader + 3 * 4 + static_cast<std::size_t>(nRecords < 0 ? 0 : nRecords) * kRecordSize4;
}

bool ParseAlarmFile(const std::string& bytes, int nMaxRecords, stAlarmFile& out) {
  // Resetting first means a failed parse leaves no records from an earlier use of out.
  out = stAlarmFile();
  const CByteReader file(bytes.data(), bytes.size());
  // The magic compares as a text: its NUL must be where the magic's is.
  if (file.Text(0, kMagicSize) != std::string_view(kMagic) || !file.Has(0, kMagicSize)) return false;
  out.nVersion = file.I32(kAtVersion);
  std::size_t nAt = kAtHeader;
  std::int32_t nNum = 0;
  switch (out.nVersion) {
    case kVersion1:
      // Version 1 has the count alone; version 2 puts the switch before it, and versions 3 and 4
      // add the highest id after it.
      nNum = file.I32(nAt);
      nAt += 4;
      break;
    case kVersion2:
      out.bHasSwitch = true;
      out.nSwitch = file.I32(nAt);
      nNum = file.I32(nAt + 4);
      nAt += 8;
      break;
    case kVersion3:
    case kVersion4:
      out.bHasSwitch = out.bHasMaxIndex = true;
      out.nSwitch = file.I32(nAt);
      nNum = file.I32(nAt + 4);
      out.nMaxIndex = file.I32(nAt + 8);
      nAt += 12;
      break;
    default:
      return false;
  }
  const std::size_t nRecord = out.nVersion == kVersion4 ? kRecordSize4 : kRecordSize;
  // Records while the file holds them whole and the table has room.
  for (std::int32_t i = 0; i < nNum && static_cast<int>(out.records.size()) < nMaxRecords && file.Has(nAt, nRecord);
       ++i, nAt += nRecord) {
    const CByteReader r = file.Sub(nAt, nRecord);
    stAlarmUnit alarm;
    alarm.nWDay = r.I32(kAtWDay);
    alarm.nTime = r.I32(kAtTime);
    CopyText(alarm.szText, r.Text(kAtText, kTextSize));
    alarm.nRemindCount = r.I32(kAtRemindCount);
    alarm.nInterval = r.I32(kAtInterval);
    alarm.nMinLevel = r.I32(kAtMinLevel);
    alarm.nLastDate = r.I32(kAtLastDate);
    // Records of older versions keep nId -1 and an empty second text.
    if (out.nVersion == kVersion4) {
      alarm.nId = r.I32(kAtId);
      CopyText(alarm.szText2, r.Text(kAtText2, kTextSize));
    }
    out.records.push_back(alarm);
  }
  // A zero or negative count is still a success, with no records.
  return true;
}

std::string WriteAlarmFile(int nSwitch, int nMaxIndex, const std::vector<const stAlarmUnit*>& alarms) {
  std::string bytes(kAtHeader + 12 + alarms.size() * kRecordSize4, '\0');
  CByteWriter w(bytes.data(), bytes.size());
  w.Bytes(0, kMagic, kMagicSize);
  w.I32(kAtVersion, kVersion4).I32(kAtHeader, nSwitch).I32(kAtHeader + 4, static_cast<std::int32_t>(alarms.size()));
  w.I32(kAtHeader + 8, nMaxIndex);
  std::size_t nAt = kAtHeader + 12;
  // The pointers must not be null.
  for (const stAlarmUnit* pAlarm : alarms) {
    w.I32(nAt + kAtWDay, pAlarm->nWDay).I32(nAt + kAtTime, pAlarm->nTime);
    w.Text(nAt + kAtText, std::string_view(pAlarm->szText, strnlen(pAlarm->szText, sizeof pAlarm->szText)), kTextSize);
    w.I32(nAt + kAtRemindCount, pAlarm->nRemindCount).I32(nAt + kAtInterval, pAlarm->nInterval);
    w.I32(nAt + kAtMinLevel, pAlarm->nMinLevel).I32(nAt + kAtLastDate, pAlarm->nLastDate);
    w.I32(nAt + kAtId, pAlarm->nId);
    w.Text(nAt + kAtText2, std::string_view(pAlarm->szText2, strnlen(pAlarm->szText2, sizeof pAlarm->szText2)),
           kTextSize);
    nAt += kRecordSize4;
  }
  return bytes;
}
