// The cool-down drawing against the recorded draw calls: the quarters and
// the edge of the sweep, its glow rays in single precision, the remaining
// time in digits with its units, the finish flash and the midnight shade.
#include <cmath>
#include <limits>
#include <map>

#include "harness/image/ImageControl.h"
#include "tests/items/CoolDownTest.h"

namespace {

using namespace cdtest;
namespace cf = cooldown_files;
using Draws = std::vector<std::string>;

class CoolDownDrawing : public CoolDownTest {
 protected:
  void BeforeStart() override {
    CoolDownTest::BeforeStart();
    Fixture(cf::kQuarterMask, 18, 18, 1);
    Fixture(cf::kSweepEdge, 64, 64, 1);
    Fixture(cf::kFinishFlash, 40, 40, 8);
    Fixture(cf::kAltDigits, 10, 14, 10);
    Fixture(cf::kDigits, 8, 12, 10);
    Fixture(cf::kMinutes, 12, 10, 1);
    Fixture(cf::kHours, 12, 10, 1);
    Fixture(cf::kDays, 12, 10, 1);
    m_cell.x = 100;
    m_cell.y = 200;
    m_cell.nWidth = 32;
    m_cell.nHeight = 32;
  }
  void Fixture(const char* szScrambled, int nWidth, int nHeight, int nFrames) {
    Host().Images()->SetFixture(UnscrambleText(szScrambled), nWidth, nHeight, nFrames);
  }

  // The draws of the cool-down images since the recorder was cleared:
  // "digits 3 at 111,209" (Draw: the frame; DrawFrame: the frame too).
  Draws ImageDraws() {
    static const std::map<std::string, std::string> kNames = {
        {UnscrambleText(cf::kQuarterMask), "mask"},    {UnscrambleText(cf::kSweepEdge), "edge"},
        {UnscrambleText(cf::kFinishFlash), "flash"},   {UnscrambleText(cf::kAltDigits), "bright"},
        {UnscrambleText(cf::kDigits), "digits"},       {UnscrambleText(cf::kMinutes), "minutes"},
        {UnscrambleText(cf::kHours), "hours"},         {UnscrambleText(cf::kDays), "days"}};
    Draws out;
    for (const harness::RecordedCall& call : Calls("Image")) {
      auto it = kNames.find(call.Text("source"));
      if (it == kNames.end() || (call.strOp != "Draw" && call.strOp != "DrawFrame")) continue;
      out.push_back(it->second + " " + std::to_string(call.Int("a3")) + " at " + std::to_string(call.Int("a1")) + "," +
                    std::to_string(call.Int("a2")));
    }
    return out;
  }
  std::vector<harness::RecordedCall> Lines() { return Calls("Draw", "DrawLine"); }
  void DrawCoolDown(int nSkill, std::int64_t nOwner = kPlayer) {
    Mgr().DrawCoolDown(&m_cell, nSkill, static_cast<int>(nOwner), static_cast<int>(nOwner >> 32), 0);
  }

  stItemCell m_cell;
};

TEST_F(CoolDownDrawing, TheRemainingTimeInDigitsAndUnits) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float fSeconds;
    Draws draws;
  } cases[] = {
      {9.0f, {"digits 9 at 111,209"}},
      {8.4f, {"bright 9 at 111,209"}},  // the first half of the second: the other image
      {9.2f, {"digits 1 at 106,210", "digits 0 at 118,210"}},
      {60.0f, {"digits 6 at 106,210", "digits 0 at 118,210"}},
      {60.1f, {"digits 2 at 105,210", "minutes 0 at 116,212"}},
      {3600.0f, {"digits 6 at 101,210", "digits 0 at 111,210", "minutes 0 at 120,212"}},
      {3601.0f, {"digits 2 at 105,210", "hours 0 at 116,212"}},
      {86401.0f, {"digits 2 at 105,210", "days 0 at 116,212"}},
      {864000.5f, {"digits 1 at 101,210", "digits 1 at 111,210", "days 0 at 120,212"}},
      // Nothing for what the digits cannot show.
      {0.0f, {}},
      {-2.5f, {}},
      {kNaN, {}},
      {3.0e9f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fSeconds);
    Host().Recorder().Clear();
    Mgr().DrawRemainTime(c.fSeconds, &m_cell);
    EXPECT_EQ(ImageDraws(), c.draws);
  }
}

TEST_F(CoolDownDrawing, CoolDownsOfTwoSecondsOrLessShowNoDigits) {
  const struct {
    int nSkill;
    bool bDigits;
  } cases[] = {{kTwoSeconds, false}, {kThreeSeconds, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSkill);
    Cast(1, c.nSkill);
    Host().Recorder().Clear();
    DrawCoolDown(c.nSkill);
    const Draws draws = ImageDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().rfind("mask", 0), 0u) << "the sweep is drawn";
    EXPECT_EQ(draws.back() == "digits 3 at 111,209", c.bDigits);
  }
  // A stacked cool-down shows no digits either.
  Cast(2, kStacked);
  Host().Recorder().Clear();
  DrawCoolDown(kStacked);
  for (const std::string& draw : ImageDraws()) EXPECT_EQ(draw.find("digits"), std::string::npos) << draw;
}

