// The interaction state a tool dialog holds, on the stand-in host's actor.
#include "equipment/common/InteractionState.h"

#include <gtest/gtest.h>

#include "harness/packs/world/WorldPack.h"
#include "tests/support/HostTest.h"

namespace {

class InteractionStateTest : public testsupport::HostTest {
 protected:
  IActorMgr* ActorMgr() { return &Host().Pack<harness::CWorldPack>().ActorMgr(); }
  // Lists the states entered through the behaviour interface and not yet left, joined by commas.
  // States given to the actor by set_actor are not among them.
  std::string Entered() { return LuaString("table.concat(host.entered_states(), ',')"); }
};

TEST_F(InteractionStateTest, LeavesExactlyWhatItEnteredOnce) {
  Lua("host.set_actor{states={7}}");
  CInteractionState state(ActorMgr());
  // Asked under one state, entered under another.
  EXPECT_EQ(state.Enter(38, 60), CInteractionState::Result::Entered);
  // Entering the state already held succeeds without entering it again, so a single Leave is
  // enough. The second Leave below must do nothing.
  EXPECT_EQ(state.Enter(38, 60), CInteractionState::Result::Entered);
  EXPECT_EQ(Entered(), "60");
  state.Leave();
  state.Leave();
  EXPECT_EQ(Entered(), "");
  // The state the test put the actor in was never this guard's.
  EXPECT_TRUE(ActorMgr()->GetMainActor()->GetBehaviorState()->IsInState(7));
}

TEST_F(InteractionStateTest, ARefusalOrAMissingActorEntersNothing) {
  struct Case {
    const char* szActor;
    CInteractionState::Result expected;
  };
  const Case cases[] = {
      {"host.set_actor{refuse={5}}", CInteractionState::Result::Refused},
      {"host.set_actor{behaviour=false}", CInteractionState::Result::NoActor},
      {"host.set_actor{main=false}", CInteractionState::Result::NoActor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szActor);
    Lua(c.szActor);
    CInteractionState state(ActorMgr());
    EXPECT_EQ(state.Enter(5), c.expected);
    EXPECT_FALSE(state.IsHeld());
    // Leaving without a held state must be harmless, even while the actor or its behaviour is
    // missing.
    state.Leave();
    // The actor is made whole again before its states are read, and so that the next case starts
    // from a complete one.
    Lua("host.set_actor{main=true, behaviour=true, refuse={}}");
    EXPECT_EQ(Entered(), "");
  }
}

TEST_F(InteractionStateTest, EnteringAnotherStateLeavesTheFirst) {
  CInteractionState state(ActorMgr());
  ASSERT_EQ(state.Enter(3), CInteractionState::Result::Entered);
  // The guard holds one state at a time: taking 5 gives up 3, so a later Leave has only 5 to undo.
  ASSERT_EQ(state.Enter(5), CInteractionState::Result::Entered);
  EXPECT_EQ(Entered(), "5");
  EXPECT_EQ(state.HeldState(), 5);
  // A refused second state keeps the first.
  Lua("host.set_actor{refuse={48}}");
  // The new state has to be granted before the old one is left; otherwise a refusal would leave
  // the actor in neither.
  EXPECT_EQ(state.Enter(48), CInteractionState::Result::Refused);
  EXPECT_EQ(Entered(), "5");
}

}  // namespace
