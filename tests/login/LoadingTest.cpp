// The loading page: counted and timed pages, pictures, drawing, the fade,
// the zone-wait watch, the stalled-page warning and the end of loading.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/ui/UICallbacks.h"
#include "login/loading/LoadingMgr.h"
#include "tests/login/LoginTestSupport.h"

namespace {
using logintest::RoleSpec;

class LoadingTest : public logintest::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    SetState(login_texts::kStateGame);
    Host().Recorder().Clear();
  }
  void Phase(int nIndex, int n) { Host().SendEvent(2200, 8, nIndex, n); }
  void Step(int nIndex, int n) { Host().SendEvent(2200, 9, nIndex, n); }
  std::vector<std::string> ImageSources() const {
    std::vector<std::string> out;
    for (const auto& c : Calls("Image", "Create")) out.push_back(c.Text("source"));
    return out;
  }
  std::vector<long long> ClipWidths() const {
    std::vector<long long> out;
    for (const auto& c : Calls("Draw", "PushClip")) out.push_back(c.Int("w"));
    return out;
  }
  std::vector<harness::RecordedCall> Posts(int nClass, int nId) const {
    std::vector<harness::RecordedCall> out;
    for (const auto& c : Calls("ModuleMgr", "PostEvent")) {
      if (c.Int("class") == nClass && c.Int("id") == nId) out.push_back(c);
    }
    return out;
  }
};

TEST_F(LoadingTest, CountedPageRunsByItsPhasesAndSendsTheHp) {
  Lua("host.set_actor{hp=321}");
  Host().Pack<harness::CUiPack>().Window().SetClientSize(1280, 720);
  Host().SendEvent(2200, 7, 0, 0, 0);
  const auto sizes = Calls("ModuleMgr", "SendEvent");
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes[0].Int("class"), 3);
  EXPECT_EQ(sizes[0].Int("p2"), (720 << 16) | 1280);
  EXPECT_EQ(sizes[0].Int("p3"), 2);
  EXPECT_FALSE(Host().UI().PageSwitch());
  Phase(1, 4);
  for (int i = 0; i < 4; ++i) Step(1, 1);  // 30 of 100
  Phase(2, 0);                             // total 1; phase 1 complete
  Step(2, 1);                              // 50
  Phase(3, 2);
  Step(3, 2);                              // 90
  // The bar grows with the progress: frame width 32 times shown / 100.
  EXPECT_EQ(ClipWidths(), (std::vector<long long>{2, 4, 7, 9, 9, 16, 16, 28}));
  EXPECT_TRUE(Sent(82).empty());
  Phase(4, 1);
  Host().Frame(16);
  const auto sent = Sent(82);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Bytes("body"), Pack("i i", {std::int64_t{321}, std::int64_t{0}}));
  EXPECT_EQ(Calls("ScenePump", "Step").size(), 15u);
  EXPECT_EQ(Posts(3500, 6).size(), 1u);
  ASSERT_EQ(Posts(3, 5).size(), 1u);
  EXPECT_EQ(Posts(3, 5)[0].Int("p3"), 1);
  EXPECT_TRUE(Host().UI().PageSwitch());
  // The third phase stays done for later pages: the login step announces 9.
  Host().Recorder().Clear();
  Host().SendEvent(2200, 4, 3);
  bool bNine = false;
  for (const auto& c : Calls("ModuleMgr", "SendEvent")) bNine |= c.Int("id") == 8 && c.Int("p2") == 9;
  EXPECT_TRUE(bNine);
}

