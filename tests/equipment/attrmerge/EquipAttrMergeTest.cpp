// Attribute transfer through the stand-in host beside the real item logic:
// the transfer table's pairs and grades, the preview, the scroll choice
// and the transfer.
#include "contracts/Gearwright.h"
#include "tests/equipment/UpgradeToolTest.h"

namespace {
using namespace upgradetest;
using namespace equip_tables;

constexpr int kOld = 15004001, kNew = 15004002, kOldCapped = 15004004, kOldUnpaired = 15004005, kNewUnpaired = 15004006;
constexpr int kHerb = 20100050;
constexpr int kScroll = transfer_pair::kScrollId;
constexpr int kOldCell = 3, kNewCell = 4, kBoundScrolls = 20, kUnboundScrolls = 21;
constexpr int kDialog = 1650;
constexpr int kPromptId = -1;

// A row of the transfer table, one byte longer than it needs: a third step
// byte that a top grade above 2 would wrongly count.
std::string PairRow(int nOld, int nNew, int nTop, int nStep0, int nStep1) {
  std::string row(transfer_pair::kSize + 1, '\0');
  Put32(row, transfer_pair::kOld, nOld);
  Put32(row, transfer_pair::kNew, nNew);
  row[transfer_pair::kTopGrade] = static_cast<char>(nTop);
  row[transfer_pair::kSteps] = static_cast<char>(nStep0);
  row[transfer_pair::kSteps + 1] = static_cast<char>(nStep1);
  // With the steps 1 and 3 the way from grade 0 to 2 costs 4 scrolls. If this byte were counted
  // too, the cost would be 54, so a top grade of 3 taken as it stands shows at once.
  row[transfer_pair::kSteps + 2] = 50;
  return row;
}

stItemSpec Equip(int nId, int nGrade, int nLockTime = 0) {
  stItemSpec spec(nId);
  spec.block8[upgrade_block::kGrade] = nGrade;
  spec.nLockTime = nLockTime;
  return spec;
}

class EquipAttrMergeTest : public UpgradeToolTest {
 protected:
  void AddRecords() override {
    for (int nId : {kOld, kNew, kOldCapped, kOldUnpaired, kNewUnpaired}) AddEquipRecord(nId, "护甲");
    AddGeneralRecord(kHerb, 0, "草药");
    AddGeneralRecord(kScroll, transfer_pair::kScrollSubType, "装备品质卷轴");
  }
  void BeforeStart() override {
    harness::CRecordTable& pairs = Host().ResourceMgr().AddTable(transfer_pair::kTable, transfer_pair::kSize + 1);
    pairs.AddRow(PairRow(kOld, kNew, 2, 1, 3));
    pairs.AddRow(PairRow(kOldCapped, kNew, 3, 1, 3));
    // Both unpaired ids are known to the table, one as an old and one as a new equipment, but no
    // row joins the two. Each may therefore enter its cell when alone, and a refusal together can
    // only come from the missing pair.
    pairs.AddRow(PairRow(kOldUnpaired, kNewUnpaired + 1, 2, 1, 3));
    pairs.AddRow(PairRow(kOldUnpaired + 1, kNewUnpaired, 2, 1, 3));
  }
  void SetUp() override {
    UpgradeToolTest::SetUp();
    // These functions must exist before the NPC event is sent: the opening one answers with
    // lua_EquipAttrMerge_OpenUI, which opens the dialog. The other two keep the last scroll text
    // and button state they were given.
    Lua("shown = {} function OnOpenEquipMergeDlg(...) shown.open = {...}; lua_EquipAttrMerge_OpenUI() end "
        "function OnUpdateNeedCharm(t) shown.charm = t end "
        "function EnableEquipMergeButton(n) shown.button = n end");
    Npc(equip::attrmerge::kNpcFunction);
    PutBag(kBoundScrolls, {kScroll, 2, true});
    PutBag(kUnboundScrolls, {kScroll, 5});
    Host().Recorder().Clear();
  }
  IEquipAttrMerge* Module() { return ModuleAs<IEquipAttrMerge>(Host().Module(keys::kEquipAttrMerge)); }
  // The old equipment into cell 1, the new one into cell 0.
  void PlacePair(const stItemSpec& oldEquip, const stItemSpec& newEquip) {
    // The old equipment is placed first, so the pair and grade checks fall on the new one: on a
    // mismatch the new one is refused and the old one stays.
    PutBag(kOldCell, oldEquip);
    PutBag(kNewCell, newEquip);
    Moved(1, kOldCell, kDialog, 1);
    Moved(1, kNewCell, kDialog, 0);
  }
  std::string ScrollText(int nCount) {
    return std::string(ItemLogic()->GetColoredItemName(kScroll)) + "/C00×" + std::to_string(nCount);
  }
  std::string Image() {
    std::string image(item_data::kSize, '\0');
    // The pattern is cut to one byte, so i = 20 gives 260 and is stored as 4. The id and the count
    // are written afterwards, so the pattern cannot overwrite them.
    for (std::size_t i = 16; i < image.size(); ++i) image[i] = static_cast<char>(i * 13);
    Put32(image, item_data::kItemId, kNew);
    image[item_data::kCount] = 1;
    return image;
  }
  // The transfer's head: the old and the new equipment, k scroll entries.
  static std::string MergeBody(int nScrolls, std::vector<std::pair<int, int>> scrolls) {
    // After the operation byte come two groups of four: container, 0xFF, cell and count. Byte 9 is
    // the number of scroll entries, not of scrolls: four scrolls taken from two cells give 2.
    // Entry i starts at 10 + 4 * i, so the second one fills bytes 14 to 17.
    std::string body = Body({25, 1, 0xFF, kOldCell, 1, 1, 0xFF, kNewCell, 1, nScrolls});
    for (std::size_t i = 0; i < scrolls.size(); ++i) {
      body[10 + 4 * i] = 1;
      body[11 + 4 * i] = static_cast<char>(0xFF);
      body[12 + 4 * i] = static_cast<char>(scrolls[i].first);
      body[13 + 4 * i] = static_cast<char>(scrolls[i].second);
    }
    return body;
  }
};

TEST_F(EquipAttrMergeTest, EachGradeStepCostsScrollsAndAConfirmationWithoutScrollsAsksReminder55304) {
  struct Case {
    const char* szWhat;
    int nOld, nOldGrade, nNewGrade, nScrolls;
  };
  // The cost is the sum of the steps from the new grade up to the old one: 0 to 2 costs 1 + 3 = 4,
  // 1 to 2 costs 3, and equal grades cost nothing. An old grade of 0 is replaced by the row's top
  // grade, so 0 against 0 still costs 4.
  const Case cases[] = {
      {"grade 0 to 2", kOld, 2, 0, 4},
      {"grade 1 to 2", kOld, 2, 1, 3},
      {"equal grades", kOld, 1, 1, 0},
      {"an old grade 0 takes the row's top grade", kOld, 0, 0, 4},
      {"a top grade above 2 counts as 2", kOldCapped, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    PlacePair(Equip(c.nOld, c.nOldGrade), Equip(kNew, c.nNewGrade));
    EXPECT_EQ(LuaString("shown.charm"), c.nScrolls > 0 ? ScrollText(c.nScrolls) : "");
    EXPECT_EQ(LuaNumber("shown.button"), 1);
    Host().Recorder().Clear();
    EXPECT_EQ(Box(equip::kAnswerAttrMerge), 1);
    if (c.nScrolls > 0) {
      const auto prompts = Calls("InfoSystem", "ShowChoice");
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_EQ(prompts[0].Int("id"), kPromptId);
      EXPECT_EQ(prompts[0].Text("choice1"), "优先使用/C20已绑定/C00的装备品质卷轴");
      EXPECT_TRUE(Reminders().empty());
    } else {
      EXPECT_TRUE(Calls("InfoSystem", "ShowChoice").empty());
      EXPECT_EQ(Reminders(), std::vector<int>{55304});
    }
    // Both cells are emptied, or the next case would meet the pair still placed.
    Moved(kDialog, 0, 1, 0);
    Moved(kDialog, 1, 1, 0);
  }
}

TEST_F(EquipAttrMergeTest, PlacingFollowsTheTransferTableAndTheGrades) {
  struct Case {
    const char* szWhat;
    stItemSpec old, newer;
    std::vector<int> reminders;
    std::vector<std::string> texts;
    bool bOldStays, bNewStays;
  };
  // A refused old equipment does not keep the new one out, since the new one may stand alone. A
  // lock time of -1 counts as locked. Equal grades pass, as the scroll test shows, so the last
  // case needs grade 2 against 1.
  const Case cases[] = {
      {"the pair of a row", Equip(kOld, 2), Equip(kNew, 1), {}, {}, true, true},
      {"not equipment", stItemSpec(kHerb), Equip(kNew, 1), {54136}, {}, false, true},
      {"time-locked", Equip(kOld, 2, -1), Equip(kNew, 1), {20158}, {}, false, true},
      {"a new equipment in the old one's cell", Equip(kNew, 2), Equip(kNew, 1), {}, {"请放入正确的装备进行装备属性转移"},
       false, true},
      {"two equipments of different rows", Equip(kOldUnpaired, 2), Equip(kNewUnpaired, 1), {},
       {"请放入对应的装备进行属性转移"}, true, false},
      {"a new equipment above the old one's grade", Equip(kOld, 1), Equip(kNew, 2), {},
       {"新装备的品质要低于旧装备品质才可进行转移"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Host().Recorder().Clear();
    PlacePair(c.old, c.newer);
    EXPECT_EQ(Reminders(), c.reminders);
    EXPECT_EQ(Texts(), c.texts);
    // A placed item stays in the bag and is only referenced from the dialog. Refs gives -1 for an
    // empty bag cell, so an expected 0 also proves that the refused item is still there.
    EXPECT_EQ(Refs(kOldCell), c.bOldStays ? 1 : 0);
    EXPECT_EQ(Refs(kNewCell), c.bNewStays ? 1 : 0);
    // A preview is asked for a placed pair only.
    EXPECT_EQ(Requests(26).size(), c.bOldStays && c.bNewStays ? 1u : 0u);
    // A click on cell 0 clears the whole dialog, even when that cell is empty, as in the two cases
    // that refuse the new equipment.
    Click(kDialog, 0);
    EXPECT_EQ(Refs(kOldCell), 0);
    EXPECT_EQ(Refs(kNewCell), 0);
  }
}

TEST_F(EquipAttrMergeTest, APreviewThenTheTransferWithTheScrollsOfTheChoice) {
  // Grades 2 and 0 cost 4 scrolls, two more than the bound cell holds, so the transfer has to draw
  // on both cells.
  PlacePair(Equip(kOld, 2), Equip(kNew, 0));
  const auto preview = Requests(26);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0].nRoute, 5);
  EXPECT_EQ(preview[0].body, Body({26, 1, 0xFF, kOldCell, 1, 1, 0xFF, kNewCell, 1}));
  EXPECT_EQ(Tooltip(kDialog, 2), "");
  EXPECT_EQ(Reply(26, 0, Image()), 0);
  EXPECT_NE(Tooltip(kDialog, 2), "");

  Box(equip::kAnswerAttrMerge);
  // Choice 1 takes bound scrolls first, choice 0 asks for unbound ones. The request is looked for
  // after a frame, while an accepted reminder is checked without one.
  EXPECT_EQ(LuaNumber("host.answer_choice(-1, 1)"), 1);
  Host().Frame(10);
  auto sent = Requests(25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 121);
  // Bound scrolls first: both of the bound cell, then two unbound ones.
  EXPECT_EQ(sent[0].body, MergeBody(2, {{kBoundScrolls, 2}, {kUnboundScrolls, 2}}));
  // Asked again before the answer: nothing more goes out.
  Box(equip::kAnswerAttrMerge);
  Lua("host.answer_choice(-1, 1)");
  Host().Frame(10);
  EXPECT_EQ(Requests(25).size(), 1u);

  Host().Recorder().Clear();
  EXPECT_EQ(Reply(25, 0), 1);
  const auto effects = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].Text("file"), "TX60_31103.eff");
  EXPECT_EQ(Calls("EffectMgr", "Play").size(), 1u);
  EXPECT_EQ(Refs(kOldCell), 0);
  EXPECT_EQ(Refs(kNewCell), 0);
  EXPECT_EQ(LuaNumber("shown.button"), 0);
  // The preview stays.
  EXPECT_NE(Tooltip(kDialog, 2), "");
}

