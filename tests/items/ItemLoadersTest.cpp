// The container loaders: the role data's item section at world entry and
// the container blocks of the reply to message 8, with the gain notices,
// the bag size and every count clamped to the room the section has.
#include "tests/items/ItemFlowTest.h"

namespace {

using harness::stRoleDataIn;
using itemtest::ItemData;
using itemtest::Record;
using itemtest::kBox;
using itemtest::kLetter;
using itemtest::kRune;

// Builds role data around a bag and reads the bag back as plain ids. The tests fill containers in
// two ways: EnterWorld loads a whole role data block, while Reply delivers changes to what is
// already there.
class ItemLoaders : public itemtest::ItemFlowTest {
 protected:
  // A bag of nCapacity cells holding the records.
  static stRoleDataIn Bag(int nCapacity, const std::vector<std::string>& records, int nCount = harness::kCountOfRecords) {
    stRoleDataIn data;
    // The 7 comes back as the middle number of the bag's UI text, as in "60,7,120". nCount can
    // claim a different number of records than are given, which the clamping test uses.
    data.bag = harness::BagSection(nCapacity, 7, records, nCount);
    return data;
  }
  // One bag record for a cell. An id of 0 with a count of 0 stands for an empty cell, as some of
  // the replies below use it.
  std::string Bag0(int nCell, int nId, int nCount, std::int64_t nUid) {
    return ItemData({{"cell", nCell}, {"id", nId}, {"count", nCount}, {"uid", nUid}});
  }
  // Gives one entry per cell, in cell order, with 0 for an empty cell, so a comparison also
  // catches an item that landed in the wrong cell.
  std::vector<int> BagIds() {
    std::vector<int> ids;
    harness::CItemContainerStandIn* pBag = Items().Container(1, 0);
    for (int i = 0; i < pBag->GetSize(); ++i) ids.push_back(pBag->GetItem(i) != nullptr ? pBag->GetItem(i)->GetId() : 0);
    return ids;
  }
};

TEST_F(ItemLoaders, TheRoleEntryFillsTheBagTheShortcutBarAndTheUnlockingList) {
  // Of the five records, three make items. Cell 2 has id 0, and cell 65 lies outside a bag of 60
  // (cells 0 to 59). The rune in cell 9 has an unlock time ahead of it, so it appears both in the
  // bag and in container 58.
  stRoleDataIn data = Bag(60, {Bag0(0, kLetter, 3, 101), Bag0(5, kBox, 1, 102), Bag0(2, 0, 0, 0), Bag0(65, kRune, 1, 103),
                               ItemData({{"cell", 9}, {"id", kRune}, {"count", 2}, {"uid", 104},
                                         {"lock_general", 1500000000 + 3600}})});
  // Each entry is cell, kind and id. Kind 1 becomes a copy of a bag item, kind 41 goes to the
  // shortcut side as a bare id, and kind 0 leaves the cell empty even though the entry names the
  // box.
  data.shortcuts = harness::ShortcutSection({{0, 1, kLetter}, {1, 41, 555}, {2, 0, kBox}});
  data.anMoney[0] = 11, data.anMoney[1] = 22, data.anMoney[2] = 33, data.anMoney[3] = 44;
  data.bHasBead = true, data.nBeadIndex = 5;
  // Must be set before the entry, which reads the attribute and sends its value on as the text of
  // UI event 606.
  Player().SetAttribute(103, 42);
  EnterWorld(data);

  EXPECT_EQ(Items().Container(1, 0)->GetSize(), 60);
  EXPECT_EQ(UiEventTexts(192), std::vector<std::string>{"60,7,120"});
  const std::vector<int> ids = BagIds();
  std::vector<int> expected(60, 0);
  expected[0] = kLetter, expected[5] = kBox, expected[9] = kRune;
  EXPECT_EQ(ids, expected) << "the record beyond the bag's 60 cells and the empty record make nothing";
  IItemInstance* pLetter = Items().GetItem(1, 0, 0);
  ASSERT_NE(pLetter, nullptr);
  EXPECT_EQ(pLetter->GetKind(), 5);
  EXPECT_NE(pLetter->GetView(), nullptr);
  EXPECT_EQ(pLetter->GetField(ITEM_FIELD_STACK_COUNT), 3);
  EXPECT_EQ(pLetter->GetUid(), 101);

  IItemInstance* pCopy = Items().GetItem(2, 0, 0);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetId(), kLetter);
  EXPECT_EQ(pCopy->GetField(ITEM_FIELD_STACK_COUNT), 3) << "the bag's total";
  EXPECT_EQ(pCopy->GetField(ITEM_FIELD_SOURCE), 1);
  EXPECT_EQ(Items().GetItem(2, 0, 1), nullptr);
  EXPECT_EQ(Items().GetItem(2, 0, 2), nullptr) << "kind 0 is an empty cell";
  // The kind 41 entry made no item in bar cell 1, so its id has to be looked for here.
  EXPECT_EQ(Pack().ShortcutSide().GetEntry(1), 555);

