// The custom-drawn panel elements and what each records on the draw device.
#include "harness/image/ImageControl.h"
#include "protocol/Keys.h"
#include "tests/game/PlaycoreTest.h"

namespace gametest {
namespace {

class PanelDrawTest : public PlaycoreTest {
 protected:
  void SetUp() override {
    PlaycoreTest::SetUp();
    Host().UI().AddControl("UI.panel")->SetRect(100, 50, 64, 64);
  }
  int Draw(int nElement) {
    Lua("r = host.custom_draw(" + std::to_string(nElement) + ", 'UI.panel')");
    return static_cast<int>(LuaNumber("r"));
  }
  std::vector<std::string> IconSources() const {
    std::vector<std::string> sources;
    for (const auto& call : Calls("Image", "Draw")) sources.push_back(call.Text("source"));
    return sources;
  }
  harness::CActorStandIn& Target(std::int64_t nGid) {
    Host().Pack<harness::CWorldPack>().ActorMgr().SetTarget(nGid);
    return Host().Pack<harness::CWorldPack>().ActorMgr().Other(nGid);
  }
};

TEST_F(PanelDrawTest, PortraitsByTargetKind) {
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(92, 31);
  Draw(2);
  EXPECT_EQ(IconSources(), std::vector<std::string>{"icon\\7\\31g"});  // flagged: the actor's flag is off

  const struct {
    int nKind, nHead;
    bool bSecond;
    const char* szIcon;
  } cases[] = {
      {3, 0, false, "icon\\4\\77"}, {5, 0, false, "icon\\1\\77"}, {5, 0, true, "icon\\6\\77"}, {2, 12, false, "icon\\8\\12"},
  };
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    harness::CActorStandIn& target = Target(77);
    target.m_nKind = c.nKind;
    target.m_nHeadId = c.nHead;
    target.m_bSecondFlag = c.bSecond;
    EXPECT_EQ(Draw(13), 1);
    EXPECT_EQ(IconSources(), std::vector<std::string>{c.szIcon}) << c.szIcon;
  }
  // A special portrait wins; the player targeting itself shows kind 7.
  Host().Recorder().Clear();
  World().portrait.Answers().Set("SpecialPortrait77", 500);
  Draw(13);
  EXPECT_EQ(IconSources(), std::vector<std::string>{"icon\\8\\500"});
  Host().Recorder().Clear();
  Host().Pack<harness::CWorldPack>().ActorMgr().SetTarget(Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_nGid);
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_nHeadId = 3;
  Draw(13);
  EXPECT_EQ(IconSources(), std::vector<std::string>{"icon\\7\\3"});
  // The target's target uses its own kinds.
  Host().Recorder().Clear();
  harness::CActorStandIn& first = Target(77);
  first.m_nTargetId = 88;
  Host().Pack<harness::CWorldPack>().ActorMgr().Other(88).m_nKind = 4;
  Draw(84);
  EXPECT_EQ(IconSources(), std::vector<std::string>{"icon\\2\\88"});
}

TEST_F(PanelDrawTest, PortraitlessCharacterIsLoggedOncePerTarget) {
  for (std::int64_t nGid : {41, 41, 41, 42}) {
    harness::CActorStandIn& target = Target(nGid);
    target.m_nKind = 2;
    target.m_nHeadId = 0;
    Draw(13);
  }
  const std::vector<std::string> logs = LoggerTexts();
  EXPECT_EQ(logs, (std::vector<std::string>{"目标角色图标错误_绘制：gid=41, head=0", "目标角色图标错误_绘制：gid=42, head=0"}));
  EXPECT_EQ(IconSources().size(), 4u);  // the model picture instead
}

TEST_F(PanelDrawTest, ModelPictureScaledToFit) {
  Host().Images()->SetFixture("model\\55", 128, 32, 1);
  Target(55);
  Draw(14);
  const auto scales = Calls("Draw", "SetScale");
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_DOUBLE_EQ(scales[0].Real("scale"), 0.5);
  EXPECT_DOUBLE_EQ(scales[1].Real("scale"), 1.0);
  const auto draws = Calls("Image", "Draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Int("a1"), 100);
  EXPECT_EQ(draws[0].Int("a2"), 50 + (64 - 16) / 2);
}

TEST_F(PanelDrawTest, VolumeBarsClipTheImage) {
  Host().SendEvent(4200, 19, 1, 0, 1, 100);  // channel 1 at 0, channel 2 at 100
  Draw(55);
  EXPECT_EQ(Calls("Draw", "PushClip").size(), 0u);
  EXPECT_EQ(Calls("Image", "Draw").size(), 0u);
  Draw(56);
  ASSERT_EQ(Calls("Draw", "PushClip").size(), 1u);
  EXPECT_EQ(Calls("Draw", "PushClip")[0].Int("w"), 64);
  Lua("lua_SysSetting_Sound1(1, 50)");
  Draw(55);
  EXPECT_EQ(Calls("Draw", "PushClip")[1].Int("w"), 32);
  EXPECT_EQ(Calls("Image", "Draw").size(), 2u);
  EXPECT_EQ(Calls("Draw", "PopClip").size(), 2u);
}

TEST_F(PanelDrawTest, PositionLineWithMapNameOrTerritory) {
  Host().StandIn(keys::kMapData)->Answers().SetText("GetMapName5", "Greenvale");
  EnterWorld(0, 5);
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_model.m_nX = 12345;
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_model.m_nY = 6789;
  Host().Recorder().Clear();
  Draw(17);
  auto texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "Greenvale (123,67)");
  EXPECT_EQ(texts[0].Int("color"), 0xFFFFFFFF);
  EXPECT_EQ(texts[0].Int("x"), 98);
  World().territory.Answers().Set("HasTerritory", 1);
  World().territory.Answers().Set("Territory", 3);
  Draw(17);
  texts = Calls("Draw", "DrawText");
  EXPECT_EQ(texts[1].Text("text"), "领地3 (123,67)");
  EXPECT_EQ(texts[1].Int("color"), 0xFFD11717);
}

TEST_F(PanelDrawTest, AwardNameLabelsAreCutWholeCharacters) {
  std::string body(5, '\0');
  body[4] = 2;
  std::string first(299, '\0'), second(299, '\0');
  const std::string strLong = "天地玄黄宇宙洪荒日月盈";  // 22 bytes of double-byte text
  first.replace(9, strLong.size(), strLong);
  const std::string strOdd = "a天地玄黄宇宙洪荒日月";     // 21 bytes: the cut falls inside a character
  second.replace(9, strOdd.size(), strOdd);
  first[8] = 3;
  second[8] = 3;
  Host().DeliverMessage(106, body + first + second);
  Lua("host.draw_cell(1232, 0, 10, 20) host.draw_cell(1232, 1, 10, 20) host.draw_cell(1232, 2, 10, 20) host.draw_cell(1232, -1, 10, 20)");
  const auto texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text("text"), "天地玄黄宇宙洪荒...");
  EXPECT_EQ(texts[1].Text("text"), "a天地玄黄宇宙洪...");
  EXPECT_EQ(texts[0].Int("x"), 12);
  EXPECT_EQ(texts[0].Int("y"), 17);
  EXPECT_EQ(texts[0].Int("font"), 5);
  EXPECT_EQ(texts[0].Int("align"), 4);
}