TEST_F(LoadingTest, DrawingLaysOutThePage) {
  Lua("host.set_image('res\\\\loading\\\\bar_frame.tga', 400, 60)");
  Lua("host.set_image('res\\\\loading\\\\tip_panel.tga', 500, 80)");
  Host().Pack<harness::CUiPack>().Display().Set(1024, 768, 1, 1);
  Host().ResourceMgr().AddTable(23, 40).AddRow(std::string("\1\0\0\0Mind the gap", 16));
  Host().SendEvent(2200, 7, 0, 0, 0);
  Phase(1, 2);
  Step(1, 1);  // 15 of 100
  EXPECT_GE(Calls("Draw", "BeginScene").size(), 1u);
  const auto texts = Calls("Draw", "DrawText");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().Text("text"), "Mind the gap");
  EXPECT_EQ(texts.back().Int("x"), 262);
  EXPECT_EQ(texts.back().Int("y"), 768 - 170);
  EXPECT_EQ(texts.back().Int("align"), 0x200005);
  const auto clips = Calls("Draw", "PushClip");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].Int("x"), 312 + 22);
  EXPECT_EQ(clips[0].Int("y"), 768 - 127);
  EXPECT_EQ(clips[0].Int("w"), 400 * 15 / 100);
  EXPECT_EQ(clips[0].Int("h"), 44);
  EXPECT_EQ(LuaString(std::string(UnscrambleText(login_texts::kFnLoadingTip)) + "()"), "Mind the gap");
}

TEST_F(LoadingTest, HugeCountsNeverOverfillTheBar) {
  Host().SendEvent(2200, 7, 0, 0, 0);
  Phase(1, 1);
  Step(1, 2000000000);
  Step(1, 2000000000);
  Step(7, 5);   // no such phase
  Step(-1, 5);
  for (long long w : ClipWidths()) EXPECT_LE(w, 32);
  EXPECT_EQ(ClipWidths().back(), 32 * 30 / 100);
}

TEST_F(LoadingTest, StepsOutsideACountedPageAreIgnored) {
  Step(1, 1);
  EXPECT_TRUE(Calls("Draw").empty());
  Host().SendEvent(2200, 7, 10001, 1, 0);  // timed
  Host().Recorder().Clear();
  Step(1, 1);
  EXPECT_TRUE(Calls("Draw", "PushClip").empty());
  // A second start while active is ignored.
  Host().SendEvent(2200, 7, 10001, 1, 0);
  EXPECT_TRUE(Calls("Image", "Create").empty());
}

TEST_F(LoadingTest, TimedPageEndsAfterThreeSeconds) {
  Lua("host.set_actor{cur_map=20001, prev_map=10001}");
  Host().UI().SetQueryState(10, 1);  // the page is shown
  Host().SendEvent(2200, 7, 20001, 1, 0);
  Host().Frame(1000, 2);
  EXPECT_TRUE(Sent(82).empty());
  Host().Frame(1000);
  EXPECT_EQ(Sent(82).size(), 1u);
  EXPECT_EQ(UiEventTexts(57), std::vector<std::string>{"10001,20001"});
}

TEST_F(LoadingTest, TimedPageOutsideTheGameEndsWithoutTheHp) {
  Host().UI().SetQueryState(10, 1);
  Host().SendEvent(2200, 7, 20001, 1, 0);
  SetState(login_texts::kStateSelectRole);
  Host().Frame(1000, 4);
  EXPECT_TRUE(Sent(82).empty());
  // Finishing by event without a main actor writes the log line instead.
  Lua("host.set_actor{main=false}");
  Host().SendEvent(2200, 10);
  EXPECT_TRUE(Sent(82).empty());
  ASSERT_FALSE(Calls("Logger", "Write").empty());
  EXPECT_EQ(Calls("Logger", "Write").back().Int("level"), 4);
}