  IItemInstance* pLocked = Items().GetItem(58, 0, 0);
  ASSERT_NE(pLocked, nullptr) << "the item being unlocked is listed";
  EXPECT_EQ(pLocked->GetId(), kRune);
  EXPECT_EQ(Items().GetItem(58, 0, 1), nullptr);
  EXPECT_EQ(UiEventTexts(460).size(), 1u);

  EXPECT_EQ(Logic().GetMoney1(), 11);
  EXPECT_EQ(Logic().GetMoney4(), 44);
  EXPECT_EQ(UiEventTexts(606), std::vector<std::string>{"42"});
  ASSERT_EQ(Calls(keys::kHpMpContainer, "SetContainerItem").size(), 1u);
  EXPECT_EQ(Calls(keys::kHpMpContainer, "SetContainerItem")[0].Int("index"), 5);
  EXPECT_EQ(Player().GetAttribute(118), -100000);
  EXPECT_EQ(Events("PostEvent", 3300, 7).size(), 1u);
}

// Adds the equipment and pet tables that ItemLoaders goes without. Tables are registered before
// the item logic starts, so a test cannot add them in its own body and needs this class.
class ItemLoadersWithEquipment : public ItemLoaders {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileEquipment, 1938, {Record("equipment", {{"id", 10102000}, {"part", 2}, {"max_durability", -1}})});
    Table(item_tables::kFilePet, 637, {Record("pet", {{"id", 3000001}, {"name", "Cat"}})});
  }
};

TEST_F(ItemLoadersWithEquipment, WornEquipmentAndPetsBeingUnlockedGetTheirViews) {
  stRoleDataIn data = Bag(24, {});
  // The second record names a letter, which is in the general table but not in the equipment
  // table, so it must be turned down while the sword beside it is worn.
  data.worn = harness::PlainSection({ItemData({{"cell", 2}, {"id", 10102000}, {"count", 1}, {"uid", 7}, {"data_kind", 1}}),
                                     ItemData({{"cell", 4}, {"id", kLetter}, {"count", 1}, {"uid", 8}})});
  data.nPetCapacity = 3;
  // The pet's record has its own unlock time field, lock_pet, and leads to the same list,
  // container 58, as a locked bag item does.
  data.pets = {Record("net_data", {{"id", 3000001}, {"uid", 9}, {"data_kind", 3}, {"lock_pet", 1500000000 + 100}})};
  EnterWorld(data);
  IItemInstance* pWorn = Items().GetItem(3, 0, 2);
  ASSERT_NE(pWorn, nullptr);
  EXPECT_EQ(pWorn->GetKind(), 2);
  EXPECT_NE(pWorn->GetView(), nullptr);
  EXPECT_EQ(Items().GetItem(3, 0, 4), nullptr) << "a worn record that is no equipment is not worn";
  // Stops the test before back() is called on an empty vector, which would be undefined behaviour.
  ASSERT_FALSE(AssertLines().empty());
  EXPECT_EQ(AssertLines().back(), "装备资源" + std::to_string(kLetter) + "不存在！");
  IItemInstance* pPet = Items().GetItem(58, 0, 0);
  ASSERT_NE(pPet, nullptr) << "the pet whose unlock time lies ahead";
  EXPECT_EQ(pPet->GetKind(), 3);
  // The pet record above gives no count, yet the listed item counts as one.
  EXPECT_EQ(pPet->GetField(ITEM_FIELD_STACK_COUNT), 1);
  EXPECT_EQ(Items().Container(8, 0)->GetSize(), 3);
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kPetModule), "TakePetSection").size(), 1u);
  EXPECT_EQ(Events("PostEvent", 3300, 25).size(), 1u);
}

