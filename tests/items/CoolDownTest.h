#pragma once
// The base of the cool-down tests: the item logic started with a fixture
// group table, skill records with their cool-down fields, the player and a
// pet, casts sent as the host sends them, and the start and end events the
// manager posts read back in order.
#include <string>
#include <vector>

#include "protocol/items/CoolDowns.h"
#include "tests/items/ItemwiseTest.h"
#include "tests/support/Records.h"

namespace cdtest {

constexpr std::int64_t kPlayer = 0x0000000200000001LL;  // the stand-in's main actor
constexpr std::int64_t kPet = 0x0000000300000002LL;

// Skills of the fixture: their length in tenths, group and type.
enum : int {
  kFiveSeconds = 30000101,   // 50 tenths
  kTwoSeconds = 30000201,    // 20 tenths
  kThreeSeconds = 30000301,  // 30 tenths
  kStacked = 30000401,       // a stacked cool-down of 40 tenths
  kPlayerGroupSkill = 30000501,  // 10 tenths, group 7 (5 s)
  kLoopSkill = 30000601,     // group 10, whose next groups loop back
  kMidnightSkill = 30000701, // group 50, until midnight
  kGroupSkill = 30000801,    // 10 tenths, group 60 (10 s)
  kMapSkill = 30000901,      // 50 tenths, type 20 (cleared when the map is left)
};

struct stSkill {
  int nId = 0;
  int nTenths = 0;
  int nGroup = 0;
  int nType = 0;
};

inline std::string SkillRecord(const stSkill& skill) {
  std::string record(cooldown_skill::kRecordSize, '\0');
  testsupport::Put32(record, 0, skill.nId);
  record[cooldown_skill::kType] = static_cast<char>(skill.nType);
  testsupport::Put32(record, cooldown_skill::kTenths, skill.nTenths);
  record[cooldown_skill::kGroup] = static_cast<char>(skill.nGroup);
  return record;
}

inline std::string GroupRow(int nId, int nNext, int nKind, int nTenths) {
  std::string row(cooldown_group::kSize, '\0');
  testsupport::Put32(row, cooldown_group::kId, nId);
  testsupport::Put32(row, cooldown_group::kNext, nNext);
  row[cooldown_group::kKind] = static_cast<char>(nKind);
  testsupport::Put32(row, cooldown_group::kTenths, nTenths);
  return row;
}

// The character data (2700, 3): player entries {id, remaining tenths}.
struct stPlayerEntry {
  int nId;
  int nTenths;
};
inline std::string CharacterData(const std::vector<stPlayerEntry>& entries) {
  std::string body(cooldown_msg::kCharacterDataSize, '\0');
  body[cooldown_msg::kPlayerCount] = static_cast<char>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t nAt = cooldown_msg::kPlayerEntries + cooldown_msg::kPlayerEntrySize * i;
    testsupport::Put32(body, nAt, entries[i].nId);
    testsupport::Put32(body, nAt + 4, entries[i].nTenths);
  }
  return body;
}

// The server's cool-down update (2700, 15) operation 59.
inline std::string CoolDownUpdate(const std::vector<stPlayerEntry>& entries, int nCount = -1) {
  std::string body(cooldown_msg::kUpdateSize, '\0');
  body[0] = static_cast<char>(cooldown_msg::kUpdateOperation);
  body[1] = static_cast<char>(nCount >= -128 && nCount != -1 ? nCount : static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    testsupport::Put32(body, 2 + 8 * i, entries[i].nId);
    testsupport::Put32(body, 6 + 8 * i, entries[i].nTenths);
  }
  return body;
}

class CoolDownTest : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    using namespace cooldown_group;
    Table(cooldown_files::kGroupTable, static_cast<int>(kSize),
          {GroupRow(kPlayerGroup, 0, 0, 50), GroupRow(10, 11, 0, 30), GroupRow(11, 10, 0, 30),
           GroupRow(50, 0, kKindMidnight, 0), GroupRow(60, 0, 0, 100), GroupRow(30, 0, kKindAttribute, 0)});
    for (const stSkill& skill : std::vector<stSkill>{{kFiveSeconds, 50},
                                                     {kTwoSeconds, 20},
                                                     {kThreeSeconds, 30},
                                                     {kStacked, 40},
                                                     {kPlayerGroupSkill, 10, kPlayerGroup},
                                                     {kLoopSkill, 20, 10},
                                                     {kMidnightSkill, 0, 50},
                                                     {kGroupSkill, 10, 60},
                                                     {kMapSkill, 50, 0, cooldown_skill::kMapLeftType}}) {
      Pack().Skills().SetSkillRecord(skill.nId, SkillRecord(skill));
    }
    Answer("Stacked" + std::to_string(kStacked), 1);
    Answer("StackedLength" + std::to_string(kStacked), 40);
    Actors().Other(kPet);
    Actors().SetMainPet(kPet);
  }

  ICoolDownMgr2& Mgr() { return *ModuleAs<ICoolDownMgr2>(Host().Module(keys::kCoolDownMgr2)); }
  harness::CActorMgrStandIn& Actors() { return Host().Pack<harness::CWorldPack>().ActorMgr(); }
  void Answer(const std::string& strOp, std::int64_t nValue) { Pack().Skills().Answers().Set(strOp, nValue); }

  // The host's cast of a skill by an actor (named by the low half of its id).
  void Cast(int nSerial, int nSkill, std::int64_t nActor = kPlayer) {
    std::int32_t record[4] = {nSerial, static_cast<std::int32_t>(nActor), 0, nSkill};
    Host().SendEvent(cooldown_events::kActionClass, cooldown_events::kSkillCast, reinterpret_cast<EventParam>(record));
  }
  bool Query(int nId, std::int64_t nOwner = kPlayer, float* pRatio = nullptr, float* pSpeed = nullptr) {
    return Mgr().QueryCoolDown(nId, static_cast<int>(nOwner), static_cast<int>(nOwner >> 32), pRatio, pSpeed);
  }
  // The ratio the query answers (-1 when it answers false).
  float Ratio(int nId, std::int64_t nOwner = kPlayer) {
    float fRatio = -2, fSpeed = 0;
    return Query(nId, nOwner, &fRatio, &fSpeed) ? fRatio : -1.0f;
  }

  // The cool-down manager's lines on the host's logger.
  std::vector<harness::RecordedCall> Logged() {
    std::vector<harness::RecordedCall> out;
    for (const harness::RecordedCall& call : Calls("Logger", "Write")) {
      if (call.Text("file") == ".\\CoolDownMgr2_Timing") out.push_back(call);
    }
    return out;
  }

  static std::string OwnerName(std::int64_t nOwner) {
    return nOwner == kPlayer ? "player" : nOwner == kPet ? "pet" : std::to_string(nOwner);
  }
  // The start and end events posted so far: "start skill 30000101 player".
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "PostEvent")) {
      if (call.Int("class") != cooldown_events::kItemClass) continue;
      const std::int64_t nId = call.Int("id");
      if (nId != cooldown_events::kStarted && nId != cooldown_events::kEnded) continue;
      const std::int64_t nOwner = static_cast<std::int64_t>(
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(call.Int("p3"))) << 32) |
          static_cast<std::uint32_t>(call.Int("p4")));
      out.push_back(std::string(nId == cooldown_events::kStarted ? "start " : "end ") +
                    (call.Int("p1") == 0 ? "skill " : "group ") + std::to_string(call.Int("p2")) + " " +
                    OwnerName(nOwner));
    }
    return out;
  }
};

}  // namespace cdtest
