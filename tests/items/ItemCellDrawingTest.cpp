// The cell drawing against the recorded draw calls: backgrounds and closed
// cells, the icon of the cell's item with its count, reserved and unusable
// items, the item's effect, the cool-down sweep, the hover highlight and
// the small drawing operations of the item logic.
#include <algorithm>
#include <map>

#include "harness/image/ImageControl.h"
#include "harness/packs/game/GamePack.h"
#include "protocol/items/CellImages.h"
#include "protocol/items/Records.h"
#include "tests/items/CoolDownTest.h"

namespace {

using namespace cdtest;
using itemtest::Record;
namespace ii = item_images;
using Draws = std::vector<std::string>;

constexpr int kLetter = 2050052;    // class 52: a general view, icon 0x4D
constexpr int kGlowing = 2050053;   // with an entry of the item-effect table
constexpr int kScroll = 2050054;    // casts kFiveSeconds: an item skill
constexpr int kCharm = 2050056;     // casts kFiveSeconds, sub-type 223: a plain general item
constexpr int kTalisman = 2050057;  // casts kFiveSeconds, class 61
constexpr int kForeign = 2050055;   // its use-skill wants another profession
constexpr int kForeignSkill = 30001001;
constexpr int kSword = 10102001;    // equipment with durability
// The digits split into 12 and 00345, which are the two numbers in the file name.
constexpr int kEffect = 1200345;    // "TX12_00345.eff"
constexpr int kSmallIcon = 0xCA004D;

// Each test fills containers, calls DrawCell and compares Drawn with a list of short texts.
// BeforeStart fixes the image sizes, so every expected position can be worked out from the cell at
// 100,200. A changed size in the set-up changes the expected texts of many tests.
class ItemCellDrawing : public CoolDownTest {
 protected:
  void BeforeStart() override {
    // The base prepares its own tables first; the ones below come on top of that.
    CoolDownTest::BeforeStart();
    // One list feeds both the general table and the use-skill table, so the two cannot disagree
    // about an item.
    const std::vector<std::string> general{
        Record("general", {{"id", kLetter}, {"class", 52}, {"icon", 0x4D}}),
        Record("general", {{"id", kGlowing}, {"class", 52}, {"icon", 0x4D}}),
        Record("general", {{"id", kScroll}, {"class", 52}, {"icon", 0x4D}, {"use_skill", kFiveSeconds}}),
        Record("general", {{"id", kForeign}, {"class", 52}, {"icon", 0x4D}, {"use_skill", kForeignSkill}}),
        Record("general", {{"id", kCharm}, {"class", 52}, {"sub_type", 223}, {"icon", 0x4D}, {"use_skill", kFiveSeconds}}),
        Record("general", {{"id", kTalisman}, {"class", 61}, {"icon", 0x4D}, {"use_skill", kFiveSeconds}})};
    Table(item_tables::kFileGeneral, 706, general);
    // The use-skills come from the resource table of general records.
    ResourceTable(item_records::kTableUseSkill, 706, general);
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"class", 1}, {"icon", 0x4D}, {"max_durability", 1000}})});
    // The skill asks for profession 7. A test that gives the main character profession 3 makes the
    // item that casts it unusable.
    Table(item_tables::kFileSkill, 951, {Record("skill", {{"id", kForeignSkill}, {"profession_byte", 7}})});
    Table(item_tables::kFileItemEffect, 8, {Record("effect", {{"id", kGlowing}, {"effect", kEffect}})});
    // Sizes that show where each image sits.
    Fixture(ii::kCount1, 10, 12);
    // The count backgrounds grow to the left: 120 + 10, 114 + 16 and 108 + 22 all end at 130, two
    // pixels inside a cell that ends at 132. In height, 218 + 12 = 230 leaves the same two pixels.
    Fixture(ii::kCount2, 16, 12);
    Fixture(ii::kCount3, 22, 12);
    // The mark is centred. In a cell 30 wide the small one sits at 100 + (30 - 20) / 2 = 105 and
    // 200 + (32 - 20) / 2 = 206; in one 32 wide the large one sits at 102,202.
    Fixture(ii::kUnusableSmall, 20, 20);
    Fixture(ii::kUnusableLarge, 28, 28);
    Fixture(ii::kCentreMark1, 16, 16);
    Fixture(ii::kCentreMark2, 14, 14);
    Fixture(ii::kHighlightSmall, 30, 30);
    Fixture(ii::kHighlightLarge, 34, 34);
    Fixture(ii::kDragFrame, 38, 38, 4);
    // At 18 by 18 the quarters meet at 118,218, so the position in a draw text tells which quarter
    // is masked.
    Fixture(cooldown_files::kQuarterMask, 18, 18);
    Fixture(cooldown_files::kSweepEdge, 64, 64);
    // A 24 by 24 picture in a 32 by 32 cell leaves 4 pixels on each side, hence the icon at
    // 104,204. In a cell 30 wide it starts at 103.
    Pack().Icons().SetPicture(kSmallIcon, {24, 24, 1});
  }
  // The name is unscrambled in the same way as the keys in Drawn, so the sizes set here belong to
  // the images listed there.
  void Fixture(const char* szScrambled, int nWidth, int nHeight, int nFrames = 1) {
    Host().Images()->SetFixture(UnscrambleText(szScrambled), nWidth, nHeight, nFrames);
  }

  // Place and height are fixed and the width varies: 32 gets the large images and 30 the small
  // ones. In the tests, flag 1 means a dragged cell and a negative flag word adds mark 1.
  static stItemCell Cell(int nContainer, int nIndex, int nWidth = 32, int nFlags = 0) {
    stItemCell cell;
    cell.x = 100;
    cell.y = 200;
    cell.nWidth = nWidth;
    cell.nHeight = 32;
    cell.nContainer = nContainer;
    cell.nIndex = nIndex;
    cell.nFlags = nFlags;
    return cell;
  }
  // Invokes the cell-draw callback and gives its result.
  int DrawCell(stItemCell cell) {
    // Clearing first limits Drawn to this one draw. Calls that a test makes between two draws,
    // such as changes of the item, drop out too.
    Host().Recorder().Clear();
    return Host().UI().InvokeCallback(UICB_DRAW_CELL, cell.nContainer, &cell);
  }

  // What was drawn since the last DrawCell, in order: images of the start
  // and the sweep's masks by name with their place, icons, fills, texts and
  // the effect calls.
  Draws Drawn() {
    static const std::map<std::string, std::string> kNames = {
        {UnscrambleText(ii::kCellBackground), "background"}, {UnscrambleText(ii::kCellClosed), "closed"},
        {UnscrambleText(ii::kDragFrame), "drag frame"},      {UnscrambleText(ii::kCount1), "count1"},
        {UnscrambleText(ii::kCount2), "count2"},             {UnscrambleText(ii::kCount3), "count3"},
        {UnscrambleText(ii::kUnusableSmall), "unusable small"}, {UnscrambleText(ii::kUnusableLarge), "unusable large"},
        {UnscrambleText(ii::kWornMark), "worn mark"},        {UnscrambleText(ii::kCentreMark1), "mark1"},
        {UnscrambleText(ii::kCentreMark2), "mark2"},         {UnscrambleText(ii::kHighlightSmall), "highlight small"},
        {UnscrambleText(ii::kHighlightLarge), "highlight large"}, {UnscrambleText(ii::kOverlay), "overlay"},
        {UnscrambleText(cooldown_files::kQuarterMask), "cool-down mask"}};
    // Image calls record their place as a1 and a2 and the other services as x and y, so the
    // argument names are passed in.
    auto at = [](const harness::RecordedCall& call, const char* szX, const char* szY) {
      return std::to_string(call.Int(szX)) + "," + std::to_string(call.Int(szY));
    };
    Draws out;
    // The calls of all services are walked in one list, so the texts also show which layer lies
    // over which, such as an icon over its background.
    for (const harness::RecordedCall& call : Host().Recorder().Calls("")) {
      if (call.strService == "Image" && (call.strOp == "Draw" || call.strOp == "DrawFrame" || call.strOp == "DrawColored")) {
        auto it = kNames.find(call.Text("source"));
        // An image without a name above is left out silently. The turning edge of the sweep is one
        // of these: it gets a size in the set-up, but no test sees its draws in this list.
        if (it == kNames.end()) continue;
        std::string s = it->second + " " + at(call, "a1", "a2");
        // The frame is written for a plain Draw alone, and only when it is not 0, so the common
        // case keeps a short text.
        if (call.strOp == "Draw" && call.Int("a3") != 0) s += " frame " + std::to_string(call.Int("a3"));
        // Colours are printed unsigned: a recorded -1 appears as 4294967295, which is 0xFFFFFFFF.
        if (call.strOp == "DrawColored") s += " colour " + std::to_string(static_cast<std::uint32_t>(call.Int("a3")));
        out.push_back(s);
      } else if (call.strService == "ItemIcon" && call.strOp == "Draw") {
        std::string s = "icon " + at(call, "x", "y");
        // An untinted icon has no tint in its text. The red tint in the equipment test,
        // 4294901760, is 0xFFFF0000.
        if (call.Int("tint") != 0) s += " tint " + std::to_string(static_cast<std::uint32_t>(call.Int("tint")));
        out.push_back(s);
      } else if (call.strService == "Draw" && call.strOp == "FillRect") {
        // The grey laid over a reserved item is expected as 2155905152, which is 0x80808080, over
        // the full rectangle of the cell.
        out.push_back("fill " + at(call, "x", "y") + " " + std::to_string(call.Int("w")) + "x" +
                      std::to_string(call.Int("h")) + " colour " + std::to_string(static_cast<std::uint32_t>(call.Int("color"))));
      } else if (call.strService == "Draw" && call.strOp == "DrawText") {
        out.push_back("text " + call.Text("text") + " " + at(call, "x", "y") + " " + std::to_string(call.Int("w")) + "x" +
                      std::to_string(call.Int("h")));
      } else if (call.strService == keys::kEffectMgr && call.strOp != "Stop") {
        // Stop calls are filtered out, so a list without one does not prove that no effect was
        // stopped.
        std::string s = "effect " + call.strOp;
        if (call.strOp == "CreateEffect") s += " " + call.Text("file");
        if (call.strOp == "Play" || call.strOp == "SetPos") s += " " + at(call, "x", "y");
        if (call.strOp == "Play") s += " flag " + std::to_string(call.Int("flag"));
        out.push_back(s);
      }
    }
    return out;
  }
};