TEST_F(ItemLoaders, ASecondEntryListsTheUnlockingItemsOnce) {
  const stRoleDataIn data = Bag(24, {ItemData({{"cell", 1}, {"id", kRune}, {"count", 1}, {"uid", 9}, {"lock_general", 1500000000 + 60}})});
  // Both entries use the same data and the recorder is not cleared between them, so the single
  // event 460 checked below is the total for the two.
  EnterWorld(data);
  EnterWorld(data);
  EXPECT_NE(Items().GetItem(58, 0, 0), nullptr);
  EXPECT_EQ(Items().GetItem(58, 0, 1), nullptr);
  EXPECT_EQ(UiEventTexts(460).size(), 1u) << "the lock button is shown once";
}

TEST_F(ItemLoaders, NothingIsLoadedOutsideTheGameState) {
  // The steps of EnterWorld are written out here because that helper sets the game state itself.
  // The block is valid and holds a letter, so only the state keeps it from being loaded.
  Pack().RoleData().SetBlock(harness::RoleData(Bag(60, {Bag0(0, kLetter, 1, 1)})));
  Host().ModuleMgr().SetState(std::string("selectrole"));
  Host().DeliverMessage(item_msg::kRoleEntry, std::string(8, '\0'));
  EXPECT_EQ(Items().Container(1, 0)->GetSize(), 24);
  EXPECT_EQ(Items().GetItem(1, 0, 0), nullptr);
}

TEST_F(ItemLoaders, TheBagSizeComesOnlyFromTheServersSections) {
  const struct {
    int nCapacity;
    int nSize;
    std::vector<std::string> ui;
    std::size_t nLogLines;
  } kCases[] = {
      {20, 24, {}, 0},                // fewer than 24: nothing changes
      {60, 60, {"60,7,120"}, 0},
      {120, 120, {"120,7,120"}, 0},
      {130, 120, {"120,7,120"}, 1},   // more than the bag has: the full bag, and a log line
  };
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    // The cases share one host, so each starts again from 24 cells. Without this the 130 case
    // would begin with the 120 cells left by the case before it, and its size check would prove
    // nothing.
    Items().Container(1, 0)->SetSize(24);
    EnterWorld(Bag(c.nCapacity, {}));
    EXPECT_EQ(Items().Container(1, 0)->GetSize(), c.nSize) << c.nCapacity;
    EXPECT_EQ(UiEventTexts(192), c.ui) << c.nCapacity;
    std::size_t nLines = 0;
    for (const harness::RecordedCall& call : Calls("Logger", "Write")) nLines += call.Int("line") == 4703;
    EXPECT_EQ(nLines, c.nLogLines) << c.nCapacity;
  }
}

TEST_F(ItemLoaders, CountsBeyondTheRoomOfTheirSectionAreClamped) {
  // A bag count of 127: the section has room for 120 records, the rest of
  // the count is not read.
  EnterWorld(Bag(120, {Bag0(0, kLetter, 1, 1), Bag0(119, kRune, 1, 2)}, 127));
  // Cells 0 and 119 are the two ends of a bag of 120, so clamping the count must not cost the last
  // cell its item.
  EXPECT_EQ(Items().GetItem(1, 0, 0)->GetId(), kLetter);
  EXPECT_EQ(Items().GetItem(1, 0, 119)->GetId(), kRune);
  // A shortcut section of 33 entries is not loaded at all.
  stRoleDataIn data = Bag(24, {Bag0(0, kLetter, 1, 1)});
  // Every entry is valid by itself and the letter is in the bag, so an empty bar cell 0 shows that
  // the section was refused as a whole, not cut down like the bag's count.
  std::vector<harness::stShortcutEntryIn> entries(33, harness::stShortcutEntryIn{0, 1, kLetter});
  data.shortcuts = harness::ShortcutSection(entries);
  Host().Recorder().Clear();
  EnterWorld(data);
  EXPECT_EQ(Items().GetItem(2, 0, 0), nullptr);
  EXPECT_TRUE(Calls(UnscrambleText(keys::scrambled::kSkillModule), "TakeShortcuts").empty());
  // The pet module gets the pet count clamped to the pet cells.
  data.nPetCapacity = 2;
  data.pets = {Record("net_data", {{"id", 3000001}, {"uid", 5}})};
  // One record is given but 100 are claimed. The clamp goes by the capacity, so the pet module is
  // told 2, not 1.
  data.nPetCount = 100;
  Host().Recorder().Clear();
  EnterWorld(data);
  const std::vector<harness::RecordedCall> pets = Calls(UnscrambleText(keys::scrambled::kPetModule), "TakePetSection");
  ASSERT_EQ(pets.size(), 1u);
  EXPECT_EQ(pets[0].Int("capacity"), 2);
  EXPECT_EQ(pets[0].Int("count"), 2);
  EXPECT_EQ(Items().Container(8, 0)->GetSize(), 2);
}

