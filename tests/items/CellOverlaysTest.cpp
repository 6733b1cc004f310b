// The cell overlays: the look of each cell state, held hot keys, the shade
// of unusable items, the two-digit number, and the new-item marks against
// the snapshot of owned items, in the cells and on the bag's page tabs.
#include <climits>
#include <functional>
#include <map>

#include "framework/SharedRecords.h"
#include "protocol/items/CellOverlays.h"
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;
using itemtest::stData;
namespace co = cell_overlay;

// Draws single cells and the bag's page tabs through the host's callbacks and compares the overlay
// images that were recorded, with their positions. Draw clears the recorder, sends one cell at
// (10, 20) and lets Overlays turn the image calls into short texts. Which look appears depends on
// state that outlives a draw: the cursor, held keys, the picked-up cell and the snapshot of item
// uids. That is why the tests place items and take the snapshot in a set order, and why some cases
// build on the one before.
constexpr int kQuest = 2010052;   // class 52
constexpr int kNumbered = 2010058;  // class ':' (58), sub-type 233

class CellOverlays : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    // The table is laid before the host starts, so both ids have their class when the tests create
    // the items.
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kQuest}, {"class", 52}}),
           Record("general", {{"id", kNumbered}, {"class", ':'}, {"sub_type", 233}})});
  }

  // The overlay images drawn since the recorder was cleared: "normal at 10,20".
  std::vector<std::string> Overlays() {
    // Both blink images share the name "new", so expectations hold in either phase of the
    // blinking. The one test that cares about the phase compares the sources itself.
    static const std::map<std::string, std::string> kNames = {
        {UnscrambleText(co::kHover), "hover"},          {UnscrambleText(co::kSecondCondition), "second"},
        {UnscrambleText(co::kUnusable), "unusable"},    {UnscrambleText(co::kKeyPressed), "key"},
        {UnscrambleText(co::kFirstLook), "first"},      {UnscrambleText(co::kNormal), "normal"},
        {UnscrambleText(co::kBlinkA), "new"},           {UnscrambleText(co::kBlinkB), "new"},
        {UnscrambleText(co::kNumberFrame), "frame"},    {UnscrambleText(co::kTens), "tens"},
        {UnscrambleText(co::kOnes), "ones"},            {UnscrambleText(co::kNumberDecoration), "decoration"}};
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("Image", "Draw")) {
      auto it = kNames.find(call.Text("source"));
      // Images outside the table are passed over, so the texts hold overlays alone.
      if (it == kNames.end()) continue;
      std::string draw = it->second + " at " + std::to_string(call.Int("a1")) + "," + std::to_string(call.Int("a2"));
      // Only the digits carry their frame number, as there the frame is the digit shown.
      if (it->second == "tens" || it->second == "ones") draw += " frame " + std::to_string(call.Int("a3"));
      out.push_back(draw);
    }
    return out;
  }
  std::vector<std::string> Draw(int nContainer, int nIndex, int nFlags = 0) {
    // Without this the overlays of earlier draws would be counted again.
    Host().Recorder().Clear();
    stItemCell cell;
    cell.x = 10;
    cell.y = 20;
    cell.nWidth = cell.nHeight = 32;
    cell.nContainer = nContainer;
    cell.nIndex = nIndex;
    cell.nFlags = nFlags;
    Host().Callback(UICB_DRAW_CELL, nContainer, &cell);
    return Overlays();
  }
  void Cell(int nKind, int nContainer, int nIndex) {
    stCellRef record;
    record.nContainer = nContainer;
    record.nIndex = nIndex;
    Host().Callback(nKind, nContainer, &record);
  }
  void Key(int nKind, int nKey) {
    stKeyRecord record;
    // F3, for example, arrives as 0x1272 and has to be taken as 0x72.
    record.nKey = 0x1200 | nKey;  // only the low byte counts
    Host().Callback(nKind, 0, &record);
  }
  IItemInstance* PutWithUid(int nContainer, int nIndex, int nId, std::int64_t nUid, int nCount = 1) {
    // The uid goes into the item's data and is also set on the instance. A null result is passed
    // on for the caller's ASSERT_NE.
    IItemInstance* pItem = Put(nContainer, nIndex, nId, nCount, stData().Uid(nUid));
    if (pItem != nullptr) pItem->SetUid(nUid);
    return pItem;
  }
  // Message 3 with no body makes the module record the items owned now; bag items whose uid is not
  // in that record count as new.
  void Snapshot() { Host().DeliverMessage(3, std::string()); }
  harness::CInputMgrStandIn& Input() { return Host().Pack<harness::CGamePack>().InputMgr(); }
};

