// The activity modules' surfaces in the instance-world deliverable: the
// activity bundle in the client as it starts, in the summer event's slot
// and in the 16-day sign-in window; the replies of messages 112, 52, 3 and
// 19 with well-formed samples (sign-in, vote, lottery, history, progress,
// ranking, exam); the alarm file, read by a fresh client; and the alarm
// file's reader itself.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "fuzz/core/Values.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "instances/activities/mon4act/AlarmFile.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
using namespace activity_msg;

std::int64_t LocalSeconds(int y, int mo, int d, int h, int mi) {
  return static_cast<std::int64_t>(stDateTime(y, mo, d, h, mi, 0).ToTime());
}

std::string AlarmRow(int nId, const std::string& strDays, const std::string& strTime) {
  using namespace activity_tables;
  // Starts as zeros, so short texts end in a terminator and unset fields read as 0. Each replace
  // below swaps equal lengths, which keeps the row's size and the later offsets unchanged.
  std::string row(kAlarmAtText2 + 64, '\0');
  Put32(row, 0, nId);
  // The nine characters include a quote, a backslash and a format mark, which cause trouble when
  // the text goes unescaped into a script string or is used as a format.
  row.replace(kAlarmAtText, 9, "it's \\ %s");
  row.replace(kAlarmAtDays, strDays.size(), strDays);
  row.replace(kAlarmAtTime, strTime.size(), strTime);
  row[kAlarmAtEnabled] = 1;
  row[kAlarmAtCount] = 5;
  row[kAlarmAtInterval] = 1;
  Put16(row, kAlarmAtLevel, 1);
  row.replace(kAlarmAtText2, 64, std::string(64, '\''));  // no terminator inside the row
  return row;
}

void AddTables(fuzz::CSession& s) {
  harness::CResourceMgr& tables = s.Host().ResourceMgr();
  // The width is a plain number here, while AlarmRow computes its length from kAlarmAtText2, so
  // the two have to be kept in step.
  harness::CRecordTable& alarms = tables.AddTable(activity_tables::kAlarms, 161);
  alarms.AddRow(AlarmRow(1, "0,1,2,3,4,5,6", "0:00"));
  // A malformed row: an empty entry in the day list, the days 7 and -1 outside 0 to 6, and an hour
  // past the end of the day. Its neighbours hold the first and last minute of a day.
  alarms.AddRow(AlarmRow(40, "1,,7,-1,3", "25:00"));
  alarms.AddRow(AlarmRow(41, "6", "23:59"));
  harness::CRecordTable& items = tables.AddTable(activity_tables::kItems, 200);
  for (int e = 1; e <= 20; ++e) {
    std::string item(200, 'N');  // names without a terminator
    Put32(item, 0, 1000 + e);
    // Cycles through 0 to 6: item 1007 gets 0 and item 1020 gets 6.
    Put32(item, 8, e % 7);
    items.AddRow(item);
  }
  harness::CRecordTable& acts = tables.AddTable(activity_tables::kActivities, activity_tables::kActRowSize);
  for (int nId = 1; nId <= 3; ++nId) {
    std::string row(activity_tables::kActRowSize, '\0');
    Put32(row, 0, nId);
    // Six dates five days apart, from 1 to 26 July 2012. The "summer" state's 22 July falls
    // between the fifth, the 21st, and the sixth, the 26th.
    for (int i = 0; i < 6; ++i) Put32(row, 4 + 4 * i, stDateTime(2012, 7, 1 + 5 * i, 0, 0, 0).Pack());
    // Activities 1 and 2 name the items 1001 to 1020 added above. Activity 3 gets -1 to -20, which
    // match no item row and so exercise the failed lookup.
    for (int e = 1; e <= 20; ++e) Put32(row, 28 + 4 * (e - 1), nId == 3 ? -e : 1000 + e);
    acts.AddRow(row);
  }
  std::string text(36, '\0');
  Put32(text, 0, 1632);
  tables.AddTable(activity_tables::kTexts, 36).AddRow(text);
  std::string sign(10, '\0');
  Put16(sign, 0, 54);
  // The dates are decimal year-month-day numbers placed right behind the two-byte key, at offsets
  // 2 and 6, which fills the ten bytes exactly.
  Put32(sign, 2, 20120701);
  Put32(sign, 6, 20120830);
  tables.AddTable(activity_tables::kConfig, 10).AddRow(sign);
}

