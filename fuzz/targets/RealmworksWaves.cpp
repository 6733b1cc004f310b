// The wave activities' surfaces: the horse race and the demon challenge
// outside and inside their maps, their wave replies with waves and values
// at their limits, the actors appearing with their records, and the
// dialogs' script functions.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "harness/packs/world/WorldPack.h"
#include "protocol/activities/Messages.h"
#include "tests/support/Records.h"

namespace {

std::string RaceWaveReply(fuzz::CRandom& rng) {
  std::string body(9, '\0');
  testsupport::Put16(body, 0, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  body[2] = static_cast<char>(rng.Pick(std::vector<int>{wave_msg::kKindHorseRace, wave_msg::kKindDemons, 20}));
  body[3] = static_cast<char>(rng.Pick(std::vector<int>{0, 1, 3, 125, 126, 127, 200, 255}));
  body[4] = static_cast<char>(rng.Below(256));
  testsupport::Put32(body, 5, rng.BoundaryInt(4));
  return body;
}

}  // namespace

void AddWaveSurfaces(fuzz::stTarget& t) {
  t.AddState("race", [](fuzz::CSession& s) {
    s.Host().UI().SetCurrentName("horserace");
    s.Host().SendEvent(2200, 14, 180001);
  });
  t.AddReplies(wave_msg::kReplySizes);
  t.AddSample(wave_msg::kMsgInstance, &RaceWaveReply);
  for (int nId : {12, 14}) t.AddEvent({2200, nId});
  t.AddState("demons", [](fuzz::CSession& s) {
    s.Host().Pack<harness::CWorldPack>().ActorMgr().SetMapIds(240001, 10001);
    s.Host().SendEvent(2200, 14, 240001);
  });
  // An actor appearing with its 928-byte player record.
  t.AddEvent({2600, 1807, 2, 928});
  t.AddScriptShape("lua_GetRaceData", "n");
  t.AddScriptShape("lua_GetDemonData", "nn");
}
