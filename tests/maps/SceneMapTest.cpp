// The scene map: coordinates, scrolling, points, the route, walking, the
// lists and their letter jump, map 98's family rule, the reply with the
// patrol NPCs and the guild war, the periodic requests and the tooltip.
#include <climits>

#include "harness/image/ImageControl.h"
#include "harness/packs/net/NetPack.h"
#include "host/ui/UICallbacks.h"
#include "maps/data/MapDataTexts.h"
#include "maps/data/MarkerIcons.h"
#include "maps/scene/SceneMapTexts.h"
#include "tests/maps/MapsTest.h"

namespace mapstest {
namespace {

using Positions = std::vector<std::pair<int, int>>;
using namespace scenemap_texts;

// Only width and height are set; the rest of the record stays 0.
std::string InfoFile(int nWidth, int nHeight) {
  std::string info(maps_files::kInfoSize, '\0');
  Put32(info, maps_files::kInfoAtWidth, nWidth);
  Put32(info, maps_files::kInfoAtHeight, nHeight);
  return info;
}

class SceneMapTest : public MapsTest {
 protected:
  void BeforeStart() override {
    // Map 3 is listed twice and the first entry is the one used. Map 7 has an entry without a
    // rectangle and map 5 has none, which gives the three ways a box can be found or missed.
    Lua("SceneMapWorldBoxes = {{id=3, rect={10, 20, 700, 500}}, {id=3, rect={1, 1, 1, 1}}, {id=7}}");
    // Each map gets a world of 6400 x 4800. The picture files hold only a placeholder text; the
    // sizes the tests count with come from the image fixtures set below.
    for (int nMap : {3, 5, 7, 91, 98}) {
      m_folder.Write("map/" + std::to_string(nMap) + ".inf", InfoFile(6400, 4800));
      m_folder.Write("map/" + std::to_string(nMap) + "_mini.gsa", "picture");
    }
    // The base fixture's table has no map 7, so its row is added here.
    m_pMaps->AddRow(MapRow(7, "无名岛"));
    Host().Images()->SetFixture("map\\3_mini.gsa", 745, 550, 1);
    Host().Images()->SetFixture(UnscrambleText(kRouteDot), 8, 8, 1);
    Actors().Main().m_nX = 3200;
    Actors().Main().m_nY = 2400;
    Actors().Main().m_motion.m_fFacing = 30;
    m_pControl = Host().UI().AddControl("UI.scene");
    m_pControl->SetRect(10, 20, 400, 300);
    // Panel 5 has to be open: with it closed, the letter jump ignores its keys and the periodic
    // requests stop.
    Host().UI().SetPanelOpen(5, true);
    // Still runs before the module starts, so a derived fixture can write files, add tables or
    // remove services here.
    BeforeSceneStart();
  }
  virtual void BeforeSceneStart() {}
  void Show(int nMap) {
    // The view's size is set before the map is shown, because scrolling is limited by the
    // difference between picture and view.
    Call(kFnSetView, "0, 0, 400, 300, 1");
    // Turns Lua's true or false into 1 or 0 so that it can be read as a number; a map that cannot
    // be shown fails the test at once.
    EXPECT_EQ(LuaNumber(std::string("(") + UnscrambleText(kFnShowMap) + "(" + std::to_string(nMap) + ") and 1 or 0)"), 1);
  }
  void Call(const char* szScrambled, const std::string& strArgs = "") {
    Lua(std::string(UnscrambleText(szScrambled)) + "(" + strArgs + ")");
  }
  int DrawPicture() {
    stDrawDialogRecord record;
    record.nDialogId = 19;
    return Host().Callback(UICB_DRAW_DIALOG, 19, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(m_pControl)));
  }
  void Cursor(int x, int y, bool bDown = false) { Host().Pack<harness::CGamePack>().InputMgr().SetCursor(x, y, bDown); }
  void MouseMove(int x, int y) {
    Host().SendEvent(maps_events::kMouseClass, maps_events::kMouseMove, 0, static_cast<EventParam>(x | (y << 16)));
  }
  std::string Tooltip() {
    stTooltipRecord record;
    record.nContainer = 1016;
    return Host().Callback(UICB_TOOLTIP, 0, &record) == 1 ? std::string(record.szText) : std::string("-");
  }
  // The picture's DrawRegion position: the scroll offset seen from outside.
  std::pair<int, int> PictureAt() {
    // Clears the recorder, so earlier recorded calls are gone afterwards. The picture is drawn at
    // the control's corner (10, 20) minus the scroll offset: an offset of (100, 50) shows as (-90,
    // -30).
    Host().Recorder().Clear();
    DrawPicture();
    const std::vector<harness::RecordedCall> regions = Calls("Image", "DrawRegion");
    // An impossible position stands for no picture drawn, so a comparison fails instead of reading
    // an empty list.
    return regions.empty() ? std::make_pair(-9999, -9999) : std::make_pair(int(regions[0].Int("a1")), int(regions[0].Int("a2")));
  }
  std::string DrawRowText(int nElement, int nRow) {
    Host().Recorder().Clear();
    stDrawCellRecord cell;
    cell.nElement = nElement;
    cell.nIndex = nRow;
    cell.x = 100;
    cell.y = 40;
    // A dash means that the row was refused, a question mark that it was accepted but drew no
    // text.
    if (Host().Callback(UICB_DRAW_CELL, nElement, &cell) != 1) return "-";
    const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
    return texts.empty() ? "?" : texts[0].Text("text");
  }

