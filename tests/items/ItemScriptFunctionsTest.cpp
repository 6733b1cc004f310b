// The item script functions as a table: name, arguments, the results Lua
// sees (type and value of each), with wrong argument types, missing and
// huge arguments; then the functions whose effect is a request or an event.
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Byte;
using itemtest::Record;
using itemtest::stData;

constexpr int kPotion = 2070001;
constexpr int kSword = 2510001;
constexpr int kPet = 2610001;
constexpr int kSkill = 31000901;  // cost 50

// Loads one record for each id the cases use before any test runs, so a Lua call with one of those
// ids finds real item data. The sword's part 4 and quality 2 decide the answers of the
// worn-counterpart test.
class ScriptFunctions : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706, {Record("general", {{"id", kPotion}, {"class", 51}, {"name", "Potion"}})});
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", kSword}, {"class", 1}, {"part", 4}, {"quality", 2}, {"max_durability", -1}})});
    Table(item_tables::kFilePet, 637, {Record("pet", {{"id", kPet}})});
    SkillRecords({Record("skill", {{"id", kSkill}, {"name", "Blink"}, {"first_cost", 50}})});
  }
  // The helper counts with select('#', ...), which includes nils, so a function that answers nil
  // gives "nil:nil" while one that pushes nothing gives an empty string. The tables below rely on
  // that difference.
  void SetUp() override {
    ItemUseTest::SetUp();
    // Every value a function answers, as "type:value", in order.
    Lua("function results(...) local t = {} for i = 1, select('#', ...) do local v = select(i, ...) "
        "t[#t + 1] = type(v) .. ':' .. tostring(v) end return table.concat(t, ',') end");
  }
  // The name a script function is registered under.
  static std::string Name(const char* szScrambled) { return UnscrambleText(szScrambled); }
  // The script call is the only argument of results(), so Lua passes on all the values it returns.
  // Name "F" with arguments "1, 2" is evaluated as results(F(1, 2)).
  std::string Results(const std::string& strName, const std::string& strArgs) {
    return LuaString("results(" + strName + "(" + strArgs + "))");
  }
};

// Name is a protected member of the fixture, so this macro works only inside the fixture and its
// TEST_F bodies.
#define SCRAMBLED(name) ScriptFunctions::Name(MV_SCRAMBLED(name))

