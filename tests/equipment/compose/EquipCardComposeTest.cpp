// Card and gem composing through the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "tests/equipment/DialogToolTest.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

constexpr int kGemId = 70103;
// A result id is this base times ten, plus one when an input is bound: 70201 for bound and 70200
// for unbound.
constexpr int kResultBase = 7020;
constexpr int kCharmCell = 30;

// The defaults describe a gem that passes every input check, so a test changes only the property
// it is about. An entry of attrs is two byte values followed by a 16-bit one.
struct stGem {
  int nLevel = 3;
  int nSubType = 60;
  bool bNotComposable = false;
  bool bBound = false;
  std::vector<std::vector<int>> attrs = {{1, 0, 50}};
};

// Builds the static record of a gem. What is not set here stays zero, and the id is kGemId
// whatever bag cell the item is put in.
std::string GemRecord(const stGem& g) {
  std::string record(625, '\0');
  Put32(record, 0, kGemId);
  Put16(record, gem_record::kSubType, g.nSubType);
  Put16(record, gem_record::kLevel, g.nLevel);
  record[gem_record::kNotComposable] = g.bNotComposable ? 1 : 0;
  Put32(record, gem_record::kResultBase, kResultBase);
  return record;
}

std::string GemData(const stGem& g) {
  std::string data(299, '\0');
  // The count is written as given, even above the three entries there is room for, so a test can
  // make data whose count promises more than it holds.
  data[16 + gem_block::kAttrCount] = static_cast<char>(g.attrs.size());
  // Entries are four bytes apart. Up to four are written, so a fourth one lands in the bytes after
  // the last real entry, where a reader that trusts the count would pick it up.
  for (std::size_t i = 0; i < g.attrs.size() && i < 4; ++i) {
    const std::size_t nAt = 16 + gem_block::kAttrs + 4 * i;
    data[nAt] = static_cast<char>(g.attrs[i][0]);
    data[nAt + 1] = static_cast<char>(g.attrs[i][1]);
    Put16(data, nAt + 2, g.attrs[i][2]);
  }
  return data;
}

class EquipCardComposeTest : public testsupport::DialogToolTest {
 protected:
  void BeforeStart() override {
    // Only the bound result, 70201, has a row. The unbound 70200 is left out so that a test can
    // see a prediction fail.
    Host().ResourceMgr().AddTable(compose_result::kTable, 8).AddRow(testsupport::Pack("i", {kResultBase * 10 + 1}));
    std::string level3(gem_level::kRowSize, '\0');
    Put32(level3, 0, 3);
    Put32(level3, gem_level::kComposeCost, 1200);
    Host().ResourceMgr().AddTable(gem_level::kTable, static_cast<int>(gem_level::kRowSize)).AddRow(level3);
    // By default no charm is found in the bag; a test that wants one sets a more specific answer.
    m_pItemLogic->Set("FindItemIndex", -1);
    m_pItemLogic->SetText("GetColoredItemName", "/C05合成符/C00");
  }
  IEquipCardCompose* Module() { return ModuleAs<IEquipCardCompose>(Host().Module(keys::kEquipCardCompose)); }
  void PutGem(int nCell, const stGem& g, int nCount = 1) {
    // The cell number is added to the item id, so gems in different cells are different items even
    // when their attributes agree.
    PutItem(nCell, kGemId + nCell, 7, GemRecord(g), nCount, g.bBound, GemData(g));
  }
  void Open(int nMode = 0) { Module()->OpenComposeDlg(nMode); }
  // Gems in bag cells 10..13, one into each input.
  void FourGems(std::vector<stGem> gems) {
    // One click per gem, in order, fills the inputs from the first on. Callers also pass two or
    // three gems to leave inputs empty.
    for (std::size_t i = 0; i < gems.size(); ++i) {
      PutGem(10 + static_cast<int>(i), gems[i]);
      Click(1, 10 + static_cast<int>(i));
    }
  }
  // Asks for the tooltip of dialog cell 4, the result cell, the way the UI does: the callback
  // writes its text into the record it is given.
  std::string ResultTip() {
    stTooltipRecord tip;
    tip.nContainer = kDialogCells;
    tip.nIndex = 4;
    Host().Callback(UICB_TOOLTIP, kDialogCells, &tip);
    return tip.szText;
  }
  void Compose() {
    // Start only begins the operation. The request is put together and sent while the controls are
    // being drawn, so the draws are part of composing.
    Lua("lua_EquipCompose_Start(true, 0)");
    DrawControls(12);
  }
};