  harness::CUIControl* m_pControl = nullptr;
};

TEST_F(SceneMapTest, WorldAndScreenBothWaysWithAndWithoutABox) {
  // Map 3's box (10, 20, 700, 500) over a 6400 x 4800 world: the player at
  // picture (360, 270), screen (370, 290); the cursor there is back at the
  // player's place.
  Data()->RebuildPoints();
  // The box's corner is added after scaling: 10 + 3200 x 700 / 6400 = 360 and 20 + 2400 x 500 /
  // 4800 = 270. The control's corner (10, 20) then gives the screen position.
  Show(3);
  Host().Recorder().Clear();
  EXPECT_EQ(DrawPicture(), 1);
  EXPECT_EQ(DrawsOf(Icon(mapdata_texts::kIcon07)), (Positions{{370, 290}}));
  Cursor(370, 290);
  // The tooltip shows world coordinates divided by 100: 3200 becomes 32. It only matches if the
  // way back from the screen undoes the box and the control's corner.
  EXPECT_EQ(Tooltip(), "清风镇(32,24)");

  // Map 5 has no box: {0, 0, 745, 550}; a teammate there at (3200, 2400)
  // is at picture (372, 275). Map 7's box element had no rectangle:
  // 800 x 600 at (0, 0).
  harness::CActorStandIn& away = AddActor(21, 2, 3200, 2400, "队友");
  away.m_nMapId = 5;
  harness::CActorStandIn& island = AddActor(22, 2, 1600, 1200, "岛上队友");
  island.m_nMapId = 7;
  Maps().Team().SetTeam(true, true, 2, {{1, {9, 1, true}}, {21, {9, 2, true}}, {22, {9, 2, true}}});
  Data()->RebuildPoints();
  const std::string strFriend = Icon(mapdata_texts::kIcon03);
  Show(5);
  Host().Recorder().Clear();
  DrawPicture();
  EXPECT_EQ(DrawsOf(strFriend), (Positions{{366, 279}}));  // centred 32 x 32 icon at (382, 295)
  // The player is on map 3, so the own arrow must not appear on another map, while teammates who
  // are there do.
  EXPECT_TRUE(DrawsOf(Icon(mapdata_texts::kIcon07)).empty());
  Show(7);
  Host().Recorder().Clear();
  DrawPicture();
  // 1600 x 800 / 6400 = 200 and 1200 x 600 / 4800 = 150. The control's corner makes that (210,
  // 170), and half the icon comes off again.
  EXPECT_EQ(DrawsOf(strFriend), (Positions{{194, 154}}));
}

// World units times the box's width pass 32 bits on a large world.
TEST_F(SceneMapTest, LargeWorldsMapWithoutOverflow) {
  // 3200000 x 700 is 2240000000, just above the largest 32-bit int, 2147483647. World and position
  // grow by the same factor, so the expected place is the one of the small world.
  m_folder.Write("map/3.inf", InfoFile(6400000, 4800000));
  Actors().Main().m_nX = 3200000;
  Actors().Main().m_nY = 2400000;
  Data()->RebuildPoints();
  Show(3);
  Host().Recorder().Clear();
  DrawPicture();
  EXPECT_EQ(DrawsOf(Icon(mapdata_texts::kIcon07)), (Positions{{370, 290}}));
}

TEST_F(SceneMapTest, ScrollingStopsAtThePictureAndGoesNegativeForANarrowOne) {
  // Map 3's picture is larger than the 400 x 300 view and map 5's is smaller in both directions,
  // which are the two cases for the scroll limits.
  Host().Images()->SetTiles("map\\3_mini.gsa", {256, 256, 745, 550, 3, 3});
  Host().Images()->SetTiles("map\\5_mini.gsa", {300, 200, 300, 200, 1, 1});
  Show(3);
  EXPECT_EQ(PictureAt(), std::make_pair(10, 20));
  Cursor(200, 150, true);
  Call(kFnPress, "1");
  // The cursor moved 100 left and 50 up from the press, so the offset grows by (100, 50) and the
  // picture moves with the hand.
  MouseMove(100, 100);
  EXPECT_EQ(PictureAt(), std::make_pair(-90, -30));
  MouseMove(0, 0);
  Cursor(400, 300, true);
  Call(kFnPress, "1");
  MouseMove(0, 0);  // far past the end: 745 - 400, 550 - 300
  // The largest offset is picture minus view, (345, 250), so the picture stops at 10 - 345 and 20
  // - 250.
  EXPECT_EQ(PictureAt(), std::make_pair(-335, -230));
  Cursor(0, 0, true);
  Call(kFnPress, "1");
  MouseMove(400, 300);  // past the start
  EXPECT_EQ(PictureAt(), std::make_pair(10, 20));
  // Without the button the drag ends.
  Cursor(400, 300, false);
  // This move would scroll to the far end if the drag were still on.
  MouseMove(0, 0);
  EXPECT_EQ(PictureAt(), std::make_pair(10, 20));

  Show(5);
  Cursor(100, 100, true);
  Call(kFnPress, "1");
  MouseMove(90, 100);
  // For a picture smaller than the view the offset is the negative difference, -100 each way,
  // which centres nothing but moves it to (110, 120).
  EXPECT_EQ(PictureAt(), std::make_pair(110, 120));  // both offsets negative: 300 - 400, 200 - 300
}

// The cursor is held to the drawing limits when it is read: a press at an
// end of the int range scrolls as far as a press far off the map would, by
// the mouse move and by the frame's update, without a difference wrapping.
TEST_F(SceneMapTest, DragsPressedAtTheEndsOfTheIntRangeScrollToTheEnd) {
  Host().Images()->SetTiles("map\\3_mini.gsa", {256, 256, 745, 550, 3, 3});
  Show(3);
  const struct {
    // A press at the lowest int followed by a move to 100 is a long drag to the right, which ends
    // at the picture's start. A press at the highest is one to the left and ends at the far side.
    int nPress;
    std::pair<int, int> at;
  } cases[] = {{INT_MIN, {10, 20}}, {INT_MAX, {-335, -230}}};
  for (bool bByUpdate : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.nPress) + (bByUpdate ? " by the update" : " by the mouse move"));
      Cursor(200, 150, true);
      Call(kFnPress, "1");
      // Without this step the first case would start at offset 0 and also expect 0, so it would
      // pass even if the drag did nothing.
      MouseMove(100, 100);  // into the scroll range first
      Cursor(c.nPress, c.nPress, true);
      Call(kFnPress, "1");
      if (bByUpdate) {
        Cursor(100, 100, true);
        Host().Frame(16);
      } else {
        MouseMove(100, 100);
      }
      EXPECT_EQ(PictureAt(), c.at);
      // Releases the button and reports a move, so that the next case does not start inside this
      // drag.
      Cursor(0, 0, false);
      MouseMove(0, 0);
    }
  }
}

