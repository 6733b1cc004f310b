// The tools of the dialog cells beside the real item logic (libItemwise.so):
// its item views, reference cells, counts and searches carry one road of
// each tool from the bag to the request.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "contracts/Itemwise.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Tables.h"
#include "tests/equipment/DialogToolTest.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

// SetUp gives each of these ids a row: the equipment in the equipment table, the two gems in the
// card table, the rest in the general table. A test that uses a new id needs a row there too.
constexpr int kEquip = 15004001, kStone = 20346030, kBoundStone = 20346031;
constexpr int kGem = 70304, kGemBelow = 70294;
constexpr int kSplitCharm = 20600900, kLockItem = 20600901, kXianliBlank = 14940398;

// A record that can't be built fails the test with the builder's error text, but the function
// still returns and the test goes on.
std::string ItemRecord(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}

// A refine rule that is zero except for its target level, 4 stones and 10 percent money. With the
// equipment's price of 1000 that makes 100 money for each refine.
std::string RuleRow(int nTarget) {
  std::string row(refine_rule::kRowSize, '\0');
  Put32(row, refine_rule::kTargetLevel, nTarget);
  Put16(row, refine_rule::kStones, 4);
  Put16(row, refine_rule::kMoneyPercent, 10);
  return row;
}

// Tests put items into the bag with Put, bring them to a tool by Drop, Click or an event, start
// the tool through its Lua function and compare the recorded request byte for byte. The tools that
// animate also get DrawControls before the request is read.
class DialogToolsWithItemLogicTest : public testsupport::DialogToolHelpers {
 protected:
  // The tables are filled before Itemwise is loaded, and Itemwise is loaded before Gearwright
  // starts.
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    harness::CRecordTable& general = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    general.AddRow(ItemRecord("general", {{"id", kStone}}));
    general.AddRow(ItemRecord("general", {{"id", kBoundStone}}));
    general.AddRow(ItemRecord("general", {{"id", kSplitCharm}, {"sub_type", stone_split::kCharmSubType}}));
    // The same class and sub-type, 58 and 125, that the equipment lock case of the drag test
    // passes with its pick-up.
    general.AddRow(ItemRecord("general", {{"id", kLockItem}, {"class", 58}, {"sub_type", 125}}));
    general.AddRow(ItemRecord("general", {{"id", kXianliBlank}}));
    std::string equip = ItemRecord("equipment", {{"id", kEquip}});
    equip[equip_record::kRefinable] = 1;
    equip[equip_record::kRepairable] = 1;
    // Position 4 is also the part the two gems fit, and it picks the skills of the family mode
    // test. Changing it breaks the inlay as well as the family cost.
    equip[equip_record::kWearPos] = 4;
    Put16(equip, equip_record::kGrade, 5);
    Put32(equip, equip_record::kPrice, 1000);
    Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938).AddRow(equip);
    harness::CRecordTable& cards = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileCard), 625);
    // The gems are one level apart, 4 and 3, so that taking kGem apart shows kGemBelow as the
    // result.
    for (auto [nId, nLevel] : {std::pair{kGem, 4}, std::pair{kGemBelow, 3}}) {
      std::string card = ItemRecord("card", {{"id", nId}});
      Put16(card, gem_record::kLevel, nLevel);
      card[gem_record::kDecomposable] = 1;
      // Fits part 4 alone: the first part byte lists it, the others are empty.
      card.replace(gem_record::kFits, gem_record::kFitCount, std::string(gem_record::kFitCount, '\xFF'));
      card[gem_record::kFits] = 4;
      cards.AddRow(card);
    }
    harness::CRecordTable& rules = Host().ResourceMgr().AddTable(refine_rule::kTable, static_cast<int>(refine_rule::kRowSize));
    // Each target from 1 to 16 costs the same, so the automatic mode's budgets fall by equal steps
    // whatever level the item has.
    for (int nTarget = 1; nTarget <= 16; ++nTarget) rules.AddRow(RuleRow(nTarget));
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
    Lua("host.add_container(1, 0, 120) host.add_container(7, 0, 8) host.set_actor{attrs={[103]=50}}");
  }
  // The caller's data needs only the bytes that matter to the test: it is padded with zeros to
  // full size, and id, count and bound flag are written over it. The count is stored in one byte.
  IItemInstance* Put(int nIndex, int nId, int nCount = 1, bool bBound = false, std::string data = std::string()) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, nIndex, nId, nCount, 1);
    EXPECT_NE(pItem, nullptr);
    if (pItem == nullptr) return nullptr;
    WriteItemData(pItem, nId, nCount, bBound, std::move(data));
    return pItem;
  }
};