// The tip depends on two questions in turn. Without four gems of one level it asks for them; with
// them, it announces a random result only if the attribute counts agree and the attributes do not.
// Gems with different counts get the same text as identical ones.
TEST_F(EquipCardComposeTest, TheFourInputsAreClassified) {
  // The tip itself contains a backslash and an n here, not a line break.
  const std::string kIdentical = "合成后将获得：\\n";
  const std::string kDifferent = "四颗宝石的属性不同，合成结果将随机产生";
  const std::string kIncomplete = "放入四颗同等级的宝石后可预览合成结果";
  stGem a, b, twoAttrs, otherLevel, countBeyondRoom, otherBeyondRoom;
  b.attrs = {{2, 0, 50}};
  // Counts beyond the three entries the data has room for: what lies after
  // the third entry is not an attribute.
  countBeyondRoom.attrs = {{1, 0, 50}, {2, 0, 5}, {3, 0, 6}, {4, 0, 7}};
  otherBeyondRoom.attrs = {{1, 0, 50}, {2, 0, 5}, {3, 0, 6}, {9, 9, 9}};
  twoAttrs.attrs = {{1, 0, 50}, {3, 0, 9}};
  otherLevel.nLevel = 4;
  const struct {
    const char* szCase;
    std::vector<stGem> gems;
    std::string strTip;
  } cases[] = {
      {"identical attributes", {a, a, a, a}, kIdentical},
      {"the same count, other attributes", {a, a, a, b}, kDifferent},
      {"different counts", {a, a, a, twoAttrs}, kIdentical},
      {"levels differ", {a, a, a, otherLevel}, kIncomplete},
      {"an input missing", {a, a, a}, kIncomplete},
      {"counts beyond their room", {countBeyondRoom, countBeyondRoom, countBeyondRoom, otherBeyondRoom}, kIdentical},
  };
  // Each case opens the dialog anew and closes it at the end, so no gem is left in an input for
  // the next one.
  for (const auto& c : cases) {
    Open();
    FourGems(c.gems);
    EXPECT_EQ(ResultTip(), c.strTip) << c.szCase;
    Lua("lua_EquipCompose_ToggleDlg(0)");
  }
}

TEST_F(EquipCardComposeTest, ThePredictedResultTakesTheLastBoundInput) {
  stGem plain, bound;
  bound.bBound = true;
  Open();
  // The bound gem is neither first nor last, so looking only at an end of the row would miss it.
  // One bound input is enough to predict 7020 * 10 + 1 = 70201.
  FourGems({plain, bound, plain, plain});
  std::vector<std::int64_t> made;
  for (const harness::RecordedCall& call : Calls("Itemwise", "CreateItemById")) made.push_back(call.Int("id"));
  EXPECT_NE(std::find(made.begin(), made.end(), kResultBase * 10 + 1), made.end());
  // Without a bound input the result 70200 is not in table 10: no prediction.
  Lua("lua_EquipCompose_ToggleDlg(0)");
  Open();
  // Drops the calls of the first half, so the loop below sees only what the four unbound gems
  // caused.
  Host().Recorder().Clear();
  FourGems({plain, plain, plain, plain});
  for (const harness::RecordedCall& call : Calls("Itemwise", "CreateItemById")) EXPECT_NE(call.Int("id"), kResultBase * 10);
}

TEST_F(EquipCardComposeTest, InputsAreCheckedAlikeWhenClickedOrDropped) {
  Open();
  const struct {
    const char* szCase;
    stGem gem;
    int nKind;
    int nRemind;
  } cases[] = {
      {"not a gem", stGem{}, 1, 20116},
      {"sub-type 51", [] { stGem g; g.nSubType = 51; return g; }(), 7, 20036},
      {"level 9", [] { stGem g; g.nLevel = 9; return g; }(), 7, 20157},
      {"not composable", [] { stGem g; g.bNotComposable = true; return g; }(), 7, 20118},
  };
  // Every case goes through a click and a drop with the same item, and both must give the same
  // single reminder and leave the input empty.
  for (const auto& c : cases) {
    PutItem(10, kGemId, c.nKind, GemRecord(c.gem), 1, false, GemData(c.gem));
    Host().Recorder().Clear();
    Click(1, 10);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase << " (click)";
    Host().Recorder().Clear();
    Drop(1, 10, 2);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind}) << c.szCase << " (drop)";
    EXPECT_EQ(Cell(2), nullptr);
  }
  stGem level8;
  // Level 8 is still taken while level 9 was refused above, which fixes the upper limit. A drop
  // fills the input it is aimed at, here 2, although 0 and 1 are empty.
  level8.nLevel = 8;
  PutGem(11, level8);
  Drop(1, 11, 2);
  EXPECT_EQ(CellRef(2), 11);
  // The result cell takes nothing; a stack of one goes into one input only.
  PutGem(12, stGem{});
  Drop(1, 12, 4);
  EXPECT_EQ(Cell(4), nullptr);
  Click(1, 12);
  Click(1, 12);
  EXPECT_EQ(CellRef(0), 12);
  EXPECT_EQ(Cell(1), nullptr);
}

