// host.reset(): what the plug-ins made is released while their code is
// loaded, and the host starts again from its initial state.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "harness/packs/items/ItemsPack.h"
#include "harness/packs/world/WorldPack.h"
#include "platform/Clock.h"
#include "tests/support/HostTest.h"

namespace {

class HostReset : public testsupport::HostTest {};

// Item views the item logic made, still in the bag when the host resets,
// go before the library that holds their code.
TEST_F(HostReset, ItemViewsInTheBagGoBeforeTheirLibrary) {
  const struct {
    const char* szCase;
    const char* szLua;
  } cases[] = {{"a reset", "host.reset()"}, {"a release, then a reset", "host.release() host.reset()"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Lua("dofile('" MV_SOURCE_DIR "/tests/harness/scenarios/item_views.lua')");
    LoadAndStart("Itemwise");
    Lua("put_views()");
    harness::CItemSystemStandIn& items = Host().Pack<harness::CItemsPack>().Items();
    ASSERT_GE(items.AttachedViews(), 9);
    Lua(c.szLua);
    EXPECT_EQ(items.LiveInstances(), 0);
  }
  // The library loads afresh after it.
  LoadAndStart("Itemwise");
}

// The host's observable state: the actor manager, the state name, the
// clock, the log centre, the items and what was recorded.
std::string StateOf(harness::CStandInHost& host) {
  harness::CActorMgrStandIn& actors = host.Pack<harness::CWorldPack>().ActorMgr();
  std::ostringstream out;
  IActor* pMain = actors.GetMainActor();
  out << "main=" << (pMain != nullptr ? pMain->GetName() : "none");
  if (pMain != nullptr) out << " hp=" << pMain->GetHp() << " gid=" << pMain->GetGid() << " equipment=" << (pMain->GetEquipment() != nullptr);
  out << " blocked=" << actors.IsActionBlocked() << " map=" << actors.GetCurMapId() << " target=" << actors.GetCurTargetId()
      << " pet=" << (actors.GetMainPet() != nullptr) << " other=" << (actors.FindActor(77) != nullptr)
      << " navi=" << host.Pack<harness::CWorldPack>().AutoNavi().AvailableMaps().size()
      << " state=" << host.ModuleMgr().GetStateName() << " clock=" << platform::GetTickCount()
      << " log=" << host.Kernel().GetLogCenter()->GetLogText()
      << " items=" << host.Pack<harness::CItemsPack>().Items().LiveInstances()
      << " calls=" << host.Recorder().Calls().size();
  return out.str();
}

TEST_F(HostReset, StartsFromTheStateOfAFreshHost) {
  std::string strFresh;
  {
    harness::CStandInHost fresh;
    strFresh = StateOf(fresh);
  }
  Lua("host.set_actor{main = false, action_blocked = true, cur_map = 7, pet_level = 3, target = 77}"
      " host.add_actor{gid = 77} host.set_state('elsewhere') host.log('Test', 'a line') host.frame(250)"
      " host.add_container(200, 0, 2) host.put_item{container = 200, index = 0, id = 5}");
  Host().Pack<harness::CWorldPack>().AutoNavi().SetMapAvailable(3);
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_bHasEquipment = false;
  ASSERT_NE(StateOf(Host()), strFresh);
  Lua("host.reset()");
  EXPECT_EQ(StateOf(Host()), strFresh);
}

}  // namespace