TEST_F(ItemLoaders, AReplyThatRaisesACountPostsTheGainAndOneThatLowersItPostsNothing) {
  // The unique id needs more than 32 bits: 0x500000007 has 5 in its high half and 7 in its low
  // half, so the gain event has to carry it in two parameters.
  EnterWorld(Bag(24, {Bag0(0, kLetter, 3, 0x500000007LL)}));
  Host().Recorder().Clear();
  Reply(harness::ContainerReply(0, {{1, harness::BagSection(0, 0, {Bag0(0, kLetter, 5, 0x500000007LL)})}}));
  const std::vector<harness::RecordedCall> gains = Events("PostEvent", 3300, 22);
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_EQ(gains[0].Int("p1"), kLetter);
  EXPECT_EQ(gains[0].Int("p2"), 5) << "the unique id's high half first";
  EXPECT_EQ(gains[0].Int("p3"), 7);
  // The gain is the difference, not the new count: 5 - 3 = 2.
  EXPECT_EQ(gains[0].Int("p4"), 2);
  EXPECT_EQ(Items().GetItem(1, 0, 0)->GetField(ITEM_FIELD_STACK_COUNT), 5);
  EXPECT_EQ(Events("SendEvent", 3300, 21).size(), 1u);

  Host().Recorder().Clear();
  // The count falls from 5 to 1, and the empty record is for a cell that holds nothing already;
  // neither may be reported as a gain.
  Reply(harness::ContainerReply(0, {{1, harness::BagSection(0, 0, {Bag0(0, kLetter, 1, 0x500000007LL), Bag0(3, 0, 0, 0)})}}));
  EXPECT_TRUE(Events("PostEvent", 3300, 22).empty());
  EXPECT_EQ(Items().GetItem(1, 0, 0)->GetField(ITEM_FIELD_STACK_COUNT), 1);
}

