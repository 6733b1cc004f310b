// Equipment exchange through the stand-in host beside the real item logic:
// the trade page's cells, the rules, the preview and the exchange.
#include "contracts/Gearwright.h"
#include "tests/equipment/UpgradeToolTest.h"

namespace {
using namespace upgradetest;
using namespace equip_tables;

// Equipment ids. kNoRule gets an item record but no rule row, and kOtherWanted is named by no
// rule.
constexpr int kGiven = 15003001, kWanted = 15003002, kOtherWanted = 15003003, kNoRule = 15003004;
constexpr int kMaterial1 = 20100001, kMaterial2 = 20100002, kMaterial3 = 20100003, kCard = 20100009;
constexpr int kHerb = 20100050;
constexpr int kGivenCell = 7, kListCell = 2;
constexpr int kPage = 95;

// Packs one rule row. Each card is a 32-bit id with its 16-bit count right behind it, hence the
// offset of 4; bytes that are not written stay zero.
std::string RuleRow(int nKey, std::vector<int> materials, int nCardKind, int nCard1, int nCard1Count, int nCard2,
                    int nCard2Count) {
  std::string row(exchange_rule::kSize, '\0');
  Put32(row, exchange_rule::kAtKey, nKey);
  for (std::size_t k = 0; k < materials.size(); ++k) {
    Put32(row, exchange_rule::kAtMaterials + exchange_rule::kMaterialSize * k, materials[k]);
  }
  row[exchange_rule::kAtCardKind] = static_cast<char>(nCardKind);
  Put32(row, exchange_rule::kAtCard1, nCard1);
  Put16(row, exchange_rule::kAtCard1 + 4, nCard1Count);
  Put32(row, exchange_rule::kAtCard2, nCard2);
  Put16(row, exchange_rule::kAtCard2 + 4, nCard2Count);
  return row;
}

// Packs a key followed by pairs of id and amount. Entries beyond the given pairs stay zero.
std::string RequirementRow(int nKey, std::vector<std::pair<int, int>> entries) {
  namespace req = exchange_tables;
  std::string row(req::kReqRowSize, '\0');
  Put32(row, 0, nKey);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Put32(row, req::kReqEntries + req::kReqEntrySize * i + req::kReqEntryId, entries[i].first);
    Put32(row, req::kReqEntries + req::kReqEntrySize * i + req::kReqEntryAmount, entries[i].second);
  }
  return row;
}