TEST_F(EquipAttrMergeTest, TheUnboundChoiceNeverTakesBoundScrolls) {
  // This leaves two bound scrolls and no unbound one, against a cost of 3 for the step from grade
  // 1 to 2.
  Items().GetContainer(1, 0)->RemoveItem(kUnboundScrolls);
  PlacePair(Equip(kOld, 2), Equip(kNew, 1));
  Box(equip::kAnswerAttrMerge);
  // The pick fails: the host is told so and confirms nothing.
  EXPECT_EQ(LuaNumber("host.answer_choice(-1, 0)"), 1);
  Host().Frame(10);
  EXPECT_TRUE(Requests(25).empty());
  // Confirmed all the same, the transfer says why it cannot go.
  Send(equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED, kPromptId, 0);
  EXPECT_TRUE(Requests(25).empty());
  EXPECT_EQ(Texts(), std::vector<std::string>{"装备品质卷轴材料不足，无法转移"});
}

TEST_F(EquipAttrMergeTest, WithoutScrollsTheAcceptedReminderSendsTheTransfer) {
  PlacePair(Equip(kOld, 1), Equip(kNew, 1));
  Box(equip::kAnswerAttrMerge);
  EXPECT_EQ(LuaNumber("host.answer_remind(55304, 0) and 1 or 0"), 1);
  EXPECT_TRUE(Requests(25).empty());
  Box(equip::kAnswerAttrMerge);
  Lua("host.answer_remind(55304, 1)");
  const auto sent = Requests(25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, MergeBody(0, {}));
  // An error is shown, and the cells stay.
  EXPECT_EQ(Reply(25, 20500), 1);
  // The recorder is not cleared in this test, so the declined and the accepted question both stand
  // before the error, whose number serves as the reminder id.
  EXPECT_EQ(Reminders(), (std::vector<int>{55304, 55304, 20500}));
  EXPECT_EQ(Refs(kOldCell), 1);
}