TEST_F(ItemLoaders, TheSameItemKeepsItsReservedAmountAndAnotherDoesNotInheritTheLock) {
  EnterWorld(Bag(24, {Bag0(0, kLetter, 3, 1), Bag0(1, kBox, 1, 2)}));
  // Reservations are made after the entry so that the reply meets them. Cell 0 gets the same
  // letter, unique id 1, with a higher count and keeps its 2; in cell 1 the box gives way to a
  // rune with another unique id, and the reservation goes.
  Items().Container(1, 0)->SetReserved(0, 2);
  Items().Container(1, 0)->SetReserved(1, 1);
  Reply(harness::ContainerReply(0, {{1, harness::BagSection(0, 0, {Bag0(0, kLetter, 4, 1), Bag0(1, kRune, 1, 3)})}}));
  EXPECT_EQ(Items().GetItem(1, 0, 0)->GetField(ITEM_FIELD_RESERVED), 2);
  EXPECT_EQ(Items().GetItem(1, 0, 1)->GetField(ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Items().Container(1, 0)->Lock(1), 0);
}

TEST_F(ItemLoaders, AReplyPlacingAnItemElsewhereLeavesNoSecondCopyOfIt) {
  EnterWorld(Bag(24, {Bag0(0, kLetter, 3, 42), Bag0(1, kRune, 1, 43)}));
  // Only the destination of a move: the item's old cell is not in the block.
  Reply(harness::ContainerReply(0, {{1, harness::BagSection(0, 0, {Bag0(5, kLetter, 3, 42)})}}));
  // Both records carry unique id 42, so they are one item and not two stacks. If cell 0 stayed
  // filled, the bag would show six letters where there are three.
  EXPECT_EQ(Items().GetItem(1, 0, 0), nullptr);
  ASSERT_NE(Items().GetItem(1, 0, 5), nullptr);
  EXPECT_EQ(Items().GetItem(1, 0, 5)->GetUid(), 42);
  // The block did not mention cell 1 either, but its rune turned up nowhere else, so it stays.
  EXPECT_NE(Items().GetItem(1, 0, 1), nullptr);
}

TEST_F(ItemLoaders, AShortcutBlockSetsTheBarsCells) {
  EnterWorld(Bag(24, {Bag0(0, kLetter, 3, 1), Bag0(4, kLetter, 2, 2)}));
  // The skill has to be known at level 2 before the reply comes, because the bar entry holds only
  // an id and the level is looked up.
  Pack().Skills().SetSkill(311000, 2, 0, std::string(951, '\0'));
  // Kind 10 is a skill, which shows on the bar as an item of kind 16. The entry for cell 3 empties
  // a cell that is empty already.
  Reply(harness::ContainerReply(0, {{5, harness::ShortcutSection({{0, 1, kLetter}, {1, 41, 777}, {2, 10, 311000}, {3, 0, 0}})}}));
  IItemInstance* pCopy = Items().GetItem(2, 0, 0);
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetField(ITEM_FIELD_STACK_COUNT), 5) << "the bag's total of the item";
  EXPECT_EQ(Pack().ShortcutSide().GetEntry(1), 777);
  IItemInstance* pSkill = Items().GetItem(2, 0, 2);
  ASSERT_NE(pSkill, nullptr);
  EXPECT_EQ(pSkill->GetKind(), 16);
  const std::vector<harness::RecordedCall> setup = Calls(UnscrambleText(keys::scrambled::kSkillModule), "SkillView.Setup");
  ASSERT_EQ(setup.size(), 1u);
  EXPECT_EQ(setup[0].Int("level"), 2) << "the skill at its learnt level";
  // Emptying the skill's cell clears the skill set's mark when no other cell shows it.
  Host().Recorder().Clear();
  Reply(harness::ContainerReply(0, {{5, harness::ShortcutSection({{2, 0, 0}})}}));
  EXPECT_EQ(Items().GetItem(2, 0, 2), nullptr);
  EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kSkillModule), "SkillSet.MarkActive").size(), 1u);
}

TEST_F(ItemLoaders, AFirstEntryPutsTheProfessionSkillOnTheBar) {
  stRoleDataIn data = Bag(24, {});
  data.bFirstEntry = true;
  Player().SetAttribute(108, 2);
  Pack().Skills().SetSkill(321000, 1, 0, std::string(951, '\0'));
  EnterWorld(data);
  const std::vector<std::string> bodies = ItemOps();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(itemtest::Byte(bodies[0], 0), item_op::kSetShortcut);
  EXPECT_EQ(itemtest::Byte(bodies[0], 1), 0);
  // The request uses the same kind number for a skill, 10, as the server's shortcut entries do.
  // Byte gives -1 past the end, so a body that is too short fails the check instead of being read
  // out of bounds.
  EXPECT_EQ(itemtest::Byte(bodies[0], 2), 10);
  EXPECT_EQ(testsupport::Get32(bodies[0], item_op::set_shortcut::kId), 321000);
  // No reply is delivered in this test: the bar shows the skill as soon as the request is sent.
  ASSERT_NE(Items().GetItem(2, 0, 0), nullptr);
  EXPECT_EQ(Items().GetItem(2, 0, 0)->GetKind(), 16);
  EXPECT_EQ(Calls(keys::kSkillEngine, "AddShortcutSkill").size(), 1u);
}

