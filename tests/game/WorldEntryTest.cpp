// World entry and map change through the stand-in host.
#include <climits>

#include "protocol/Keys.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

class WorldEntryTest : public PlaycoreTest {
 protected:
  std::vector<std::string> LoadedPaths() const {
    std::vector<std::string> paths;
    for (const auto& call : Calls(keys::kMapLoader, "LoadMap")) paths.push_back(call.Text("path"));
    return paths;
  }
};

TEST_F(WorldEntryTest, MapIdsAndTheMapThatIsLoaded) {
  struct Case {
    int nHigh, nLow;
    const char* szLoaded;
    int nCurMapId;
  } cases[] = {
      {0, 902, "map\\1.map", 902},       // the four special maps play on map 1
      {0, 904, "map\\1.map", 904},
      {0, 905, "map\\905.map", 905},
      {1, 1, "map\\10001.map", 10001},
      {10000, 3, "map\\100000003.map", 100000003},  // reported, then loaded all the same
  };
  for (const Case& c : cases) {
    Host().Recorder().Clear();
    EXPECT_EQ(EnterWorld(c.nHigh, c.nLow), 0);
    ASSERT_EQ(LoadedPaths(), std::vector<std::string>{c.szLoaded}) << c.nLow;
    EXPECT_EQ(Core()->GetCurMapId(), c.nCurMapId);
    const std::vector<std::string> asserts = LogTexts("MistvaleLog");
    EXPECT_EQ(asserts.size(), c.nHigh >= 10000 ? 1u : 0u);
    if (!asserts.empty()) {
      EXPECT_EQ(asserts[0].rfind("Assert File:.\\Playcore Line:", 0), 0u) << asserts[0];
    }
  }
}

TEST_F(WorldEntryTest, UnloadableMapFallsBackToMapOne) {
  World().mapLoader.Answers().Set("LoadMap:map\\20005.map", 0);
  World().regionBlock.Answers().Set("LoadBlocking", 0);
  EXPECT_EQ(EnterWorld(2, 5), 0);
  EXPECT_EQ(LoadedPaths(), (std::vector<std::string>{"map\\20005.map", "map\\1.map"}));
  EXPECT_EQ(Core()->GetCurMapId(), 1);
  const std::vector<std::string> logs = LoggerTexts();
  ASSERT_GE(logs.size(), 2u);
  EXPECT_NE(std::find(logs.begin(), logs.end(), std::string("地图加载失败：map\\20005.map")), logs.end());
  EXPECT_NE(std::find(logs.begin(), logs.end(), std::string("区域动态阻挡加载失败：map\\1.map")), logs.end());
  // Even map 1 failing ends the entry.
  World().mapLoader.Answers().Set("LoadMap:map\\1.map", 0);
  EXPECT_EQ(EnterWorld(2, 5), -1);
}