TEST_F(CellOverlays, EachStateHasItsLook) {
  ASSERT_NE(PutWithUid(2, 12, kQuest, 1), nullptr);
  ASSERT_NE(PutWithUid(2, 9, kQuest, 2), nullptr);
  Snapshot();
  // The cases run in order on the same module, and each act changes what the last one left. The
  // cursor at (42, 52) is the far corner of the cell, 10 + 32 and 20 + 32, and stays there through
  // the selected case.
  const struct {
    const char* szCase;
    std::function<void()> act;
    int nCell;
    int nFlags;
    std::vector<std::string> overlays;
  } cases[] = {
      {"normal", [] {}, 12, 0, {"normal at 10,20"}},
      {"hovered, edges included", [&] { Input().SetCursor(42, 52, false); }, 12, 0, {"hover at 10,20"}},
      {"selected: pressed, nothing drawn even when hovered", [&] { Cell(UICB_PICK_UP, 2, 12); }, 12, 0, {}},
      {"released",
       [&] {
         Cell(UICB_DRAG_END, 2, 12);
         // The cursor has to leave as well, or the released cell would show the hover look instead
         // of the normal one.
         Input().SetCursor(-1, -1, false);
       },
       12, 0, {"normal at 10,20"}},
      {"F3 held presses shortcut cell 12", [&] { Key(UICB_KEY_DOWN, 0x72); }, 12, 0, {"key at 10,20"}},
      {"F3 let go", [&] { Key(UICB_KEY_UP, 0x72); }, 12, 0, {"normal at 10,20"}},
      {"'0' held presses cell 9", [&] { Key(UICB_KEY_DOWN, '0'); }, 9, 0, {"key at 10,20"}},
      {"a cell drawn while dragged looks pressed", [] {}, 9, ITEM_CELL_NO_GREY, {}},
      {"'0' let go", [&] { Key(UICB_KEY_UP, '0'); }, 9, 0, {"normal at 10,20"}},
      {"the digit keys taken by another module",
       [&] {
         // With a count of 1 from the other module the same key press that gave "key" above leaves
         // cell 9 normal.
         Host().Registry().AnswersOf(keys::kDigitKeys)->Set("Count", 1);
         Key(UICB_KEY_DOWN, '0');
       },
       9, 0, {"normal at 10,20"}},
      {"an empty cell has no overlay", [] {}, 13, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    c.act();
    EXPECT_EQ(Draw(2, c.nCell, c.nFlags), c.overlays);
  }
}

TEST_F(CellOverlays, ItemsThePlayerCannotUseAreShaded) {
  // A stack count of 0 is what makes this item unusable. The check below makes sure that placing
  // it did not change the count.
  IItemInstance* pEmpty = PutWithUid(1, 0, kQuest, 1, 0);  // none left
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_EQ(pEmpty->GetField(ITEM_FIELD_STACK_COUNT), 0);
  // A skill shortcut whose thresholds the player's attributes 106 and 105 must reach.
  harness::CSkillObjectStandIn& skill = Pack().Skills().SetSkill(310001, 1, 0, std::string(951, '\0'));
  // Attribute 106 is held against the first threshold and 105 against the second. Reaching the
  // value is enough: 30 and 50 give the normal look, 29 fails the first and 49 the second, each
  // with its own shade.
  skill.m_nFirstThreshold = 30;
  skill.m_nSecondThreshold = 50;
  // The item id is the skill id 310001 followed by the digits 01, which ties the shortcut to the
  // skill set up above.
  IItemInstance* pSkill = Logic().CreateItem(16, 31000101);
  ASSERT_NE(pSkill, nullptr);
  Items().Container(2, 0)->PlaceItem(0, pSkill, 1);
  Snapshot();
  harness::CActorStandIn& player = Host().Pack<harness::CWorldPack>().ActorMgr().Main();
  const struct {
    int n106, n105;
    const char* szLook;
  } cases[] = {{29, 50, "unusable at 10,20"}, {30, 49, "second at 10,20"}, {30, 50, "normal at 10,20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szLook);
    player.SetAttribute(106, c.n106);
    player.SetAttribute(105, c.n105);
    EXPECT_EQ(Draw(2, 0), std::vector<std::string>{c.szLook});
  }
  // The shade takes the place of the normal look. No new mark joins it, as the item was in the bag
  // before the snapshot.
  EXPECT_EQ(Draw(1, 0), std::vector<std::string>{"unusable at 10,20"});
}

TEST_F(CellOverlays, TheNumberedItemShowsItsTwoDigits) {
  // Positions are offsets from the cell's corner (10, 20): the frame at + 1, + 1, the tens at + 0,
  // + 8, the ones at + 7, + 1 and the decoration at + 10, + 10. 47 splits into frames 4 and 7, and
  // 5 keeps its leading zero. For 100 and -3 the frame and decoration are left out too.
  const struct {
    int n;
    std::vector<std::string> number;
  } cases[] = {
      {47, {"frame at 11,21", "tens at 10,28 frame 4", "ones at 17,21 frame 7", "decoration at 20,30"}},
      {5, {"frame at 11,21", "tens at 10,28 frame 0", "ones at 17,21 frame 5", "decoration at 20,30"}},
      // What the digit images cannot hold is not drawn.
      {100, {}},
      {-3, {}},
  };
  int nUid = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    ASSERT_NE(PutWithUid(3, 0, kNumbered, nUid++), nullptr);
    stData data;
    // The number is read from the item's data, so it is written there before the draw. The normal
    // look comes first and the number lies on top of it.
    data.Uid(nUid).Id(kNumbered).Count(1).Put32(co::kNumberValue, c.n);
    Items().Container(3, 0)->GetItem(0)->SetData(data.bytes, sizeof data.bytes);
    std::vector<std::string> expected = {"normal at 10,20"};
    expected.insert(expected.end(), c.number.begin(), c.number.end());
    EXPECT_EQ(Draw(3, 0), expected);
  }
}

TEST_F(CellOverlays, BagItemsGainedAfterTheSnapshotBlinkUntilTheNext) {
  // Container 19 is part of the snapshot and container 24 is not, so uid 102 is unknown to it
  // although the player had the item.
  ASSERT_NE(PutWithUid(1, 0, kQuest, 100), nullptr);
  ASSERT_NE(PutWithUid(19, 0, kQuest, 101), nullptr);
  ASSERT_NE(PutWithUid(24, 0, kQuest, 102), nullptr);
  Snapshot();
  // What counts is the uid, not the cell or the item id: all items here share one id, and cells 1
  // to 3 were all empty when the snapshot was taken.
  ASSERT_NE(PutWithUid(1, 1, kQuest, 200), nullptr);  // gained after it
  // Moved into the bag: the one from container 19 was seen, the one from
  // the left-out container 24 was not.
  ASSERT_NE(PutWithUid(1, 2, kQuest, 101), nullptr);
  ASSERT_NE(PutWithUid(1, 3, kQuest, 102), nullptr);
  const struct {
    int nCell;
    bool bNew;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCell);
    std::vector<std::string> expected = {"normal at 10,20"};
    // The mark sits 17 below the top of the cell, 20 + 17 = 37, and is drawn after the normal
    // look.
    if (c.bNew) expected.push_back("new at 10,37");
    EXPECT_EQ(Draw(1, c.nCell), expected);
  }
  // The mark blinks: it changes image after 250 ms of drawing.
  Draw(1, 1);
  const std::string strFirst = Calls("Image", "Draw").back().Text("source");
  Host().Frame(251);
  Draw(1, 1);
  EXPECT_NE(Calls("Image", "Draw").back().Text("source"), strFirst);
  // A new snapshot by the script function: nothing is new any more.
  Lua("lua_ItemDrawLastLogic_TakeSnapshot()");
  EXPECT_EQ(Draw(1, 1), std::vector<std::string>{"normal at 10,20"});
  // Only bag cells carry the mark.
  ASSERT_NE(PutWithUid(3, 1, kQuest, 300), nullptr);
  EXPECT_EQ(Draw(3, 1), std::vector<std::string>{"normal at 10,20"});
}