// Every tool that takes an item up for use on another measures the drag
// from where the mouse was at the pick-up, not from the first move after it.
TEST_F(DialogToolsWithItemLogicTest, EachDragIsMeasuredFromThePickUp) {
  const struct {
    const char* szTool;
    int nItemId;
    EventParam nThird, nFourth;  // the item's class and sub-type, as the host passes them
  } cases[] = {
      {"gem inlay", kGem, 0, 0},
      {"gem splitting", kSplitCharm, 0, 0},
      {"equipment lock", kLockItem, 58, 125},
      {"Xianli", kXianliBlank, 0, 0},
  };
  // The position travels in one parameter, y in the upper 16 bits and x in the lower: (100, 100)
  // becomes 6553700. The result is the tools' answer, 1 once a drag has begun.
  const auto move = [this](int x, int y) {
    return Host().SendEvent(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, static_cast<EventParam>((y << 16) | x));
  };
  const int kCell = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szTool);
    IItemInstance* pItem = Put(kCell, c.nItemId);
    ASSERT_NE(pItem, nullptr);
    // This move comes before the pick-up and sets the mouse position from which the drag must be
    // measured.
    EXPECT_EQ(move(100, 100), 0);
    std::int32_t pos[2] = {1, kCell};
    ASSERT_EQ(Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(pItem),
                               reinterpret_cast<EventParam>(pos), c.nThird, c.nFourth),
              1);
    // Only cursor changes made by the drag itself may count below.
    Host().Recorder().Clear();
    EXPECT_EQ(move(104, 103), 0) << "five pixels from the pick-up";
    // Seen from (104, 103) this point is just 2 away in x and 3 in y, nearer than the move that
    // was answered 0. A tool that measured from its first move would answer 0 here too.
    EXPECT_EQ(move(106, 100), 1) << "six pixels from the pick-up (three from the first move)";
    EXPECT_EQ(Calls("UI", "SetCursor").size(), 1u);
    // Ends the use before the next tool's turn; otherwise its opening move would meet a drag still
    // in progress.
    Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED);
    EXPECT_EQ(move(200, 200), 0) << "the drag has ended";
    // Frees the cell, which the next case fills again.
    Host().Pack<harness::CItemsPack>().Items().GetContainer(1, 0)->RemoveItem(kCell);
  }
}

