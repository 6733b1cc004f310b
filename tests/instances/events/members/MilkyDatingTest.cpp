// The Milky-Way: the bean layout for any width, the draws while the event
// is on, its date window, the flash and the evening overlay, and its
// requests and reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "instances/events/members/MilkyBeans.h"
#include "instances/events/members/MilkyDating.h"
#include "tests/instances/events/members/InProcessHub.h"

namespace {

// Runs CMilkyDating and the bean layout it owns inside a hub started in the test process. A test
// sets the map and the server clock, then calls Update with a number of milliseconds; the event
// turns on or off only when an update makes the 5 s check, so the order is state first, update
// second. What the event did is read from the host's recorded calls, which are cleared before a
// step that is to be judged alone. Handles have to be read before such a clear, since the record
// is lost with it.
class MilkyDatingTest : public eventstest::InProcessHubTest {
 protected:
  void SetUp() override {
    InProcessHubTest::SetUp();
    StartHub();
  }
  CMilkyDating& Milky() { return *CMilkyDating::GetSingleton(); }
  // Moves only the clock, within 2026; the event notices at its next check, so an Update has to
  // follow.
  void At(int nMonth, int nDay, int nHour, int nMinute) {
    Lua("host.set_server_time(" + std::to_string(stDateTime(2026, nMonth, nDay, nHour, nMinute, 0).ToTime()) + ")");
  }
  // The effect manager's calls of these kinds, as "op handle" texts.
  std::vector<std::string> Effects() const {
    // The texts keep the order of the calls, so comparing the whole list also checks that order.
    // Other calls, such as Overlay.AddImage, are left out.
    std::vector<std::string> ops;
    for (const auto& call : Calls("EffectMgr")) {
      if (call.strOp == "CreateFlash" || call.strOp == "CreateOverlay" || call.strOp == "Play" ||
          call.strOp == "Stop" || call.strOp == "Overlay.Release") {
        ops.push_back(call.strOp + " " + std::to_string(call.Int("handle")));
      }
    }
    return ops;
  }
  int Overlays() { return static_cast<int>(LuaNumber("host.item_counts().overlays")); }
  // Clears the record before drawing, so the draws stay readable afterwards but earlier calls are
  // gone. Each use also moves the beans on by one frame.
  std::size_t Draws() {
    Lua("host.clear()");
    Milky().OnDrawWidget(nullptr, 0, 0, 0);
    return Calls("Image", "DrawColored").size();
  }
};

TEST_F(MilkyDatingTest, EveryLayoutEndsAndFillsTenBandsOfTheTopThird) {
  struct Case {
    int w, h;
  };
  std::vector<Case> cases = {{1024, 768}, {1920, 1080}, {14, 600}, {600, 29}, {2147483647, 2147483647}};
  for (int w = 15; w <= 29; ++w) cases.push_back({w, 600});
  for (const Case& c : cases) {
    CMilkyBeans beans;
    beans.Layout(c.w, c.h);
    // Below these sizes a step becomes zero in integer division: 14 / 15 = 0 for the columns, and
    // 29 / 3 / 10 = 9 / 10 = 0 for the bands. A height of 30 gives bands of 1.
    if (c.w < 15 || c.h < 30) {
      EXPECT_TRUE(beans.Beans().empty()) << c.w << "x" << c.h;
      continue;
    }
    const long long nStep = c.w / 15, nBand = c.h / 3 / 10;
    int nBandsEnded = 0;
    long long nPrevX = 0;
    int nRow = 0;
    for (std::size_t i = 0; i < beans.Beans().size(); ++i) {
      const stMilkyBean& b = beans.Beans()[i];
      EXPECT_GE(b.y, nRow * nBand);
      EXPECT_LT(b.y, (nRow + 1) * nBand);
      EXPECT_GT(b.x, nPrevX);
      // Beans advance by at least 1 and by less than the column step. Widths 15 to 29 have a step
      // of 1, which leaves no such number, so there the gap has to be exactly 1.
      EXPECT_LT(b.x - nPrevX, nStep > 1 ? nStep : 2);
      EXPECT_TRUE(b.nColour >= 0 && b.nColour < 4 && b.nFrame >= 0 && b.nFrame < 20);
      nPrevX = b.x;
      // The first bean past the right edge is the only sign that a band ends. For a width of
      // 2147483647 no int is greater, so the limit value itself has to count as the end.
      if (b.x > c.w || b.x == INT_MAX) {  // a bean past the int limit stays at it
        ++nBandsEnded;
        ++nRow;
        nPrevX = 0;
      }
    }
    EXPECT_EQ(nBandsEnded, 10) << c.w << "x" << c.h;
    // Within a band x rises strictly from at least 1 and only the last bean passes the edge. The
    // cast comes before the + 1, which would overflow an int at the largest width.
    EXPECT_LE(beans.Beans().size(), 10 * (static_cast<std::size_t>(c.w) + 1));
  }
}

TEST_F(MilkyDatingTest, TheBeansAreDrawnOnlyDuringTheEveningsInMap3) {
  Lua("host.set_actor{cur_map = 3}");
  Lua("lua_ResizeGame(1024, 768)");
  const std::size_t nBeans = Milky().Beans().Beans().size();
  ASSERT_GT(nBeans, 0u);
  At(7, 26, 20, 59);
  Milky().Update(0);  // the first update checks at once
  EXPECT_TRUE(Milky().IsActive());
  const int nFirstFrame = Milky().Beans().Beans()[0].nFrame;
  EXPECT_EQ(Draws(), nBeans);
  // Drawing uses the current frame and then advances it, wrapping from 19 to 0; the recorded call
  // below therefore carries nFirstFrame.
  EXPECT_EQ(Milky().Beans().Beans()[0].nFrame, (nFirstFrame + 1) % 20);
  const auto draws = Calls("Image", "DrawColored");
  EXPECT_EQ(draws[0].Int("a1"), Milky().Beans().Beans()[0].x);
  EXPECT_EQ(draws[0].Int("a4"), nFirstFrame);
  EXPECT_EQ(static_cast<unsigned>(draws[0].Int("a3")), 0x96FFFFFFu);

  At(7, 26, 21, 0);
  // The check falls due on reaching 5000 ms, not after it: 4999 changes nothing and one more
  // millisecond does.
  Milky().Update(4999);
  EXPECT_TRUE(Milky().IsActive()) << "the previous check stands for 5 s";
  Milky().Update(1);
  EXPECT_FALSE(Milky().IsActive());
  EXPECT_EQ(Draws(), 0u);

  struct Case {
    int nMap, nMonth, nDay, nHour;
    bool bOn;
  };
  // The cases sit on the edges of the window: August 18 is in and 19 is out, hour 19 is in and 18
  // is out. Day 26 counts in July but not in August, and map 4 is refused on a day and hour that
  // would otherwise do.
  const Case cases[] = {{3, 8, 12, 19, true}, {3, 8, 18, 20, true}, {3, 8, 19, 20, false}, {3, 8, 26, 20, false},
                        {3, 7, 26, 18, false}, {4, 8, 15, 19, false}};
  for (const Case& c : cases) {
    Lua("host.set_actor{cur_map = " + std::to_string(c.nMap) + "}");
    At(c.nMonth, c.nDay, c.nHour, 0);
    Milky().Update(5000);
    EXPECT_EQ(Milky().IsActive(), c.bOn) << c.nMonth << "/" << c.nDay << " " << c.nHour;
  }
  // Without the server's clock the date is unknown: off.
  SetServerTimeService(nullptr);
  Milky().Update(5000);
  EXPECT_FALSE(Milky().IsActive());
}

TEST_F(MilkyDatingTest, TheStartLaysTheBeansOutForTheRootControl) {
  StopHub();
  Lua("host.set_ui{rect = {0, 0, 1920, 1080}}");
  StartHub();
  const auto& beans = Milky().Beans().Beans();
  ASSERT_FALSE(beans.empty());
  int nRightmost = 0, nLowest = 0;
  for (const stMilkyBean& b : beans) nRightmost = std::max(nRightmost, b.x), nLowest = std::max(nLowest, b.y);
  // The last bean of a band lies past the edge, but the one before it does not, so it stays below
  // 1920 + 128 = 2048.
  EXPECT_GT(nRightmost, 1920);
  EXPECT_LT(nRightmost, 1920 + 128) << "column step 1920 / 15";
  EXPECT_LT(nLowest, 360) << "the top third";
}

TEST_F(MilkyDatingTest, TheFlashShowsTwoSecondsInSevenAndTheEveningFollowsThePlayer) {
  // Zoom 1.5 in the low 16 bits; the high ones are not the zoom's.
  Lua("host.set_zoom(0x10000 + 384); host.set_display{width = 1920, height = 1080}");
  Lua("host.set_actor{cur_map = 3, x = 700, y = 300}; host.clear()");
  At(8, 14, 20, 0);
  Milky().Update(0);
  ASSERT_TRUE(Milky().IsActive());
  const auto adds = Calls("EffectMgr", "Overlay.AddImage");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].Int("flags"), 0);
  EXPECT_EQ(adds[0].Int("x"), 960);
  EXPECT_EQ(adds[0].Int("y"), 540);
  EXPECT_FLOAT_EQ(static_cast<float>(adds[0].Real("sx")), 2.25f);
  EXPECT_FLOAT_EQ(static_cast<float>(adds[0].Real("sy")), 2.25f);
  EXPECT_EQ(adds[0].Int("image"), 1);
  EXPECT_EQ(Calls("EffectMgr", "Overlay.Reset").size(), 1u);
  const auto moves = Calls("EffectMgr", "Overlay.SetLayerPos");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Int("layer"), adds[0].Int("layer"));
  EXPECT_EQ(moves[0].Int("x"), 700);
  EXPECT_EQ(moves[0].Int("y"), 300);
  for (const auto& play : Calls("EffectMgr", "Play")) {
    EXPECT_EQ(play.Int("x"), 0);
    EXPECT_EQ(play.Int("y"), 0);
    EXPECT_EQ(play.Int("flag"), 1);
  }
  const int nFlash = static_cast<int>(Calls("EffectMgr", "CreateFlash")[0].Int("handle"));
  const int nOverlay = static_cast<int>(Calls("EffectMgr", "CreateOverlay")[0].Int("handle"));
  EXPECT_EQ(Effects(), (std::vector<std::string>{"CreateFlash " + std::to_string(nFlash),
                                                 "Play " + std::to_string(nFlash),
                                                 "CreateOverlay " + std::to_string(nOverlay),
                                                 "Play " + std::to_string(nOverlay)}));

  // 100-ms frames: which of them stop or make a flash.
  std::vector<int> stops, flashes;
  for (int t = 100; t <= 15000; t += 100) {
    Lua("host.clear()");
    Milky().Update(100);
    if (!Calls("EffectMgr", "Stop").empty()) stops.push_back(t);
    if (!Calls("EffectMgr", "CreateFlash").empty()) flashes.push_back(t);
    EXPECT_EQ(Calls("EffectMgr", "Overlay.SetLayerPos").size(), 1u);
    ASSERT_TRUE(Calls("EffectMgr", "CreateOverlay").empty()) << "the overlay plays on";
  }
  // The times are the first frames past the limits, not on them: the flash stops at 2100, after
  // 2000 ms, and a new one comes at 7100, after 7000 ms. Counting starts again there, hence 7100 +
  // 2100 = 9200 and 7100 + 7100 = 14200.
  EXPECT_EQ(stops, (std::vector<int>{2100, 9200}));
  EXPECT_EQ(flashes, (std::vector<int>{7100, 14200}));

  // The host draws the playing overlay's picture each frame.
  Lua("host.clear(); host.frame(16)");
  const auto draws = Calls("Image", "Draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Text("source"), "res\\uires\\Activities\\MilkyDating\\Evening.gsa");
  EXPECT_EQ(draws[0].Int("a1"), 700);
}

