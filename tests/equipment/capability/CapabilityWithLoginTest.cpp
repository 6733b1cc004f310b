// The equipment deliverable beside the login deliverable: the login
// manager stores the recomputed score at logout, and the shared message 15
// reaches the login side, the HP/MP reserve and reputation alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contracts/Gearwright.h"
#include "protocol/equipment/CharacterStats.h"
#include "harness/packs/world/WorldPack.h"
#include "tests/login/LoginTestSupport.h"

namespace {

// Runs the login and equipment modules in one host to check what passes between them. Every test
// starts with attribute 103 at 42. Two tests send a role with score 5 and then event 2200/5, and
// read the role back with and without Gearwright loaded. The third delivers one option message and
// uses the recorded dispatches to see which modules it reached.
class CapabilityWithLoginTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Lua("host.set_actor{attrs={[103]=42}}");
  }
  ILoginMgr* Login() { return ModuleAs<ILoginMgr>(Host().Module(keys::kLoginMgr)); }
  void GiveRole() {
    logintest::RoleSpec role{"Hero"};
    role.nFightCap = 5;
    std::string block = logintest::RoleListBlock({role});
    Host().SendEvent(2200, 3, reinterpret_cast<EventParam>(block.data()));
  }
};

TEST_F(CapabilityWithLoginTest, LogoutStoresTheRecomputedScoreInTheRole) {
  ASSERT_GT(Host().Load("Logonry"), 0);
  LoadAndStart("Gearwright");
  GiveRole();
  Host().SendEvent(2200, 5, 1);
  // Attribute 103 is the one score source set here, so the total is 42 and replaces the role's 5.
  EXPECT_EQ(Login()->GetCurRole()->nFightCap, 42);
  EXPECT_EQ(Host().Pack<harness::CWorldPack>().ActorMgr().Main().GetAttribute(147), 42);
}

TEST_F(CapabilityWithLoginTest, WithoutTheEquipmentDeliverableTheRoleKeepsItsScore) {
  LoadAndStart("Logonry");
  GiveRole();
  Host().SendEvent(2200, 5, 1);
  EXPECT_EQ(Login()->GetCurRole()->nFightCap, 5);
}

TEST_F(CapabilityWithLoginTest, TheSharedOptionMessageReachesEveryListener) {
  ASSERT_GT(Host().Load("Logonry"), 0);
  LoadAndStart("Gearwright");
  Lua("host.watch_dispatch(2700, 15)");
  std::string update(stat_msg::kOptionRecordSize, '\0');
  // Bytes 0, 1 and 3 form a group update that gives reputation 7 the value 1, read back at the
  // end.
  update[0] = reputation::kGroupUpdate;
  update[1] = 7;
  update[3] = 1;
  Host().DeliverMessage(stat_msg::MSG_OPTION, update);
  const int nHpMp = Host().Module(keys::kHpMpContainer)->GetId();
  const int nReputation = Host().Module(keys::kReputationSystem)->GetId();
  std::set<int> seen;
  bool bLoginSide = false;
  for (const harness::RecordedCall& call : Calls("Dispatch", "Result")) {
    const int nModule = static_cast<int>(call.Int("module"));
    seen.insert(nModule);
    if (nModule == nHpMp || nModule == nReputation) {
      EXPECT_EQ(call.Int("result"), 0);
    }
    // The login side is found by exclusion: a dispatch to a module that is neither of the two
    // known ids counts.
    bLoginSide |= nModule != nHpMp && nModule != nReputation;
  }
  EXPECT_TRUE(seen.count(nHpMp) && seen.count(nReputation));
  EXPECT_TRUE(bLoginSide);
  EXPECT_EQ(ModuleAs<IReputationSystem>(Host().Module(keys::kReputationSystem))->GetReputation(7), 1);
}

}  // namespace