TEST_F(DialogToolsWithItemLogicTest, ARefineFromTheBagToTheRequest) {
  std::string data(item_data::kSize, '\0');
  // Level 3 makes 4 the target, and the rule for it asks for 4 stones.
  data[item_data::kBlock + ::equip_data::kRefine] = 3;
  Put(5, kEquip, 1, true, data);
  Put(10, kStone, 5);
  Put(11, kBoundStone, 2);
  IEquipRefine* pRefine = ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine));
  pRefine->OpenRefineDlg(0);
  EXPECT_EQ(Drop(1, 5, 0), 1);
  EXPECT_EQ(CellRef(0), 5);
  EXPECT_EQ(BagItem(5)->GetField(ITEM_FIELD_REFERENCES), 1);
  EXPECT_EQ(CellRef(1), 11);  // bound stones first
  EXPECT_EQ(CellRef(2), 10);
  // The whole stack of 5 is reserved, although the request below takes only 2 stones from it.
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_RESERVED), 5);
  EXPECT_EQ(UiEventTexts(63).back(), "1, '0/8', '0/12', '0/16', 3");
  Lua("lua_EquipRefine_StartRefine()");
  Host().Frame(10);
  DrawControls(12);
  // Operation 1, then the equipment as container 1, 0xFF, cell 5, count 1. Two stone entries
  // follow: 2 from cell 11 and 2 from cell 10, which together make the 4 stones of the rule.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({1, 0, 0, 1, 0xFF, 5, 1, 2, 0, 1, 0xFF, 11, 2, 1, 0xFF, 10, 2})});
  // The reply's data is a single byte of value 5, not five characters.
  EXPECT_EQ(Reply(1, 0, std::string(1, 5)), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20022});
  // Closing the dialog has to give back both stacks and the reference to the equipment.
  Lua("lua_EquipRefine_ToggleDlg(0)");
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(BagItem(11)->GetField(ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(BagItem(5)->GetField(ITEM_FIELD_REFERENCES), 0);
}

// The item logic's own bag counts and money carry the automatic mode: three
// cycles of 4 stones and 100 money, then the test fails at the target.
TEST_F(DialogToolsWithItemLogicTest, AutoRefineRunsCyclesWithinItsBudgetsAndStopsAtTheTarget) {
  ModuleAs<IItemwise>(Host().Module(keys::kItemwise))->SetMoney3(100000);
  std::string data(item_data::kSize, '\0');
  data[item_data::kBlock + ::equip_data::kRefine] = 3;
  Put(5, kEquip, 1, true, data);
  Put(10, kStone, 30);
  // The script keeps the mode running: each time it is asked for the next cycle it opens one
  // itself, and it counts those calls and the stops.
  Lua(R"(
    shown = {next = 0, stop = 0}
    function OnAutoRefineStartNext() shown.next = shown.next + 1; lua_AutoRefine_OpenOneCycle() end
    function OnAutoRefineStop() shown.stop = shown.stop + 1 end
  )");
  ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine))->OpenRefineDlg(0);
  ASSERT_EQ(Drop(1, 5, 0), 1);
  // Parameter 1 is the stone budget, 2 the money budget and 6 the target level. The budgets left
  // show up in the last UI event of this test.
  Lua("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1)"
      " lua_AutoRefine_SetParam(6, 6) lua_AutoRefine_SetSwitch(1) lua_AutoRefine_OpenOneCycle()");
  // nLevel is the level the cycle reaches, so passes 4, 5 and 6 expect 1, 2 and 3 requests so far.
  for (int nLevel = 4; nLevel <= 6; ++nLevel) {
    Host().Frame(10);
    DrawControls(12);
    ASSERT_EQ(Requests().size(), static_cast<std::size_t>(nLevel - 3));
    // Byte 1 holds the target level 6, which is 0 in a refine by hand. The stones come from cell
    // 10 each time because the test never takes used ones out of the stack.
    EXPECT_EQ(Requests().back(), Record({1, 6, 0, 1, 0xFF, 5, 1, 1, 0, 1, 0xFF, 10, 4}));
    // The test plays the server: the item has its new level before the reply arrives, so the next
    // cycle starts from it.
    data[item_data::kBlock + ::equip_data::kRefine] = static_cast<char>(nLevel);
    BagItem(5)->SetData(data.data(), static_cast<int>(data.size()));
    Reply(1, 0, std::string(1, 5));
    DrawControls(20);  // back to idle: the script asks for the next cycle
  }
  // The third call comes after level 6 is reached; the cycle it opens is refused and causes the
  // one stop.
  EXPECT_EQ(LuaNumber("shown.next"), 3);
  EXPECT_EQ(LuaNumber("shown.stop"), 1);
  EXPECT_EQ(Reminders().back(), 54157);
  // Three cycles leave 100 - 3 x 4 = 88 stones and 100000 - 3 x 100 = 99700 money.
  EXPECT_EQ(UiEventTexts(294).back(), "88, 99700, 0");
  // More frames and draws after the stop must not bring a fourth request.
  Host().Frame(10);
  DrawControls(12);
  EXPECT_EQ(Requests().size(), 3u);
}