TEST_F(MilkyDatingTest, EachOverlayIsReleasedBeforeTheNextAndAtTheEnd) {
  Lua("host.set_actor{cur_map = 3}");
  At(8, 14, 20, 0);
  Milky().Update(0);
  const int nFirst = static_cast<int>(Calls("EffectMgr", "CreateOverlay")[0].Int("handle"));
  const int nFlash = static_cast<int>(Calls("EffectMgr", "CreateFlash")[0].Int("handle"));
  // The evening ends: both stop, the object is kept until the next start.
  At(8, 14, 21, 0);
  Lua("host.clear()");
  Milky().Update(5000);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Stop " + std::to_string(nFlash), "Stop " + std::to_string(nFirst)}));
  // Stopping does not release: the overlay still counts as alive until the next start or the hub's
  // stop.
  EXPECT_EQ(Overlays(), 1);
  Lua("host.clear(); lua_ResizeGame(1024, 768)");
  EXPECT_TRUE(Effects().empty()) << "no overlay plays";

  At(8, 15, 19, 0);
  Lua("host.clear()");
  Milky().Update(5000);
  std::vector<std::string> ops = Effects();
  ASSERT_GE(ops.size(), 2u);
  const int nSecond = static_cast<int>(Calls("EffectMgr", "CreateOverlay")[0].Int("handle"));
  // A missing release would be found as end(), which is not less than the position of the create,
  // so this also fails when nothing was released.
  EXPECT_LT(std::find(ops.begin(), ops.end(), "Overlay.Release " + std::to_string(nFirst)),
            std::find(ops.begin(), ops.end(), "CreateOverlay " + std::to_string(nSecond)));
  EXPECT_EQ(Overlays(), 1);

  // A new screen: the playing overlay starts again at its centre.
  Lua("host.set_display{width = 1920, height = 1080}; host.clear(); lua_ResizeGame(1920, 1080)");
  const int nThird = static_cast<int>(Calls("EffectMgr", "CreateOverlay")[0].Int("handle"));
  // The full list shows that a resize restarts the overlay only; the flash is neither stopped nor
  // made again.
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Stop " + std::to_string(nSecond),
                                                 "Overlay.Release " + std::to_string(nSecond),
                                                 "CreateOverlay " + std::to_string(nThird),
                                                 "Play " + std::to_string(nThird)}));
  EXPECT_EQ(Calls("EffectMgr", "Overlay.AddImage")[0].Int("x"), 960);
  EXPECT_EQ(Overlays(), 1);

  StopHub();
  EXPECT_EQ(Overlays(), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().effects"), 0) << "the flash stopped";
}

