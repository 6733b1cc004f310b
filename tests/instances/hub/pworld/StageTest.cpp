// The stage battles: the five-in-a-row board from the actors and their
// states, its hit flashes, the serial counters and their end, and the
// flame-illusion stage.
#include "instances/hub/pworld/PWorldTexts.h"
#include "tests/instances/hub/pworld/PWorldTest.h"

namespace hubtest {
namespace {

// Builds a stage message and a set of actors, delivers the message, lets frames pass and asks for
// a dialog to be drawn, then checks the recorded draws and interface events. Where a cell appears
// depends on three things together: the board's coordinates, the actor's position and the panel's
// rectangle. Template ids decide which actors belong to the stage, and their states decide which
// picture they get. Tests that let time pass first put the player on the stage's map, because a
// frame on another map ends the stage.
constexpr int kCampA = 101, kCampB = 102, kCampC = 103, kCampD = 104;

// Fixes one geometry for all the tests: the panel, the board and the server clock fit together, so
// that expected pixels and seconds can be worked out by hand.
class StageTest : public PWorldTest {
 protected:
  void BeforeStart() override {
    m_pPanel = Host().UI().AddControl(pworld_texts::StagePanel());
    // The border takes 14 pixels and leaves 250 for the five steps between six columns, which
    // cover 500 world units. One pixel is therefore two units.
    m_pPanel->SetRect(100, 50, 14 + 250, 14 + 250);  // 500 world units over 250 pixels
    SetServerTime(5000);
  }
  // A 6 x 6 board from (1000, 2000) by steps of 100.
  std::string StageInfo(int nCampMode = 2) {
    std::string body = PWorldReply(0, 21, 400);
    for (int i = 0; i < 36; ++i) {
      // Each cell is an x and a y of 32 bits, row by row: cell 7 is column 1 of row 1, at (1100,
      // 2100). The 36 cells end at 3 + 288 = 291, where the camp ids begin.
      Put32(body, 3 + 8 * static_cast<std::size_t>(i), 1000 + 100 * (i % 6));
      Put32(body, 7 + 8 * static_cast<std::size_t>(i), 2000 + 100 * (i / 6));
    }
    Put32(body, 291, kCampB);
    Put32(body, 295, kCampA);
    Put32(body, 299, kCampC);
    Put32(body, 309, 60);
    // The same second as the server clock set before the start, so no transit time is taken off
    // and the whole countdown is left.
    Put32(body, 313, 5000);  // sent now
    body[318] = static_cast<char>(nCampMode);
    Put32(body, 319, kCampD);
    return body;
  }
  // Kind 5 marks an NPC. The template id is compared with the message's four camps, and the
  // position has to be exactly that of a cell for the actor to be drawn.
  harness::CActorStandIn& StageActor(int nId, int nTemplate, int x, int y) {
    harness::CActorStandIn& actor = Actors().Other(nId);
    actor.m_nKind = 5;
    actor.m_nTemplateId = nTemplate;
    actor.m_nX = x;
    actor.m_nY = y;
    return actor;
  }
  static void PutInState(harness::CActorStandIn& actor, int nState, int nValue) {
    actor.m_states.PutInState(nState);
    actor.m_states.m_objects[nState].m_nValue = nValue;
  }
  void DrawDialog(int nDialog) {
    stDrawDialogRecord dialog;
    dialog.nDialogId = nDialog;
    // The callback takes the panel as an integer. It is turned into the interface pointer first,
    // since a base's address may differ from the derived object's and the integer cast would not
    // adjust it.
    Host().Callback(UICB_DRAW_DIALOG, nDialog, &dialog, reinterpret_cast<EventParam>(static_cast<IUIControl*>(m_pPanel)));
  }
  harness::CUIControl* m_pPanel = nullptr;
};

TEST_F(StageTest, BoardShowsSixActorsOfFourCampsAtTheirScaledCells) {
  StageActor(11, kCampA, 1000, 2000);
  PutInState(StageActor(12, kCampA, 1100, 2000), 3005, 2);    // holds a white stone
  PutInState(StageActor(13, kCampB, 1200, 2000), 3168, 15);   // crowned
  PutInState(StageActor(14, kCampB, 1300, 2100), 3005, 1);    // holds a black stone
  StageActor(15, kCampC, 1500, 2500);
  StageActor(16, kCampD, 1000, 2500);
  StageActor(17, 999, 1400, 2000);                              // no camp of the stage
  StageActor(18, kCampA, 1050, 2000);                           // beside the board
  Actors().Other(19).m_nKind = 2;                               // not an NPC
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  EXPECT_EQ(UiEventTexts(232), std::vector<std::string>{"1, 1, 0, 2"});

  Host().Recorder().Clear();
  DrawDialog(71);
  // Cell (x, y) is drawn at (100 + (x - 1000) / 2, 50 + (y - 2000) / 2).
  EXPECT_EQ(ImageDraws("marker.gsa"), (std::vector<std::string>{"100,50,0", "350,300,3"}));
  // The larger pictures sit 4 pixels left and 2 above their cell. The actor at (1100, 2000) has
  // its cell at (150, 50) and is drawn at (146, 48).
  EXPECT_EQ(ImageDraws("BigWhite.gsa"), std::vector<std::string>{"146,48,0"});
  EXPECT_EQ(ImageDraws("crown.gsa"), std::vector<std::string>{"196,48,0"});
  EXPECT_EQ(ImageDraws("BigBlack.gsa"), std::vector<std::string>{"246,98,0"});
  EXPECT_EQ(ImageDraws("leader.gsa"), std::vector<std::string>{"96,298,0"});

  // The stage's images go with the activity at the hub's release: what
  // stays is the chaos battlefield's nine, kept until the hub is destroyed.
  Host().Stop();
  EXPECT_EQ(Host().Images()->LiveImages(), 9 + 6 + 2);  // with the Milky-Way's, the koi's and the new-year die's pictures
}

TEST_F(StageTest, BoardsThatCannotBePlacedAreNotDrawn) {
  StageActor(11, kCampA, 1000, 2000);
  std::string line = StageInfo();
  // With a single x the board is 0 units wide and there is no scale to derive from it. Nothing is
  // drawn, although the actor stands on one of its cells.
  for (int i = 0; i < 36; ++i) Put32(line, 3 + 8 * static_cast<std::size_t>(i), 1000);  // one x for all
  Deliver(hub_msg::kMsgPWorld, line);
  Host().Recorder().Clear();
  DrawDialog(71);
  EXPECT_TRUE(Calls("Image", "Draw").empty());

  m_pPanel->SetRect(0, 0, 10, 10);  // smaller than its border
  // A well-formed board again, so the panel alone is what stops the drawing: 10 pixels less a
  // border of 14 leave no room.
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  Host().Recorder().Clear();
  DrawDialog(71);
  EXPECT_TRUE(Calls("Image", "Draw").empty());
}

TEST_F(StageTest, AHitFlashesItsCellForThreeSeconds) {
  Host().Images()->SetFixture(pworld_texts::HitFlashImage(), 20, 20, 4);
  harness::CActorStandIn& target = StageActor(11, kCampA, 1100, 2100);
  harness::CActorStandIn& attacker = Actors().Other(30);
  attacker.m_nKind = 2;
  PutInState(attacker, 24, 0);
  // A hit is found from the attacker's side: state 24 carries the id of the actor it strikes among
  // its parameters.
  attacker.m_states.m_objects[24].m_params[6] = target.m_nActorId;
  Actors().SetMapIds(9990001, 0);
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  Host().Frame(100, 3);  // the 300-ms scan
  // The state is taken away once it has been seen; otherwise a later scan could find the same hit
  // again and the flash might outlast its three seconds.
  attacker.m_states.Clear();
  Host().Recorder().Clear();
  DrawDialog(71);
  EXPECT_EQ(ImageDraws("hit.gsa").size(), 1u);
  std::vector<double> scales;  // of the flash: drawn at 0.8, then back to 1
  for (const harness::RecordedCall& call : Calls("Image", "SetScale")) {
    if (call.Text("source") == pworld_texts::HitFlashImage()) scales.push_back(call.Real("f1"));
  }
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_NEAR(scales[0], 0.8, 1e-6);
  // The image keeps its scale between draws, so it has to be put back to 1. That value is exact in
  // binary and compared directly, while 0.8 is not and needs a tolerance.
  EXPECT_EQ(scales[1], 1.0);
  Host().Frame(100, 30);
  Host().Recorder().Clear();
  DrawDialog(71);
  EXPECT_TRUE(ImageDraws("hit.gsa").empty());
  EXPECT_EQ(ImageDraws("marker.gsa").size(), 1u);  // the member itself stays
}

TEST_F(StageTest, StrikeSerialsOpenTheirCounterForThreeSecondsAndLeavingEndsTheStage) {
  // On any map but the stage's own the next frame would close the stage and the counter would not
  // get its three seconds.
  Actors().SetMapIds(9990001, 0);
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  const struct {
    int nSerial;
    std::vector<std::string> opened;
  } cases[] = {{1, {}}, {3, {"1"}}};
  // Serial 1 leaves the counter closed and serial 3 opens it. The second case runs last, so its
  // counter is the one timed below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSerial);
    Host().Recorder().Clear();
    std::string update = PWorldReply(0, 16, 40);
    Put16(update, 3, c.nSerial);
    Deliver(hub_msg::kMsgPWorld, update);
    EXPECT_EQ(UiEventTexts(384), c.opened);
  }
  // These two calls add up to 2999 ms and the counter is still open. The next single millisecond
  // closes it, and the four frames after that must not report it again.
  Host().Frame(1000, 2);
  Host().Frame(999);
  EXPECT_EQ(UiEventTexts(384), std::vector<std::string>{"1"});
  Host().Frame(1, 5);
  EXPECT_EQ(UiEventTexts(384), (std::vector<std::string>{"1", "0"}));  // closed once

