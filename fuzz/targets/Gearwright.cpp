// The equipment deliverable's surfaces: the client in the game with a bag,
// the bead's container, worn equipment, pets and container 30, the item
// logic's stand-in, the messages the tools and the stat modules read with
// well-formed samples, and the events they subscribe.
#include "contracts/Gearwright.h"
#include "fuzz/core/Session.h"
#include "harness/packs/items/ItemsPack.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"
#include "protocol/equipment/Messages.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;

constexpr int kBeadId = 31010001, kBeadCell = 4;

void Prepare(fuzz::CSession& s) {
  s.Host().AddStandIn(keys::kItemwise);
  s.Host().AddStandIn(keys::kLoginMgr);
  std::string sweep(32, '\0');
  Put32(sweep, 0, kBeadId);
  sweep[hpmp::kSweepAtSeconds] = 3;
  s.Host().ResourceMgr().AddTable(hpmp::kSweepTable, 32).AddRow(sweep);
  std::string entry(reputation_entry::kSize, '\0');
  Put32(entry, 0, 7);
  for (int k = 0; k < 5; ++k) Put32(entry, reputation_entry::kAtLevels + 36 * k + 32, 100 * (k + 1));
  s.Host().RecordLoader().AddTable(UnscrambleText(reputation::kTableFile), reputation_entry::kSize).AddRow(entry);
}

void EnterGame(fuzz::CSession& s) {
  s.Lua("host.add_container(1, 0, 40) host.add_container(109, 0, 1) host.add_container(3, 0, 19)"
        " host.add_container(8, 0, 5) host.add_container(30, 0, 5) host.add_container(123, 0, 4)");
  auto& items = s.Host().Pack<harness::CItemsPack>();
  IItemInstance* pBead = items.PutItem(1, 0, kBeadCell, kBeadId, 1, 1);
  if (pBead == nullptr) return;
  std::string data(299, '\0');
  for (int k = 0; k < 4; ++k) {
    Put32(data, hpmp::kReserveAt + 10 * k, s.Rng().Int(0, 1000));
    Put32(data, hpmp::kReserveAt + 10 * k + 4, s.Rng().Chance(80) ? 1000 : static_cast<std::int32_t>(s.Rng().BoundaryInt(4)));
    Put16(data, hpmp::kReserveAt + 10 * k + 8, 100);
  }
  pBead->SetData(data.data(), static_cast<int>(data.size()));
  std::string record(640, '\0');
  record[hpmp::kRecordAtClass] = ':';
  Put16(record, hpmp::kRecordAtSubType, hpmp::kBeadSubType);
  items.GiveRecord(pBead, record);
}

std::string BeadReply(fuzz::CRandom& rng) {
  std::string body(hpmp::kReplySize, '\0');
  Put16(body, 0, rng.Chance(80) ? 0 : rng.Int(1, 30000));
  body[2] = static_cast<char>(rng.Int(0, 5));
  body[3] = static_cast<char>(rng.Chance(70) ? kBeadCell : rng.Int(0, 255));
  return body;
}

std::string OptionOrReputation(fuzz::CRandom& rng) {
  std::string body(stat_msg::kOptionRecordSize, '\0');
  if (rng.Chance(50)) {
    body[0] = static_cast<char>(hpmp::kOptionGroup);
    body[1] = static_cast<char>(rng.Int(0, 3));
    body[2] = static_cast<char>(rng.Int(0, 2));
    body[3] = static_cast<char>(rng.Int(0, 2));
  } else {
    body[0] = static_cast<char>(reputation::kGroupUpdate);
    Put16(body, reputation::kAtType, rng.Chance(80) ? 7 : static_cast<std::int32_t>(rng.BoundaryInt(2)));
    Put32(body, reputation::kAtValue, rng.Chance(60) ? rng.Int(-50, 700) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
    if (rng.Chance(10)) Put16(body, reputation::kAtError, 1);
  }
  return body;
}

std::string EquipReply(fuzz::CRandom& rng) {
  std::string body(equip::kEquipOpAckSize, '\0');
  Put16(body, 0, rng.Chance(70) ? 0 : rng.Int(1, 30000));
  body[2] = static_cast<char>(rng.Int(0, equip::kEquipOpMax + 2));
  body[3] = static_cast<char>(rng.Int(0, 255));
  return body;
}

}  // namespace

MV_FUZZ_TARGET() {
  fuzz::stTarget t("Gearwright");
  t.prepare = &Prepare;
  t.AddState("game", &EnterGame);
  t.AddReplies(equip::kReplySizes);
  t.AddReplies(stat_msg::kReplySizes);
  t.AddSample(equip::MSG_EQUIP_OP, &EquipReply);
  t.AddSample(hpmp::MSG_BEAD, &BeadReply);
  t.AddSample(stat_msg::MSG_OPTION, &OptionOrReputation);
  // A reserve's change: p1 points to its cell {container, byte, cell}.
  t.AddEvent({3300, 27, 1, 3});
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{
           {3100, 9},   {3300, 20},  {2600, 1301}, {3100, 5},  {3100, 7},  {3100, 8},   {2600, 1132}, {4100, 7},
           {3300, 13},  {3300, 3300}, {3300, 14},  {5200, 2},  {5200, 3},  {5200, 5},   {5200, 6},    {5200, 28},
           {5200, 8},   {5200, 9},   {5200, 10},   {5200, 13}, {5200, 14}, {5200, 15},  {5200, 18},   {5200, 24},
           {5200, 19},  {5600, 2},   {5100, 4},    {5100, 5},  {6400, 2}}) {
    t.AddEvent({nClass, nId});
  }
  t.AddScriptShape("lua_UpdateHpMpContainerInfo", "n");
  t.AddScriptShape(UnscrambleText(MV_SCRAMBLED("lua_FightingCapability_Recalc")), "n");
  return t;
}
