// The koi: drops on an NPC cast the koi's skill once, shortcut cells cast
// the bag cell they refer to, the script's cast and share, the koi notice
// and the evening's map check.
#include <gtest/gtest.h>

#include <string>

#include "instances/events/members/KoiNationDay.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

constexpr int kKoi = 2110001;

class KoiNationDayTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
    // An NPC under the cursor, the koi in bag cell 4 with its use-skill 777.
    Lua("host.add_container(1, 0, 20); host.add_container(2, 0, 10)");
    Lua("host.add_actor{gid = 55, kind = 2}; host.set_actor{picked = 55}");
    PutKoi(1, 4);
  }
  void PutKoi(int nContainer, int nIndex) {
    Lua("host.put_item{container = " + std::to_string(nContainer) + ", index = " + std::to_string(nIndex) +
        ", id = " + std::to_string(kKoi) + ", record = host.pack('i', " + std::to_string(kKoi) +
        ") .. string.rep('\\0', 612) .. host.pack('i', 777) .. string.rep('\\0', 16)}");
  }
  // Drops the cell onto the scene as the host does: every drop callback of
  // the element (the hub's, then the member's own for any element).
  void Drop(int nContainer, int nIndex) {
    Lua("host.clear(); host.callback(15, " + std::to_string(nContainer) + ", host.pack('ii', " +
        std::to_string(nContainer) + ", " + std::to_string(nIndex) + "))");
  }
  // One hub frame: the koi is updated twice in it.
  void Frame(int nMs) { m_pHub->Update(static_cast<unsigned>(nMs)); }
  int OverlaysMade() const { return static_cast<int>(Calls("EffectMgr", "CreateOverlay").size()); }
  std::vector<std::string> Casts() const {
    std::vector<std::string> casts;
    for (const auto& call : Calls("Itemwise", "UseItemSkill")) {
      casts.push_back(std::to_string(call.Int("skillId")) + "," + std::to_string(call.Int("itemId")) + "," +
                      std::to_string(call.Int("container")) + "," + std::to_string(call.Int("index")));
    }
    return casts;
  }
};

TEST_F(KoiNationDayTest, ABagDropOnAnNpcCastsOnceAndOnlyOnAnNpc) {
  Drop(1, 4);
  EXPECT_EQ(Casts(), std::vector<std::string>{"777,2110001,1,4"});

  struct Case {
    const char* szSetup;
    int nIndex;
  };
  const Case refused[] = {{"host.set_actor{picked = 0}", 4},
                          {"host.add_actor{gid = 56, kind = 5}; host.set_actor{picked = 56}", 4},
                          {"host.set_actor{picked = 55}", 5}};  // an empty cell
  for (const Case& c : refused) {
    Lua(c.szSetup);
    Drop(1, c.nIndex);
    EXPECT_TRUE(Casts().empty()) << c.szSetup;
  }
}

TEST_F(KoiNationDayTest, AShortcutCellCastsTheBagCellItsItemIsFoundIn) {
  PutKoi(2, 0);
  PutKoi(1, 0);
  struct Case {
    int nFound;
    int nIndex;
    int nCount;
    const char* szCast;  // null: nothing cast
  };
  // The index output is the cell, the count output is not; cell 0 is a cell.
  const Case cases[] = {{1, 4, 9, "777,2110001,1,4"}, {1, 0, 3, "777,2110001,1,0"}, {0, 4, 9, nullptr},
                        {1, -1, 9, nullptr}};
  for (const Case& c : cases) {
    Lua("host.set_answer('Itemwise', 'FindContainerItem', " + std::to_string(c.nFound) +
        "); host.set_answer('Itemwise', 'FindContainerItem.pIndex', " + std::to_string(c.nIndex) +
        "); host.set_answer('Itemwise', 'FindContainerItem.pCount', " + std::to_string(c.nCount) + ")");
    Drop(2, 0);
    EXPECT_EQ(Casts(), c.szCast ? std::vector<std::string>{c.szCast} : std::vector<std::string>{}) << c.nIndex;
    const auto finds = Calls("Itemwise", "FindContainerItem");
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].Int("id"), kKoi);
    EXPECT_EQ(finds[0].Int("container"), 1) << "a source of 0 counts as the bag";
  }
}

TEST_F(KoiNationDayTest, TheScriptCastsTheRememberedKoiWhileItIsStillThereAndShares) {
  Drop(1, 4);
  Lua("host.clear(); lua_KoiTrans(0, true)");
  EXPECT_EQ(Casts(), std::vector<std::string>{"777,2110001,1,4"});
  const auto shares = Calls("KvTalkSystem", "PostShare");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].Int("room"), 200);
  EXPECT_EQ(shares[0].Text("picture"), "logo.png");
  EXPECT_EQ(shares[0].Int("kind"), 10);
  EXPECT_NE(shares[0].Text("text"), "");

  Lua("host.clear(); lua_KoiTrans(0, false)");
  EXPECT_EQ(Casts().size(), 1u);
  EXPECT_TRUE(Calls("KvTalkSystem", "PostShare").empty());

  // Another item took the cell since the drop: it is not the koi's to cast.
  Lua("host.put_item{container = 1, index = 4, id = 2110002, record = host.pack('i', 2110002)}");
  Lua("host.clear(); lua_KoiTrans(0, false)");
  EXPECT_TRUE(Casts().empty());
}