TEST_F(LoadingTest, PicturesByMapAndZone) {
  // Map ids 901 to 904 show map 1; the special ids show 9999997.
  for (int nMap : {902, 9909988}) {
    Host().SendEvent(2200, 7, nMap, 0, 0);
    Host().SendEvent(2200, 10);
  }
  std::vector<std::string> asked;
  for (const auto& c : Calls("VFile", "Exists")) asked.push_back(c.Text("path"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "res\\loading\\map_1.jpg");
  EXPECT_EQ(asked[1], "res\\loading\\map_9999997.jpg");
  // Without the picture file: the default for the display mode.
  const auto sources = ImageSources();
  EXPECT_EQ(sources.back(), UnscrambleText(login_texts::kDefaultPicture));
  Host().Pack<harness::CUiPack>().Display().Set(1024, 768, 3, 1);
  Lua("host.write_file('res/loading/map_5.jpg', 'jpg')");
  Host().Recorder().Clear();
  Host().SendEvent(2200, 7, 5, 0, 0);
  EXPECT_EQ(ImageSources().back(), "res\\loading\\map_5.jpg");
  Host().SendEvent(2200, 10);
}

// The start event's parameters carry 32-bit values; the picture's id is
// computed without overflow and held to the int range.
TEST_F(LoadingTest, PictureIdOfHugeParametersStaysInRange) {
  const struct {
    EventParam p1, p3;
    const char* szPath;
  } cases[] = {
      {1, 1, "res\\loading\\map_10001.jpg"},
      {5, static_cast<EventParam>(1) << 40, "res\\loading\\map_5.jpg"},  // only the low 32 bits are the value
      {5, INTPTR_MIN, "res\\loading\\map_5.jpg"},
      {INT32_MAX, INT32_MAX, "res\\loading\\map_2147483647.jpg"},
      {INT32_MIN, INT32_MIN, "res\\loading\\map_-2147483648.jpg"},
      {INTPTR_MAX, 0, "res\\loading\\map_-1.jpg"},
  };
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    Host().SendEvent(2200, 7, c.p1, 0, c.p3);
    Host().SendEvent(2200, 10);
    const auto asked = Calls("VFile", "Exists");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text("path"), c.szPath) << c.p1 << " " << c.p3;
  }
}

TEST_F(LoadingTest, FadeRunsOverItsDuration) {
  auto* pLoading = ModuleAs<ILoadingMgr>(Host().Module("Logonry.LoadingMgr"));
  ASSERT_NE(pLoading, nullptr);
  auto fade = [this]() {
    stDrawDialogRecord record;
    record.nDialogId = 35;
    Host().Callback(UICB_DRAW_DIALOG, 35, &record);
    const auto fills = Calls("Draw", "FillRect");
    return fills.empty() ? -1LL : static_cast<long long>(static_cast<std::uint32_t>(fills.back().Int("color")));
  };
  pLoading->SetLoadingParams(1, 0x123456, 1000);
  EXPECT_EQ(fade(), 0x00123456);  // fully transparent on the first frame
  Host().Frame(250);
  EXPECT_EQ(fade(), (192LL << 24) | 0x123456);
  pLoading->SetLoadingParams(0, 0xFF0000, 1000);
  Host().Frame(500);
  EXPECT_EQ(fade(), (128LL << 24) | 0xFF0000);
  Host().Frame(600);
  Host().Recorder().Clear();
  EXPECT_EQ(fade(), -1);  // over
}

TEST_F(LoadingTest, ZoneWaitWarnsOncePerArming) {
  GiveRoles({RoleSpec{"Hero"}});
  Login()->SwitchZoneLine(2);
  Deliver(4, std::string(2, '\0'));  // arms the watch
  const std::size_t nBoxes = Boxes().size();
  Host().Frame(59999);
  EXPECT_EQ(Boxes().size(), nBoxes);
  Host().Frame(1);
  ASSERT_EQ(Boxes().size(), nBoxes + 1);
  EXPECT_EQ(Boxes().back().Text("caption"), "Message");
  Host().Frame(70000);
  EXPECT_EQ(Boxes().size(), nBoxes + 1);
}

TEST_F(LoadingTest, StalledPageWarnsEveryMinute) {
  Host().UI().SetQueryState(10, 1);
  Host().Frame(30000, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  Host().Frame(30000);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_FALSE(Calls("Draw", "Tick").empty());
}

TEST_F(LoadingTest, FirstDrawOfATimedPage) {
  Host().UI().SetQueryState(10, 1);
  Host().SendEvent(2200, 7, 20001, 1, 0);
  stDrawDialogRecord record;
  record.nDialogId = 26;
  EXPECT_EQ(Host().Callback(UICB_DRAW_DIALOG, 26, &record), 1);
  EXPECT_EQ(Calls("FirstDraw", "OnFirstDraw").size(), 1u);
  Host().Frame(1500);
  Host().Callback(UICB_DRAW_DIALOG, 26, &record);
  EXPECT_EQ(Calls("FirstDraw", "OnFirstDraw").size(), 1u);
  const auto clips = ClipWidths();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.back(), 32 * 1500 / 3000);
}
}  // namespace