TEST_F(ItemCellDrawing, CellsDrawWhatThePartFixes) {
  Put(1, 1, kLetter, 5);
  Put(1, 2, kLetter, 100);
  Put(1, 3, kLetter, 3);
  // Two of the three are reserved, yet the cell draws the full count of 3: the reservation greys
  // the cell and leaves the number alone.
  Items().GetContainer(1, 0)->SetReserved(3, 2);
  Put(1, 4, kForeign, 1);
  Actors().Main().m_nProfession = 3;
  const Draws background{"background 99,199"};
  // Puts the expected draws behind the background. It copies the list first, so the shared
  // background stays a single entry for every row.
  auto with = [&background](Draws more) {
    Draws all = background;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const struct {
    const char* szCase;
    stItemCell cell;
    int nResult;
    Draws draws;
  } cases[] = {
      {"an empty open cell", Cell(1, 0), 0, background},
      {"a closed cell below 60 draws nothing", Cell(1, 59), 0, {}},
      {"a closed cell at 60", Cell(1, 60), 0, {"closed 99,199"}},
      {"a bag index beyond the bag", Cell(1, 120), 1, {}},
      {"a stack of 5: the one-digit background", Cell(1, 1), 0,
       with({"icon 104,204", "count1 120,218", "text 5 120,218 10x12"})},
      {"a stack of 100: the three-digit background", Cell(1, 2), 0,
       with({"icon 104,204", "count3 108,218", "text 100 108,218 22x12"})},
      {"a reserved item is greyed", Cell(1, 3), 0,
       with({"icon 104,204", "count1 120,218", "text 3 120,218 10x12", "fill 100,200 32x32 colour 2155905152"})},
      {"a dragged reserved item: no background, no grey", Cell(1, 3, 32, 1), 0,
       {"icon 104,204", "count1 120,218", "text 3 120,218 10x12"}},
      // The red tint goes to the view, which the general view does not
      // take (only equipment and consumables do).
      {"an unusable item: the mark by width", Cell(1, 4), 0, with({"icon 104,204", "unusable large 102,202"})},
      {"the same in a narrow cell", Cell(1, 4, 30), 0, with({"icon 103,204", "unusable small 105,206"})},
      {"a negative flag word draws the icon plainly after mark 1", Cell(1, 1, 32, -2), 0,
       with({"mark1 108,208 colour 4294967295", "icon 104,204", "count1 120,218", "text 5 120,218 10x12"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The draw has to come first, since Drawn reads what this call recorded.
    EXPECT_EQ(DrawCell(c.cell), c.nResult);
    EXPECT_EQ(Drawn(), c.draws);
  }
}

// Cell rectangles at the int limits (the host's record): every drawing
// stays in a sane range, the cell held to +-2^24 when it is read.
TEST_F(ItemCellDrawing, RectanglesAtTheIntLimitsDrawInRange) {
  Put(1, 1, kLetter, 5);
  Put(30, 2, kSword, 1);
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    // Three ways through the drawing: an item with a count, a cell with no item at the end of the
    // bag's range, and equipment in another container.
    for (stItemCell cell : {Cell(1, 1), Cell(1, 119), Cell(30, 2)}) {
      cell.x = r.x, cell.y = r.y, cell.nWidth = r.w, cell.nHeight = r.h;
      DrawCell(cell);
      // The limit of 2^26 leaves room for sums. A position and a width of up to 2^24 each add up
      // to at most 2^25, so an offset added on top still passes, while an unheld int limit does
      // not.
      EXPECT_EQ(DrawsOutside(1 << 26), std::vector<std::string>{}) << cell.nContainer << "/" << cell.nIndex << " at " << r.x;
    }
  }
}

TEST_F(ItemCellDrawing, WornEquipmentIsUnusableWhenUnknownOrWornOut) {
  // Puts the sword into cell 0 again with the given durability. The uid is set in the data and on
  // the instance, and it is the number that the KnowsItem check expects.
  auto wear = [this](int nDurability) {
    itemtest::stData data;
    data.Uid(0x77).Put8(item_data::kDataKind, 1).Put32(item_data::kBlock, nDurability);
    if (IItemInstance* pItem = Put(3, 0, kSword, 1, data)) pItem->SetUid(0x77);
  };
  wear(500);
  DrawCell(Cell(3, 0));
  EXPECT_EQ(Drawn(), (Draws{"icon 104,204"}));
  EXPECT_EQ(Calls(Pack().ShortcutSide().Key(), "KnowsItem").at(0).Int("uid"), 0x77);
  // Durability is still 500 here, so the unknown uid alone causes the tint and the worn mark.
  Pack().ShortcutSide().Answers().Set("KnowsItem", 0);
  DrawCell(Cell(3, 0));
  // The tint goes to the equipment view, which draws with it.
  EXPECT_EQ(Drawn(), (Draws{"icon 104,204 tint 4294901760", "worn mark 100,200"}));
  // Known again, so that the missing durability is the one reason left for the mark.
  Pack().ShortcutSide().Answers().Set("KnowsItem", 1);
  wear(0);
  DrawCell(Cell(3, 0));
  const Draws draws = Drawn();
  // An empty list must end the test here, because back() on an empty vector is undefined.
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back(), "worn mark 100,200") << "no durability left";
}

TEST_F(ItemCellDrawing, ASkillShortcutShowsTheCountOfTheItemItNeeds) {
  constexpr int kGroup = 300070, kSkill = 30007001;
  const std::string record = Record("skill", {{"id", kSkill}, {"required_item", kLetter}});
  // The record is registered twice: as the learnt skill of the group, which the shortcut refers
  // to, and under the skill's own id.
  Pack().Skills().SetSkill(kGroup, 1, 0, record);
  Pack().Skills().SetSkillRecord(kSkill, record);
  IItemInstance* pShortcut = Logic().CreateItem(16, kGroup);
  ASSERT_NE(pShortcut, nullptr);
  ASSERT_TRUE(Items().GetContainer(2, 0)->PlaceItem(0, pShortcut, 1));
  // The two stacks lie in different cells, and the expected 7 is their sum.
  Put(1, 0, kLetter, 4);
  Put(1, 5, kLetter, 3);
  DrawCell(Cell(2, 0));
  // No icon appears in this list because the skill's view draws itself through a service that
  // Drawn does not translate; the next check looks for that call directly.
  EXPECT_EQ(Drawn(), (Draws{"count1 120,218", "text 7 120,218 10x12"}));
  EXPECT_FALSE(Calls(Pack().Skills().Key(), "SkillView.Draw").empty()) << "drawn through the learnt skill's item";
}

// The active toggle of the character's skill set marks the skill shortcut
// that is it and the item skill that casts it, nothing else.
TEST_F(ItemCellDrawing, TheActiveToggleIsMarkedOnItsShortcuts) {
  constexpr int kGroup = 300070, kSkill = 30007001;
  const std::string record = Record("skill", {{"id", kSkill}});
  Pack().Skills().SetSkill(kGroup, 1, 0, record);
  Pack().Skills().SetSkillRecord(kSkill, record);
  IItemInstance* pShortcut = Logic().CreateItem(16, kGroup);
  // The scroll is a second way to the mark: it casts kFiveSeconds, so it is marked when that skill
  // is the active toggle.
  IItemInstance* pScroll = Logic().CreateItem(8, kScroll);
  ASSERT_NE(pShortcut, nullptr);
  ASSERT_NE(pScroll, nullptr);
  ASSERT_TRUE(Items().GetContainer(2, 0)->PlaceItem(0, pShortcut, 1));
  ASSERT_TRUE(Items().GetContainer(2, 0)->PlaceItem(1, pScroll, 1));
  auto marked = [this](int nIndex) {
    DrawCell(Cell(2, nIndex));
    const Draws draws = Drawn();
    // rfind with position 0 tests whether the text begins with the word, so the place of the
    // overlay does not matter.
    return std::count_if(draws.begin(), draws.end(), [](const std::string& d) { return d.rfind("overlay", 0) == 0; });
  };
  Pack().Skills().Answers().Set("ActiveToggle", kSkill);
  EXPECT_EQ(marked(0), 0) << "no skill set taken yet";
  // The toggle was already set before, but the mark appears only after this event, once the
  // character's skill set has been taken.
  Host().SendEvent(4100, 2, 0, 0, 0, 0);
  const struct {
    int nActive;
    int nShortcut, nScroll;
  } cases[] = {{kSkill, 1, 0}, {kFiveSeconds, 0, 1}, {0, 0, 0}, {kForeignSkill, 0, 0}};
  // The active skill changes from row to row without a new event, so every draw must ask for it
  // anew.
  for (const auto& c : cases) {
    Pack().Skills().Answers().Set("ActiveToggle", c.nActive);
    EXPECT_EQ(marked(0), c.nShortcut) << c.nActive;
    EXPECT_EQ(marked(1), c.nScroll) << c.nActive;
  }
}

TEST_F(ItemCellDrawing, TheSecondBagShownAs1970) {
  // The cells are stored in container 123 and drawn under the number 1970. With size 6, cell 5 is
  // the last open one and cell 6 the first closed one; index 18 lies beyond the bag and answers 1.
  Items().GetContainer(123, 0)->SetSize(6);
  EXPECT_EQ(DrawCell(Cell(1970, 5)), 0);
  EXPECT_EQ(Drawn(), (Draws{"background 99,199"}));
  EXPECT_EQ(DrawCell(Cell(1970, 6)), 0);
  EXPECT_EQ(Drawn(), (Draws{"closed 99,199"}));
  EXPECT_EQ(DrawCell(Cell(1970, 18)), 1);
  Items().GetContainer(123, 0)->SetSize(2);
  EXPECT_EQ(DrawCell(Cell(1970, 3)), 0);
  EXPECT_EQ(Drawn(), (Draws{})) << "closed cells below 4 draw nothing";
  // Put under the storage number 123 and drawn under 1970, which shows that both name the same
  // cells.
  Put(123, 1, kLetter, 2);
  EXPECT_EQ(DrawCell(Cell(1970, 1)), 0);
  EXPECT_EQ(Drawn(), (Draws{"background 99,199", "icon 104,204", "count1 120,218", "text 2 120,218 10x12"}));
}

TEST_F(ItemCellDrawing, AnItemsEffectIsMadeOnceAndMovedAfterwards) {
  Put(1, 0, kGlowing, 1);
  Put(1, 1, kLetter, 1);
  DrawCell(Cell(1, 0));
  EXPECT_EQ(Drawn(), (Draws{"background 99,199", "icon 104,204", "effect CreateEffect TX12_00345.eff", "effect Play 512,384 flag 0"}));
  stItemCell moved = Cell(1, 0);
  moved.x = 140;
  DrawCell(moved);
  // No second CreateEffect: the effect made by the first draw is kept and moved to the middle of
  // the cell, 140 + 16 = 156 and 200 + 16 = 216.
  EXPECT_EQ(Drawn(), (Draws{"background 139,199", "icon 144,204", "effect SetPos 156,216"}));
  // An item without an entry makes no effect, now or later.
  for (int i = 0; i < 2; ++i) {
    DrawCell(Cell(1, 1));
    EXPECT_EQ(Drawn(), (Draws{"background 99,199", "icon 104,204"}));
  }
  // The effect goes with the module's release.
  EXPECT_EQ(Pack().Effects().RunningEffects(), 1 + 1) << "the cell effect and the module's global one";
}

TEST_F(ItemCellDrawing, ABagItemWhoseSkillCoolsDownDrawsOneSweep) {
  Put(1, 0, kScroll, 1);
  Put(1, 1, kCharm, 1);
  Put(1, 2, kTalisman, 1);
  // Drawn before the cast, to show that the use-skill alone gives no sweep.
  DrawCell(Cell(1, 0));
  EXPECT_EQ(Drawn(), (Draws{"background 99,199", "icon 104,204"}));
  Cast(1, kFiveSeconds);
  // Just started: three quarters masked, the edge turning in the first.
  const Draws sweep{"cool-down mask 100,200", "cool-down mask 100,218", "cool-down mask 118,218"};
  // The masks cover top left, bottom left and bottom right. The quarter at 118,200 is the first
  // one, where the edge turns, so no mask is expected there.
  const struct {
    const char* szCase;
    int nIndex;
    bool bSweep;
  } cases[] = {
      {"an item skill: its view draws the sweep, once", 0, true},
      {"another general item with the use-skill: the cell draws it", 1, true},
      {"class 61: none", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    DrawCell(Cell(1, c.nIndex));
    Draws expected{"background 99,199", "icon 104,204"};
    if (c.bSweep) expected.insert(expected.end(), sweep.begin(), sweep.end());
    // The full list is compared, so a sweep drawn by both the view and the cell would fail as six
    // masks instead of three.
    EXPECT_EQ(Drawn(), expected);
  }
}

TEST_F(ItemCellDrawing, TheHoveredCellIsHighlighted) {
  harness::CInputMgrStandIn& input = Host().Pack<harness::CGamePack>().InputMgr();
  // The cursor points test the borders: 100 and 231 are the first column and the last row and
  // still count as inside, while 132 = 100 + 32 is already outside. The highlight starts one pixel
  // left of the cell.
  const struct {
    const char* szCase;
    stItemCell cell;
    int x, y;
    Draws draws;
  } cases[] = {
      {"inside a wide cell", Cell(1, 0), 110, 210, {"background 99,199", "highlight large 99,200"}},
      {"inside a narrow cell", Cell(1, 0, 30), 100, 231, {"background 99,199", "highlight small 99,200"}},
      {"outside", Cell(1, 0), 132, 210, {"background 99,199"}},
      {"the dragged cell", Cell(1, 0, 32, 1), 110, 210, {}},
      {"a sub-bag cell", Cell(25, 0), 110, 210, {"highlight large 99,200"}},
      {"not a bag-like container", Cell(3, 0), 110, 210, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    // The cursor must be placed before the draw, because the highlight is decided while the cell
    // is drawn.
    input.SetCursorPos(c.x, c.y);
    DrawCell(c.cell);
    EXPECT_EQ(Drawn(), c.draws);
  }
}

TEST_F(ItemCellDrawing, TheSmallDrawingOperations) {
  const stItemCell cell = Cell(0, 0);
  // These operations are called directly and not through DrawCell, so the recorder is cleared by
  // hand.
  Host().Recorder().Clear();
  const int aPos[2] = {40, 50};
  Logic().DrawCellOverlay1(aPos);
  Logic().DrawCellOverlay2(aPos, 7);
  Logic().DrawCellMark(&cell);
  Logic().DrawCellMark2(&cell);
  // The two calls with null add no entry: six calls, four draws.
  Logic().DrawCellMark(nullptr);
  Logic().DrawCellOverlay1(nullptr);
  // Both marks start at 108 and end at the same height: 208 + 16 and 210 + 14 are both 224.
  EXPECT_EQ(Drawn(), (Draws{"highlight large 40,50", "overlay 40,50", "mark1 108,208 colour 4294967295", "mark2 108,210"}));
  // The count with the abbreviation.
  Host().Recorder().Clear();
  // With the abbreviation 150 becomes 99+, and its three characters take the widest background. 99
  // itself is not shortened and takes the two-digit one.
  Logic().DrawStackCount(&cell, 150, -1, true);
  Logic().DrawStackCount(&cell, 99, -1, true);
  // The colour passed here does not show in the expected text, since Drawn writes the place and
  // size of a text and not its colour.
  Logic().DrawStackCount(&cell, 9, 0x00FF00, false);
  EXPECT_EQ(Drawn(), (Draws{"count3 108,218", "text 99+ 108,218 22x12", "count2 114,218", "text 99 114,218 16x12",
                            "count1 120,218", "text 9 120,218 10x12"}));
}

// Without the item storage the cell callback answers 1 and the panel, the
// pending cell and the sets answer that nothing was done.
class CellsWithoutItemSystem : public itemtest::ItemwiseTest {
 protected:
  // The key has to go before the start, so that the module comes up without the item storage.
  void BeforeStart() override { Host().RemoveKey(keys::kItemSystem); }
};

TEST_F(CellsWithoutItemSystem, NothingIsDrawnOrReserved) {
  stItemCell cell;
  cell.nContainer = 1;
  EXPECT_EQ(Host().UI().InvokeCallback(UICB_DRAW_CELL, 1, &cell), 1);
  Logic().OpenPutPanel(2, 48);
  // The panel was opened just before, and the put still answers -1, as there is no storage to take
  // an item from.
  EXPECT_EQ(Logic().PutToPanel(0, -1), -1);
  Logic().ClearPutPanel();
  EXPECT_FALSE(Logic().LockPendingItem(1, 0, 1));
  // Nothing could be reserved above, so releasing answers 0.
  EXPECT_EQ(Logic().UnlockPendingItem(), 0);
  EXPECT_FALSE(Logic().ClearRefCells(1, -1));
  EXPECT_FALSE(Logic().CheckEquipRequestSimple(1, nullptr, nullptr, nullptr, nullptr, 0));
}

}  // namespace
