// The survival arena's surfaces: table 36 with levels and keys at their
// limits, a text to the row's end and duplicate role-switch keys; the
// arena entered with the role buff at a table level and at the int
// limits; its statistics, counters and end times, the death notices, the
// buff lists and the map loads with values at their limits; its script
// functions; and the five role queries on actors of every kind.
#include <climits>
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/packs/world/WorldPack.h"
#include "instances/activities/survivor/Survivor.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;
namespace msg = survivor_msg;

constexpr int kRoleBuff = 5001;
constexpr int kRowSize = 30;  // the role text has three bytes

std::string RoleRow(int nKey, int nBuffLevel, int nSwitchKey, int nLevel, int nPoints) {
  std::string row(kRowSize, 'R');  // a text without a terminator
  row[msg::kRoleAtKey] = static_cast<char>(nKey);
  Put16(row, msg::kRoleAtBuffLevel, nBuffLevel);
  Put16(row, msg::kRoleAtSwitchKey, nSwitchKey);
  Put16(row, msg::kRoleAtBuffId, kRoleBuff);
  Put16(row, msg::kRoleAtLevel, nLevel);
  Put32(row, msg::kRoleAtValue, nKey == 2 ? INT_MIN : INT_MAX);
  Put16(row, msg::kRoleAtPoints, nPoints);
  return row;
}

harness::CActorMgrStandIn& Actors(fuzz::CSession& s) { return s.Host().Pack<harness::CWorldPack>().ActorMgr(); }

void EnterArena(fuzz::CSession& s, int nBuffLevel) {
  Actors(s).Main().m_states.m_actions[kRoleBuff].m_nLevel = nBuffLevel;
  s.Host().SendEvent(msg::kMapLoadedClass, msg::kMapLoadedA, 0, 120030);
  std::string end(8, '\0');
  end[0] = msg::kOpEndTime;
  Put32(end, msg::kEndAtTime, -1);
  s.Host().DeliverMessage(activity_msg::kMsgActivity, end);
  s.Host().UI().SetCurrentName("gameui");
  s.Host().Frame(16);
}

std::string ArenaMessage(fuzz::CRandom& rng) {
  std::string body(msg::kArenaReplySize, '\0');
  body[0] = static_cast<char>(rng.Pick(std::vector<int>{msg::kOpStatistics, msg::kOpCounters, msg::kOpEndTime, 0, 9}));
  for (std::size_t at = 3; at + 4 <= body.size(); at += 4) Put32(body, at, static_cast<int>(rng.BoundaryInt(4)));
  return body;
}

std::string DeathNotice(fuzz::CRandom& rng) {
  std::string body(msg::kActionAtResult + 2, '\0');
  body[0] = msg::kGroupAction;
  Put32(body, msg::kActionAtActor, rng.Pick(std::vector<int>{0, 1, 901, INT_MIN, INT_MAX}));
  body[msg::kActionAtNotice] = static_cast<char>(rng.Chance(80) ? msg::kNoticeDied : rng.Int(0, 255));
  Put16(body, msg::kActionAtResult, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  return body;
}

}  // namespace

void PrepareSurvivor(fuzz::CSession& s) {
  harness::CRecordTable& roles = s.Host().ResourceMgr().AddTable(msg::kRoleTable, kRowSize);
  roles.AddRow(RoleRow(1, 1, 11, 1, 100));
  roles.AddRow(RoleRow(2, 2, 12, 32767, -32768));  // the highest level, negative points
  roles.AddRow(RoleRow(3, -1, 13, -1, 5));          // a negative level and buff level
  roles.AddRow(RoleRow(4, 4, 12, 40000, 7));        // a known key; 40000 reads as a negative int16
  roles.AddRow(RoleRow(255, 32767, -32768, 0, 0));
  if (harness::CAnswers* pSwitches = s.Host().Registry().AnswersOf(keys::kRoleSwitch)) {
    for (int nKey : {11, 12, 13}) pSwitches->Set("Role" + std::to_string(nKey), nKey - 11);
    pSwitches->Set("Role-32768", INT_MAX);
  }
  for (int i = 1; i <= 2; ++i) Actors(s).Other(900 + i).m_nActorId = 900 + i;
}

void AddSurvivorSurfaces(fuzz::stTarget& t) {
  t.AddState("arena", [](fuzz::CSession& s) { EnterArena(s, 2); });
  t.AddState("arena-unknown-role", [](fuzz::CSession& s) { EnterArena(s, INT_MIN); });
  t.AddSample(activity_msg::kMsgActivity, &ArenaMessage);
  t.AddSample(msg::kMsgMisc, &DeathNotice);
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{msg::kMapLoadedClass, msg::kMapLoadedA},
                                                             {msg::kMapLoadedClass, msg::kMapLoadedB},
                                                             {msg::kConfirmClass, msg::kConfirmId},
                                                             {msg::kStatsClass, msg::kStatsId}}) {
    t.AddEvent({nClass, nId});
  }
  for (const char* szName : {"lua_Survivor_IsInMap", "lua_Survivor_GetProgress", "lua_Survivor_GetStatistics",
                             "lua_Survivor_GetEndFlag"}) {
    t.AddScriptShape(szName, "");
  }
  t.AddScriptShape("lua_Survivor_Action", "n");
  // The role queries other modules ask, on actors of any kind and level.
  t.AddCustom("survivor-roles", [](fuzz::CSession& s) {
    ISurvivor* p = ModuleAs<ISurvivor>(s.Host().Module(keys::kSurvivor));
    if (p == nullptr) return;
    fuzz::CRandom& rng = s.Rng();
    harness::CActorStandIn& actor = Actors(s).Other(901);
    actor.m_nKind = rng.Pick(std::vector<int>{1, 2, 5, 0});
    actor.m_states.m_actions.clear();
    if (rng.Chance(80)) actor.m_states.m_actions[kRoleBuff].m_nLevel = static_cast<int>(rng.BoundaryInt(2));
    IActor* pActor = rng.Chance(10) ? nullptr : &actor;
    s.Describe("the role queries on an actor of kind " + std::to_string(actor.m_nKind));
    p->GetActorRoleValue(pActor);
    p->GetActorRoleLevel(pActor);
    if (const char* szText = p->GetActorRoleText(pActor)) {
      if (std::string(szText).size() + msg::kRoleAtText >= kRowSize) s.Finding("a role text runs past its row");
    }
    p->IsInSurvivorMap();
    p->GetSurvivorEndFlag();
  });
}