TEST_F(ItemLoaders, BagSizeRepliesSetOnlyTheSizesTheServerReports) {
  const struct {
    int nSize;
    int nExpected;
    std::vector<std::string> ui;
  } kCases[] = {{20, 24, {}}, {60, 60, {"60,9,120"}}, {130, 120, {"120,9,120"}}};
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    Items().Container(1, 0)->SetSize(24);
    // The last number, 9, returns in the middle of the UI text. As at world entry, a size below 24
    // is ignored and one above 120 is cut to 120.
    Reply(testsupport::Pack("hBii", {0, item_reply::OP_BAG_SIZE, c.nSize, 9}));
    EXPECT_EQ(Items().Container(1, 0)->GetSize(), c.nExpected) << c.nSize;
    EXPECT_EQ(UiEventTexts(192), c.ui) << c.nSize;
  }
  // Container 123 takes 4 to 18 cells.
  for (const auto& [nSize, nExpected] : std::vector<std::pair<int, int>>{{3, 0}, {10, 10}, {40, 18}}) {
    // Starting from 0 makes a refusal visible: 3 is too small and leaves the size at 0, while 40
    // is cut to 18.
    Items().Container(123, 0)->SetSize(0);
    Reply(testsupport::Pack("hBb", {0, item_reply::OP_EXT_SIZE, nSize}));
    EXPECT_EQ(Items().Container(123, 0)->GetSize(), nExpected) << nSize;
  }
}

TEST_F(ItemLoaders, EveryReplySetsTheReplyFlagAndPostsTheDoneEvenAfterARefusal) {
  const struct {
    int nResult, nOp;
    std::size_t nTexts, nReminders;
  } kCases[] = {
      {0, 11, 0, 0},
      {5, 19, 1, 0},   // the extension refused for money: a text, then done
      {5, 10, 1, 0},
      {20777, 7, 0, 1},  // any other result is a numbered reminder
  };
  for (const auto& c : kCases) {
    Host().Recorder().Clear();
    Reply(testsupport::Pack("hB", {c.nResult, c.nOp}));
    // The done event is expected once in every case, whether the result is 0, a refusal with a
    // text or a refusal with a reminder.
    EXPECT_EQ(Events("PostEvent", 3300, 12).size(), 1u) << c.nOp;
    EXPECT_EQ(Calls(UnscrambleText(keys::scrambled::kTextModule), "ShowText").size(), c.nTexts) << c.nOp;
    EXPECT_EQ(Reminders().size(), c.nReminders) << c.nOp;
  }
}

TEST_F(ItemLoaders, AForwardedResultIsRepackedAndItsInnerFailureIsNotShownTwice) {
  // Byte 10 = 2: forwarded as (2700, 26), carrying an inner result of its own.
  std::string body = testsupport::Pack("hBx7BhB", {33, 1, 2, 456, 9});
  // The bytes are the result 33 at 0, the operation at 2, seven skipped bytes, the 2 at byte 10,
  // and the inner result 456 at 11. Neither 33 nor 456 may show a reminder here.
  Reply(body);
  const std::vector<harness::RecordedCall> forwarded = Events("SendEvent", 2700, 26);
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_TRUE(Reminders().empty());
  // Byte 10 = 1: no inner result, so the outer one is shown.
  Host().Recorder().Clear();
  Reply(testsupport::Pack("hBx7Biii", {33, 1, 1, 5, 6, 7}));
  EXPECT_EQ(Events("SendEvent", 2700, 26).size(), 1u);
  EXPECT_EQ(Reminders(), std::vector<int>{33});
}

TEST_F(ItemLoaders, ABlockCountBeyondTheReplysFourBlocksIsClamped) {
  EnterWorld(Bag(24, {Bag0(0, kLetter, 3, 1)}));
  // The reply claims 120 blocks but carries one. The false count must neither stop that block from
  // being applied, which takes the letters from 3 to 4, nor lead to reading past the fourth.
  Reply(harness::ContainerReply(0, {{1, harness::BagSection(0, 0, {Bag0(0, kLetter, 4, 1)})}}, 120));
  EXPECT_EQ(Items().GetItem(1, 0, 0)->GetField(ITEM_FIELD_STACK_COUNT), 4);
}

}  // namespace
