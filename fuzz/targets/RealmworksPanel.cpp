// The activity side panel's and the map trackers' surfaces: the buff
// list, the activity-state record, the group-45 notices, the harvest
// reports, World Cup and quiz replies with well-formed samples and their
// counts, the tables they read, and the panel's and quiz's script
// functions.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
using namespace panel_msg;

// The body starts as zeros and only the first n entries are filled, so the slots past the count
// stay zero. n may be 0 or the full room.
std::string BuffListSample(fuzz::CRandom& rng) {
  std::string body(kBuffListSize, '\0');
  Put32(body, kBuffAtActor, rng.Chance(80) ? 1 : rng.Int(0, 3));
  body[kBuffAtForm] = static_cast<char>(rng.Int(0, 3));
  const int n = rng.Int(0, kBuffMaxEntries);
  body[kBuffAtCount] = static_cast<char>(n);
  // The index below runs from 0 to 4, both included; a further id needs that upper bound raised,
  // or it is never drawn.
  const int ids[] = {3181, 3182, 3300, 3304, 1};
  for (int i = 0; i < n; ++i) {
    // Entry i starts i entry sizes after the first, with the id at its start and the level at its
    // own offset inside it.
    const std::size_t at = kBuffAtEntries + static_cast<std::size_t>(i) * kBuffEntrySize;
    Put16(body, at, ids[rng.Int(0, 4)]);
    Put16(body, at + kBuffEntryAtLevel, rng.Int(0, 9));
  }
  return body;
}

std::string StateSample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(activity_msg::kActivityStateSize);
  body[0] = static_cast<char>(rng.Int(0, 6));
  // Half the time the four bytes from 2 on get one of two fixed values; otherwise they stay
  // random. Byte 1 is random either way.
  if (rng.Chance(50)) Put32(body, 2, rng.Chance(50) ? 18 : 42);
  return body;
}

std::string PWorldSample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(kPWorldReplySize);
  Put16(body, kPWorldAtResult, rng.Chance(70) ? 0 : rng.Pick(std::vector<int>{31448, 31309}));
  body[kPWorldAtKind] = static_cast<char>(rng.Pick(std::vector<int>{20, 22, 23, 18}));
  return body;
}

std::string ActivitySample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(activity_msg::kActivityReplySize);
  body[0] = activity_msg::kGroupActivityReply;
  Put16(body, 1, rng.Chance(80) ? 0 : rng.Int(1, 500));
  // World Cup and quiz replies share the message and the group, so bytes 3 and 4 decide which of
  // them this is.
  Put16(body, 3, rng.Chance(50) ? kSubWorldCup : kSubQuiz);
  body[5] = static_cast<char>(rng.Int(0, 7));
  return body;
}

// Bytes 0 and 1 are set and the rest is random.
std::string NoticeSample(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(kNoticeSize);
  body[0] = kGroupNotice;
  body[1] = static_cast<char>(rng.Int(0, 3));
  return body;
}

}  // namespace

// The item, schedule and note tables go to the resource manager, the questions to the record
// loader.
void PreparePanel(fuzz::CSession& s) {
  harness::CResourceMgr& tables = s.Host().ResourceMgr();
  std::string item(20, 'N');  // a name without a terminator
  // The id overwrites the first four N bytes and leaves sixteen to fill the row.
  Put32(item, 0, 101);
  tables.AddTable(panel_tables::kItems, 20).AddRow(item);
  harness::CRecordTable& schedule = tables.AddTable(panel_tables::kSchedule, 4);
  for (int nMatch = 1; nMatch <= 64; ++nMatch) {
    // The braces build a string of four characters, one for each byte declared above. The second
    // is the match number modulo 9: match 8 gives 8, match 9 gives 0, match 10 gives 1.
    schedule.AddRow(std::string{static_cast<char>(nMatch), static_cast<char>(nMatch % 9), '\x5e', '\x02'});
  }
  // One leading byte and 39 letters make up the declared 40.
  tables.AddTable(panel_tables::kTeamNotes, 40).AddRow(std::string(1, '\x04') + std::string(39, 'T'));
  harness::CRecordTable& questions =
      s.Host().RecordLoader().AddTable(panel_tables::kQuestionFile, static_cast<int>(panel_tables::kQRowSize));
  std::string row(panel_tables::kQRowSize, 'Q');  // texts that run to their fields' ends
  Put32(row, 0, 7);
  questions.AddRow(row);
}

void AddPanelSurfaces(fuzz::stTarget& t) {
  t.AddReplies(kReplySizes);
  t.AddSample(kMsgBuffList, &BuffListSample);
  t.AddSample(activity_msg::kMsgActivityState, &StateSample);
  t.AddSample(kMsgPWorld, &PWorldSample);
  t.AddSample(activity_msg::kMsgActivity, &ActivitySample);
  t.AddSample(kMsgMisc, &NoticeSample);
  // The limit is the same constant that bounds the count in BuffListSample.
  t.AddCount(kMsgBuffList, kBuffAtCount, 1, kBuffMaxEntries);
  t.AddCount(activity_msg::kMsgActivityState, activity_msg::kStateAtFirstCount, 1, activity_msg::kStateFirstRoom);
  t.AddCount(activity_msg::kMsgActivityState, activity_msg::kStateAtSecondCount, 1, activity_msg::kStateSecondRoom);
  t.AddCount(kMsgPWorld, kPWorldAtData, 1, kHarvestEntries);
  // This count lies inside the data block, so its offset is added to the block's start, where the
  // count above sits.
  t.AddCount(kMsgPWorld, kPWorldAtData + kHarvestAtRewardCount, 1, kHarvestRewards);
  t.AddCount(activity_msg::kMsgActivity, kWorldCupAtData, 1, kWorldCupMaxMatches);
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{2600, 1301}, {4300, 6}}) t.AddEvent({nClass, nId});
  t.AddScriptShape("lua_GetWorldCupData", "nn");
  t.AddScriptShape("lua_SetWorldCupData", "nnn");
  t.AddScriptShape("lua_TianYuan_SelTianYuanMiZongQuizOption", "n");
  t.AddScriptShape("lua_TianYuan_TestTianYuanMiZongQuizOption", "nnnn");
}