// Cells of the trade page as the tests use them: 1 holds the wanted equipment, 2 the given one, 3
// the preview, and the materials start at 8 with the card behind them.
class EquipExchangeTest : public UpgradeToolTest {
 protected:
  void AddRecords() override {
    AddEquipRecord(kGiven, "旧护甲");
    AddEquipRecord(kWanted, "新护甲");
    AddEquipRecord(kOtherWanted, "另一护甲");
    AddEquipRecord(kNoRule, "无规则");
    for (int nId : {kMaterial1, kMaterial2, kMaterial3, kCard, kHerb}) AddGeneralRecord(nId, 0, "材料");
  }
  void BeforeStart() override {
    // The wanted equipment is the rule's third material.
    Host().ResourceMgr().AddTable(exchange_tables::kRuleTable, static_cast<int>(exchange_rule::kSize))
        .AddRow(RuleRow(kGiven, {kOtherWanted + 100, 0, kWanted, 0}, 2, kCard + 1, 1, kCard, 2));
    harness::CRecordTable& needs =
        Host().ResourceMgr().AddTable(exchange_tables::kRequirementTable, static_cast<int>(exchange_tables::kReqRowSize));
    // The wanted equipment needs one kMaterial3 and the given one, by the next row, brings one.
    // That makes the case of a material which is covered completely, beside kMaterial1, of which 2
    // out of 5 are brought.
    needs.AddRow(RequirementRow(kWanted, {{kGiven, 2}, {kMaterial1, 5}, {kMaterial2, 4}, {kMaterial3, 1}}));
    needs.AddRow(RequirementRow(kGiven, {{kMaterial1, 2}, {kMaterial3, 1}}));
    // A row of this table is nothing but its four-byte key.
    std::string key(4, '\0');
    Put32(key, 0, kWanted);
    Host().ResourceMgr().AddTable(exchange_tables::kReceivableTable, 4).AddRow(key);
  }
  void SetUp() override {
    UpgradeToolTest::SetUp();
    // The containers have to exist before the items are put into them. Thirteen cells make 12 the
    // last page cell, the one that must stay empty behind four filled material cells.
    Lua("host.add_container(95, 0, 13); host.add_container(19, 0, 10)");
    Lua("host.set_answer('Castmoor.TradePage', 'IsPageShown.4', 1)");
    PutBag(kGivenCell, {kGiven});
    Put(19, kListCell, {kWanted});
    Put(kPage, 1, {kWanted});
    // Replaces the page's script function with one that keeps both texts, so a test can read back
    // what the module passed.
    Lua("shown = {} function tradeNPC_EquipExchangeCutOff(a, b) shown.a = a; shown.b = b end");
  }
  IEquipExchange* Module() { return ModuleAs<IEquipExchange>(Host().Module(keys::kEquipExchange)); }
  void Choose(int nIndex) { Lua("MarkItemChosen(" + std::to_string(nIndex) + ")"); }
  IItemInstance* PageItem(int nCell) { return Items().GetItem(kPage, 0, nCell); }
  // An empty cell counts as 0, so a comparison fails cleanly instead of reading through a null
  // item.
  int Count(int nCell) {
    IItemInstance* pItem = PageItem(nCell);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_STACK_COUNT) : 0;
  }
  // Bytes step by 7 modulo 256 and so repeat only after 256 positions; a shifted or shortened copy
  // will not compare equal. The id is written last because the pattern would otherwise overwrite
  // it.
  std::string PreviewImage() {
    std::string image(item_data::kSize, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + 3);
    Put32(image, item_data::kItemId, kWanted);
    return image;
  }
  std::string Colored(int nId) { return ItemLogic()->GetColoredItemName(nId); }
  // The exchange request as it goes out for the given bag cell.
  static std::string ExchangeBody(int nOp, int nChosen, int nIndex) {
    std::string body = Body({nOp});
    // The chosen id fills bytes 1 to 4 and the bag index goes to byte 7. Bytes 5, 6 and 8 are 1 in
    // both the preview request (12) and the exchange request (11).
    Put32(body, 1, nChosen);
    body[5] = 1;
    body[6] = 1;
    body[7] = static_cast<char>(nIndex);
    body[8] = 1;
    return body;
  }
  // Brings the page to the prepared state. The choice comes first because the request sent by the
  // drop carries the chosen id, and the reply has to follow the drop it answers.
  void PlaceAndPreview() {
    Choose(kListCell);
    Drop(1, kGivenCell, kPage, 2);
    Reply(equip::EQUIP_OP_EXCHANGE, 0, PreviewImage());
  }
};

// Follows one placement through: the drop puts the equipment into cell 2 and sends operation 12,
// and the reply fills the preview, the materials and the two script texts.
TEST_F(EquipExchangeTest, APlacedEquipmentAsksForThePreviewAndItsReplyFillsThePage) {
  Choose(kListCell);
  EXPECT_EQ(Module()->GetChosenItemId(), kWanted);
  EXPECT_EQ(Drop(1, kGivenCell, kPage, 2), 0);
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 5);
  EXPECT_EQ(sent[0].body, ExchangeBody(12, kWanted, kGivenCell));
  ASSERT_NE(PageItem(2), nullptr);
  EXPECT_EQ(PageItem(2)->GetId(), kGiven);

  EXPECT_EQ(Reply(equip::EQUIP_OP_EXCHANGE, 0, PreviewImage()), 1);
  ASSERT_NE(PageItem(3), nullptr);
  // The whole data block is compared, so the preview must be taken over byte for byte and not
  // rebuilt from the id.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(PageItem(3)->GetData()), item_data::kSize), PreviewImage());
  // The given equipment is one of the materials (one less needed), what it
  // brings of a material is taken off, a material it brings whole fills no
  // cell; the card of kind 2 comes after them.
  const std::vector<std::pair<int, int>> expected = {{kGiven, 2}, {kMaterial1, 5}, {kMaterial2, 4}, {kCard, 2}};
  // Cells 8 to 11 are checked in this order. kMaterial3 would stand before the card if it had a
  // cell: 1 needed less 1 brought leaves 0.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(PageItem(8 + static_cast<int>(i)), nullptr);
    EXPECT_EQ(PageItem(8 + static_cast<int>(i))->GetId(), expected[i].first);
    EXPECT_EQ(Count(8 + static_cast<int>(i)), expected[i].second);
  }
  EXPECT_EQ(PageItem(12), nullptr);
  // The script gets what the given equipment brings, from the kGiven row: 2 of kMaterial1 and 1 of
  // kMaterial3.
  EXPECT_EQ(LuaString("shown.a"), Colored(kMaterial1) + "/C00×2");
  EXPECT_EQ(LuaString("shown.b"), Colored(kMaterial3) + "/C00×1");
}