TEST_F(CoolDownDrawing, TheSweepMasksTheQuartersNotReachedAndTurnsTheEdgeInTheCurrentOne) {
  const struct {
    float fRatio;
    Draws masks;
    int nClipX, nClipY;  // the quarter the edge is clipped to
    double dDegrees;
  } cases[] = {
      {0.0f, {"mask 0 at 100,200", "mask 0 at 100,218", "mask 0 at 118,218"}, 118, 200, 0.0},
      {0.3f, {"mask 0 at 100,200", "mask 0 at 100,218"}, 118, 218, 108.0},
      {0.6f, {"mask 0 at 100,200"}, 100, 218, 216.0},
      {0.999f, {}, 100, 200, 359.64},
      // Outside 0..1 the part is held to it.
      {-0.4f, {"mask 0 at 100,200", "mask 0 at 100,218", "mask 0 at 118,218"}, 118, 200, 0.0},
      {1.5f, {}, 100, 200, 360.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fRatio);
    Host().Recorder().Clear();
    Mgr().DrawSweep(&m_cell, c.fRatio, 0.1f);
    Draws masks;
    for (const std::string& draw : ImageDraws()) {
      if (draw.rfind("mask", 0) == 0) masks.push_back(draw);
    }
    EXPECT_EQ(masks, c.masks);
    const std::vector<harness::RecordedCall> clips = Calls("Draw", "PushClip");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].Int("x"), c.nClipX);
    EXPECT_EQ(clips[0].Int("y"), c.nClipY);
    EXPECT_EQ(clips[0].Int("w"), 18);
    EXPECT_EQ(clips[1].Int("w"), 32) << "the glow is clipped to the cell";
    const std::vector<harness::RecordedCall> turns = Calls("Image", "SetRotation");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0].Real("f1"), c.dDegrees, 0.01);
    EXPECT_EQ(turns[1].Real("f1"), 0.0) << "turned back after drawing";
    EXPECT_EQ(ImageDraws().back(), "edge 0 at 116,216") << "drawn about the cell's centre";
  }
}

TEST_F(CoolDownDrawing, GlowRaysEndWhereSinglePrecisionPutsThem) {
  // Rays straight down, left and up reach the full radius of 40 only in
  // single precision (39 in double); rays 50 and 250 as they truncate.
  const struct {
    int nRay;
    float fRatio;
    int x2, y2;
  } cases[] = {
      {75, 0.51f, 116, 256}, {150, 0.76f, 76, 216}, {225, 0.02f, 116, 176}, {50, 0.43f, 136, 250}, {250, 0.1f, 135, 182},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nRay);
    Host().Recorder().Clear();
    Mgr().DrawSweep(&m_cell, c.fRatio, 0.1f);
    bool bFound = false;
    for (const harness::RecordedCall& line : Lines()) {
      EXPECT_EQ(line.Int("x1"), 116);
      EXPECT_EQ(line.Int("y1"), 216);
      const std::int64_t nAlpha = line.Int("color") >> 24;
      EXPECT_GE(nAlpha, 0);
      EXPECT_LE(nAlpha, 100);
      EXPECT_EQ(line.Int("color") & 0xFFFFFF, 0xFFFFFF);
      bFound = bFound || (line.Int("x2") == c.x2 && line.Int("y2") == c.y2);
    }
    EXPECT_TRUE(bFound);
  }
  // A band of width 0 draws no ray.
  Host().Recorder().Clear();
  Mgr().DrawSweep(&m_cell, 0.5f, 0.0f);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(CoolDownDrawing, AFinishedCoolDownFlashesFor800Ms) {
  Cast(1, kFiveSeconds);
  Host().Frame(5000);  // ends: the end event is posted
  Host().Frame(16);    // delivered: the flash starts, 16 ms into it
  const struct {
    int nAfterMs;
    Draws draws;
  } cases[] = {
      {0, {"flash 0 at 96,196"}},
      {384, {"flash 4 at 96,196"}},
      {300, {"flash 7 at 96,196"}},
      {100, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nAfterMs);
    if (c.nAfterMs > 0) Host().Frame(static_cast<std::uint32_t>(c.nAfterMs));
    Host().Recorder().Clear();
    DrawCoolDown(kFiveSeconds);
    EXPECT_EQ(ImageDraws(), c.draws);
  }
  // The end of a skill's group flashes over the skill as well (its own
  // 1 s has flashed long before).
  Cast(2, kGroupSkill);
  Host().Frame(1000);
  Host().Frame(1000);
  Host().Frame(8000);
  Host().Frame(16);
  Host().Recorder().Clear();
  DrawCoolDown(kGroupSkill);
  DrawCoolDown(kFiveSeconds);
  EXPECT_EQ(ImageDraws(), (Draws{"flash 0 at 96,196"}));
}

TEST_F(CoolDownDrawing, AMidnightGroupShowsTheShadeAndTheTimeWithoutASweep) {
  Host().DeliverMessage(cooldown_msg::kCharacterData, CharacterData({{50, 30}}));
  Host().Recorder().Clear();
  DrawCoolDown(kMidnightSkill);
  EXPECT_EQ(ImageDraws(), (Draws{"digits 3 at 111,209"}));
  EXPECT_TRUE(Lines().empty());
  const std::vector<harness::RecordedCall> shades = Calls("Image", "DrawColored");
  ASSERT_EQ(shades.size(), 1u);
  EXPECT_EQ(shades[0].Text("source"), "res\\uires\\item\\unusable_l.gsa") << "the wide shade: the cell is wider than 30";
  EXPECT_EQ(static_cast<std::uint32_t>(shades[0].Int("a3")), 0x80FFFFFFu);
  EXPECT_EQ(shades[0].Int("a1"), 100);
}

}  // namespace
