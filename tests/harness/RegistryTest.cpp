// The registry of the stand-in host: each name is taken once, a second
// registration is refused and kept, and the packs of the build register
// without a clash.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInModule.h"
#include "tests/support/HostTest.h"

namespace {

int First(lua_State*) { return 1; }
int Second(lua_State*) { return 2; }

std::unique_ptr<harness::INeighbourStandIn> NoStandIn(harness::CStandInHost&, const std::string&) { return nullptr; }

TEST(Registry, RefusesASecondRegistrationOfEveryKindAndKeepsTheFirst) {
  harness::CRegistry registry;
  harness::TStandInModule<IModule> first, second;
  harness::CAnswers answersA, answersB;

  EXPECT_TRUE(registry.AddModule("Castmoor.Camera", &first));
  EXPECT_FALSE(registry.AddModule("Castmoor.Camera", &second));
  EXPECT_TRUE(registry.AddFunction("set_state", &First));
  EXPECT_FALSE(registry.AddFunction("set_state", &Second));
  EXPECT_TRUE(registry.AddRequestSize({44, 30}));
  EXPECT_FALSE(registry.AddRequestSize({44, 31}));
  EXPECT_TRUE(registry.AddStandIn("LoginMgr", &NoStandIn));
  EXPECT_FALSE(registry.AddStandIn("LoginMgr", &NoStandIn));
  EXPECT_TRUE(registry.AddAnswers("NPCSystem", &answersA));
  EXPECT_FALSE(registry.AddAnswers("NPCSystem", &answersB));
  // A module key and a function of the same name are different names.
  EXPECT_TRUE(registry.AddFunction("Castmoor.Camera", &First));

  ASSERT_EQ(registry.Modules().size(), 1u);
  EXPECT_EQ(registry.Modules()[0].second, &first);
  ASSERT_EQ(registry.Functions().size(), 2u);
  EXPECT_EQ(registry.Functions()[0].second, &First);
  EXPECT_EQ(registry.RequestBytes(44), 30);
  EXPECT_EQ(registry.RequestBytes(45), protocol::kDefaultRequestBytes);
  EXPECT_EQ(registry.AnswersOf("NPCSystem"), &answersA);
  EXPECT_EQ(registry.Refusals(), (std::vector<std::string>{"module key Castmoor.Camera", "host.set_state",
                                                            "request size 44", "stand-in LoginMgr",
                                                            "answers NPCSystem"}));
}

class HostRegistry : public testsupport::HostTest {};

TEST_F(HostRegistry, ThePacksOfTheBuildRegisterWithoutAClash) {
  EXPECT_TRUE(Host().Registry().Refusals().empty());
  EXPECT_TRUE(Calls("Host", "Refused").empty());
  // Every function the registry holds is in the host table, once.
  for (const auto& entry : Host().Registry().Functions()) {
    EXPECT_EQ(LuaString("type(host." + entry.first + ")"), "function") << entry.first;
  }
}

// A pack that registers a taken name is refused, and the scenario's table
// keeps the first function.
TEST_F(HostRegistry, ASecondHostFunctionOfThatNameIsRefused) {
  EXPECT_FALSE(Host().Registry().AddFunction("set_state", &Second));
  EXPECT_FALSE(Host().Registry().AddModule("GameUI", &Host().UI()));
  EXPECT_EQ(Host().Registry().Refusals(), (std::vector<std::string>{"host.set_state", "module key GameUI"}));
}

}  // namespace