// The rows share one state and run from top to bottom. The rows that search the bag come before
// the one that puts a second stack of potions into cell 12, and the checks after the loop read
// what the rows left behind.
TEST_F(ScriptFunctions, ResultsByArguments) {
  // All bits set: the money getter must read it as 4294967295, which splits into 42 times 10^8,
  // 9496 times 10^4 and 7295. A signed reading would show up in the number row and in the text
  // row.
  Logic().SetMoney2(-1);
  Logic().SetMoney3(7);
  // Together with the 7 above this makes the 12 expected from the summing function.
  Logic().SetMoney4(5);
  Put(1, 2, kPotion, 4);
  Put(1, 6, kSword, 1);
  Put(1, 9, kPet, 1);
  // The size is set before the pet goes in, so that cell 1 lies within the container.
  Pack().Items().Container(8, 0)->SetSize(5);
  Put(8, 1, kPet, 1);
  const struct {
    std::string strName;
    std::string strArgs;
    std::string strResults;
  } kCases[] = {
      {SCRAMBLED("ItemLua_FormatMoney"), "100000000", "string:1亿0万0两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "123456", "string:12万3456两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "9999", "string:9999两"},
      // Read as lua_tonumber reads it, the amount unsigned like the money getters'.
      {SCRAMBLED("ItemLua_FormatMoney"), "'9999'", "string:9999两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "'many'", "string:0两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "", "string:0两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "-1", "string:42亿9496万7295两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "4294967296", "string:0两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "1e20", "string:0两"},
      {SCRAMBLED("ItemLua_FormatMoney"), "0/0", "string:0两"},
      {SCRAMBLED("ItemLua_GetMoney2"), "", "number:4294967295"},
      {SCRAMBLED("ItemLua_GetMoney2Text"), "", "string:42亿9496万7295两"},
      {"GetYinLiangAndYinPiaoInt", "", "number:12"},
      {SCRAMBLED("ItemLua_FindBagItem"), std::to_string(kPotion), "number:2"},
      {SCRAMBLED("ItemLua_FindBagItem"), "2079999", "number:-1"},
      {SCRAMBLED("ItemLua_FindBagItem"), "", "number:-1"},
      {SCRAMBLED("ItemLua_FindBagItem"), "{}", "number:-1"},
      {SCRAMBLED("ItemLua_FirstEquipCell"), "", "number:6"},
      {SCRAMBLED("ItemLua_FirstPetItemCell"), "", "number:9"},
      {SCRAMBLED("ItemLua_FirstPetCell"), "", "number:1"},
      {SCRAMBLED("ItemLua_FreeCellsOf58"), "", "number:100"},
      {SCRAMBLED("ItemLua_GetItemCounts"), "5", "table"},
      {SCRAMBLED("ItemLua_GetItemCounts"), "", "nil:nil"},
      {"cpp_GetAllItemsIndexInCommonPack", "0, -1", "table"},
      {"cpp_GetAllItemsIndexInCommonPack", "20, 23", "nil:nil"},
      {"cpp_GetAllItemsIndexInCommonPack", "0", "nil:nil"},
      {"GetItemData", "1, 0, 2", "table"},
      {"GetItemData", "1, 0", ""},
      {"GetItemData", "1, 0, 3", ""},
      {"GetItemData", "1, 0, 'x'", ""},
      {"Fashion_Lua_GetFashinAttrMaxValue", "1", "number:120"},
      {"Fashion_Lua_GetFashinAttrMaxValue", "1, 2", "nil:nil"},
      {"Fashion_Lua_GetFashionAttrColor", "1", "nil:nil"},
      {SCRAMBLED("ItemLua_PutNewItem"), "2070001, 2, 1, 12", "boolean:true"},
      {SCRAMBLED("ItemLua_PutNewItem"), "2070001, 2, 1", "boolean:false"},
      {SCRAMBLED("ItemLua_PutNewItem"), "2070001, 0, 1, 13", "boolean:false"},
      {SCRAMBLED("ItemLua_PutRefItem"), "1, 0, 2, 101, 0, 0", "boolean:true"},
      {SCRAMBLED("ItemLua_PutRefItem"), "1, 0, 2, 101, 0", "boolean:false"},
      // Functions that answer nothing push nothing: Lua never sees their
      // last argument as a result.
      {SCRAMBLED("ItemLua_DropItem"), "1, 2, 1, 3, 5", ""},
      {SCRAMBLED("ItemLua_ClickItem"), "7, 99", ""},
      {SCRAMBLED("ItemLua_SetPage"), "3", ""},
      {SCRAMBLED("ItemLua_SetContainerValue"), "1, 0, 77", ""},
      {SCRAMBLED("ItemLua_CastSkillOn"), "'x', 5", ""},
  };
  // The trace names the call, since many rows share a function and differ only in their arguments.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.strName + "(" + c.strArgs + ")");
    const std::string strResults = Results(c.strName, c.strArgs);
    // Lua prints a table as "table:" and an address that changes from run to run, so only the
    // start of the text can be compared.
    if (c.strResults == "table") {
      EXPECT_EQ(strResults.rfind("table:", 0), 0u) << strResults;
    } else {
      EXPECT_EQ(strResults, c.strResults);
    }
  }
  // This and the next check cover rows that answer nothing to Lua: their effect can be seen only
  // in the state they set, 77 on the container and 3 as the script value.
  EXPECT_EQ(Pack().Items().Container(1, 0)->GetValue(), 77);
  EXPECT_EQ(Logic().GetScriptValue(), 3);
  EXPECT_EQ(Logic().GetContainerItem(1, 12)->GetField(ITEM_FIELD_STACK_COUNT), 2);
  EXPECT_EQ(LuaString("GetItemData(1, 0, 2).name"), "Potion");
  EXPECT_EQ(LuaNumber("GetItemData(1, 0, 2).num"), 4);
  EXPECT_EQ(LuaNumber("#cpp_GetAllItemsIndexInCommonPack(0, -1)"), 4) << "cells 2, 6, 9 and 12";
}

