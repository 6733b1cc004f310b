// The radar: which points are drawn where, rim arrows, labels, the frame
// on maps without a radar, the tooltip, clicks and the clock.
#include "harness/packs/net/NetPack.h"
#include "host/ui/UICallbacks.h"
#include "maps/data/MapDataTexts.h"
#include "maps/data/MarkerIcons.h"
#include "maps/radar/RadarMap.h"
#include "maps/radar/RadarTexts.h"
#include "tests/maps/MapsTest.h"

namespace mapstest {
namespace {

using Positions = std::vector<std::pair<int, int>>;

// A map record of the resource manager: id and radar byte.
std::string MapRecord(int nId, int nRadar) {
  // Size and flag offset come from the host's struct, so the row follows its layout; the id is
  // written at byte 0.
  std::string row(sizeof(stHostMapRecord), '\0');
  Put16(row, 0, nId);
  row[offsetof(stHostMapRecord, nRadar)] = static_cast<char>(nRadar);
  return row;
}

class RadarTest : public MapsTest {
 protected:
  void BeforeStart() override {
    harness::CRecordTable& records =
        Host().ResourceMgr().AddTable(harness::CResourceMgr::kMapRecordTable, sizeof(stHostMapRecord));
    // Map 4 has a row with radar byte 0 and map 2 has no row at all.
    // MapsWithoutRadarDrawOnlyTheFrame relies on both.
    for (const auto& r : {std::make_pair(3, 1), std::make_pair(6, 1), std::make_pair(30, 1), std::make_pair(4, 0),
                          std::make_pair(1, 1)}) {
      records.AddRow(MapRecord(r.first, r.second));
    }
    Actors().Main().m_nX = 3200;
    Actors().Main().m_nY = 2400;
    Actors().Main().m_motion.m_fFacing = 45.7f;
    // Only the ids 1, 21 and 22 are in the team, so a test's teammates must use 21 or 22.
    Maps().Team().SetTeam(true, true, 2, {{1, {9, 1, true}}, {21, {9, 1, true}}, {22, {9, 1, true}}});
    m_pControl = Host().UI().AddControl("UI.radar");
    // The corner (100, 50) plus half of 150 each way gives the centre (175, 125) that the expected
    // positions start from.
    m_pControl->SetRect(100, 50, 150, 150);
  }
  IRadarMap* Radar() { return ModuleAs<IRadarMap>(Host().Module(keys::kRadarMap)); }
  void InitRect(int x, int y, int w, int h) {
    // With (0, 0, 150, 150) the radar's own coordinates start at 0 and its middle is (75, 75).
    // Cursor and tooltip positions in the tests count from there, while drawn positions include
    // the control's corner.
    Lua("lua_InitRadarMap(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
        std::to_string(h) + ")");
  }
  // nTimes draws of the radar element with the zoom setting in its block;
  // the last one's result.
  int Draw(int nZoom, int nTimes = 6) {
    // The element reads its zoom from bytes 16 to 19 of this block; the other bytes stay 0. The
    // default of six draws is what it takes for the point lists to be made once.
    m_block.data.assign(24, 0);
    Put32Block(16, nZoom);
    stDrawDialogRecord record;
    record.nDialogId = 1;
    record.pState = &m_block;
    int nResult = 0;
    for (int i = 0; i < nTimes; ++i) {
      // The cast to IUIControl* has to come before the one to EventParam: the receiver gets a bare
      // address, and the interface part of the object need not lie at the object's own address.
      nResult = Host().Callback(UICB_DRAW_DIALOG, 1, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(m_pControl)));
    }
    return nResult;
  }
  void Put32Block(std::size_t nAt, int v) {
    // Writes the lowest byte first, so zoom 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i) m_block.data[nAt + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
  }
  static std::string Icon(int n) {
    using namespace mapdata_texts;
    // The ICON_ constants index this array, so its order must match theirs, and n must be 0 to 21.
    // This overload hides the base class's Icon, which takes a scrambled path.
    const char* const icons[] = {kIcon00, kIcon01, kIcon02, kIcon03, kIcon04, kIcon05, kIcon06, kIcon07,
                                 kIcon08, kIcon09, kIcon10, kIcon11, kIcon12, kIcon13, kIcon14, kIcon15,
                                 kIcon16, kIcon17, kIcon18, kIcon19, kIcon20, kIcon21};
    return UnscrambleText(icons[n]);
  }
  harness::CActorStandIn& Teammate(std::int64_t nGid, int x, int y) {
    // A second call with the same id moves the same actor, which is how the tests shift a teammate
    // between draws.
    harness::CActorStandIn& actor = AddActor(nGid, 2, x, y, "队友" + std::to_string(nGid));
    return actor;
  }
  std::string TipAt(int nLocalX, int nLocalY) {
    stTooltipRecord record;
    record.nContainer = 1032;
    record.nLocalX = nLocalX;
    record.nLocalY = nLocalY;
    // A dash means that the callback gave no tooltip, which keeps that case apart from a tooltip
    // with an empty text.
    return Host().Callback(UICB_TOOLTIP, 1032, &record) == 1 ? std::string(record.szText) : std::string("-");
  }

