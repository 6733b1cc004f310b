// The item-logic module's start and release: the shared module table with
// its failure lines, the images, the container set-up and capacities, the
// callbacks and script functions, the loading step, and a release that
// leaves nothing behind.
#include <algorithm>

#include "harness/image/ImageControl.h"
#include "protocol/items/Keys.h"
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::ItemwiseTest;
namespace ik = itemwise_keys;

// A host without an image control counts as having no live images, so the start and release tests
// can ask without checking first.
int LiveImages(harness::CStandInHost& host) { return host.Images() != nullptr ? host.Images()->LiveImages() : 0; }

// What the item-logic module itself reported or registered (the other
// modules of the deliverable start after it).
std::vector<std::string> OwnLines(const std::vector<std::string>& lines) {
  // The leading backslash and the trailing blank keep out modules whose names merely begin or end
  // with the same word.
  std::vector<std::string> own;
  for (const std::string& line : lines) {
    if (line.find(".\\Itemwise ") != std::string::npos) own.push_back(line);
  }
  return own;
}

// Most checks read what the start left in the recorder, so these tests do not clear it. Where
// several modules make the same call, the entries are narrowed down to the item logic by its
// module id.
class ItemwiseStart : public ItemwiseTest {
 protected:
  std::vector<harness::RecordedCall> OwnCalls(const std::string& strOp) {
    // The id is looked up at each call, so the item logic must be loaded.
    const int nId = Host().Module(keys::kItemwise)->GetId();
    std::vector<harness::RecordedCall> own;
    for (const harness::RecordedCall& call : Calls("UI", strOp)) {
      if (call.Int("module") == nId) own.push_back(call);
    }
    return own;
  }
};

// The counterpart of the start without host modules below: here every lookup succeeds, so the
// module's own failure lines must be absent and its images, effects and loading step present.
TEST_F(ItemwiseStart, WithEveryHostModuleNothingIsReportedMissing) {
  EXPECT_TRUE(OwnLines(AssertLines()).empty());
  // The loading step every module reports, once.
  int nSteps = 0;
  // Other events of the start are in the same list, so the step is picked by class 2200 and id 9
  // and then counted; a second one would fail.
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "SendEvent")) {
    if (call.Int("class") == 2200 && call.Int("id") == 9) {
      ++nSteps;
      EXPECT_EQ(call.Int("p1"), 1);
      EXPECT_EQ(call.Int("p2"), 1);
      EXPECT_EQ(call.Int("p3"), 0);
      EXPECT_EQ(call.Int("p4"), 0);
    }
  }
  EXPECT_EQ(nSteps, 1);
  EXPECT_EQ(Calls(keys::kTipModuleB, "OnItemLogicReady").size(), 1u);
  // The overlay effect object and the shared effect.
  EXPECT_EQ(Calls(keys::kEffectMgr, "CreateEffectObject").size(), 1u);
  EXPECT_EQ(Calls(keys::kEffectMgr, "CreateEffect").size(), 1u);
  // 3 + 8 + 1 + 2 + 11 images and the warehouse picture, beside the
  // cool-down manager's eight and the cell overlays' fourteen.
  EXPECT_EQ(LiveImages(Host()), 26 + 8 + 14);
  // The view of item 20200380 kept for the cell drawing.
  EXPECT_EQ(Items().LiveInstances(), 0) << "no fixture table holds 20200380: no view is made";
}