// Arguments 0 and 1 both sum attribute 2 here, and argument 2 sums attribute 3. The expected 123
// is 100 from the fixed entries, 20 from the counted ones and 3 from the group at 89.
TEST_F(ScriptFunctions, TheSumOfAnEquipmentAttributeOfTheCurrentCell) {
  // Attribute entries {attribute, state, uint16 value} in the equipment
  // block: fixed entries from 11, counted ones from 44 (count at 43), and
  // groups counted at 89, 117 and 145; entries of state 2 are left out.
  stData data;
  // Writes one four-byte entry, the value with its low byte first: 1000 is stored as 0xE8, 0x03.
  const auto entry = [&data](std::size_t nAt, int nAttr, int nState, int nValue) {
    data.Put8(item_data::kBlock + nAt, nAttr).Put8(item_data::kBlock + nAt + 1, nState);
    data.Put8(item_data::kBlock + nAt + 2, nValue & 0xFF).Put8(item_data::kBlock + nAt + 3, nValue >> 8);
  };
  entry(11, 2, 0, 100);
  entry(15, 3, 0, 40);
  // The count covers both entries that follow, so the second one is reached and must be dropped
  // for its state, not because the count ends before it.
  data.Put8(item_data::kBlock + 43, 2);
  entry(44, 2, 0, 20);
  entry(48, 2, 2, 1000);  // state 2: not counted
  data.Put8(item_data::kBlock + 89, 1);
  entry(90, 2, 1, 3);
  // From 118 up to the next count at 145 there is room for six whole entries. Following 200 of
  // them would run 800 bytes on, through the next group and past it.
  data.Put8(item_data::kBlock + 117, 200);  // a count beyond its group is bounded
  Put(1, 6, kSword, 1, data);
  const std::string strSum = SCRAMBLED("ItemLua_SumEquipAttr");
  EXPECT_EQ(LuaNumber(strSum + "(0)"), 0) << "no current cell";
  Host().UI().SetCurrentCell(1, 6);
  EXPECT_EQ(LuaNumber(strSum + "(0)"), 123);
  EXPECT_EQ(LuaNumber(strSum + "(1)"), 123);
  EXPECT_EQ(LuaNumber(strSum + "(2)"), 40);
  EXPECT_EQ(LuaNumber(strSum + "(4)"), 0) << "which is 0 to 3";
  // A numeric string is refused here, although the money formatter above accepts one: the number 0
  // gives 123, the string '0' gives 0.
  EXPECT_EQ(LuaNumber(strSum + "('0')"), 0);
  Host().UI().SetCurrentCell(3, 6);
  EXPECT_EQ(LuaNumber(strSum + "(0)"), 0) << "worn equipment is not summed";
}

// Guarded() holds the requests kept behind the safe lock and ItemOps() those sent directly, so the
// test can tell which way a request went.
TEST_F(ScriptFunctions, RequestsAndEvents) {
  const std::string strBuy = SCRAMBLED("ItemLua_BuyShortcutCells");
  Lua(strBuy + "()");
  ASSERT_EQ(Guarded().size(), 1u) << "cells are paid for: behind the safe lock";
  EXPECT_EQ(Guarded()[0].Int("kind"), 6);
  EXPECT_EQ(Guarded()[0].Int("a"), 4);
  const std::string body = Guarded()[0].Bytes("body");
  EXPECT_EQ(Byte(body, 0), 39);
  EXPECT_EQ(Byte(body, 1), 2);
  EXPECT_EQ(Byte(body, 2), 6);
  EXPECT_TRUE(ItemOps().empty());

  const std::string strOp38 = SCRAMBLED("ItemLua_RequestOp38");
  // Empties the record, so that index 0 below is the new request and not the purchase before it.
  Clear();
  Lua(strOp38 + "(5)");
  ASSERT_EQ(Guarded().size(), 1u);
  EXPECT_EQ(Guarded()[0].Int("a"), 3);
  EXPECT_EQ(Byte(Guarded()[0].Bytes("body"), 0), 38);
  EXPECT_EQ(testsupport::Get32(Guarded()[0].Bytes("body"), 1), 5);
  // Zero and a non-number both raise the "0,0" event and add no request, which is why the guarded
  // count is still 1 afterwards.
  Lua(strOp38 + "(0)");
  Lua(strOp38 + "('x')");
  EXPECT_EQ(UiEventTexts(195), (std::vector<std::string>{"0,0", "0,0"}));
  EXPECT_EQ(Guarded().size(), 1u);

  Lua(SCRAMBLED("ItemLua_ShowRemind20827") + "()");
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"500"});
  Lua(SCRAMBLED("ItemLua_PageForList") + "(1)");
  EXPECT_EQ(UiEventTexts(192), std::vector<std::string>{"24,0,120"});
  EXPECT_TRUE(Logic().GetScriptFlag());
  Lua(SCRAMBLED("ItemLua_PageForList") + "('1')");
  EXPECT_FALSE(Logic().GetScriptFlag());

  Lua(SCRAMBLED("ItemLua_OpenTradeValue") + "()");
  // The two "0,0" events from above are still recorded under 195, so only the last entry belongs
  // to this call.
  EXPECT_EQ(UiEventTexts(195).back(), "0,1");
  // With this attribute at 1 the same script function calls the stall module's KeepTradeTime.
  Player().SetAttribute(142, 1);
  Lua(SCRAMBLED("ItemLua_OpenTradeValue") + "()");
  EXPECT_EQ(Calls(ModuleKey(itemwise_keys::MOD_TRADE_STALL), "KeepTradeTime").size(), 1u);
}