TEST_F(SceneMapTest, RouteDotsOnlyOnTheCurrentMap) {
  // The player stands on the second segment: its dots end at the player.
  Lua("host.set_path{points={{1000, 2400}, {2000, 2400}, {4000, 2400}}}");
  Show(3);
  Host().Recorder().Clear();
  DrawPicture();
  const std::string strDot = UnscrambleText(kRouteDot);
  // Dots run from the segment's far end back to the player in steps of 10 pixels. World 4000 is
  // picture 447, screen 457, and a dot of 8 x 8 would start at 453; the first drawn is one step
  // on, at 443. After 383 less than a full step is left, so the last dot sits on the player: 370 -
  // 4 = 366. The first segment lies behind the player and gets none.
  EXPECT_EQ(DrawsOf(strDot), (Positions{{443, 286}, {433, 286}, {423, 286}, {413, 286}, {403, 286}, {393, 286},
                                        {383, 286}, {366, 286}}));
  // A segment shorter than 10 pixels gets only its end dot.
  Lua("host.set_path{points={{1000, 1000}, {1050, 1000}}}");
  Host().Recorder().Clear();
  DrawPicture();
  // The one dot is at the segment's first point (1000, 1000): picture (119, 124), screen (129,
  // 144), minus half a dot.
  EXPECT_EQ(DrawsOf(strDot), (Positions{{125, 140}}));
  Show(5);
  Host().Recorder().Clear();
  DrawPicture();
  EXPECT_TRUE(DrawsOf(strDot).empty());
}

TEST_F(SceneMapTest, WalkingToTheCursorInsideTheMapOnly) {
  Show(3);
  DrawPicture();
  Cursor(370, 290);
  // The cursor is on the player's own place, so the target must come back as exactly (3200, 2400).
  // A walk to a place has kind 0; one to a list row carries the NPC's id and kind.
  Call(kFnWalkToCursor);
  std::vector<harness::RecordedCall> walks = Calls(keys::kPathModule, "NavigateTo");
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].Int("map"), 3);
  EXPECT_EQ(walks[0].Int("x"), 3200);
  EXPECT_EQ(walks[0].Int("y"), 2400);
  EXPECT_EQ(walks[0].Int("kind"), 0);
  // The box covers picture (10, 20) to (710, 520). These cursors are at picture (5, 5), before it;
  // (10, 280), on its left edge, which is refused too; (790, 80), past the right; and (90, 580),
  // below.
  for (const auto& cursor : {std::make_pair(15, 25), std::make_pair(20, 300), std::make_pair(800, 100),
                      std::make_pair(100, 600)}) {
    Host().Recorder().Clear();
    Cursor(cursor.first, cursor.second);
    Call(kFnWalkToCursor);
    EXPECT_TRUE(Calls(keys::kPathModule, "NavigateTo").empty()) << cursor.first << "," << cursor.second;
  }
}