TEST_F(ItemwiseStart, ContainerCapacitiesFollowTheTable) {
  // Keeps the calls per type in the order they came, which matters for types such as 45, where the
  // grid call must come before the plain capacity.
  std::map<int, std::vector<std::string>> ops;
  for (const harness::RecordedCall& call : Calls("ItemSystem")) {
    if (call.strOp == "SetCapacity") ops[static_cast<int>(call.Int("type"))].push_back("cap " + std::to_string(call.Int("capacity")));
    if (call.strOp == "SetCapacityGrid") {
      ops[static_cast<int>(call.Int("type"))].push_back("grid " + std::to_string(call.Int("capacity")) + "x" +
                                                        std::to_string(call.Int("columns")));
    }
  }
  const struct {
    int nType;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"cap 1"}},
      {1, {"cap 24"}},
      {8, {"cap 0"}},
      {31, {"grid 4x5"}},
      {45, {"grid 6x5", "cap 6"}},
      {46, {"grid 3x5", "cap 3"}},
      {66, {"cap 1320"}},
      {82, {"grid 6x5", "cap 6"}},
      {83, {"grid 3x5", "cap 3"}},
      {94, {"cap 336"}},
      {123, {"cap 18"}},
      {124, {"cap 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nType);
    // Indexing adds an empty entry for a type that had no call, so the count after the loop would
    // include it; the comparison here already fails for such a type.
    EXPECT_EQ(ops[c.nType], c.expected);
  }
  EXPECT_EQ(ops.size(), 125u) << "every type 0 to 124 gets its capacity";
  EXPECT_EQ(Items().Container(1, 0)->GetSize(), 24);
  EXPECT_EQ(Items().Container(74, 0)->GetSize(), 30);
  // Type 31 was set with "grid 4x5" and has 4 cells: the first number is the capacity and the
  // second only the columns, not a factor.
  EXPECT_EQ(Items().Container(31, 0)->GetSize(), 4);
}

// Order is part of what is checked, so the kinds and flags are compared as one list, and the names
// at chosen positions. A function inserted in the middle shifts the later positions.
TEST_F(ItemwiseStart, CallbacksAndScriptFunctionsAreRegisteredInOrder) {
  std::vector<std::pair<int, int>> callbacks;
  for (const harness::RecordedCall& call : OwnCalls("RegisterCallback")) {
    EXPECT_EQ(call.Int("element"), 0);
    callbacks.emplace_back(static_cast<int>(call.Int("kind")), static_cast<int>(call.Int("flag")));
  }
  // Flag 1 for the first eight kinds, the ones that take part before the
  // UI's own handling (the cell click and use among them).
  EXPECT_EQ(callbacks, (std::vector<std::pair<int, int>>{{1, 1}, {17, 1}, {10, 1}, {31, 1}, {13, 1}, {15, 1}, {36, 1},
                                                          {16, 1}, {18, 0}, {19, 0}, {34, 0}, {33, 0}, {22, 0}}));
  std::vector<std::string> names;
  for (const harness::RecordedCall& call : OwnCalls("RegisterScriptFunc")) names.push_back(call.Text("name"));
  // Fatal, because the fixed positions up to 39 are indexed right after it.
  ASSERT_EQ(names.size(), 55u);
  EXPECT_EQ(names.front(), "ItemLua_WornCounterpartName");
  EXPECT_EQ(names[9], "GetYinLiangAndYinPiaoInt");
  EXPECT_EQ(names[36], "cpp_GetAllItemsIndexInCommonPack");
  EXPECT_EQ(names[38], "GetItemData");
  EXPECT_EQ(names[39], "SmallUI_Lua_SetDoing");
  EXPECT_EQ(names.back(), "lua_PutGetPutItemCommIdx");
}

TEST_F(ItemwiseStart, TheEventMapInItsOrder) {
  const int nId = Host().Module(keys::kItemwise)->GetId();
  // A list and not a set, because (3900, 2) is registered twice and both rows have to be there at
  // their places.
  std::vector<std::pair<int, int>> rows;
  for (const harness::CEventMgr::Registration& reg : Host().EventMgr().Registrations()) {
    if (reg.nModuleId == nId) rows.emplace_back(reg.nClass, reg.nId);
  }
  EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{
                      {2700, 8},   {2700, 3},    {2700, 110}, {2, 1},     {2, 4},     {2700, 25},   {2600, 1301},
                      {2600, 1504}, {3000, 2},   {501, 509},  {501, 501}, {3300, 3},  {3300, 6},    {4100, 2},
                      {3300, 9},   {4100, 3},    {4100, 4},   {3900, 2},  {3300, 13}, {4700, 2},    {2700, 38},
                      {2700, 15},  {2700, 123},  {3300, 15},  {2700, 31}, {5400, 3},  {3900, 2},    {3100, 9},
                      {2600, 1816}, {2700, 47}}));
}