TEST_F(EquipCardComposeTest, ComposingSendsOneEntryPerBagCellAndTheCharm) {
  PutGem(10, stGem{}, 2);
  PutGem(11, stGem{});
  PutGem(12, stGem{});
  m_pItemLogic->Set("FindItemIndex.112.0", kCharmCell);
  m_pItemLogic->Set("CountItems", 3);
  PutItem(kCharmCell, 21331031, 1, std::string(706, '\0'));
  Open(1);
  // Cell 10 holds a stack of two and is clicked twice, so four inputs are filled from three bag
  // cells.
  for (int nCell : {10, 10, 11, 12}) Click(1, nCell);
  EXPECT_EQ(UiEventTexts(69).back(), "1, 3, 0, '/C05合成符/C00'");
  EXPECT_EQ(CellRef(5), kCharmCell);
  Host().Recorder().Clear();
  Compose();
  EXPECT_EQ(Cues(), std::vector<std::int64_t>{equip::kCueOpStart});
  // After four leading bytes come the positions. The two inputs from cell 10 are merged into one
  // entry with count 2, cells 11 and 12 follow with count 1, and the charm's position comes last.
  std::string body = Record({5, 1, 4, 0, 1, 0xFF, 10, 2, 1, 0xFF, 11, 1, 1, 0xFF, 12, 1, 1, 0xFF, kCharmCell, 1});
  body[28] = 2;
  EXPECT_EQ(Requests(), std::vector<std::string>{body});
  EXPECT_EQ(Route(5), 14);
  EXPECT_EQ(Reply(5, 0), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20109});
  // The reply shows its reminder at once, but the success cue needs some frames, and the dialog
  // returns to idle only after further draws.
  Host().Frame(10);
  EXPECT_EQ(Cues(), (std::vector<std::int64_t>{equip::kCueOpStart, equip::kCueOpSuccess}));
  DrawControls(20);
  EXPECT_EQ(LuaNumber("lua_EquipCompose_IsIdle()"), 1);
  EXPECT_EQ(Cell(0), nullptr);  // the dialog starts afresh
  // Starting afresh also has to release the bag items; a reference left behind would keep the gem
  // marked as in use.
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_REFERENCES), 0);
}

TEST_F(EquipCardComposeTest, WithoutACharmTheDisplayCharmShowsAndNoneIsSent) {
  Open();
  FourGems({stGem{}, stGem{}, stGem{}, stGem{}});
  EXPECT_EQ(UiEventTexts(69).back(), "0, 0, 0, '/C05合成符/C00'");
  ASSERT_NE(Cell(5), nullptr);
  // The charm shown follows the level of the gems: 3 * 10 + 21331000 = 21331030. It is for display
  // only, so the request below ends after the four gems.
  EXPECT_EQ(Cell(5)->GetId(), 3 * 10 + 21331000);
  EXPECT_EQ(Calls("Itemwise", "GetColoredItemName").back().Int("id"), 21331030);
  Compose();
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({5, 1, 4, 0, 1, 0xFF, 10, 1, 1, 0xFF, 11, 1, 1, 0xFF, 12, 1,
                                                         1, 0xFF, 13, 1})});
}

TEST_F(EquipCardComposeTest, AStepWithNothingToSendGoesBackToIdle) {
  Open();
  FourGems({stGem{}, stGem{}, stGem{}, stGem{}});
  Lua("lua_EquipCompose_Start(true, 0)");
  EXPECT_EQ(LuaNumber("lua_EquipCompose_IsIdle()"), 0);
  // An input is taken out after the start but before the request is built. With three gems there
  // is nothing valid to send, and the tool must return to idle instead of waiting for a reply that
  // will never come.
  Lua("lua_EquipCompose_RemoveInput(3)");
  DrawControls(12);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(LuaNumber("lua_EquipCompose_IsIdle()"), 1);
  // Nothing starts without four inputs of one level.
  Lua("lua_EquipCompose_Start(true, 0)");
  EXPECT_EQ(LuaNumber("lua_EquipCompose_IsIdle()"), 1);
}