TEST_F(CellOverlays, ThePageTabsMarkThePageWithANewItem) {
  harness::CUIControl* pTabs = Host().UI().AddControl("Bag.PageTabs");
  pTabs->SetRect(500, 100, 30, 80);
  // The control's address travels as the event parameter, and the mark is placed from the
  // rectangle of that control. The callback has to return 1 even when no mark is drawn.
  auto tabs = [&] {
    Host().Recorder().Clear();
    stDrawDialogRecord record;
    record.nDialogId = co::kPageTabs;
    EXPECT_EQ(Host().Callback(UICB_DRAW_DIALOG, co::kPageTabs, &record, reinterpret_cast<EventParam>(pTabs)), 1);
    return Overlays();
  };
  Items().Container(1, 0)->SetSize(60);
  Snapshot();
  // Cell 10 is new from here on, but its mark appears only once the bag has grown to 80 cells and
  // so has two pages.
  ASSERT_NE(PutWithUid(1, 10, kQuest, 1), nullptr);
  EXPECT_TRUE(tabs().empty()) << "a bag of 60 cells has no second page";
  Items().Container(1, 0)->SetSize(80);
  EXPECT_EQ(tabs(), std::vector<std::string>{"new at 500,120"});
  ASSERT_NE(PutWithUid(1, 65, kQuest, 2), nullptr);
  // There is one mark, not one for each page: cell 10 is still new, yet the mark moves to the
  // second page, from 100 + 20 to 100 + 57.
  EXPECT_EQ(tabs(), std::vector<std::string>{"new at 500,157"});
}

