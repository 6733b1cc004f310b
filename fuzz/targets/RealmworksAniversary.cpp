// The anniversary's part of the instance-world deliverable's target: its
// game and award replies with well-formed samples, its script functions,
// and a game played at random with positions, origins, lock counts and
// the experience row at their limits.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/core/RecordTables.h"
#include "host/ui/UICallbacks.h"
#include "protocol/events/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

std::string MindReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kActivityReplySize, '\0');
  body[0] = events_msg::kGroupMind;
  Put16(body, 1, rng.Chance(85) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[events_msg::kMindAtOp] = static_cast<char>(rng.Int(0, 5));
  if (rng.Chance(50)) {
    body[events_msg::kMindAtCount] = static_cast<char>(rng.Chance(60) ? rng.Int(-3, 13) : rng.Int(-128, 127));
  } else {
    Put32(body, events_msg::kMindAtInProgress, rng.Chance(50) ? rng.Int(0, 1) : static_cast<int>(rng.BoundaryInt(4)));
  }
  Put32(body, events_msg::kMindAtLocked, rng.Chance(60) ? rng.Int(-3, 13) : static_cast<int>(rng.BoundaryInt(4)));
  for (std::size_t at : {events_msg::kMindAtValue, events_msg::kMindAtFirstCounter, events_msg::kMindAtSecondCounter}) {
    Put32(body, at, rng.Chance(50) ? rng.Int(-1, 12) : static_cast<int>(rng.BoundaryInt(4)));
  }
  return body;
}

std::string AwardReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kActivityReplySize, '\0');
  body[0] = events_msg::kGroupActivityReply;
  Put16(body, 1, rng.Chance(85) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  Put16(body, events_msg::kOpReplyAtSubOp, events_msg::kSubOpAwards);
  body[events_msg::kAwardsAtKind] = static_cast<char>(rng.Int(0, 3));
  Put32(body, events_msg::kAwardsAtMask, static_cast<int>(rng.BoundaryInt(4)));
  return body;
}

// The award items' rows of table 92 and an experience row of any length
// (table 73), then the hub started again to read them.
void AniversaryTables(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CResourceMgr& tables = s.Host().ResourceMgr();
  harness::CRecordTable& config = tables.AddTable(92, 42);
  for (int nRow : {35, 36}) config.AddRow(testsupport::Pack("Hiiiiiiiiii", {nRow, 2030001, 0, -1, 7001, 5, 6, 7, 8, 9, 10}));
  const int nRowSize = rng.Pick(std::vector<int>{4, 8, 10, 100, 608});
  std::string xp(static_cast<std::size_t>(nRowSize), '\x7f');
  Put32(xp, 0, 3249);
  tables.AddTable(73, nRowSize).AddRow(xp);
  s.Host().Stop();
  s.Host().Start();
}

void AniversaryCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  auto number = [&rng](int nLow, int nHigh) {
    return std::to_string(rng.Chance(70) ? rng.Int(nLow, nHigh) : rng.BoundaryInt(4));
  };
  switch (rng.Int(0, 6)) {
    case 0:
      s.Lua("lua_InitItemPos(" + std::to_string(rng.Int(-2, 13)) + ", " + number(0, 800) + ", " + number(0, 600) + ")");
      break;
    case 1: s.Lua("host.set_actor{camp = " + number(0, 4) + "}; lua_ShowSkillMind(" + number(0, 2) + ")"); break;
    case 2: s.Lua("lua_BeginMind(" + number(-1, 4) + ")"); break;
    case 3: s.Host().DeliverMessage(events_msg::kMsgActivity, rng.Chance(70) ? MindReply(rng) : AwardReply(rng)); break;
    case 4: {
      stDrawCellRecord cell{static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)), 100, 100,
                            1942, 0, 0};
      s.Host().Callback(UICB_DRAW_CELL, 1942, &cell);
      break;
    }
    case 5: s.Lua("lua_QueryAwards(" + number(-1, 27) + "); lua_GetButtonStat(" + number(-1, 27) + ")"); break;
    default: s.Frames(static_cast<std::uint32_t>(rng.Pick(std::vector<int>{0, 16, 999, 1000, 100000})), rng.Int(1, 60)); break;
  }
}

}  // namespace

void AddAniversarySurfaces(fuzz::stTarget& t) {
  t.AddSample(events_msg::kMsgActivity, &MindReply);
  t.AddSample(events_msg::kMsgActivity, &AwardReply);
  t.AddScriptShape("lua_InitItemPos", "nnn");
  t.AddScriptShape("lua_ShowSkillMind", "n");
  t.AddScriptShape("lua_BeginMind", "n");
  t.AddScriptShape("lua_QueryAwards", "n");
  t.AddScriptShape("lua_GetButtonStat", "n");
  t.AddCustom("anniversary", &AniversaryCase, &AniversaryTables);
}