  harness::CUIControl* m_pControl = nullptr;
  stUIStateBuffer m_block;
};

// With 10 world units per pixel the player sits at picture (320, 240); the
// radar's centre is (175, 125).
TEST_F(RadarTest, PointsInsideAndRimArrowsAtBothZooms) {
  InitRect(0, 0, 150, 150);
  // 3900 - 3200 = 700 units, or 70 pixels at 10 units each. The radius is 150 / 2 = 75, and the
  // next teammate at exactly 75 already counts as outside.
  Teammate(21, 3900, 2400);  // 70 pixels at zoom 1
  Teammate(22, 3950, 2400);  // exactly 75: outside
  AddActor(40, 2, 3200, 3400, "远方的人").m_nRelation = 1;  // outside, no teammate: nothing
  Data()->RebuildPoints();
  EXPECT_EQ(Draw(1, 5), 1);
  EXPECT_TRUE(DrawsOf(Icon(ICON_FRIEND)).empty());  // the lists are made on the sixth draw
  Host().Recorder().Clear();
  Draw(1, 1);
  // The teammate's point is (175 + 70, 125) = (245, 125), and its 32 x 32 icon is centred there:
  // 16 less each way gives (229, 109). Arrows are recorded by their centre instead.
  EXPECT_EQ(DrawsOf(Icon(ICON_FRIEND)), (Positions{{229, 109}}));
  EXPECT_EQ(DrawsOf(Icon(ICON_TEAM_ARROW)), (Positions{{245, 125}}));  // on the rim, radius 70
  EXPECT_EQ(DrawsOf(Icon(ICON_SELF_ARROW)), (Positions{{175, 125}}));
  const std::vector<harness::RecordedCall> maps = Calls(keys::kMiniMap, "DrawMap");
  ASSERT_FALSE(maps.empty());
  // The cut of the map picture starts half a radar left of and above the player: 320 - 75 = 245
  // and 240 - 75 = 165.
  EXPECT_EQ(maps.back().Int("srcx"), 245);
  EXPECT_EQ(maps.back().Int("srcy"), 165);
  EXPECT_EQ(maps.back().Int("refresh"), 1);

  // Zoom 0 halves the scale: the far teammate comes inside, a twice as far
  // one is on the rim.
  Teammate(21, 3950, 2400);
  // At 20 units per pixel, 1500 units are 75 pixels, again the first distance outside. The other
  // teammate's 750 units are 37.5 pixels, cut to 37: 175 + 37 - 16 = 196.
  Teammate(22, 4700, 2400);
  Data()->RebuildPoints();
  // Five draws bring the counter to just before the next list; the recorder is cleared there, so
  // only the sixth draw's icons are compared.
  Draw(0, 5);
  Host().Recorder().Clear();
  Draw(0, 1);
  EXPECT_EQ(DrawsOf(Icon(ICON_FRIEND)), (Positions{{196, 109}}));
  EXPECT_EQ(DrawsOf(Icon(ICON_TEAM_ARROW)), (Positions{{245, 125}}));
}

// Straight below the centre the arrow's direction is 0 and the way out
// 359: one degree apart, so the arrow shows.
TEST_F(RadarTest, RimArrowStraightDown) {
  InitRect(0, 0, 150, 150);
  // 2000 units below the player are 200 pixels, far outside, so the arrow sits on the rim at 125 +
  // 70 = 195.
  Teammate(21, 3200, 4400);
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  Draw(1);
  EXPECT_EQ(DrawsOf(Icon(ICON_TEAM_ARROW)), (Positions{{175, 195}}));
}

TEST_F(RadarTest, DestinationArrowAndTheArrowsScale) {
  InitRect(0, 0, 150, 150);
  // The goal is the last point of the path, 100 pixels above the player: 125 - 70 = 55. An arrow
  // aimed at the first point would lie to the upper left.
  Lua("host.set_path{points={{100, 100}, {3200, 1400}}}");
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  Draw(1);
  EXPECT_EQ(DrawsOf(Icon(ICON_GOAL_ARROW)), (Positions{{175, 55}}));
  // Arrows are drawn at 0.8 of their size and put back to 1.
  std::vector<double> scales;
  for (const harness::RecordedCall& call : Calls("Image", "SetScale")) {
    if (call.Text("source") == Icon(ICON_GOAL_ARROW)) scales.push_back(call.Real("f1"));
  }
  // Exactly two calls, one before and one after the drawing: a missing second one would leave the
  // image at 0.8.
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_NEAR(scales[0], 0.8, 1e-6);
  EXPECT_DOUBLE_EQ(scales[1], 1.0);
}

TEST_F(RadarTest, CampMapDrawsNoRimArrows) {
  InitRect(0, 0, 150, 150);
  Actors().SetMapIds(40030001, 0);
  Teammate(21, 3300, 2400);
  // Replaces the team set in BeforeStart, so actor 22 is no longer a member from here on.
  Maps().Team().SetTeam(true, true, 1, {{1, {9, 1, true}}, {21, {9, 2, true}}});  // another instance: nId 0
  Teammate(22, 9000, 2400);
  Lua("host.set_path{points={{3200, 1400}}}");
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  Draw(1);
  // 100 units are 10 pixels: 175 + 10 - 16 = 169.
  EXPECT_EQ(DrawsOf(Icon(ICON_FRIEND)), (Positions{{169, 109}}));  // drawn here although its nId is 0
  EXPECT_TRUE(DrawsOf(Icon(ICON_TEAM_ARROW)).empty());
  // The goal lies 100 pixels above the player and still gets its arrow on this map; the arrows
  // left out are the teammates'.
  EXPECT_EQ(DrawsOf(Icon(ICON_GOAL_ARROW)).size(), 1u);
}

TEST_F(RadarTest, MapsWithoutRadarDrawOnlyTheFrame) {
  const std::string strFrame = UnscrambleText(radar_texts::kFrameImage);
  // Maps 6 and 30 are listed although their rows have the radar byte set, so that byte alone does
  // not bring up the radar. 10030 and 2 have no row, and 4 has the byte cleared.
  for (int nMap : {6, 30, 10030, 4, 2}) {
    Actors().SetMapIds(nMap, 0);
    Host().Recorder().Clear();
    EXPECT_EQ(Draw(1, 1), 1) << nMap;
    // The frame sits 5 pixels inside the control's corner at (100, 50). The callback still answers
    // 1, so the element counts as drawn.
    EXPECT_EQ(DrawsOf(strFrame), (Positions{{105, 55}})) << nMap;
    EXPECT_TRUE(Calls(keys::kMiniMap, "DrawMap").empty()) << nMap;
  }
}

TEST_F(RadarTest, OwnArrowOnATinyRadarIsLeftOut) {
  // The control shrinks to 10 x 10, too little room for the player's own arrow.
  m_pControl->SetRect(100, 50, 10, 10);
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  Draw(1);
  EXPECT_TRUE(DrawsOf(Icon(ICON_SELF_ARROW)).empty());
}

TEST_F(RadarTest, LabelsAgeSharedAndReplaced) {
  InitRect(0, 0, 150, 150);
  // The cursor is 25 pixels right of the middle (75, 75), so the label goes to 3200 + 25 x 10 =
  // 3450 at the player's height.
  Host().Pack<harness::CGamePack>().InputMgr().SetCursor(100, 75, false);
  Lua("lua_SetRadarMapLabel()");
  ASSERT_EQ(Radar()->GetLabelCount(), 1);
  EXPECT_EQ(Radar()->GetLabel(0)->nX, 3450);
  EXPECT_EQ(Radar()->GetLabel(0)->nY, 2400);
  EXPECT_EQ(Radar()->GetLabel(0)->nId, 1);
  const std::vector<std::string> sent = RequestBodies("LoginMgr", "SendMsg", 15);
  ASSERT_EQ(sent.size(), 1u);
  // One byte and two 32-bit numbers without padding make the 9 bytes compared. The message sent
  // names no sender; the received one has the sender's id between the operation and the position.
  EXPECT_EQ(sent[0].substr(0, 9), testsupport::Pack("Bii", {10, 3450, 2400}));

  auto label = [](int nSender, int x, int y) { return testsupport::Pack("Biii", {10, nSender, x, y}); };
  EXPECT_EQ(Host().DeliverMessage(15, label(7, 1, 2)), 1);
  EXPECT_EQ(Host().DeliverMessage(15, label(8, 3, 4)), 1);
  EXPECT_EQ(Host().DeliverMessage(15, label(7, 5, 6)), 1);  // replaces sender 7's and moves to the end
  // The three are the player's own, sender 8's and the new one of sender 7. A sender holds one
  // label at a time, so the indexes after it shift when it is replaced.
  ASSERT_EQ(Radar()->GetLabelCount(), 3);
  EXPECT_EQ(Radar()->GetLabel(1)->nId, 8);
  EXPECT_EQ(Radar()->GetLabel(2)->nX, 5);
  // Two messages that must leave the list alone: one with the right operation but an error code,
  // for which the reply is padded to its full size first, and one with operation 11 instead of 10.
  // Both return 0, where an accepted label returns 1.
  std::string failed = label(9, 1, 1);
  failed.resize(maps_msg::kOptionReplySize, '\0');
  Put16(failed, maps_msg::kLabelAtError, 3);
  EXPECT_EQ(Host().DeliverMessage(15, failed), 0);
  EXPECT_EQ(Host().DeliverMessage(15, testsupport::Pack("Biii", {11, 9, 1, 1})), 0);
  EXPECT_EQ(Radar()->GetLabelCount(), 3);

  // Age adds up over frames: 3999 ms keep all labels and one more removes them. They go together
  // because no frame ran between their arrivals.
  Host().Frame(3999);
  EXPECT_EQ(Radar()->GetLabelCount(), 3);
  Host().Frame(1);  // the first update that reaches 4000 ms
  EXPECT_EQ(Radar()->GetLabelCount(), 0);
}

TEST_F(RadarTest, LabelsShowInsideTheRadar) {
  InitRect(0, 0, 150, 150);
  // 300 units are 30 pixels: 175 + 30 - 16 = 189. A received label is drawn with the same icon as
  // a teammate.
  Host().DeliverMessage(15, testsupport::Pack("Biii", {10, 7, 3500, 2400}));
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  Draw(1);
  EXPECT_EQ(DrawsOf(Icon(ICON_FRIEND)), (Positions{{189, 109}}));
}

TEST_F(RadarTest, TooltipByTheCursorOverThePoints) {
  InitRect(0, 0, 150, 150);
  Teammate(21, 3500, 2400);  // radar position (105, 75)
  Teammate(22, 3800, 2400);  // 60 pixels out: no tooltip
  Data()->RebuildPoints();
  // The point is at (105, 75). One pixel right and two up still hits it, three pixels right no
  // longer does.
  EXPECT_EQ(TipAt(106, 73), "队友21");
  EXPECT_EQ(TipAt(108, 75), "-");
  // Exactly on the second teammate, so it is the distance from the centre that rules the tooltip
  // out, not the cursor.
  EXPECT_EQ(TipAt(135, 75), "-");
  stHoverRecord hover;
  hover.nContainer = 1032;
  // The hover callback only sets the request flag; the text comes from the separate tooltip
  // callback.
  EXPECT_EQ(Host().Callback(UICB_HOVER, 1032, &hover), 1);
  EXPECT_EQ(hover.bTipRequest, 1);
}

TEST_F(RadarTest, ClicksWalkOrSendThePrivilegedCommand) {
  InitRect(0, 0, 150, 150);
  Host().Pack<harness::CGamePack>().InputMgr().SetCursor(95, 85, false);
  // The arguments are the radar's place on the screen and are taken off the cursor: 95 - 20 = 75
  // and 85 - 10 = 75.
  Lua("lua_GMMoveToPos(20, 10)");  // the radar position (75, 75): the player's place
  std::vector<harness::RecordedCall> walks = Calls("Actor", "RequestState");
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].Int("state"), 19);
  EXPECT_EQ(walks[0].Int("mode"), 2);
  EXPECT_EQ(walks[0].Int("x"), 3200);
  EXPECT_EQ(walks[0].Int("y"), 2400);

  // The same click now sends a chat-like command instead of walking. Its body is a zero byte
  // followed by a terminated text with the current map and the world position.
  Login().Set("IsGmMode", 1);
  Lua("lua_GMMoveToPos(20, 10)");
  const std::vector<std::string> sent = RequestBodies("LoginMgr", "SendMsg", 10);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], 0);
  EXPECT_EQ(std::string(sent[0].c_str() + 1), "/move 3 3200 2400");

  Host().Recorder().Clear();
  // While the player is in state 47 no walk is requested. The same call goes through once the
  // state is left, so the refusal leaves nothing behind.
  Actors().Main().m_states.EnterState(47);
  Lua("lua_MoveToPos(11, 22)");
  EXPECT_TRUE(Calls("Actor", "RequestState").empty());
  Actors().Main().m_states.LeaveState(47);
  // This function takes world coordinates as they are, without the radar's scale: 22 arrives as
  // 22.
  Lua("lua_MoveToPos(11, 22)");
  ASSERT_EQ(Calls("Actor", "RequestState").size(), 1u);
  EXPECT_EQ(Calls("Actor", "RequestState")[0].Int("y"), 22);
}