// The tab control's rectangle is held to the drawing limits when it is read:
// the mark's offset below it stays inside an int.
TEST_F(CellOverlays, ThePageTabsAtTheEndsOfTheIntRange) {
  harness::CUIControl* pTabs = Host().UI().AddControl("Bag.PageTabs");
  Items().Container(1, 0)->SetSize(80);
  Snapshot();
  ASSERT_NE(PutWithUid(1, 65, kQuest, 2), nullptr);
  const int kLimit = kDrawCoordinateLimit;
  // The new item lies in cell 65, so the offset is the second page's 57. It is added after the
  // corner has been limited, which is why y may end up at the limit plus 57. The extreme width and
  // height do not move the mark, and a corner of -1 passes unchanged: -1 + 57 = 56.
  const struct {
    int x, y;
    std::string strMark;
  } cases[] = {{INT_MAX, INT_MAX, "new at " + std::to_string(kLimit) + "," + std::to_string(kLimit + 57)},
               {INT_MIN, INT_MIN, "new at " + std::to_string(-kLimit) + "," + std::to_string(-kLimit + 57)},
               {-1, -1, "new at -1,56"}};
  for (const auto& c : cases) {
    pTabs->SetRect(c.x, c.y, INT_MIN, INT_MAX);
    Host().Recorder().Clear();
    stDrawDialogRecord record;
    record.nDialogId = co::kPageTabs;
    EXPECT_EQ(Host().Callback(UICB_DRAW_DIALOG, co::kPageTabs, &record, reinterpret_cast<EventParam>(pTabs)), 1);
    EXPECT_EQ(Overlays(), std::vector<std::string>{c.strMark}) << c.x << "," << c.y;
  }
}

TEST_F(CellOverlays, TheSkipMarkerElementsGetNothingAndTheImagesGoAtRelease) {
  // This draw also clears the recorder, so the releases counted below come from after it.
  EXPECT_TRUE(Draw(1033, 0).empty());
  Host().Stop();
  int nReleased = 0;
  for (const harness::RecordedCall& call : Calls("Image", "Release")) {
    // Each release is matched against the list of overlay paths, so releases of other images do
    // not count, and an overlay image that is kept makes the total fall short.
    for (const char* szPath : co::kImages) nReleased += call.Text("source") == UnscrambleText(szPath) ? 1 : 0;
  }
  EXPECT_EQ(nReleased, co::IMG_COUNT);
}

}  // namespace