class SceneListsTest : public SceneMapTest {
 protected:
  void BeforeSceneStart() override {
    const struct {
      int nId;
      const char* szName;
    } npcs[] = {{1001, "王掌柜"}, {1002, "马夫"}, {1003, "李铁匠"}, {1004, "阿福"}, {1005, "Npc李四"}, {1600, "高位"}};
    std::vector<stNpcPlace> places;
    // Each NPC needs both a table row, which has the name, and a block in the map's file, which
    // has the place.
    for (const auto& n : npcs) {
      AddNpc({n.nId, n.szName, ""});
      places.push_back({n.nId, 100, 200, 0});
    }
    m_folder.Write("map/3.npc", NpcFile(places));
    // Only NPC 1001 has a mark, which decides the icon in front of its row.
    Maps().NpcMarks().Answers().Set("GetMark1001", 2);
  }
  std::vector<std::string> Jump(int nSelected, int nKey, int* pHandled) {
    Call(kFnSelectRow, "0, " + std::to_string(nSelected));
    // Cleared after the selection, so only events fired by the key press are returned.
    Host().Recorder().Clear();
    stKeyRecord key;
    key.nKey = nKey;
    Host().Callback(UICB_KEY_DOWN, 0, &key);
    *pHandled = key.nHandled;
    return UiEventTexts(maps_events::kUiSelSceneMapNpc);
  }
};

TEST_F(SceneListsTest, RowsAtTheEndsOfTheIntRangeDrawInRange) {
  Show(3);
  const struct {
    // The text goes 18 and the icon 8 pixels right of the cell, held at the largest int. At
    // INT_MAX - 10 the text would pass the limit and stops there, while the icon still fits at
    // INT_MAX - 2.
    int x, nTextX, nIconX;
  } cases[] = {{INT_MAX, INT_MAX, INT_MAX}, {INT_MAX - 10, INT_MAX, INT_MAX - 2}, {INT_MIN, INT_MIN + 18, INT_MIN + 8}};
  for (const auto& c : cases) {
    Host().Recorder().Clear();
    stDrawCellRecord cell;
    cell.nElement = 1021;
    cell.x = c.x;
    cell.y = 40;
    ASSERT_EQ(Host().Callback(UICB_DRAW_CELL, 1021, &cell), 1) << c.x;
    const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Int("x"), c.nTextX) << c.x;
    EXPECT_EQ(DrawsOf(UnscrambleText(kRowIcon3)), (Positions{{c.nIconX, 40}})) << c.x;
  }
}

