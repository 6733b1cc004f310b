// The growth helper's surfaces: its four tables with rows of any bytes
// (short rows, texts without terminators, empty tabs, levels at their
// limits), the fight-index and activity-count replies with their count,
// the calendar built at chosen times, and its script functions.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using namespace growth_tables;

// The fields are laid over random bytes or over zeros, and whatever no later line sets keeps that
// base: noise in one case, empty texts in the other.
std::string ActivityRowSample(fuzz::CRandom& rng, int nId) {
  std::string row = rng.Chance(30) ? rng.Bytes(kActRowSize) : std::string(kActRowSize, '\0');
  Put16(row, kActAtId, nId);
  // Three bytes are taken out and the picked text goes in unpadded, so the row can change length:
  // "0" shortens it by two and moves the later bytes down, "0123456" lengthens it by four, "135"
  // and "9x?" keep it. The writes below still use the layout's fixed offsets.
  row.replace(kActAtDays, 3, rng.Pick(std::vector<std::string>{"0", "135", "0123456", "9x?"}));
  // Start and end are picked apart, so a window may run backwards, such as 2400 to 1100.
  Put16(row, kActAtStart, rng.Pick(std::vector<int>{0, 930, 2400, -1}));
  Put16(row, kActAtEnd, rng.Pick(std::vector<int>{0, 1100, 2400, 32767}));
  // The levels are drawn apart too, so the low one may lie above the high one.
  Put16(row, kActAtLowLevel, static_cast<int>(rng.BoundaryInt(2)));
  Put16(row, kActAtHighLevel, static_cast<int>(rng.BoundaryInt(2)));
  // 255 becomes the byte 0xFF, which reads back as -1 through a signed char.
  row[kActAtTab] = static_cast<char>(rng.Pick(std::vector<int>{0, 3, 5, 6, 255}));
  row[kActAtSpecialDay] = static_cast<char>(rng.Int(-1, 7));
  row[kActAtPriority] = static_cast<char>(rng.Pick(std::vector<int>{0, 89, 90, 255}));
  if (rng.Chance(50)) row.replace(kActAtNote, kActNoteSize, std::string(kActNoteSize, '\xB0'));  // no terminator
  return row;
}

// Only the group byte, the result and sometimes the first twenty data bytes are set; the rest of
// the record stays random.
std::string FightSample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(growth_msg::kAtData + growth_msg::kFightRecordSize);
  body[0] = static_cast<char>(growth_msg::kGroupFightIndex);
  Put16(body, growth_msg::kAtResult, rng.Chance(80) ? 0 : rng.Int(1, 500));
  if (rng.Chance(30)) body.replace(growth_msg::kAtData, 20, std::string(20, '\0'));  // a flat chart
  return body;
}

// The count stays random here; AddGrowthSurfaces names its place to the target separately.
std::string CountsSample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(growth_msg::kReplySize);
  body[0] = static_cast<char>(growth_msg::kGroupActivityCounts);
  Put16(body, growth_msg::kAtResult, rng.Chance(80) ? 0 : 1);
  return body;
}

}  // namespace

void PrepareGrowth(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CRecordLoader& loader = s.Host().RecordLoader();
  // The table may be declared with 40 while its rows stay kGrowRowSize bytes long, so the declared
  // size and the data can disagree.
  harness::CRecordTable& growth = loader.AddTable(kFiles[kGrowth], rng.Chance(30) ? 40 : static_cast<int>(kGrowRowSize));
  for (int i = 0; i < 4; ++i) growth.AddRow(rng.Bytes(kGrowRowSize));
  harness::CRecordTable& ways = loader.AddTable(kFiles[kObtainWays], rng.Chance(30) ? 50 : 170);
  // The W rows hold no zero byte, so no text in them ends before the row does.
  for (int i = 0; i < 4; ++i) ways.AddRow(rng.Chance(50) ? rng.Bytes(170) : std::string(170, 'W'));
  // Activities: runs of the same id, some tabs empty; rows maybe shorter than the layout.
  harness::CRecordTable& acts = loader.AddTable(kFiles[kActivities], rng.Chance(20) ? 200 : static_cast<int>(kActRowSize));
  // Dividing by three gives the ids 0, 0, 0, 1, 1, 1, 2, 2, which makes the runs.
  for (int i = 0; i < 8; ++i) acts.AddRow(ActivityRowSample(rng, i / 3));
  const int nSummary = rng.Chance(30) ? 60 : static_cast<int>(kSummaryAtTexts + kSummaryTextSize * kSummaryTexts);
  // Here the row is as long as the declared size, short layout or full.
  loader.AddTable(kFiles[kSummaries], nSummary).AddRow(std::string(static_cast<std::size_t>(nSummary), 'S'));
}

void AddGrowthSurfaces(fuzz::stTarget& t) {
  t.AddState("growth-calendar", [](fuzz::CSession& s) {
    s.Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(
        103, static_cast<int>(s.Rng().BoundaryInt(4)));
    // The offset spans seven days of 86400 seconds, so the time can fall on any weekday and at any
    // hour. It is set before the script call, which then runs at that time.
    s.Host().Pack<harness::CNetPack>().ServerTime().Set(1798344000 + s.Rng().Int(0, 7 * 86400), 0);
    s.Lua("lua_HelperCommAction(1)");
  });
  t.AddSample(growth_msg::kMsgActivity, &FightSample);
  // Both samples belong to the same message and differ by the group in byte 0.
  t.AddSample(growth_msg::kMsgActivity, &CountsSample);
  t.AddCount(growth_msg::kMsgActivity, growth_msg::kCountsAtN, 1, growth_msg::kCountsMax);
  for (const char* szName : {"lua_HelperCommAction", "lua_GetFightEnhanceDesc", "lua_SortFightEnhance",
                             "lua_GetObtainMethodCount", "lua_GetAssistCount", "lua_GetActivityCount",
                             "lua_GetActivityPos"}) {
    t.AddScriptShape(szName, "n");
  }
  for (const char* szName : {"lua_GetObtainMethodDesc", "lua_GetAssistDesc", "lua_OnShowActivityDesc",
                             "lua_SortActivityTab"}) {
    t.AddScriptShape(szName, "nn");
  }
  t.AddScriptShape("lua_GetActivityDesc", "nnn");
  t.AddScriptShape("lua_GetFightRecordCount", "");
}