TEST_F(ScriptFunctions, AnItemsTipGoesToTheTipScriptAsOneQuotedText) {
  const std::string strTip = SCRAMBLED("ItemLua_ShowItemTip");
  // Taken before the first call and compared after the last, so an instance left over from either
  // the valid or the refused call would raise the count.
  const int nLiveBefore = Pack().Items().LiveInstances();
  Lua(strTip + "(" + std::to_string(kPotion) + ")");
  ASSERT_EQ(UiEventTexts(129).size(), 1u);
  const std::string strText = UiEventTexts(129)[0];
  // The event text is a Lua argument list, an empty first string and then the tip. An unescaped
  // quote or line break inside the tip would end the string early and make the script fail.
  EXPECT_EQ(strText.rfind("'', '", 0), 0u) << strText;
  EXPECT_EQ(strText.back(), '\'');
  EXPECT_TRUE(Calls("UI", "ScriptError").empty()) << "the text stays one argument";
  Lua(strTip + "('x')");
  EXPECT_EQ(UiEventTexts(129).size(), 1u);
  EXPECT_EQ(Pack().Items().LiveInstances(), nLiveBefore) << "the tip's item is released";
}

TEST_F(ScriptFunctions, ACastOnATargetRestoresThePreviousTarget) {
  Actors().SetTarget(11);
  // 20 is below the skill's first cost of 50, which brings up the cost reminder. The target must
  // be put back in this case too.
  Player().SetAttribute(105, 20);
  Lua(SCRAMBLED("ItemLua_CastSkillOn") + "(22, " + std::to_string(kSkill) + ")");
  std::vector<std::int64_t> targets;
  for (const harness::RecordedCall& call : Calls("ActorMgr", "SetCurTarget")) targets.push_back(call.Int("gid"));
  // Target 22 is set for the cast and 11 is put back after it. Leaving out the second call would
  // leave the player aiming at the cast's target.
  EXPECT_EQ(targets, (std::vector<std::int64_t>{22, 11}));
  EXPECT_EQ(AllReminders().front(), 20311) << "the cost reminder first";
  EXPECT_NE(RemindTexts().front().find("Blink"), std::string::npos);
}

TEST_F(ScriptFunctions, TheWornCounterpartOfABagEquipment) {
  Put(1, 6, kSword, 1);
  const std::string strName = SCRAMBLED("ItemLua_WornCounterpartName");
  EXPECT_EQ(Results(strName, "1, 6"), "string:") << "nothing worn at its part";
  // The counterpart's cell is the item's part: the sword in bag cell 6 has part 4, so the worn
  // item is looked up in cell 4 of container 3.
  Put(3, 4, kSword, 1);
  const std::string strText = LuaString(strName + "(1, 6)");
  EXPECT_EQ(strText.rfind(Logic().GetQualityTag(2), 0), 0u) << "the worn item's quality tag first";
  EXPECT_EQ(Results(strName, "3, 4"), "string:") << "never for the worn container";
  // A missing index still answers with an empty string, so the script can join the result to other
  // text without testing for nil.
  EXPECT_EQ(Results(strName, "1"), "string:");
}

}  // namespace
