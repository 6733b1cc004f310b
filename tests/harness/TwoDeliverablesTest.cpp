// Two deliverables in one process keep their own framework statics: the
// test plug-in and its second build each draw from their own generator.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <climits>
#include <ctime>

#include "tests/support/HostTest.h"
#include "tests/support/RandomModel.h"

namespace {

class TwoDeliverables : public testsupport::HostTest {
 protected:
  // Keeps the plug-in's current lua_Test_Random under another name (the
  // second plug-in registers the same global).
  lua_CFunction KeepRandom(const char* szAs) {
    Lua(std::string(szAs) + " = lua_Test_Random");
    lua_getglobal(Host().Lua(), szAs);
    lua_CFunction pFunc = lua_tocfunction(Host().Lua(), -1);
    lua_pop(Host().Lua(), 1);
    return pFunc;
  }
  int Draw(const char* szFunc) { return static_cast<int>(LuaNumber(std::string(szFunc) + "(0, 2147483647)")); }
};

TEST_F(TwoDeliverables, EachDrawsFromItsOwnGeneratorSeededAtItsFirstCall) {
  LoadAndStart("TestPlugin");
  const lua_CFunction pFirst = KeepRandom("randomA");
  LoadAndStart("TestPlugin2");
  const lua_CFunction pSecond = KeepRandom("randomB");
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pFirst, pSecond) << "the second plug-in's function comes from its own library";

  const int a1 = Draw("randomA"), a2 = Draw("randomA");
  const int b1 = Draw("randomB"), b2 = Draw("randomB");
  const int a3 = Draw("randomA");
  const double dNowMs = static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;

  const auto stateA = testsupport::RandomStateOf(a1, a2);
  const auto stateB = testsupport::RandomStateOf(b1, b2);
  ASSERT_TRUE(stateA) << "the first plug-in's draws follow its generator";
  ASSERT_TRUE(stateB) << "the second plug-in's draws follow its generator";
  const std::uint32_t nNextOfA = testsupport::RandomStep(testsupport::RandomStep(*stateA));
  // The first goes on with its own sequence as if the second had not drawn,
  // and the second did not go on with the first one's.
  EXPECT_EQ(a3, testsupport::RandomTemper(nNextOfA));
  EXPECT_NE(b1, testsupport::RandomTemper(nNextOfA));
  EXPECT_NE(*stateB, testsupport::RandomStep(*stateA));

  // Each seed is the process clock in milliseconds at that plug-in's first
  // draw: the first seed no later than the second, both no later than now.
  const std::uint32_t nSeedA = testsupport::RandomUnstep(*stateA);
  const std::uint32_t nSeedB = testsupport::RandomUnstep(*stateB);
  EXPECT_LE(nSeedA, nSeedB);
  EXPECT_LE(static_cast<double>(nSeedB), dNowMs + 1);
}

TEST_F(TwoDeliverables, EachKeepsItsOwnSingletonsAndModules) {
  LoadAndStart("TestPlugin");
  Lua("singletonsA = lua_Test_Singletons");
  LoadAndStart("TestPlugin2");
  ASSERT_EQ(Host().ModuleMgr().Modules().size(), 4u);
  EXPECT_NE(Host().Module("Test.Ticker"), Host().Module("Test2.Ticker"));

  // Releasing every module clears both deliverables' singletons, one of
  // each at a time.
  Lua("singletonsB = lua_Test_Singletons");
  Host().Stop();
  Host().ModuleMgr().UnloadModule("TestPlain2", Host().Module("Test2.Plain")->GetId());
  EXPECT_EQ(LuaString("tostring(select(2, singletonsA()))"), "true");
  EXPECT_EQ(LuaString("tostring(select(2, singletonsB()))"), "false");
  Host().ReleaseModules();
  EXPECT_EQ(LuaString("tostring(singletonsA())"), "false");
  EXPECT_EQ(LuaString("tostring(singletonsB())"), "false");
}

}  // namespace