class ItemwiseEffects : public ItemwiseTest {
 protected:
  void BeforeStart() override {
    // One record suffices: the test looks at the table being loaded and freed, not at the effect.
    Table(item_tables::kFileItemEffect, 8, {itemtest::Record("effect", {{"id", 2010001}, {"effect", 5}})});
  }
};

TEST_F(ItemwiseEffects, TheItemEffectTableIsOpenedByItsFullPathAndFreedAgain) {
  std::vector<std::string> files;
  const std::string strFile = "ResBin\\Wrp\\mv5_item_effect.bin";
  for (const harness::RecordedCall& call : Calls("RecordLoader")) {
    // Only the exact path counts, so a load by the bare file name would not be found here.
    if (call.Text("file") == strFile) files.push_back(call.strOp + " " + call.Text("file"));
  }
  // Guards the index below: with fewer than two entries, size() - 2 would wrap round, as the size
  // is unsigned.
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(files[files.size() - 2], "LoadTable " + strFile);
  EXPECT_EQ(files.back(), "FreeTable " + strFile);
}

// A start with every host module of the table missing.
class ItemwiseStartAlone : public ItemwiseTest {
 protected:
  void BeforeStart() override {
    // Keeps SetUp from starting the modules, because the test wants to check the results of Load
    // and Start itself.
    m_bStartInSetUp = false;
    for (int i = 0; i < ik::MOD_COUNT; ++i) Host().RemoveKey(ik::ModuleKeyText(ik::ModuleEntry(i)));
    Host().RemoveStandIn(keys::kLoginMgr);
    Host().RemoveStandIn(keys::kDownloadLogic);
    Host().RemoveStandIn(keys::kHpMpContainer);
  }
};

TEST_F(ItemwiseStartAlone, ReportsEachLookupLineOnceAndMakesNoImages) {
  ASSERT_GT(Host().Load("Itemwise"), 0);
  // Missing modules do not make the start fail: it still returns 0, and the loss shows only in the
  // lines and in the work left undone.
  EXPECT_EQ(Host().Start(), 0);
  std::vector<std::string> expected;
  // The complete list in order, each line once; the first reads "Assert File:.\Itemwise
  // Line:2696". The numbers are fixed values, so they have to be kept as they are on both sides.
  for (int nLine : {2696, 2699, 2702, 2705, 2708, 2711, 2714, 2717, 2739, 2761}) {
    expected.push_back("Assert File:.\\Itemwise Line:" + std::to_string(nLine));
  }
  EXPECT_EQ(OwnLines(AssertLines()), expected);
  EXPECT_EQ(LiveImages(Host()), 0);
  EXPECT_TRUE(Calls("UI", "RegisterCallback").empty());
  EXPECT_TRUE(Calls("ItemSystem").empty());
  // The loading step still goes out.
  bool bStep = false;
  // Asks only whether the step was sent, whereas the full start above also checks its id,
  // parameters and count.
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "SendEvent")) bStep = bStep || call.Int("class") == 2200;
  EXPECT_TRUE(bStep);
}

// The position in the module list stands for the order in which modules get an event, so each
// companion must stand behind the item logic.
TEST_F(ItemwiseStart, CompanionModulesComeAfterTheItemLogic) {
  std::vector<std::string> names;
  for (const harness::LoadedModule& loaded : Host().ModuleMgr().Modules()) names.push_back(loaded.strName);
  const auto first = std::find(names.begin(), names.end(), "Itemwise");
  // Without this, a missing item logic would leave first at the end of the list and make the
  // comparisons below meaningless.
  ASSERT_NE(first, names.end());
  for (const char* szCompanion : {"CoolDownMgr2", "ShortcutMgr", "NewArrivalBarLogic", "ItemDrawLastLogic"}) {
    const auto it = std::find(names.begin(), names.end(), szCompanion);
    ASSERT_NE(it, names.end()) << szCompanion;
    EXPECT_GT(it, first) << szCompanion << " gets (2, 1) before the item logic has filled the table";
  }
  EXPECT_NE(Host().Module(keys::kShortcutMgr), nullptr);
  EXPECT_NE(Host().Module(keys::kItemwiseSecond), nullptr);
}