TEST_F(DialogToolsWithItemLogicTest, FamilyModeMarksTheRequestAndAdjustsTheCost) {
  // Wear position 4 gives effects 5110 and 5122: skills 38926 and 38946.
  std::string level(951, '\0');
  Put32(level, 154, 7);
  std::string second(951, '\0');
  // Two effect entries, 15 bytes apart, each with the effect id first, a kind at +3 and a value at
  // +4. Kind 1 adds a flat 30; kind 2 changes the cost by -100 in a thousand.
  Put16(second, 760, 5122);
  second[763] = 1;
  Put32(second, 764, 30);
  Put16(second, 775, 5122);
  second[778] = 2;
  Put32(second, 779, -100);
  Host().Pack<harness::CItemsPack>().Skills().SetSkill(38926, 2, 0, level);
  Host().Pack<harness::CItemsPack>().Skills().SetSkill(38946, 3, 0, "");
  // The record's key is the skill id times 1000 plus the 3 given to SetSkill above: 38946 x 1000 +
  // 3.
  Host().Pack<harness::CItemsPack>().Skills().SetSkillRecord(38946003, second);
  std::string data(item_data::kSize, '\0');
  data[item_data::kBlock + ::equip_data::kRefine] = 3;
  data[item_data::kBlock + ::equip_data::kBindKind] = 1;  // binds only when refined with bound stones
  Put(5, kEquip, 1, false, data);
  Put(10, kStone, 9);
  ModuleAs<IEquipRefine>(Host().Module(keys::kEquipRefine))->OpenRefineDlg(1);
  ASSERT_EQ(Drop(1, 5, 0), 1);
  Lua("host.answer_choice(9, 0)");
  Host().Frame(10);
  // 100, then floor(900 x 100 / 1000 + 30).
  Lua("result = lua_EquipRefine_GetMoneyCost()");
  // The -100 leaves 900 in a thousand of the base 100, which is 90, and the flat 30 makes it 120.
  EXPECT_EQ(LuaNumber("result"), 120);
  Lua("info = lua_Refine_GetSkillDiscountInfo()");
  EXPECT_EQ(LuaNumber("info.group"), 6);
  EXPECT_EQ(LuaNumber("info.cost1"), 7);
  EXPECT_EQ(LuaNumber("info.flat2"), 30);
  EXPECT_EQ(LuaNumber("info.permille2"), -100);
  EXPECT_EQ(LuaNumber("lua_Refine_GetIsFamilyRefine()"), 1);
  Lua("lua_EquipRefine_StartRefine()");
  Host().Frame(10);
  DrawControls(12);
  std::string body = Record({1, 0, 0, 1, 0xFF, 5, 1, 1, 0, 1, 0xFF, 10, 4});
  // Byte 33 is what sets a family request apart; a plain refine leaves it 0.
  body[33] = 3;
  EXPECT_EQ(Requests(), std::vector<std::string>{body});
}

TEST_F(DialogToolsWithItemLogicTest, AnInlayFromThePickUpToTheRequest) {
  std::string data(item_data::kSize, '\0');
  data[item_data::kBlock + ::equip_data::kFilledSockets] = 1;
  data[item_data::kBlock + ::equip_data::kSocketRecords] = 2;  // socket 2, free
  Put(5, kEquip, 1, false, data);
  Put(8, kGem);
  int pos[2] = {1, 8}, target[2] = {1, 5};
  // The item pointer is 0, so the tool has to find the gem by container and cell alone.
  EXPECT_EQ(Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, 0, reinterpret_cast<EventParam>(pos)), 1);
  Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, 0, 0, 0, reinterpret_cast<EventParam>(target));
  EXPECT_TRUE(ModuleAs<IEquipBeset>(Host().Module(keys::kEquipBeset))->IsBesetMode());
  EXPECT_EQ(CellRef(1), 8);
  Lua("lua_EquipBeset_Inlay(false, 0)");
  // Operation 4 with the equipment in cell 5 and the gem in cell 8, one of each. Byte 13 is the
  // socket, 2.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({4, 1, 0xFF, 5, 1, 1, 0xFF, 8, 1, 0, 0, 0, 0, 2, 0})});
}

TEST_F(DialogToolsWithItemLogicTest, ComposingAndDecomposingFromTheBagToTheRequests) {
  Put(10, kGemBelow, 2);
  Put(11, kGemBelow);
  Put(12, kGemBelow);
  ModuleAs<IEquipCardCompose>(Host().Module(keys::kEquipCardCompose))->OpenComposeDlg(0);
  // Each click adds one gem, so the stack of 2 in cell 10 is clicked twice. The request joins
  // those two clicks into one entry with count 2, giving 2 + 1 + 1 = 4 gems in 3 entries.
  for (int nCell : {10, 10, 11, 12}) Click(1, nCell);
  Lua("lua_EquipCompose_Start(true, 0)");
  DrawControls(12);
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({5, 1, 3, 0, 1, 0xFF, 10, 2, 1, 0xFF, 11, 1, 1, 0xFF, 12, 1})});
  Lua("lua_EquipCompose_ToggleDlg(0)");
  EXPECT_EQ(BagItem(10)->GetField(ITEM_FIELD_REFERENCES), 0);

  // Drops the compose request, so the last check sees the decompose request alone.
  Host().Recorder().Clear();
  Put(20, kGem);
  Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, equip::kNpcCardDecompose);
  EXPECT_EQ(Drop(1, 20, 4), 1);
  EXPECT_EQ(CellRef(4), 20);
  // Cell 0 previews the result: the level 4 gem dropped on cell 4 shows the level 3 gem there.
  ASSERT_NE(Cell(0), nullptr);
  EXPECT_EQ(Cell(0)->GetId(), kGemBelow);
  Lua("DecomposeCard()");
  // Unlike composing, this request is read straight after the script call, with no draws between.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({16, 1, 0xFF, 20, 1})});
}

}  // namespace