// Each refusal has to leave cell 2 empty and send nothing. Reminder 54136 stands for an unsuitable
// item, 54137 for a rule that does not lead to the wanted equipment.
TEST_F(EquipExchangeTest, PlacingChecksTheItemAndItsRule) {
  PutBag(3, {kHerb});
  PutBag(4, {kNoRule});
  struct Case {
    const char* szWhat;
    int nIndex;
    int nWantedInPage;
    std::vector<int> reminders;
  };
  // The last case offers a given item that has a rule, but the rule names kOtherWanted + 100 and
  // not kOtherWanted itself, so the pair does not match.
  const Case cases[] = {
      {"not equipment", 3, kWanted, {54136}},
      {"an empty bag cell", 30, kWanted, {54136}},
      {"no rule", 4, kWanted, {54137}},
      {"the page wants what the rule does not give", kGivenCell, kOtherWanted, {54137}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Put(kPage, 1, {c.nWantedInPage});
    // Reminders and requests are read from the recorder, so it is emptied for each case; otherwise
    // the reminder of the case before would be counted again.
    Host().Recorder().Clear();
    Click(1, c.nIndex);
    EXPECT_EQ(Reminders(), c.reminders);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(PageItem(2), nullptr);
  }
  // While the page is not shown nothing is taken.
  Put(kPage, 1, {kWanted});
  Lua("host.set_answer('Castmoor.TradePage', 'IsPageShown.4', 0)");
  Click(1, kGivenCell);
  EXPECT_EQ(PageItem(2), nullptr);
  EXPECT_TRUE(Requests().empty());
}

// With page cell 1 empty there is nothing to compare the rule with. The placement is undone
// without a reminder, and event 112 with two empty texts resets the page.
TEST_F(EquipExchangeTest, WithoutTheWantedEquipmentThePlacementIsCancelledAtOnce) {
  Items().GetContainer(kPage, 0)->RemoveItem(1);
  Click(1, kGivenCell);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(PageItem(2), nullptr);
  EXPECT_EQ(UiEventTexts(112), std::vector<std::string>{"'', ''"});
}

TEST_F(EquipExchangeTest, RemovingTheGivenEquipmentEmptiesThePreviewAndTheMaterials) {
  PlaceAndPreview();
  Host().Recorder().Clear();
  // A click on the page's own cell 2 takes the equipment out again.
  Click(kPage, 2);
  for (int nCell : {2, 3, 8, 9, 10, 11, 12}) EXPECT_EQ(PageItem(nCell), nullptr) << nCell;
  EXPECT_EQ(UiEventTexts(112), std::vector<std::string>{"'', ''"});
  EXPECT_TRUE(Requests().empty());
  // The reference on the bag item must be given back, or the item would stay marked as in use
  // after it left the page.
  EXPECT_EQ(Refs(kGivenCell), 0);
  Lua("DoEquipUpdate()");
  EXPECT_TRUE(Requests().empty());
}

// Walks through the conditions of the exchange one at a time: an empty page, a preview without a
// choice, a request still waiting, and the end of the upgrade.
TEST_F(EquipExchangeTest, TheExchangeGoesOutOnceAndOnlyWhenEverythingIsPrepared) {
  Lua("DoEquipUpdate()");
  Drop(1, kGivenCell, kPage, 2);
  Reply(equip::EQUIP_OP_EXCHANGE, 0, PreviewImage());
  Host().Recorder().Clear();
  // Nothing chosen yet.
  Lua("DoEquipUpdate()");
  EXPECT_TRUE(Requests().empty());
  Choose(kListCell);
  // The second call falls into the wait for the answer, so both calls together give one request.
  Lua("DoEquipUpdate(); DoEquipUpdate()");
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 5);
  EXPECT_EQ(sent[0].body, ExchangeBody(11, kWanted, kGivenCell));
  // Its answer (an error here, shown) lets the next one go.
  EXPECT_EQ(Reply(equip::EQUIP_OP_EXCHANGE_UPGRADE, 20400), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20400});
  Lua("DoEquipUpdate()");
  // The recorder was not emptied since the first request, so 2 means one new request.
  EXPECT_EQ(Requests(11).size(), 2u);
  // "OnEndUpgrade" ends it all.
  Reply(equip::EQUIP_OP_EXCHANGE_UPGRADE, 0);
  Lua("OnEndUpgrade(); DoEquipUpdate()");
  EXPECT_EQ(Requests(11).size(), 2u);
  EXPECT_EQ(PageItem(3), nullptr);
}