TEST_F(PanelDrawTest, ModelPreviewLoopsItsAnimation) {
  harness::CActorModelStandIn& model = Host().Pack<harness::CWorldPack>().ActorMgr().Main().m_model;
  model.m_animations[7] = {100, 100, 100};
  Lua("lua_SetPreviewAngle(0, 45) lua_SetPreviewAngle(1, -90)");
  std::vector<std::int64_t> frames;
  for (int i = 0; i < 5; ++i) {
    Draw(3);
    Host().Frame(120);
  }
  for (const auto& call : Calls("Model", "Draw")) frames.push_back(call.Int("frame"));
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 0, 1}));
  const auto draws = Calls("Model", "Draw");
  EXPECT_EQ(draws[0].Int("x"), 132);
  EXPECT_EQ(draws[0].Int("y"), 114);
  EXPECT_DOUBLE_EQ(draws[0].Real("rotation"), 315.0);
  EXPECT_EQ(model.m_nX, 3200);  // put back
  ASSERT_EQ(Calls(keys::kAvatarDisplay, "DrawMarker").size(), 5u);
  EXPECT_EQ(Calls(keys::kAvatarDisplay, "DrawMarker")[0].Int("x"), 132 - 27);
  EXPECT_EQ(Draw(8), 0);
}

// Control rectangles at the int limits: every element draws inside a
// sane range (the rectangle is held to +-2^24 when read).
TEST_F(PanelDrawTest, RectanglesAtTheIntLimitsDrawInRange) {
  Host().Pack<harness::CWorldPack>().ActorMgr().Main().SetAttribute(92, 31);
  Target(77).m_nKind = 3;
  Host().SendEvent(4200, 19, 1, 100, 1, 100);
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    Host().UI().AddControl("UI.panel")->SetRect(r.x, r.y, r.w, r.h);
    for (int nElement : {8, 9, 2, 84, 13, 14, 17, 3, 42, 55, 56, 75, 76}) {
      Host().Recorder().Clear();
      Draw(nElement);
      EXPECT_EQ(DrawsOutside(1 << 26), std::vector<std::string>{}) << nElement << " at " << r.x << "," << r.y;
    }
  }
  // The award label's cell record likewise.
  std::string body(5 + 299, '\0');
  body[4] = 1;
  body[5 + 8] = 3;
  Host().DeliverMessage(106, body);
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    Host().Recorder().Clear();
    Lua("host.draw_cell(1232, 0, " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
        ", " + std::to_string(r.h) + ")");
    EXPECT_EQ(Calls("Draw", "DrawText").size(), 1u);
    EXPECT_EQ(DrawsOutside(1 << 26), std::vector<std::string>{}) << r.x << "," << r.y;
  }
}

}  // namespace
}  // namespace gametest