TEST_F(ItemwiseStart, MoneyFourSurvivesASecondStartTheOthersDoNot) {
  Logic().SetMoney1(1);
  Logic().SetMoney2(2);
  Logic().SetMoney3(3);
  Logic().SetMoney4(4);
  // Started again without a stop between, so the module keeps its state and only what the start
  // itself resets becomes 0.
  Host().Start();
  EXPECT_EQ(Logic().GetMoney1(), 0);
  EXPECT_EQ(Logic().GetMoney2(), 0);
  EXPECT_EQ(Logic().GetMoney3(), 0);
  EXPECT_EQ(Logic().GetMoney4(), 4);
}

// The release with items in cells, timed views, cached images and icons.
class ItemwiseRelease : public ItemwiseTest {
 protected:
  void BeforeStart() override {
    using itemtest::Record;
    // With 20200380 in the table the start can make the view it keeps, so one instance is alive
    // before the test puts anything; without the record the count is 0.
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", 20200380}, {"class", 52}, {"name", "place"}}),
           Record("general", {{"id", 2010052}, {"class", 52}, {"timed", 1}, {"name", "timed"}}),
           Record("general", {{"id", 2010055}, {"class", 55}, {"name", "pack"}})});
  }
};

// Creates one of each thing the module has to give back, then stops the host and expects every
// count at 0. The checks before the stop show that there was something to release.
TEST_F(ItemwiseRelease, LeavesNoViewImageIconOrInstance) {
  const int nImagesBefore = 0;
  EXPECT_EQ(Items().LiveInstances(), 1) << "the view of 20200380";
  ASSERT_NE(Put(1, 0, 2010052, 2, itemtest::stData().TimeLimit(2, 60)), nullptr);
  IItemInstance* pPack = Put(1, 1, 2010055, 1);
  ASSERT_NE(pPack, nullptr);
  ASSERT_NE(pPack->GetView(), nullptr);
  // Kinds 0 and 1 make two icons, which stay with the item. The timed item is never drawn or asked
  // for one, so the live count is 2.
  pPack->GetView()->GetIcon(0);
  pPack->GetView()->GetIcon(1);
  // Fetched and not given back, so freeing the images is left to the release.
  Logic().GetItemImage(7, 12, 0);
  Logic().GetItemImage(7, 12, 1);
  EXPECT_EQ(Pack().Icons().Live(), 2);
  // The items are still in their cells at this point, so the release has to deal with their views,
  // not just with the instance the module keeps itself.
  Host().Stop();
  EXPECT_EQ(Items().LiveInstances(), 0);
  EXPECT_EQ(Items().AttachedViews(), 0);
  EXPECT_EQ(Pack().Icons().Live(), 0);
  EXPECT_EQ(LiveImages(Host()), nImagesBefore);
  EXPECT_EQ(Pack().Effects().LiveObjects(), 0);
  EXPECT_EQ(Pack().Effects().RunningEffects(), 0);
  // Once for the item logic; the new-item bar and the cell overlays take
  // their own registrations back too.
  const int nId = Host().Module(keys::kItemwise)->GetId();
  int nOwn = 0;
  // The calls of the other modules are in the same list; counting by module id keeps them out and
  // shows a second call by the item logic.
  for (const harness::RecordedCall& call : Calls("UI", "UnregisterAll")) nOwn += call.Int("module") == nId ? 1 : 0;
  EXPECT_EQ(nOwn, 1);
}

}  // namespace