void EnterAt(fuzz::CSession& s, std::int64_t nSeconds) {
  // The clock has to be set before the role-entered message, since handlers of that message would
  // otherwise work with the old time. The frames afterwards let work that waits for a frame run.
  s.Host().Pack<harness::CNetPack>().ServerTime().Set(nSeconds, 0);
  s.Host().DeliverMessage(kMsgRoleEntered, std::string(4, '\0'));
  s.Frames(1000, 3);
}

// One time in five gives a value at the limits. Otherwise bit 0 is a coin toss and up to seven
// picks set bits from 1 to 20, the range of the entries in an activity row; a repeated pick
// changes nothing.
std::uint32_t Mask(fuzz::CRandom& rng) {
  if (rng.Chance(20)) return static_cast<std::uint32_t>(rng.BoundaryInt(4));
  std::uint32_t m = static_cast<std::uint32_t>(rng.Int(0, 1));
  for (int k = 0; k < rng.Int(0, 7); ++k) m |= 1u << rng.Int(1, 20);
  return m;
}

// Starts from zeros at full size, so fields a branch does not write read as 0. Byte 0 names the
// group, and each branch fills the layout that goes with it. The counters branch leaves the drawn
// error unused.
std::string ActivityReply(fuzz::CRandom& rng) {
  std::string body(kActivityReplySize, '\0');
  const int nError = rng.Chance(85) ? 0 : rng.Pick(std::vector<int>{24635, 1, -1, 22305});
  switch (rng.Below(6)) {
    case 0: {  // sign-in
      body[0] = kGroupActivityReply;
      Put16(body, kReplyAtError, nError);
      Put16(body, kOpReplyAtSub, rng.Chance(50) ? kSubDailySign : kSubRepSign);
      body[kOpReplyAtOp] = static_cast<char>(rng.Int(1, 2));
      Put32(body, kDailyAtMaskLo, static_cast<std::int32_t>(rng.BoundaryInt(4)));
      Put32(body, kDailyAtMaskHi, static_cast<std::int32_t>(rng.BoundaryInt(4)));
      body[kDailyAtSignedToday] = static_cast<char>(rng.Int(0, 2));
      break;
    }
    case 1:  // the 16-day counters
      body[0] = kGroupCounters;
      body[kCountersAtKind] = 2;
      Put16(body, kCountersAtSub, kSubRepSign);
      body[kCountersAtOne] = 1;
      Put32(body, kCountersAtMask, static_cast<std::int32_t>(rng.BoundaryInt(4)));
      break;
    case 2: {  // vote
      body[0] = kGroupLottery;
      Put16(body, kReplyAtError, nError);
      body[kLotReplyAtKind] = kLotVote;
      body[kVoteAtFlag] = 1;
      body[kVoteAtAct] = static_cast<char>(rng.Int(0, 4));
      // A count of 7 claims one set more than the six written below, so a reader has to apply its
      // own bound.
      body[kVoteAtSetCount] = static_cast<char>(rng.Int(0, 7));
      for (int i = 0; i < 6; ++i) Put32(body, kVoteAtSets + 4 * i, Mask(rng));
      break;
    }
    case 3: {  // lottery
      body[0] = kGroupLottery;
      Put16(body, kReplyAtError, nError);
      body[kLotReplyAtKind] = kLotLottery;
      body[kLotAtAct] = static_cast<char>(rng.Int(0, 4));
      // -3 is stored as 0xFD and reads as 253 when the byte is taken as unsigned.
      body[kLotAtDrawnCount] = static_cast<char>(rng.Int(-3, 7));
      body[kLotAtSetCount] = static_cast<char>(rng.Int(0, 7));
      for (int i = 0; i < 5; ++i) Put32(body, kLotAtSets + 4 * i, Mask(rng));
      Put32(body, kLotAtDrawnMask, Mask(rng));
      for (int i = 0; i < 8; ++i) Put32(body, kLotAtPrizes + 4 * i, static_cast<std::int32_t>(rng.BoundaryInt(4)));
      break;
    }
    case 4: {  // history
      body[0] = kGroupLottery;
      Put16(body, kReplyAtError, nError);
      body[kLotReplyAtKind] = kLotHistory;
      // Claims up to 255 entries although six are filled in, so the reader must limit the count
      // itself.
      body[kHistAtCount] = static_cast<char>(rng.Int(0, 255));
      for (int k = 0; k < 6; ++k) {
        const std::size_t o = kHistAtEntries + kHistEntrySize * static_cast<std::size_t>(k);
        body[o] = static_cast<char>(rng.Int(0, 9));
        for (int i = 0; i < 5; ++i) Put32(body, o + kHistEntryAtSets + 4 * i, Mask(rng));
        Put32(body, o + kHistEntryAtDrawnMask, Mask(rng));
      }
      break;
    }
    default: {  // progress values and the ranking
      body[0] = kGroupProgress;
      Put16(body, kReplyAtError, nError);
      if (rng.Chance(50)) {
        body[kProgReplyAtKind] = kProgReplyValue;
        body[kProgAtWhich] = static_cast<char>(rng.Int(0, 5));
        // Half of the values lie around round marks, such as 99, 100 and 101, and half at the
        // limits of four bytes.
        Put32(body, kProgAtValue, rng.Chance(50) ? rng.Pick(std::vector<int>{0, 40, 99, 100, 101}) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
      } else {
        body[kProgReplyAtKind] = kProgReplyRanking;
        body[kProgAtRanking + kRankAtCount] = static_cast<char>(rng.Int(0, 255));
        for (int i = 0; i < kRankMaxEntries; ++i) {
          const std::size_t o = kProgAtRanking + kRankAtEntries + kRankEntrySize * static_cast<std::size_t>(i);
          // Fills each name to its last byte with quotes and no terminator, so a reader must stop
          // at the field's size and escape the text before it goes into a script.
          body.replace(o + kRankAtName, kRankNameSize, std::string(kRankNameSize, '\''));
        }
      }
    }
  }
  return body;
}

std::string ExamReply(fuzz::CRandom& rng) {
  std::string body(kExamSize, '\0');
  body[0] = static_cast<char>(rng.Pick(std::vector<int>{5, 6, 1}));
  // Zero is listed twice among five, which favours it over each of the other results.
  Put32(body, kExamAtResult, rng.Pick(std::vector<int>{0, 0, kExamResultAnswered, kExamResultSilent, 7}));
  Put32(body, kExamAtValue, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put16(body, kExamAtMarker, rng.Pick(std::vector<int>{95, 96, 94, 52}));
  return body;
}

std::string AlarmFileSeed(fuzz::CRandom& rng) {
  std::vector<const stAlarmUnit*> alarms;
  // The vector gets its final size here, before pointers to its elements are collected. Growing it
  // later would leave those pointers dangling when WriteAlarmFile reads them.
  std::vector<stAlarmUnit> records(static_cast<std::size_t>(rng.Int(0, 6)));
  for (stAlarmUnit& a : records) {
    a.nWDay = rng.Chance(80) ? rng.Int(0, 6) : static_cast<int>(rng.BoundaryInt(4));
    // The time is hour times 100 plus minutes, so 23:59 becomes 2359.
    a.nTime = rng.Chance(80) ? rng.Int(0, 23) * 100 + rng.Int(0, 59) : static_cast<int>(rng.BoundaryInt(4));
    a.nRemindCount = rng.Int(-1, 9);
    a.nInterval = rng.Chance(80) ? rng.Int(0, 60) : static_cast<int>(rng.BoundaryInt(4));
    a.nMinLevel = rng.Int(-1, 100);
    a.nLastDate = rng.Chance(50) ? 0 : static_cast<int>(rng.BoundaryInt(4));
    alarms.push_back(&a);
  }
  std::string bytes = WriteAlarmFile(rng.Int(0, 2), rng.Chance(70) ? rng.Int(0, 45) : static_cast<int>(rng.BoundaryInt(4)),
                                     alarms);
  // An older version now and then, or a count beyond the records.
  if (rng.Chance(30)) Put32(bytes, alarm_file::kAtVersion, rng.Int(0, 5));
  if (rng.Chance(20)) Put32(bytes, alarm_file::kAtHeader + 4, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return bytes;
}

}  // namespace

void PrepareActivities(fuzz::CSession& s) {
  s.Host().AddStandIn(keys::kLoginMgr);
  harness::CAnswers& items = s.Host().AddStandIn(keys::kItemwise)->Answers();
  items.Set("GetMoney4", 50000);
  items.SetText("CollectItems.245.2", "3:1");
  items.SetText("CollectItems.247.2", "4:300");
  s.Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(103, 60);
  AddTables(s);
  PrepareVip(s);
  PreparePanel(s);
  PrepareGrowth(s);
  PrepareSurvivor(s);
}

void AddActivitySurfaces(fuzz::stTarget& t) {
  // Does nothing on purpose, leaving the client as it was prepared, with no role entered.
  t.AddState("start", [](fuzz::CSession&) {});
  // One minute before the full hour, so that time passing in the session can cross it.
  t.AddState("summer", [](fuzz::CSession& s) { EnterAt(s, LocalSeconds(2012, 7, 22, 18, 59)); });
  t.AddState("signin", [](fuzz::CSession& s) { EnterAt(s, LocalSeconds(2016, 8, 11, 23, 59)); });
  t.AddReplies(kReplySizes);
  t.AddSample(kMsgActivity, &ActivityReply);
  t.AddSample(kMsgExam, &ExamReply);
  // Five is the number of sets the lottery sample fills, while its own count goes up to 7.
  t.AddCount(kMsgActivity, kLotAtSetCount, 1, 5);
  t.AddCount(kMsgActivity, kHistAtCount, 1, 4);
  t.AddCount(kMsgActivity, kProgAtRanking + kRankAtCount, 1, kRankMaxEntries);
  t.AddScriptShape("lua_Mon4Act_Alarm", "nnnnnnnnnnt");
  for (const char* szName : {"lua_Mon4Act_Test", "lua_Mon4Act_DrawLottery", "lua_Mon4Act_GetActPhase",
                             "lua_Mon4Act_GetProgressValue", "lua_Mon4Act_SubmitExam", "lua_Mon4Act_SetExamFlag"}) {
    t.AddScriptShape(szName, "n");
  }
  t.AddScriptShape("lua_Mon4Act_SubmitVote", "nnnnn");
  t.AddScriptShape("lua_Mon4Act_ChooseLottery", "nn");
  t.AddScriptShape("lua_Mon4Act_ShowText", "t");
  AddWaveSurfaces(t);
  // The alarm file is read at the first role entry of a process: a fresh
  // client reads it.
  t.AddFile(alarm_file::kPath, &AlarmFileSeed, [](fuzz::CSession& s) {
    // Begin has to come before the role entry, because a client that has already entered would not
    // read the file again.
    s.Begin();
    EnterAt(s, LocalSeconds(2027, 1, 3, 23, 59));
  });
  // The reader itself, on any bytes.
  t.AddCustom("alarm-file", [](fuzz::CSession& s) {
    std::string bytes = AlarmFileSeed(s.Rng());
    // Works on a well-formed file, so many inputs get past the header before they meet a damaged
    // field. The cut afterwards can leave any length from zero to the full size.
    fuzz::MutateRecord(s.Rng(), bytes, {});
    if (s.Rng().Chance(30)) bytes.resize(static_cast<std::size_t>(s.Rng().Below(bytes.size() + 1)));
    // Described before parsing, so the text is already there if the parser does not return.
    s.Describe("ParseAlarmFile of " + std::to_string(bytes.size()) + " bytes");
    stAlarmFile file;
    // A refused file is a normal outcome; the round trip below applies to accepted ones.
    if (!ParseAlarmFile(bytes, 1000, file)) return;
    std::vector<const stAlarmUnit*> records;
    for (const stAlarmUnit& a : file.records) records.push_back(&a);
    stAlarmFile again;
    // The second result is looked at only if its parse succeeded. The comparison covers the number
    // of records, not their fields.
    if (!ParseAlarmFile(WriteAlarmFile(file.nSwitch, file.nMaxIndex, records), 1000, again) ||
        again.records.size() != file.records.size()) {
      s.Finding("an alarm file written from what was read does not read back");
    }
  });
  AddVipSurfaces(t);
  AddPanelSurfaces(t);
  AddGrowthSurfaces(t);
  AddSurvivorSurfaces(t);
}