TEST_F(EquipCardComposeTest, CardComposingSendsTheInputsLevelOnlyWithAGem) {
  Open();
  // With no gem in any input the call does nothing.
  Lua("lua_EquipCompose_CardCompose()");
  EXPECT_TRUE(Requests().empty());
  stGem other;
  other.nLevel = 4;
  FourGems({stGem{}, stGem{}, stGem{}, other});
  // The second call comes while the first still waits for its reply and is ignored, so one request
  // goes out.
  Lua("lua_EquipCompose_CardCompose() lua_EquipCompose_CardCompose()");
  // The levels are 3, 3, 3 and 4, so there is no common one and 0xFF is sent in its place. Once
  // the last gem is replaced by one of level 3, the byte becomes 3.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({7, 0xFF})});
  EXPECT_EQ(Route(7), 5);
  EXPECT_EQ(Reply(7, 0), 1);
  EXPECT_EQ(UiEventTexts(265), std::vector<std::string>{""}) << "no arguments";
  Lua("lua_EquipCompose_RemoveInput(3)");
  PutGem(14, stGem{});
  Click(1, 14);
  Lua("lua_EquipCompose_CardCompose()");
  EXPECT_EQ(Requests().back(), Record({7, 3}));
  EXPECT_EQ(LuaNumber("lua_EquipCompose_GetCost()"), 1200);
  // An error also ends the wait, which is why another request can be sent below.
  EXPECT_EQ(Reply(7, 777), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{777});
  EXPECT_EQ(UiEventTexts(265).size(), 1u) << "not after an error";
  // A success that comes after the dialog closed is still told.
  Lua("lua_EquipCompose_CardCompose()");
  ASSERT_EQ(Requests().size(), 3u);
  Lua("lua_EquipCompose_ToggleDlg(0)");
  EXPECT_EQ(Reply(7, 0), 1);
  EXPECT_EQ(UiEventTexts(265), (std::vector<std::string>{"", ""}));
}

TEST_F(EquipCardComposeTest, ComposingIsRefusedWhileRefiningHasTheCellsAndTheHostCanCloseIt) {
  ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine))->OpenRefineDlg(0);
  Open();
  EXPECT_FALSE(Module()->IsComposeDlgOpen());
  EXPECT_EQ(Hints(), std::vector<std::string>{"当前状态下无法进行宝石合成"});
  Lua("lua_EquipRefine_ToggleDlg(0)");
  Open();
  ASSERT_TRUE(Module()->IsComposeDlgOpen());
  Lua("result = host.entered_states()[1]");
  EXPECT_EQ(LuaNumber("result"), 5);
  // Refining in turn is refused while composing has the cells.
  ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine))->OpenRefineDlg(0);
  EXPECT_FALSE(ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine))->IsRefineDlgOpen());
  FourGems({stGem{}, stGem{}});
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_REFERENCES), 1);
  // The event closes the open dialog, and the 1 it returns says it was handled. Closing must undo
  // everything opening and filling did: the entered state, the cells and the references on the bag
  // items.
  EXPECT_EQ(Host().SendEvent(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, 6, 2), 1);
  EXPECT_FALSE(Module()->IsComposeDlgOpen());
  EXPECT_EQ(UiEventTexts(68).back(), "0");
  Lua("result = #host.entered_states()");
  EXPECT_EQ(LuaNumber("result"), 0);
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_REFERENCES), 0);
  // With the dialog already closed the same event is not handled and returns 0.
  EXPECT_EQ(Host().SendEvent(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, 6, 2), 0);
}

TEST_F(EquipCardComposeTest, AComposeReplyAfterTheDialogClosedShowsOnlyItsError) {
  Open();
  FourGems({stGem{}, stGem{}, stGem{}, stGem{}});
  Compose();
  ASSERT_EQ(Requests().size(), 1u);
  // Closing does not cancel the request, so its reply still arrives. The error must reach the
  // player, but no dialog event or cue may follow for a dialog that is gone.
  Lua("lua_EquipCompose_ToggleDlg(0)");
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(5, 4321), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{4321});
  EXPECT_TRUE(UiEventTexts(69).empty());
  EXPECT_TRUE(Cues().empty());
}

}  // namespace