TEST_F(WorldEntryTest, FirstEntryTellsTheHostAndTheUi) {
  Login().Set("GetGmLevel", 2);
  Host().UI().SetQueryState(11, 1);
  EXPECT_EQ(EnterWorld(0, 905, 7, true), 0);

  EXPECT_EQ(Login().Get("GetEnterCount"), 1);
  EXPECT_EQ(Login().Get("GetGmLevel"), 7);
  const std::vector<std::string> link = Sent(44);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].substr(0, 6), std::string("\x05\x01\x01\x00\x00\x00", 6));
  EXPECT_EQ(Events("SendEvent", 2200, 17).size(), 0u);
  ASSERT_EQ(Events("SendEvent", 2200, 7).size(), 1u);
  EXPECT_EQ(Events("SendEvent", 2200, 7)[0].Int("p1"), 905);
  EXPECT_EQ(Events("SendEvent", 2200, 7)[0].Int("p2"), 1);
  EXPECT_EQ(Events("SendEvent", 2200, 9).size(), 1u);
  ASSERT_EQ(Events("SendEvent", 3500, 101).size(), 1u);
  EXPECT_EQ(Events("SendEvent", 3500, 101)[0].Int("p2"), 905);
  EXPECT_EQ(Events("SendEvent", 3500, 5).size(), 1u);
  EXPECT_EQ(Events("PostEvent", 2200, 10).size(), 1u);
  EXPECT_EQ(UiEventTexts(422), std::vector<std::string>{"1"});
  EXPECT_EQ(UiEventTexts(144), std::vector<std::string>{""});
  EXPECT_EQ(UiEventTexts(178), std::vector<std::string>{"1"});
  // The device loads the map, the camera gets the screen and the map.
  const auto commands = KernelCommands(2400, 6);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Int("a1"), Host().Pack<harness::CUiPack>().Device().GetId());
  EXPECT_EQ(commands[0].Int("a4"), 905);
  const auto bounds = Calls(keys::kCamera, "SetWorldBounds");
  ASSERT_EQ(bounds.size(), 1u);
  EXPECT_EQ(bounds[0].Int("w"), 6400);
  EXPECT_EQ(Calls("ActorMgr", "RefreshMainActor").size(), 1u);
  EXPECT_EQ(CallsWhere("NetEngine", "SetEntrySwitch", "value", 0).size(), 1u);
  EXPECT_EQ(Calls("LoginMgr", "SendOptionQuery").size(), 1u);

  // Five seconds later the network module's switch comes back on.
  Host().Frame(4999);
  EXPECT_EQ(CallsWhere("NetEngine", "SetEntrySwitch", "value", 1).size(), 0u);
  Host().Frame(1);
  EXPECT_EQ(CallsWhere("NetEngine", "SetEntrySwitch", "value", 1).size(), 1u);
}

TEST_F(WorldEntryTest, LaterEntriesCountAndSkipTheFirstEntryWork) {
  EnterWorld(0, 905);
  Host().Recorder().Clear();
  EnterWorld(0, 906);
  ASSERT_EQ(Events("SendEvent", 2200, 17).size(), 1u);
  EXPECT_EQ(Events("SendEvent", 2200, 17)[0].Int("p1"), 1);
  EXPECT_EQ(Calls("NetEngine", "OnReEnter").size(), 1u);
  EXPECT_EQ(Sent(44).size(), 0u);
  // Outside the game state nothing happens at all.
  Host().ModuleMgr().SetState("stateLoading");
  Host().Recorder().Clear();
  EnterWorld(0, 907);
  EXPECT_EQ(LoadedPaths().size(), 0u);
  EXPECT_EQ(Core()->GetCurMapId(), 906);
}

TEST_F(WorldEntryTest, ReEntryRunsTheEntryBetweenTwoEvents) {
  Host().DeliverMessage(110, EnterBody(0, 905), 1);
  const auto sends = Calls("ModuleMgr", "SendEvent");
  std::vector<std::pair<int, int>> order;
  for (const auto& call : sends) {
    if (call.Int("class") == 3500 && (call.Int("id") == 104 || call.Int("id") == 105)) order.emplace_back(3500, call.Int("id"));
    if (call.Int("class") == 2700 && call.Int("id") == 3) order.emplace_back(2700, 3);
  }
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3500, 104}, {2700, 3}, {3500, 105}}));
  EXPECT_EQ(Core()->GetCurMapId(), 905);
}