TEST_F(EquipAttrMergeTest, DraggingCellsOutAndClosingGiveTheItemsBack) {
  PlacePair(Equip(kOld, 2), Equip(kNew, 1));
  Reply(26, 0, Image());
  // The preview dragged out goes alone.
  EXPECT_EQ(Moved(kDialog, 2, 1, 0), 0);
  EXPECT_EQ(Tooltip(kDialog, 2), "");
  EXPECT_EQ(Refs(kOldCell), 1);
  EXPECT_EQ(UiEventTexts(478).back(), "'', '', '', ''");
  // The new equipment dragged out takes a new preview with it.
  Reply(26, 0, Image());
  // The image just delivered came while the pair was still placed. This move breaks the pair, so
  // the preview has to go and the button is switched off.
  Moved(kDialog, 0, 1, 0);
  EXPECT_EQ(Refs(kNewCell), 0);
  EXPECT_EQ(Tooltip(kDialog, 2), "");
  EXPECT_EQ(LuaNumber("shown.button"), 0);
  // A late preview of the pair that left is not shown.
  Reply(26, 0, Image());
  EXPECT_EQ(Tooltip(kDialog, 2), "");
  // The old equipment is the one item still placed, and closing has to release it.
  Lua("lua_EquipAttrMerge_CloseUI()");
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_EQ(Refs(kOldCell), 0);
  // Closed, the dialog takes nothing.
  EXPECT_EQ(Moved(1, kOldCell, kDialog, 1), 0);
  EXPECT_EQ(Refs(kOldCell), 0);
}

}  // namespace