  Host().Recorder().Clear();
  // Leaving shows in the player's map id, which is looked at on a frame. The second frame proves
  // that the end is reported once.
  Actors().SetMapIds(3, 0);
  Host().Frame(16);
  EXPECT_EQ(UiEventTexts(232), std::vector<std::string>{"1, 0, 0"});
  Host().Frame(16);
  EXPECT_EQ(UiEventTexts(232).size(), 1u);
}

TEST_F(StageTest, SerialNumbersOfTwoDigitsAtMostScaleWithTheirTimer) {
  Actors().SetMapIds(9990001, 0);
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  // One digit stands alone at x 145; two digits stand 43 pixels apart, at 108 and 151. After 375
  // ms the scale is 1 + 3000 / 21000, about 1.143. Serials of three digits draw nothing.
  const struct {
    int nSerial;
    int nAfterMs;
    std::vector<std::string> frames;  // "x,y,frame" of the digits
    float fScale;
  } cases[] = {
      {7, 0, {"145,80,7"}, 1.0f},
      {42, 375, {"108,80,4", "151,80,2"}, 1.0f + 375 * 8 / 21000.0f},
      {100, 0, {}, 0.0f},
      {101, 0, {}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSerial);
    std::string update = PWorldReply(0, 16, 40);
    Put16(update, 3, c.nSerial);
    Deliver(hub_msg::kMsgPWorld, update);
    if (c.nAfterMs > 0) Host().Frame(static_cast<std::uint32_t>(c.nAfterMs));
    Host().Recorder().Clear();
    m_pPanel->SetRect(100, 50, 200, 100);
    DrawDialog(78);
    EXPECT_EQ(ImageDraws("strike.gsa", "DrawFrame"), c.frames);
    // Without digits there may be no recorded scale, and taking element 0 of an empty list would
    // be undefined.
    if (!c.frames.empty()) {
      EXPECT_NEAR(Calls("Image", "SetScale")[0].Real("f1"), c.fScale, 1e-4);
    }
  }
}

TEST_F(StageTest, CountdownRefreshesItsLineOnANewSecondOnly) {
  Actors().SetMapIds(9990001, 0);
  std::string info = StageInfo();
  // Two seconds are enough to see the line change twice. The time left is cut to whole seconds, so
  // 1500 and 1100 ms both read as 1 and 500 ms reads as 0.
  Put32(info, 309, 2);
  Deliver(hub_msg::kMsgPWorld, info);
  Host().Frame(500);  // 2000 -> 1500: a new second
  ASSERT_EQ(UiEventTexts(233).size(), 1u);
  Host().Frame(400);  // 1100: the same second
  EXPECT_EQ(UiEventTexts(233).size(), 1u);
  Host().Frame(600);  // 500: a new second
  ASSERT_EQ(UiEventTexts(233).size(), 2u);
  EXPECT_EQ(UiEventTexts(233).back().substr(0, 8), "'00:00',");
  // Three more seconds pass with nothing left to count, and no further line is sent.
  Host().Frame(1000, 3);  // it stops at 0
  EXPECT_EQ(UiEventTexts(233).size(), 2u);
}

TEST_F(StageTest, ABarGrowsTowardsItsTimerInsideABalancedClip) {
  Actors().SetMapIds(9990001, 0);
  Deliver(hub_msg::kMsgPWorld, StageInfo());
  std::string bar = PWorldReply(0, 16, 40);
  bar[18] = 3;  // bars
  bar[19] = 1;  // kind 1, both values 0: its timer starts
  Deliver(hub_msg::kMsgPWorld, bar);
  Host().Frame(60, 10);  // one step a frame towards 30000 / 300
  Host().Recorder().Clear();
  DrawDialog(92);
  const std::vector<harness::RecordedCall> clips = Calls("Draw", "PushClip");
  ASSERT_EQ(clips.size(), 1u);
  // Ten frames bring the bar to 10 of its 100 steps: 10 * 1.44 + 17 = 31.4, cut to 31 pixels.
  EXPECT_EQ(clips[0].Int("w"), static_cast<int>(10 * 1.44 + 17));
  // Each clip pushed has to be popped again, or it would go on limiting whatever is drawn
  // afterwards.
  EXPECT_EQ(Calls("Draw", "PopClip").size(), 1u);
  EXPECT_EQ(ImageDraws("bar1.gsa").size(), 1u);
  EXPECT_EQ(ImageDraws("barglow.gsa").size(), 1u);
  Host().Recorder().Clear();
  DrawDialog(93);  // the other bar has not started
  EXPECT_TRUE(Calls("Draw", "PushClip").empty());
}

TEST_F(StageTest, FlameIllusionCountsItsTotalsAndReportsOnLeaving) {
  // Entering comes first: a new map type restarts the experience sum, and the 120 gained next has
  // to survive until the report.
  Event(2200, 14, 9950001);
  Event(2600, 1144, 120);
  std::string update = PWorldReply(0, 25, 40);
  Put16(update, 3, 4);
  Put16(update, 5, 6);
  Put32(update, 7, 9);
  Deliver(hub_msg::kMsgPWorld, update);
  EXPECT_EQ(UiEventTexts(474), std::vector<std::string>{"4,6,9"});
  EXPECT_EQ(UiEventTexts(384), std::vector<std::string>{"1"});
  EXPECT_EQ(SentEvents(4300), std::vector<std::string>{"4300,7,0"});
  std::string gain = PWorldReply(0, 26, 40);
  for (int i = 0; i < 5; ++i) Put32(gain, 3 + 4 * static_cast<std::size_t>(i), i + 1);
  // Read as a signed byte, this comes first in the event, ahead of the experience and the five
  // numbers.
  gain[23] = -1;
  Deliver(hub_msg::kMsgPWorld, gain);
  EXPECT_EQ(UiEventTexts(507), std::vector<std::string>{"-1,120,1,2,3,4,5"});
  Lua("xp, melts, kills = SC_GetDiyanReport()");
  EXPECT_EQ(LuaString("xp"), "120");
  // The report takes its figures from the second and third totals of the update: 6 * 100 + 9. The
  // five gains are not added to them.
  EXPECT_EQ(LuaNumber("melts * 100 + kills"), 609);
  Event(2200, 12, 9950001);
  EXPECT_EQ(UiEventTexts(476), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace hubtest