TEST_F(WorldEntryTest, MapChangeLoadsTellsAndPlacesTheActor) {
  EnterWorld(0, 905);
  Host().Pack<harness::CWorldPack>().ActorMgr().SetMapIds(905, 0);
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_states.EnterState(29);
  Host().Recorder().Clear();
  EXPECT_EQ(ChangeMap(1, 2, 500, 700), 0);

  EXPECT_EQ(UiEventTexts(568), std::vector<std::string>{"905,10002"});
  // World to instance: told once for the change and once by the loading page.
  ASSERT_EQ(Events("SendEvent", 2200, 7).size(), 2u);
  EXPECT_EQ(Events("SendEvent", 2200, 7)[0].Int("p3"), 1);
  EXPECT_EQ(Calls("UI", "CallScript").size(), 1u);
  EXPECT_EQ(LoadedPaths(), std::vector<std::string>{"map\\10002.map"});
  EXPECT_EQ(Events("SendEvent", 3500, 103).size(), 1u);
  EXPECT_EQ(UiEventTexts(57), std::vector<std::string>{"905,10002"});
  EXPECT_EQ(UiEventTexts(457), std::vector<std::string>{""});
  EXPECT_EQ(Calls(keys::kMapEvent, "Notify").size(), 1u);
  EXPECT_FALSE(Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_states.IsInState(29));
  EXPECT_EQ(Calls("Actor", "StopAction").size(), 1u);
  const auto placed = Calls("Actor", "SetPosition");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].Int("x"), 500);
  const auto centred = Calls(keys::kCamera, "CenterOn");
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_EQ(centred[0].Int("y"), 700 - 60);  // half the model's height above the feet
  // The device tells this module which map is loaded.
  ASSERT_EQ(KernelCommands(2400, 6).size(), 1u);
  const auto relayed = Calls("Device", "SendKernelCommand");
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].Int("a1"), Host().Module("Playcore")->GetId());
  EXPECT_EQ(relayed[0].Int("a4"), 10002);
  EXPECT_EQ(Core()->GetCurMapId(), 10002);

  // The same map again only places the actor.
  Host().Recorder().Clear();
  ChangeMap(1, 2, 10, 20);
  EXPECT_EQ(LoadedPaths().size(), 0u);
  EXPECT_EQ(Calls("Actor", "SetPosition").size(), 1u);
  // ... unless the server forces a reload.
  ChangeMap(1, 2, 10, 20, 3);
  EXPECT_EQ(LoadedPaths().size(), 1u);
}

// Coordinates at the int limits place the actor where the server says and
// keep the camera's point inside the int range, on a new map and on the same.
TEST_F(WorldEntryTest, MapChangeAtTheCoordinateLimits) {
  EnterWorld(0, 905);
  const struct {
    int nLow, x, y, nCentreY;
  } cases[] = {
      {2, INT_MIN, INT_MIN, INT_MIN},  // a new map
      {2, INT_MAX, INT_MAX, INT_MAX - 60},  // the same map
      {3, INT_MAX, INT_MIN + 59, INT_MIN},
      {3, 0, INT_MIN + 60, INT_MIN},
  };
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    ChangeMap(1, c.nLow, c.x, c.y);
    const auto placed = Calls("Actor", "SetPosition");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].Int("x"), c.x);
    EXPECT_EQ(placed[0].Int("y"), c.y);
    const auto centred = Calls(keys::kCamera, "CenterOn");
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0].Int("y"), c.nCentreY) << c.y;
  }
}

TEST_F(WorldEntryTest, ScreenAndUiSizes) {
  int size[2] = {};
  const struct {
    int nMode, w, h;
  } cases[] = {{1, 1024, 768}, {2, 1280, 800}, {3, 1024, 576}, {7, 0, 0}};
  for (const auto& c : cases) {
    Host().Pack<harness::CUiPack>().Device().m_nMode = c.nMode;
    Core()->GetScreenSize(size);
    EXPECT_EQ(size[0], c.w);
    EXPECT_EQ(size[1], c.h);
  }
  Host().UI().SetSizeRect(0, 0, 1440, 900);
  EXPECT_EQ(Core()->GetUISize(size), size);
  EXPECT_EQ(size[0], 1440);
  EXPECT_EQ(size[1], 900);
  // After release the settings are gone: the fixed size.
  Host().Stop();
  Core()->GetScreenSize(size);
  EXPECT_EQ(size[0], 1024);
}

TEST_F(WorldEntryTest, SyncTimeAddsHalfTheDelay) {
  Host().Pack<harness::CNetPack>().ServerTime().Set(1000, 999000);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(4);  // 2 ms one way: 1001000 us, one second and a remainder
  EXPECT_EQ(Core()->GetSyncTime(), 1002);
  Host().Pack<harness::CNetPack>().ServerTime().Set(1000, 0);
  Host().Pack<harness::CNetPack>().NetEngine().SetMs(0);
  EXPECT_EQ(Core()->GetSyncTime(), 1000);
  EXPECT_EQ(Core()->GetNetDelay(), 0);
}

}  // namespace
}  // namespace gametest