TEST_F(RadarTest, ClockWithAndWithoutItsServices) {
  // 1500000000 is 10:40:00 in the fixed zone of the tests.
  Host().Pack<harness::CNetPack>().ServerTime().Set(1500000002, 0);
  EXPECT_EQ(LuaString("lua_GetSketchClock()"), "");
  EXPECT_EQ(LuaNumber("select(2, lua_GetSketchClock())"), 60);  // no game logic
  Host().AddStandIn(keys::kPlaycore);
  Host().Stop();
  Host().Start();
  EXPECT_EQ(LuaString("lua_GetSketchClock()"), "10:40");
  EXPECT_EQ(LuaNumber("select(2, lua_GetSketchClock())"), 59);
  // Half the delay is added; a part second counts as a whole one.
  Host().StandIn(keys::kPlaycore)->Answers().Set("GetNetDelay", 100);
  // Half of 100 puts the time a fraction past second 2. That counts as second 3, so the result
  // falls from 59 to 58.
  EXPECT_EQ(LuaNumber("select(2, lua_GetSketchClock())"), 58);
  Host().Pack<harness::CNetPack>().ServerTime().Set(1500000060, 0);
  Host().StandIn(keys::kPlaycore)->Answers().Set("GetNetDelay", 0);
  // 1500000060 is a full minute, and there the result is 60 rather than 0.
  EXPECT_EQ(LuaNumber("select(2, lua_GetSketchClock())"), 60);
}

TEST_F(RadarTest, HighlightedArea) {
  InitRect(0, 0, 150, 150);
  Lua("host.set_area{radius=100, x=3200, y=2400}");
  Data()->RebuildPoints();
  Host().Recorder().Clear();
  // A single draw is enough: unlike the point icons, the area does not wait for the sixth one.
  Draw(1, 1);
  const std::vector<harness::RecordedCall> fills = Calls("Draw", "FillRect");
  ASSERT_EQ(fills.size(), 1u);
  // The area's middle is the player, so the filled mark starts 2 pixels left of and above the
  // centre (175, 125). The outline is made of 20 lines.
  EXPECT_EQ(fills[0].Int("x"), 173);
  EXPECT_EQ(fills[0].Int("y"), 123);
  EXPECT_EQ(Calls("Draw", "DrawLine").size(), 20u);
}

}  // namespace
}  // namespace mapstest