TEST_F(SceneListsTest, RowsAndTheirDrawing) {
  Show(3);
  // Sorted by name, larger first; the high-id NPC is in the second list.
  EXPECT_EQ(LuaNumber(std::string(UnscrambleText(kFnListCount)) + "(0)"), 5);
  EXPECT_EQ(LuaNumber(std::string(UnscrambleText(kFnListCount)) + "(1)"), 1);
  EXPECT_EQ(LuaNumber(std::string(UnscrambleText(kFnListCount)) + "(7)"), 0);
  EXPECT_EQ(DrawRowText(1021, 0), "王掌柜");
  const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
  EXPECT_EQ(texts[0].Int("x"), 118);
  EXPECT_EQ(DrawsOf(UnscrambleText(kRowIcon3)), (Positions{{108, 40}}));  // mark 2: R3
  std::vector<std::string> modes;
  for (const harness::RecordedCall& call : Calls("Draw", "SetTextMode")) modes.push_back(std::to_string(call.Int("mode")));
  // The mode is put back to 0 after the row, so that later texts are not drawn in the row's mode.
  EXPECT_EQ(modes, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(DrawRowText(1021, 4), "Npc李四");
  // Row 5 is one past the last of five and is refused, not drawn empty. Element 1022 below is
  // neither of the two lists, so even its row 0 is refused.
  EXPECT_EQ(DrawRowText(1021, 5), "-");
  EXPECT_EQ(DrawRowText(1042, 0), "高位");
  EXPECT_EQ(DrawRowText(1042, 1), "-");
  EXPECT_EQ(DrawRowText(1022, 0), "-");

  Call(kFnWalkToRow, "0, 2");
  const std::vector<harness::RecordedCall> walks = Calls(keys::kPathModule, "NavigateTo");
  ASSERT_EQ(walks.size(), 1u);
  // Rows count from 0 in the sorted order: row 2 is 李铁匠, the NPC 1003, although it was third in
  // the file only by chance.
  EXPECT_EQ(walks[0].Int("id"), 1003);
  EXPECT_EQ(walks[0].Int("kind"), MAPPOINT_NPC);
  Call(kFnSelectRow, "0, 2");
  EXPECT_EQ(Data()->GetNpc(3, 2, 1)->nFlags & MAPFLAG_CHOSEN, MAPFLAG_CHOSEN);
  // Selecting another row takes the flag from the one before, so a list has one chosen NPC at a
  // time.
  Call(kFnSelectRow, "0, 3");
  EXPECT_EQ(Data()->GetNpc(3, 2, 1)->nFlags & MAPFLAG_CHOSEN, 0);
}

TEST_F(SceneListsTest, LetterJump) {
  Show(3);
  // Rows: 王掌柜, 马夫, 李铁匠, 阿福, Npc李四.
  const struct {
    int nSelected, nKey;
    const char* szFired;  // null: nothing fired
    int nHandled;
  } cases[] = {
      {0, 'w', nullptr, 1},  // row 0 selected: rows 1 to 4 only, no wrap
      {4, 'W', "0,0", 1},    // the last row selected: from row 0
      {0, 'l', "0,2", 1},    // lower case
      {2, 'L', "0,4", 1},    // the Latin letters are skipped
      {3, 'W', "0,0", 1},    // then on from row 0 to the one before
      {3, 'A', nullptr, 1},  // the selected row itself is never a match
      {1, 'M', nullptr, 0},  // M and m are left to others
      {1, 'm', nullptr, 0},
      {1, '1', nullptr, 0},
  };
  for (const auto& c : cases) {
    int nHandled = -1;
    const std::vector<std::string> fired = Jump(c.nSelected, c.nKey, &nHandled);
    // A letter the jump serves counts as handled even when no row matches, so it is not passed on;
    // M and digits are.
    EXPECT_EQ(nHandled, c.nHandled) << c.nSelected << " " << char(c.nKey);
    if (c.szFired == nullptr) {
      EXPECT_TRUE(fired.empty()) << c.nSelected << " " << char(c.nKey);
    } else {
      EXPECT_EQ(fired, std::vector<std::string>{c.szFired}) << c.nSelected << " " << char(c.nKey);
    }
  }
  // The same key that found a row above does nothing with the panel closed and stays unhandled.
  Host().UI().SetPanelOpen(5, false);
  int nHandled = -1;
  EXPECT_TRUE(Jump(0, 'L', &nHandled).empty());
  EXPECT_EQ(nHandled, 0);
}

class FamilyRuleTest : public SceneMapTest {
 protected:
  void BeforeSceneStart() override {
    const struct {
      int nId;
      const char* szName;
    } npcs[] = {{49400091, "甲守卫"}, {49400092, "乙守卫"}, {49400100, "丙"}, {49400200, "丁"}};
    std::vector<stNpcPlace> places;
    for (const auto& n : npcs) {
      AddNpc({n.nId, n.szName, ""});
      places.push_back({n.nId, 100, 200, 0});
    }
    m_folder.Write("map/98.npc", NpcFile(places));
    // Removed before the start, so the module never sees a family service.
    if (m_bNoFamily) Host().RemoveKey(keys::kFamily);
  }
  std::string Rows() {
    std::string rows;
    // Takes the count from the script function and the texts from the draw callback. Both must
    // leave out the same hidden rows, or a dash shows up in the result or a row is missing.
    const int n = static_cast<int>(LuaNumber(std::string(UnscrambleText(kFnListCount)) + "(0)"));
    for (int i = 0; i < n; ++i) rows += DrawRowText(1021, i) + ";";
    return rows;
  }
  bool m_bNoFamily = false;
};

TEST_F(FamilyRuleTest, HiddenGuardsBySideOfTheFamilyValue) {
  Show(98);
  harness::CAnswers& family = Host().Pack<harness::CGamePack>().GameServices().family.Answers();
  // By name: 乙守卫, 甲守卫, 丁, 丙.
  const struct {
    // -1 hides both guards, 10 shows only the first, 60 only the second, and -5 both. The last
    // case repeats -1: the map is not shown again in between, so the rule follows the value each
    // time the list is asked for.
    int nValue;
    const char* szRows;
  } cases[] = {{-1, "丁;丙;"}, {10, "甲守卫;丁;丙;"}, {60, "乙守卫;丁;丙;"}, {-5, "乙守卫;甲守卫;丁;丙;"}, {-1, "丁;丙;"}};
  for (const auto& c : cases) {
    family.Set("GetFamilyValue", c.nValue);
    EXPECT_EQ(Rows(), c.szRows) << c.nValue;
  }
}

class FamilyMissingTest : public FamilyRuleTest {
 protected:
  // The constructor runs before SetUp, where BeforeSceneStart reads the flag; setting it in a test
  // body would be too late.
  FamilyMissingTest() { m_bNoFamily = true; }
};

TEST_F(FamilyMissingTest, BothGuardsHiddenAndTheJumpSearchesTheRowsShown) {
  Show(98);
  // A missing service gives the same rows as the value -1.
  EXPECT_EQ(Rows(), "丁;丙;");
  Call(kFnSelectRow, "0, 0");
  Host().Recorder().Clear();
  stKeyRecord key;
  key.nKey = 'b';  // 丙
  Host().Callback(UICB_KEY_DOWN, 0, &key);
  // 丙 is the fourth NPC of the sorted list but the second row shown. The event has to carry the
  // row shown, since the script selects by it.
  EXPECT_EQ(UiEventTexts(maps_events::kUiSelSceneMapNpc), std::vector<std::string>{"0,1"});
  Call(kFnWalkToRow, "0, 1");
  ASSERT_EQ(Calls(keys::kPathModule, "NavigateTo").size(), 1u);
  // The walk uses the same numbering. Counted in the full list, row 1 would be the hidden guard
  // 49400091.
  EXPECT_EQ(Calls(keys::kPathModule, "NavigateTo")[0].Int("id"), 49400100);
}

// (2700, 50): int16 result, int8 group, byte operation, data.
std::string SceneReply(int nGroup, int nOp, const std::string& data) {
  return testsupport::Pack("hbB", {0, nGroup, nOp}) + data;
}
std::string PatrolEntry(int nId, int nValue, const std::string& strName) {
  // Each entry takes 44 bytes: three 32-bit numbers and a name field of 32.
  return testsupport::Pack("iiiz32", {nId, nValue, 0, strName});
}

TEST_F(SceneMapTest, PatrolListUsesItsFirstThirtyEntries) {
  std::string routes, entries;
  // The places come from the route file and the names from the reply. All 40 ids have a route, so
  // only the limit of 30 can keep the last ten out.
  for (int i = 1; i <= 40; ++i) {
    routes += "id " + std::to_string(i) + " index 0 init_pos " + std::to_string(100 * i) + " 50 init_dir 0 patrol_mode 0\n";
    entries += PatrolEntry(i, 1, "巡逻" + std::to_string(i));
  }
  m_folder.Write("map/fw00000091.lst", routes);
  EXPECT_EQ(Host().DeliverMessage(50, SceneReply(26, 1, testsupport::Pack("B", {40}) + entries)), 0);
  const std::vector<harness::RecordedCall> notified = Calls("ActorMgr", "NotifyPatrolNpc");
  ASSERT_EQ(notified.size(), 30u);
  EXPECT_EQ(notified.back().Int("npc"), 30);
  EXPECT_EQ(Data()->GetNpcCount(91, 0), 30);
  // One more; a count past the record's room reads only what fits.
  Host().DeliverMessage(50, SceneReply(26, 2, PatrolEntry(35, 1, "巡逻35")));
  EXPECT_EQ(Data()->GetNpcCount(91, 0), 31);
  Host().Recorder().Clear();
  // A count of 255 with no entries behind it: 30 empty ones are still reported, but none has a
  // route. Operation 1 replaces the list, so the 31 from before are gone.
  Host().DeliverMessage(50, SceneReply(26, 1, testsupport::Pack("B", {255})));
  EXPECT_EQ(Calls("ActorMgr", "NotifyPatrolNpc").size(), 30u);
  EXPECT_EQ(Data()->GetNpcCount(91, 0), 0);
  // Another result, group or operation: ignored.
  Host().DeliverMessage(50, testsupport::Pack("hbB", {3, 26, 2}) + PatrolEntry(1, 1, "x"));
  Host().DeliverMessage(50, SceneReply(26, 9, PatrolEntry(1, 1, "x")));
  EXPECT_EQ(Data()->GetNpcCount(91, 0), 0);
}

TEST_F(SceneMapTest, PatrolNamesShowOnMap91) {
  // The place comes from here and the name from the reply below, so the file has to be there
  // before the message is delivered.
  m_folder.Write("map/fw00000091.lst", "id 120 index 0 init_pos 3200 2400 init_dir 0 patrol_mode 0\n");
  Actors().SetMapIds(91, 0);
  Actors().Main().m_nMapId = 91;
  Host().DeliverMessage(50, SceneReply(26, 2, PatrolEntry(120, 1, "巡逻兵")));
  Show(91);
  Host().Recorder().Clear();
  DrawPicture();
  const std::vector<harness::RecordedCall> texts = Calls("Draw", "DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "巡逻兵");
  // The text starts 40 pixels left of and 21 above the NPC's point. The plate behind it starts
  // another 8 to the left and 6 higher: 342 - 8 = 334 and 274 - 6 = 268.
  EXPECT_EQ(texts[0].Int("x"), 382 - 40);  // picture (372, 275) on screen (382, 295)
  EXPECT_EQ(texts[0].Int("y"), 260 + 20 - 6);
  EXPECT_EQ(DrawsOf(kNamePlate), (Positions{{334, 268}}));
}

class GuildWarTest : public SceneMapTest {
 protected:
  void BeforeSceneStart() override {
    harness::CRecordTable& scores =
        Host().RecordLoader().AddTable(UnscrambleText(maps_files::kGuildWarScoreTable), maps_files::kScoreRecordSize);
    // The first row gives the family's points and the second the player's own. They share the four
    // tower values 5, 7, 9 and 11 but differ in the first two columns, whose mean is the base: 15
    // and 2.
    scores.AddRow(testsupport::Pack("Bhhhhhhhh", {1, 10, 20, 5, 7, 9, 11, 0, 0}));
    scores.AddRow(testsupport::Pack("Bhhhhhhhh", {2, 1, 3, 5, 7, 9, 11, 2, 3}));
    Host().ResourceMgr().AddTable(maps_files::kLevelTableType, maps_files::kLevelRecordSize)
        .AddRow(testsupport::Pack("hi", {40, 500}));
    // Attribute 103 picks the level row, so it must be 40 to match the only one. Attribute 109
    // gives the side: 4 is left, 5 is right.
    Actors().Main().SetAttribute(103, 40);
    Actors().Main().SetAttribute(109, 4);
    Maps().Guild().Answers().Set("HasGuild", 1);
    Maps().Guild().Answers().SetText("GetName", "青龙帮");
    Host().Pack<harness::CNetPack>().ServerTime().Set(1500000000, 0);
  }
  // Fields of the table the script gets, as "key=value" lines.
  std::string Info(const std::string& strKey) {
    // Calls the function anew for each field, so changes between two checks show at once. tostring
    // makes numbers and texts comparable in the same way and turns a field that is not there into
    // "nil".
    return LuaString("(function() local t = " + std::string(kFnGuildWarInfo) + "() return tostring(t." + strKey + ") end)()");
  }
  static std::string State(int nOwnCount, const std::string& strTowers, int nKills, int nA, int nB) {
    std::string state(maps_msg::kGuildWarStateSize, '\0');
    state[maps_msg::kGwAtOwnCount] = static_cast<char>(nOwnCount);
    for (int i = 0; i < nOwnCount; ++i) {
      const std::string member = testsupport::Pack("z32ii", {"成员" + std::to_string(i), 1000 * (i + 1), 500});
      state.replace(maps_msg::kGwAtOwnMembers + i * maps_msg::kGwMemberSize, member.size(), member);
    }
    // A tower takes three bytes, so the text's length must be a multiple of 3.
    state[maps_msg::kGwAtTowerCount] = static_cast<char>(strTowers.size() / 3);
    state.replace(maps_msg::kGwAtTowers, strTowers.size(), strTowers);
    Put16(state, maps_msg::kGwAtOwnKills, nKills);
    Put16(state, maps_msg::kGwAtScoreA, nA);
    Put16(state, maps_msg::kGwAtScoreB, nB);
    Put16(state, maps_msg::kGwAtKillTotal, 12);
    Put16(state, maps_msg::kGwAtDeathTotal, 8);
    state.replace(maps_msg::kGwAtOwnKing, 4, "KING");
    state[maps_msg::kGwAtEnemyCount] = 5;
    // The count is too large on purpose; DuringTheWarOnBothSides expects it to come out as 5.
    state[maps_msg::kGwAtResourceCount] = 9;  // more than its room of 5
    state.replace(maps_msg::kGwAtResources, 4, testsupport::Pack("bbbb", {3, 30, 4, 40}));
    return state;
  }
};

TEST_F(GuildWarTest, BeforeTheStart) {
  EXPECT_EQ(Info("bBeforStart"), "1");
  EXPECT_EQ(Info("nBeginTime"), "0");
  EXPECT_EQ(Info("nTowerSum"), "10");
  EXPECT_EQ(Info("bLeft"), "1");
  EXPECT_EQ(Info("stTowers[0].HP"), "100");  // every tower full before the start
  EXPECT_EQ(Info("stTowers[5].State"), "1");
  // ... while the scores use the received hit points (all 0): own towers
  // down, enemy towers down.
  EXPECT_EQ(Info("nFamilyPoint"), "38");  // (10 + 20) / 2 + 9 x 2 + 5 x 1
  // The player's base is (1 + 3) / 2 = 2, and the towers add the same 18 + 5 as for the family.
  EXPECT_EQ(Info("nSelfPoint"), "25");
  EXPECT_EQ(Info("SelfExp"), "247000");   // 500 x 38 x 13
  EXPECT_EQ(Info("szGuildAName"), "青龙帮");
}

TEST_F(GuildWarTest, DuringTheWarOnBothSides) {
  const std::string towers = testsupport::Pack("bbbbbbbbbbbbbbbbbbbbb", {1, 50, 1, 2, 0, 2, 3, 10, 1, 4, 20, 1, 5, 0, 1,
                                                                     6, 0, 1, 9, 99, 9});
  // Only the first 18 bytes, six towers, go into the full state; the seventh entry is kept for the
  // tower update further down.
  Host().DeliverMessage(50, SceneReply(28, 6, State(2, towers.substr(0, 18), 70, 40, 50)));
  Host().DeliverMessage(50, SceneReply(28, 10, testsupport::Pack("z32i", {"白虎帮", 1500000000 - 100})));
  EXPECT_EQ(UiEventTexts(maps_events::kUiUpdateSceneMapData).size(), 2u);
  EXPECT_EQ(Info("bBeforStart"), "0");
  // The start lies 100 seconds before the server time set in the fixture, so this field counts the
  // seconds since then.
  EXPECT_EQ(Info("nBeginTime"), "100");
  EXPECT_EQ(Info("stTowers[0].HP"), "50");
  EXPECT_EQ(Info("stTowers[1].State"), "2");
  // Compared with the 38 before the start, the 5 for one enemy tower drops out, as tower 4 still
  // has 20 points. 11 and 7 come in for own towers that stand, and towers 5 and 6 at 0 still give
  // 9 each.
  EXPECT_EQ(Info("nFamilyPoint"), "51");   // 15 + 11 x 1 + 7 x 1 + 9 x 2
  // The factors 2 and 3 at the end are the last two columns of the player's score row. They are 0
  // in the family's row, so its points have no such part.
  EXPECT_EQ(Info("nSelfPoint"), "328");    // 2 + 11 + 7 + 18 + 2 x 100 + 3 x 30
  EXPECT_EQ(Info("PersionalKillCnt"), "70");
  EXPECT_EQ(Info("szGuildBName"), "白虎帮");
  EXPECT_EQ(Info("nGuildACnt"), "2");
  EXPECT_EQ(Info("nGuildBCnt"), "5");
  EXPECT_EQ(Info("szLeftKing"), "KING");
  EXPECT_EQ(Info("ResPointNum"), "5");
  EXPECT_EQ(Info("ResPoint3"), "30");
  // On the right the sides swap.
  Actors().Main().SetAttribute(109, 5);
  // Left and right belong to the map, not to the player. From the right side the player's guild is
  // shown as B, its king on the right, and the left side's kills are the 8 deaths of the own side.
  EXPECT_EQ(Info("bLeft"), "0");
  EXPECT_EQ(Info("szGuildAName"), "白虎帮");
  EXPECT_EQ(Info("nLeftKillTotal"), "8");
  EXPECT_EQ(Info("szRightKing"), "KING");
  Actors().Main().SetAttribute(109, 0);  // any other value: the side remembered
  EXPECT_EQ(Info("bLeft"), "0");
  // A tower update of more entries than the record has room for.
  Host().DeliverMessage(50, SceneReply(28, 16, testsupport::Pack("b", {7}) + towers));
  // The seventh entry is dropped and the six that fit are read as before, so the tower at index 3
  // keeps its 20 points.
  EXPECT_EQ(Info("stTowers[3].HP"), "20");
  // (3500, 103) clears the war.
  Host().SendEvent(maps_events::kSceneResetClass, maps_events::kSceneResetId);
  EXPECT_EQ(Info("bBeforStart"), "1");
}

TEST_F(GuildWarTest, ExperiencePastThirtyTwoBits) {
  // Adds the level table again with a much larger value for level 40; the experience below is
  // worked out from this row.
  Host().ResourceMgr().AddTable(maps_files::kLevelTableType, maps_files::kLevelRecordSize)
      .AddRow(testsupport::Pack("hi", {40, 100000000}));
  EXPECT_EQ(Info("SelfExp"), "49400000000");  // 100000000 x 38 x 13
}

TEST_F(GuildWarTest, NothingWithoutTheLevelRowOrTheGuild) {
  Actors().Main().SetAttribute(103, 41);
  // Without a level row the function returns no value at all, which select('#') counts as 0.
  EXPECT_EQ(LuaNumber("select('#', " + std::string(kFnGuildWarInfo) + "())"), 0);
  Maps().Guild().Answers().Set("HasGuild", 0);
  // Without a guild it returns a real nil: tostring raises an error when it gets no argument, so
  // no value at all would fail here.
  EXPECT_EQ(LuaString("tostring(" + std::string(kFnGuildWarInfo) + "())"), "nil");
}

TEST_F(GuildWarTest, MembersOnTheGuildWarMapAndThePeriodicRequest) {
  Actors().Main().m_nMapId = 28;
  Actors().SetMapIds(28, 0);
  // The reply's members are matched by name, so the second member, who already has a point as an
  // actor, must not get another.
  AddActor(11, 2, 5, 5, "成员1").m_nRelation = 1;  // shown already: not added twice
  Host().DeliverMessage(50, SceneReply(28, 6, State(2, "", 0, 0, 0)));
  int nMembers = 0;
  for (int i = 0; i < Data()->GetPointCount(); ++i) {
    const stMapPoint* p = Data()->GetPoint(i);
    // Counts all matching points rather than stopping at the first, so a member added twice would
    // fail the check below.
    if (p->nSubType == 1 && p->nId == 1) {
      ++nMembers;
      EXPECT_STREQ(p->szName, "成员0");
      EXPECT_EQ(p->nX, 1000);
    }
  }
  EXPECT_EQ(nMembers, 1);

  Host().Recorder().Clear();
  Host().Frame(100);
  Host().Frame(4800);
  Host().Frame(200);
  const std::vector<std::string> sent = RequestBodies("LoginMgr", "SendMsg", 50);
  // Three frames, 5100 ms together, bring two requests: they go by the time passed, not once a
  // frame.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 3), testsupport::Pack("hB", {28, 6}));
  Host().UI().SetPanelOpen(5, false);
  Host().Frame(10000);
  // The recorder was not cleared, so 2 is still the count from before: with the panel closed, 10
  // more seconds send nothing.
  EXPECT_EQ(RequestBodies("LoginMgr", "SendMsg", 50).size(), 2u);
}

TEST_F(SceneMapTest, PeriodicRequestsOfTheOtherClasses) {
  const struct {
    int nMap, nMsg;
    std::string body;
  } cases[] = {{40080001, 112, testsupport::Pack("BB", {11, 2})}, {414, 112, testsupport::Pack("BB", {32, 0})}};
  for (const auto& c : cases) {
    Actors().Main().m_nMapId = c.nMap;
    Host().Recorder().Clear();
    // One frame of 5000 ms is enough for exactly one request.
    Host().Frame(5000);
    const std::vector<std::string> sent = RequestBodies("LoginMgr", "SendMsg", c.nMsg);
    ASSERT_EQ(sent.size(), 1u) << c.nMap;
    EXPECT_EQ(sent[0].substr(0, 2), c.body) << c.nMap;
    // The class follows the map the player is on, and it decides the message and body: class 2
    // sends (11, 2), class 4 sends (32, 0), both as message 112.
    EXPECT_EQ(LuaNumber("lua_SceneMap_GetCurSceneClass()"), c.nMap == 414 ? 4 : 2);
  }
}

TEST_F(SceneMapTest, TooltipDebugLineOnlyInDebugMode) {
  Show(3);
  DrawPicture();
  Cursor(370, 290);
  EXPECT_EQ(Tooltip(), "清风镇(32,24)");
  // Switched on after a tooltip was already made for the same place; the next one has the extra
  // line, so the mode is asked for each time.
  Login().Set("GetDebugMode", 1);
  EXPECT_EQ(Tooltip(), "清风镇(32,24)\n地图ID(内)：/C163");
}

}  // namespace
}  // namespace mapstest