// The reply is matched against what the page shows when it arrives. It is still taken, with result
// 1, but fills no cell and raises no event.
TEST_F(EquipExchangeTest, APreviewForAPairThePageNoLongerShowsIsDropped) {
  Choose(kListCell);
  Drop(1, kGivenCell, kPage, 2);
  // The page now wants another equipment before the answer comes.
  Put(kPage, 1, {kOtherWanted});
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(equip::EQUIP_OP_EXCHANGE, 0, PreviewImage()), 1);
  EXPECT_EQ(PageItem(3), nullptr);
  EXPECT_EQ(PageItem(8), nullptr);
  EXPECT_TRUE(UiEventTexts(112).empty());
}

TEST_F(EquipExchangeTest, OnlyItsOwnRepliesAreTheExchanges) {
  Lua("host.watch_dispatch(2700, 22)");
  const int nId = Host().Module(keys::kEquipExchange)->GetId();
  struct Case {
    int nOp, nErr, nResult;
  };
  // Operations 12 and 11 belong to this module and return 1; 1 and 25 must return 0 so that other
  // modules get to see them.
  for (const Case& c : {Case{1, 700, 0}, Case{25, 701, 0}, Case{12, 702, 1}, Case{11, 703, 1}}) {
    SCOPED_TRACE(c.nOp);
    Host().Recorder().Clear();
    Reply(c.nOp, c.nErr);
    // The record lists the dispatch to each watched module, so the results are filtered by this
    // module's id.
    for (const harness::RecordedCall& call : Calls("Dispatch", "Result")) {
      if (call.Int("module") == nId) {
        EXPECT_EQ(call.Int("result"), c.nResult);
      }
    }
    // Another tool's error is its owner's to show, once.
    EXPECT_EQ(Reminders(), std::vector<int>{c.nErr});
  }
}

TEST_F(EquipExchangeTest, TheCardNumberAndTheRulesAsOthersReadThem) {
  // -1 is the answer while no equipment is placed.
  EXPECT_EQ(LuaNumber("lua_GetEquipUpgradeCardNum()"), -1);
  stItemSpec given{kGiven};
  given.data8[upgrade_data::kCardNumber] = 3;
  PutBag(kGivenCell, given);
  PlaceAndPreview();
  EXPECT_EQ(LuaNumber("lua_GetEquipUpgradeCardNum()"), 3);
  // The rule can be found by its key or by one of its materials, and both ways must give the same
  // row. kWanted is a material but no key; kMaterial2 occurs just in the requirement table, so
  // neither of those lookups finds a rule.
  const unsigned char* pRule = Module()->FindRuleById(kGiven);
  ASSERT_NE(pRule, nullptr);
  EXPECT_EQ(Module()->FindRuleByMaterial(kWanted), pRule);
  EXPECT_EQ(Module()->FindRuleById(kWanted), nullptr);
  EXPECT_EQ(Module()->FindRuleByMaterial(kMaterial2), nullptr);
}

}  // namespace