TEST_F(MilkyDatingTest, WithoutAnOverlayOrAFlashTheBeansStillShow) {
  // A handle of -1 stands for a failed creation. The event has to stay on without playing or
  // moving that handle, both in the update that starts it and in the one after.
  Lua("host.set_answer('EffectMgr', 'CreateOverlay', -1); host.set_answer('EffectMgr', 'CreateFlash', -1)");
  Lua("host.set_actor{cur_map = 3}; lua_ResizeGame(1024, 768); host.clear()");
  At(8, 14, 20, 0);
  Milky().Update(0);
  Milky().Update(100);
  EXPECT_TRUE(Milky().IsActive());
  EXPECT_TRUE(Calls("EffectMgr", "Play").empty());
  EXPECT_TRUE(Calls("EffectMgr", "Overlay.SetLayerPos").empty());
  EXPECT_EQ(Draws(), Milky().Beans().Beans().size());
}

TEST_F(MilkyDatingTest, RequestsClearTheBufferAndTheReplyGoesToTheScript) {
  FillBuffer('\xee');
  // The buffer was filled with 0xee, so the two trailing zeros prove the clearing. The length 6 is
  // given because of the zero bytes inside.
  EXPECT_EQ(SentBy("lua_QueryMilkyDating()", 112, 6), std::string("\x02\x20\x00\x01\x00\x00", 6));
  EXPECT_EQ(SentBy("lua_QueryMilkyDating(1)", 112, 6), "");
  // Script numbers are cut to whole ones: 3.7 goes out as 3.
  EXPECT_EQ(SentBy("lua_QueryMilkyPick(3.7, 5)", 112, 6), std::string("\x02\x20\x00\x02\x03\x05", 6));
  EXPECT_EQ(SentBy("lua_QueryMilkyPick(3)", 112, 6), "");

  std::string strGroups;
  // The -2 shows that the bean bytes are read as signed; as unsigned it would appear as 254.
  for (int g = 0; g < 3; ++g) strGroups += Pack("ibbbbbbb", std::to_string(10 + g) + ", 1, -2, 3, 4, 5, 6, 7");
  for (int nKind : {1, 0}) {
    Lua("host.clear()");
    Milky().OnActivityMsg(Body(Pack("bhHB", "4, 0, 32, " + std::to_string(nKind)) + strGroups));
    const auto events = Calls("UI", "FireUIEvent");
    if (nKind == 0) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Int("id"), 604);
    const std::string strText = events[0].Text("text");
    EXPECT_EQ(strText.substr(0, 44), "' nCount0 = 10  Bean0_0 = 1  Bean0_1 = -2  B");
    EXPECT_NE(strText.find(" nCount2 = 12  Bean2_0 = 1 "), std::string::npos);
    EXPECT_EQ(strText.substr(strText.size() - 14), " Bean2_6 = 7 '");
  }
  Lua("host.clear()");
  // With an error the same body gives a reminder and its groups never reach the script.
  Milky().OnActivityMsg(Body(Pack("bhHB", "4, 9, 32, 1") + strGroups));
  EXPECT_TRUE(Calls("UI", "FireUIEvent").empty());
  EXPECT_EQ(Calls("RemindSystem", "ShowRemind").size(), 1u);
}

}  // namespace
