// The anniversary inside the deliverable the stand-in host loads: a turn
// played by a script through the hub's routing of its replies, its widget
// and the day change, and its awards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostTest.h"

namespace {

class AniversaryThroughTheHostTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn("LoginMgr");
    Host().AddStandIn("Itemwise");
    Lua("host.set_actor{camp = 3}");
    LoadAndStart("Realmworks");
  }
  std::vector<std::string> Requests(std::size_t n) const {
    std::vector<std::string> heads;
    for (const std::string& body : RequestBodies("LoginMgr", "SendMsg", 112)) heads.push_back(body.substr(0, n));
    return heads;
  }
};

TEST_F(AniversaryThroughTheHostTest, AScriptPlaysATurnAndTheHubRoutesItsRepliesWidgetAndDayChange) {
  Lua("for i = 0, 11 do lua_InitItemPos(i, 40 * i, 8) end; lua_InitItemPos(-1, 200, 400)");
  Lua("host.clear(); lua_ShowSkillMind(1)");
  EXPECT_EQ(Requests(3), std::vector<std::string>{std::string("\x18\x01\x00", 3)});
  ASSERT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "CreateEffect")[0].Text("file"), "TX60_31173.eff");

  Lua("host.clear(); host.deliver(112, host.pack('bhBiiiii', 24, 0, 1, 0, 0, 3, 10, 10))");
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"4,3,10,10,0,0,0"});
  Lua("host.clear(); lua_BeginMind(2); host.frame(250, 4)");
  EXPECT_EQ(Requests(3), std::vector<std::string>{std::string("\x18\x04\x00", 3)});
  Lua("host.clear(); host.deliver(112, host.pack('bhBb', 24, 0, 4, 7))");
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"1,9,1,0"});
  ASSERT_EQ(Calls("EffectMgr", "CreateEffect").size(), 1u);
  const long long nGlow = Calls("EffectMgr", "CreateEffect")[0].Int("handle");

  // The widget: twelve items at their starts, seven of them the player's
  // blue, and the glow on the last of those.
  Lua("host.clear(); host.draw_cell(1942, 0, 300, 100)");
  const auto draws = Calls("Image", "Draw");
  ASSERT_EQ(draws.size(), 12u);
  int nBlue = 0;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].Int("a1"), 300 + 40 * static_cast<int>(i));
    EXPECT_EQ(draws[i].Int("a2"), 108);
    if (draws[i].Text("source").find("blue") != std::string::npos) {
      ++nBlue;
      EXPECT_EQ(draws[i].Int("a3"), 0);
    } else {
      EXPECT_EQ(draws[i].Int("a3"), 1);
    }
  }
  EXPECT_EQ(nBlue, 7);
  EXPECT_EQ(Calls("EffectMgr", "SetPos").size(), 7u);

  // The finish: fifty frames later a new turn is asked for.
  Lua("host.clear(); lua_BeginMind(3)");
  EXPECT_EQ(Requests(3), std::vector<std::string>{std::string("\x18\x03\x00", 3)});
  Lua("host.clear(); host.deliver(112, host.pack('bhB', 24, 0, 3)); host.frame(16, 49)");
  EXPECT_TRUE(Requests(3).empty());
  Lua("host.frame(16)");
  EXPECT_EQ(Requests(3), std::vector<std::string>{std::string("\x18\x01\x00", 3)});
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"5"});

  Lua("host.clear(); host.send_event(2900, 21)");
  EXPECT_EQ(UiEventTexts(631), std::vector<std::string>{"-1"});

  // The glow of the last stop reply goes with the hub.
  Lua("host.clear(); host.stop()");
  int nStopped = 0;
  for (const auto& call : Calls("EffectMgr", "Stop")) nStopped += call.Int("handle") == nGlow ? 1 : 0;
  EXPECT_EQ(nStopped, 1);
}

TEST_F(AniversaryThroughTheHostTest, TheAwardRepliesReachTheAwardsThroughTheHub) {
  Lua("host.clear(); lua_QueryAwards(-1)");
  EXPECT_EQ(Requests(6), std::vector<std::string>{std::string("\x02\x7c\x00\x02\x00\xff", 6)});
  Lua("host.clear(); host.deliver(112, host.pack('bhHBI', 4, 0, 124, 2, 15))");
  EXPECT_EQ(UiEventTexts(632), std::vector<std::string>{""});
  EXPECT_EQ(LuaNumber("lua_GetButtonStat(3)"), 2);
  EXPECT_EQ(LuaNumber("lua_GetButtonStat(17)"), 1);
  Lua("host.clear(); host.deliver(112, host.pack('bhHBI', 4, 0, 124, 1, 0))");
  EXPECT_EQ(Requests(6), std::vector<std::string>{std::string("\x02\x7c\x00\x02\x00\xff", 6)});
}

}  // namespace