TEST_F(KoiNationDayTest, TheNoticeCutsAndEscapesTheNameAndTheDayChangeTellsTheScript) {
  const std::string strName = "a'b\\" + std::string(70, 'x');
  CKoiNationDay::GetSingleton()->OnActivityMsg(Body(Pack("bhHii", "4, 0, 40, 7, 8") + strName));
  const auto events = Calls("UI", "FireUIEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Int("id"), 639);
  EXPECT_EQ(events[0].Text("text"), "'7/8', 'a\\'b\\\\" + std::string(58, 'x') + "'");

  Lua("host.clear()");
  Send(2900, 21);
  bool bNewDay = false;
  for (const auto& call : Calls("UI", "FireUIEvent")) bNewDay = bNewDay || (call.Int("id") == 637 && call.Text("text").empty());
  EXPECT_TRUE(bNewDay);
}

TEST_F(KoiNationDayTest, TheEveningShowsInTheTwoMapsWhileTheCharacterHasState3320) {
  Lua("host.set_display{width = 1024, height = 768}; host.set_actor{cur_map = 1, states = {3320}, x = 40, y = 50}");
  Frame(0);  // the first update checks the map at once
  struct Case {
    int nMap;
    bool bOn;
  };
  const Case cases[] = {{441079, true}, {3, false}, {661148, true}};
  int nOld = -1;
  for (const Case& c : cases) {
    Lua("host.set_actor{cur_map = " + std::to_string(c.nMap) + "}; host.clear()");
    // The check runs every 5 s of its own timer, which runs at twice the
    // frame time: 2.5 s of frames.
    for (int i = 0; i < 24; ++i) Frame(100);
    EXPECT_EQ(OverlaysMade(), 0) << c.nMap;
    Frame(100);
    EXPECT_EQ(OverlaysMade(), c.bOn ? 1 : 0) << c.nMap;
    if (!c.bOn) {
      EXPECT_EQ(Calls("EffectMgr", "Stop").size(), 1u) << "the evening of the map before ends";
      continue;
    }
    nOld = static_cast<int>(Calls("EffectMgr", "CreateOverlay")[0].Int("handle"));
    const auto adds = Calls("EffectMgr", "Overlay.AddImage");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].Int("x"), 512);
    EXPECT_EQ(adds[0].Int("y"), 384);
    EXPECT_FLOAT_EQ(static_cast<float>(adds[0].Real("sx")), 2.0f);
    Lua("host.clear()");
    Frame(0);
    const auto moves = Calls("EffectMgr", "Overlay.SetLayerPos");
    ASSERT_EQ(moves.size(), 2u) << "both updates of the frame move it";
    EXPECT_EQ(moves[1].Int("x"), 40);
    EXPECT_EQ(moves[1].Int("y"), 50);
  }

  // Losing the state stops the evening at the next update; regaining it
  // makes a new overlay, the old one released first.
  Lua("host.set_actor{states = {}}; host.clear()");
  Frame(16);
  const auto stops = Calls("EffectMgr", "Stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].Int("handle"), nOld);
  Lua("host.set_actor{states = {3320}}; host.clear()");
  Frame(16);
  ASSERT_EQ(OverlaysMade(), 1);
  const auto releases = Calls("EffectMgr", "Overlay.Release");
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].Int("handle"), nOld);
  EXPECT_LT(releases[0].nSeq, Calls("EffectMgr", "CreateOverlay")[0].nSeq);
  EXPECT_EQ(LuaNumber("host.item_counts().overlays"), 1);
  StopHub();
  EXPECT_EQ(LuaNumber("host.item_counts().overlays"), 0);
}

TEST_F(KoiNationDayTest, AResizeStartsAPlayingEveningAgainForTheNewScreen) {
  Lua("host.set_actor{cur_map = 441079, states = {3320}}; lua_ResizeNationDayScreen(1920, 1080)");
  Frame(0);
  ASSERT_EQ(OverlaysMade(), 1);
  Lua("host.set_display{width = 1920, height = 1080}; host.clear(); lua_ResizeNationDayScreen(1920)");
  EXPECT_EQ(OverlaysMade(), 0) << "two numbers are needed";
  Lua("lua_ResizeNationDayScreen(1920, 1080)");
  ASSERT_EQ(OverlaysMade(), 1);
  EXPECT_EQ(Calls("EffectMgr", "Stop").size(), 1u);
  EXPECT_EQ(Calls("EffectMgr", "Overlay.AddImage")[0].Int("x"), 960);
  EXPECT_EQ(Calls("EffectMgr", "Overlay.AddImage")[0].Int("y"), 540);
}

}  // namespace
