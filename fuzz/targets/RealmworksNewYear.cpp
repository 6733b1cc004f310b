// The new-year quiz's part of the instance-world deliverable's target: its
// climbing, quiz, floor and roll replies with well-formed samples, its two
// script functions, and rolls and verdicts run through frames of any length
// while its two dialogs are painted on controls at the int limits.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "host/ui/UICallbacks.h"
#include "protocol/events/Messages.h"
#include "protocol/hub/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

// NPC ids with rows in the activity bundle's table 1 (1001..1020) and without.
int NpcId(fuzz::CRandom& rng) { return rng.Chance(60) ? rng.Int(1001, 1020) : static_cast<int>(rng.BoundaryInt(4)); }

// {4, int16 result, uint16 81, int32 time @5, uint16 second @9}.
std::string ClimbingReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kActivityReplySize, '\0');
  body[0] = events_msg::kGroupActivityReply;
  Put16(body, events_msg::kReplyAtResult, rng.Chance(70) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  Put16(body, events_msg::kOpReplyAtSubOp, events_msg::kSubOpClimbing);
  Put32(body, events_msg::kOpReplyAtOp + events_msg::kClimbingAtTime, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put16(body, events_msg::kOpReplyAtOp + events_msg::kClimbingAtSecond, static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

// {op, int32 result, int32 quiz id, int16 marker}; the activity bundle's
// quiz row has the id 1632.
std::string QuizReply(fuzz::CRandom& rng) {
  std::string body(hub_msg::kQuizReplySize, '\0');
  body[events_msg::kQuizAtOp] = static_cast<char>(rng.Pick(std::vector<int>{5, 6, 0, 255}));
  Put32(body, events_msg::kQuizAtResult, rng.Pick(std::vector<int>{0, 0, events_msg::kQuizWrong, -1, 1}));
  Put32(body, events_msg::kQuizAtId, rng.Chance(50) ? 1632 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put16(body, events_msg::kQuizAtMarker, rng.Chance(80) ? events_msg::kQuizMarker : rng.Pick(std::vector<int>{95, 96, 0}));
  return body;
}

// The floor at byte 2, around the tower's floors 40..59.
std::string FloorReply(fuzz::CRandom& rng) {
  std::string body(hub_msg::kFloorReplySize, '\0');
  Put16(body, events_msg::kFloorAt, rng.Chance(70) ? rng.Int(38, 61) : static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

// (2700, 117) type 6 {face, int32 NPC id, text index} from byte 3.
std::string RollReply(fuzz::CRandom& rng) {
  std::string body(hub_msg::kDrawReplySize, '\0');
  body[hub_msg::kDrawAtType] = static_cast<char>(events_msg::kDrawTypeNewYearRoll);
  const std::size_t nAt = hub_msg::kDrawAtData;
  body[nAt + events_msg::kNewYearRollAtFace] = static_cast<char>(rng.Chance(70) ? rng.Int(1, 6) : rng.Int(-128, 127));
  Put32(body, nAt + events_msg::kNewYearRollAtNpc, NpcId(rng));
  body[nAt + events_msg::kNewYearRollAtText] = static_cast<char>(rng.Chance(70) ? rng.Int(-1, 15) : rng.Int(-128, 127));
  return body;
}

// A roll or a verdict, then frames of any length with both dialogs painted
// between them.
void RollCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  if (rng.Chance(70)) {
    s.Host().DeliverMessage(hub_msg::kMsgDraw, RollReply(rng));
  } else {
    s.Host().DeliverMessage(hub_msg::kMsgQuiz, QuizReply(rng));
  }
  const int nFrames = rng.Int(1, 40);
  for (int i = 0; i < nFrames; ++i) {
    s.Frames(static_cast<std::uint32_t>(rng.Pick(std::vector<int>{1, 16, 100, 999, 5000, 0x7FFFFFFF})));
    stDrawDialogRecord dialog;
    dialog.nDialogId = rng.Pick(std::vector<int>{99, 100});
    s.Host().Callback(UICB_DRAW_DIALOG, dialog.nDialogId, &dialog,
                      reinterpret_cast<EventParam>(HubControl(s, "UI.newyear")));
  }
}

}  // namespace

void AddNewYearSurfaces(fuzz::stTarget& t) {
  t.AddState("tower", [](fuzz::CSession& s) { s.Host().SendEvent(3500, 101, 0, 45); });
  t.AddSample(events_msg::kMsgActivity, &ClimbingReply);
  t.AddSample(hub_msg::kMsgQuiz, &QuizReply);
  t.AddSample(hub_msg::kMsgFloor, &FloorReply);
  t.AddSample(hub_msg::kMsgDraw, &RollReply);
  t.AddScriptShape("lua_GetNewYearQuizForMeInfo", "");
  t.AddScriptShape("lua_SelNewYearQuizOption", "n");
  t.AddCustom("new-year-roll", &RollCase);
}
