// Washing and raising through the stand-in host beside the real item
// logic: the cells and their materials, the success rate, the checks and
// requests, the replies and the results.
#include "contracts/Gearwright.h"
#include "tests/equipment/UpgradeToolTest.h"

namespace {
using namespace upgradetest;
using namespace equip_tables;

// AddRecords gives kSameKind the same name and quality as kEquip, while each of the other two ids
// differs from it in exactly one of them. A refused material therefore points at a single cause.
constexpr int kEquip = 15005001, kSameKind = 15005002, kOtherKind = 15005003, kOtherQuality = 15005004;
constexpr int kHerb = 20100050;
constexpr int kStone = raise_row::kStoneId;
constexpr int kEquipCell = 2, kStoneCell = 30;
constexpr int kWash = 1659, kRaise = 1660;

// Builds the table row that sets the costs: a wash takes 100 silver and 2 stones, a raise 200
// silver and 3 stones. The cost test uses amounts one below these numbers, so changing them here
// means changing its cases too.
std::string RaiseRow(int nLv1, int nLv2, int nLv3, int nAdd) {
  std::string row(raise_row::kSize, '\0');
  Put16(row, 0, raise_row::kKey);
  Put32(row, raise_row::kWashMoney, 100);
  Put32(row, raise_row::kRaiseMoney, 200);
  Put32(row, raise_row::kWashItemNum, 2);
  Put32(row, raise_row::kRaiseItemNum, 3);
  Put32(row, raise_row::kWashLv1Rate, nLv1);
  Put32(row, raise_row::kWashLv2Rate, nLv2);
  Put32(row, raise_row::kWashLv3Rate, nLv3);
  Put32(row, raise_row::kWashAddRate, nAdd);
  return row;
}

// A lock time of -1 stands for a lock that holds now, and 0x7FFFFFFF for one that still has to run
// out. The placing test expects different answers to the two.
stItemSpec Equip(int nId, int nGrade = 1, int nLockTime = 0) {
  stItemSpec spec(nId);
  spec.block8[upgrade_block::kGrade] = nGrade;
  spec.nLockTime = nLockTime;
  return spec;
}

class EquipRaiseTest : public UpgradeToolTest {
 protected:
  void AddRecords() override {
    AddEquipRecord(kEquip, "青云甲", 2);
    AddEquipRecord(kSameKind, "青云甲", 2);
    AddEquipRecord(kOtherKind, "赤霞甲", 2);
    AddEquipRecord(kOtherQuality, "青云甲", 3);
    AddGeneralRecord(kHerb, 0, "草药");
    AddGeneralRecord(kStone, 0, "晋级石");
  }
  void BeforeStart() override {
    // The base rates are 20, 30 and 40, and every material adds 15. The rate test's expected
    // numbers come from these four values.
    Host().ResourceMgr().AddTable(raise_row::kTable, static_cast<int>(raise_row::kSize)).AddRow(RaiseRow(20, 30, 40, 15));
  }
  void SetUp() override {
    UpgradeToolTest::SetUp();
    Lua("host.add_container(1659, 0, 1); host.add_container(1660, 0, 1)");
    // These functions stand in for the dialog script. The module only announces that a dialog is
    // wanted, and the script opens it by calling back, so without them Npc() would open nothing.
    // What the module reports is kept in shown: [0] is the stones held, [1] the rate, button the
    // button state.
    Lua("shown = {} function OnOpenEquipRaiseDlg(n) shown.open = n; if n == 1 then lua_OpenEquipWashUI(1) "
        "else lua_OpenEquipRaiseUI(1) end end "
        "function EnableEquipRaiseButton(n) shown.button = n end "
        "function OnUpdateEquipRaiseDlg(kind, n) shown[kind] = n end");
    // The cost is met from both sums together: 60 + 60 covers a wash at 100, though neither does
    // alone. It is short of a raise at 200, so the test that sends a raise sets more.
    SetSilver(60, 60);
    PutBag(kStoneCell, {kStone, 5});
    PutBag(kEquipCell, Equip(kEquip));
  }
  IEquipRaise* Module() { return ModuleAs<IEquipRaise>(Host().Module(keys::kEquipRaise)); }
  int Rate() { return static_cast<int>(LuaNumber("shown[1]")); }
  // Materials of the same kind in bag cells 10, 11, ...
  void PutMaterials(int nCount, int nGrade = 1) {
    for (int i = 0; i < nCount; ++i) PutBag(10 + i, Equip(kSameKind, nGrade));
  }
  // Four bytes, for example 01 FF 02 01 for bag cell 2. The explicit length of 2 keeps the
  // literal's bytes apart from the index that is appended.
  static std::string Pos(int nIndex) { return std::string("\x01\xFF", 2) + static_cast<char>(nIndex) + '\x01'; }
};

TEST_F(EquipRaiseTest, TheNpcFunctionsOpenTheDialogsAndShowTheStonesHeld) {
  Npc(equip::raise::kNpcWash);
  EXPECT_EQ(UiEventTexts(485), std::vector<std::string>{"1"});
  EXPECT_TRUE(Module()->IsDlgOpen());
  EXPECT_EQ(LuaNumber("shown[0]"), 5);
  EXPECT_EQ(LuaNumber("shown.button"), 0);
  Npc(equip::raise::kNpcRaise);
  EXPECT_EQ(UiEventTexts(485).back(), "3");
  // Both dialogs are open by now, since opening the raise did not close the wash. IsDlgOpen() has
  // to stay true until the second one is closed too.
  Lua("lua_OpenEquipWashUI(0)");
  // The raise dialog is still open.
  EXPECT_TRUE(Module()->IsDlgOpen());
  Lua("lua_OpenEquipRaiseUI(0)");
  EXPECT_FALSE(Module()->IsDlgOpen());
  Lua("info = lua_GetEquipRaiseInfo(1)");
  EXPECT_EQ(LuaNumber("info.RaiseMoney"), 200);
  EXPECT_EQ(LuaNumber("info.WashAddRate"), 15);
  EXPECT_EQ(LuaNumber("info.WashLV3Rate"), 40);
}

TEST_F(EquipRaiseTest, TheRateGrowsWithEachMaterialWithinItsBounds) {
  Npc(equip::raise::kNpcWash);
  struct Case {
    int nGrade, nMaterials, nRate;
  };
  // Grade 1 starts at 30, so three materials give 30 + 3 * 15 = 75, and five would give 105 but
  // are held at 100. Grade 0 starts at 20, so one material gives 35. Grade 3 has no base rate:
  // nothing without materials, 30 with two.
  for (const Case& c : {Case{1, 0, 30}, Case{1, 3, 75}, Case{1, 5, 100}, Case{0, 1, 35}, Case{3, 0, 0}, Case{3, 2, 30}}) {
    SCOPED_TRACE(std::to_string(c.nGrade) + "/" + std::to_string(c.nMaterials));
    PutBag(kEquipCell, Equip(kEquip, c.nGrade));
    Moved(1, kEquipCell, kWash, 0);
    PutMaterials(c.nMaterials, c.nGrade);
    for (int i = 0; i < c.nMaterials; ++i) Moved(1, 10 + i, kWash, 1 + i);
    EXPECT_EQ(Rate(), c.nRate);
    EXPECT_EQ(LuaNumber("shown.button"), 1);
    // Clicking the dialog's first cell takes the equipment out again, which brings the rate back
    // to 0 and lets the next case start from an empty dialog.
    Click(kWash, 0);
    EXPECT_EQ(Rate(), 0);
  }
}

TEST_F(EquipRaiseTest, PlacingChecksTheEquipmentAndItsMaterials) {
  PutBag(3, {kHerb});
  PutBag(4, Equip(kEquip, 1, -1));
  PutBag(5, Equip(kSameKind, 1, 0x7FFFFFFF));
  PutBag(6, Equip(kOtherKind));
  PutBag(7, Equip(kOtherQuality));
  PutBag(8, Equip(kSameKind, 2));
  PutBag(9, Equip(kSameKind, 1));
  struct Case {
    const char* szWhat;
    int nIndex, nCell;
    std::vector<int> reminders;
    bool bTaken;
  };
  // The accepted case has to stay last. It fills cell 1, which the refusals before it aim at, and
  // it takes a reference on bag cell 9, which the case for the cell beyond the dialog expects to
  // be free.
  const Case cases[] = {
      {"not equipment", 3, 0, {54136}, false},
      {"time-locked", 4, 0, {20158}, false},
      {"a material whose lock runs out", 5, 1, {20484}, false},
      {"a material of another kind", 6, 1, {}, false},
      {"a material of another quality", 7, 1, {}, false},
      {"a material of another grade, raising", 8, 1, {}, false},
      {"the equipment as its own material", kEquipCell, 2, {}, false},
      {"a cell beyond the dialog", 9, 6, {}, false},
      {"a material of the same kind and grade", 9, 1, {}, true},
  };
  Npc(equip::raise::kNpcRaise);
  Moved(1, kEquipCell, kRaise, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Host().Recorder().Clear();
    Moved(1, c.nIndex, kRaise, c.nCell);
    EXPECT_EQ(Reminders(), c.reminders);
    // The equipment already holds one reference from its own place in cell 0. Offering it as a
    // material must not add a second.
    EXPECT_EQ(Refs(c.nIndex), c.bTaken || c.nIndex == kEquipCell ? 1 : 0);
  }
  // Washing takes a material of another grade; the equipment itself may
  // have a lock that runs out.
  Lua("lua_OpenEquipRaiseUI(0); lua_OpenEquipWashUI(1)");
  PutBag(kEquipCell, Equip(kEquip, 1, 0x7FFFFFFF));
  Moved(1, kEquipCell, kWash, 0);
  // Bag cell 8 holds grade 2 and the equipment is grade 1. The raise dialog refused this same pair
  // above.
  Moved(1, 8, kWash, 1);
  EXPECT_EQ(Refs(kEquipCell), 1);
  EXPECT_EQ(Refs(8), 1);
  // A new equipment of another kind sends the materials back.
  PutBag(12, Equip(kOtherKind));
  Moved(1, 12, kWash, 0);
  EXPECT_EQ(Refs(8), 0);
  // Without the equipment no material is taken.
  Click(kWash, 0);
  Moved(1, 9, kWash, 1);
  EXPECT_EQ(Refs(9), 0);
}

TEST_F(EquipRaiseTest, AMarkedMaterialAsksFirstAndTheWashGoesOutOnce) {
  Npc(equip::raise::kNpcWash);
  PutBag(10, Equip(kSameKind));
  stItemSpec marked = Equip(kSameKind);
  // The card number is the mark: a material with a value here makes the wash ask through reminder
  // 55448 before it is sent.
  marked.data8[upgrade_data::kCardNumber] = 2;
  PutBag(11, marked);
  Moved(1, kEquipCell, kWash, 0);
  Moved(1, 10, kWash, 1);
  // Cell 2 is left empty on purpose. The request must list the materials without a gap, so this
  // one becomes the second entry and the count is 2, not 3.
  Moved(1, 11, kWash, 3);
  Host().Recorder().Clear();
  EXPECT_EQ(Box(equip::kAnswerWash), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{55448});
  EXPECT_TRUE(Requests().empty());
  // Answering 0 declines, and nothing is sent. The two accepted rounds that follow must yield one
  // request between them, because the first is still waiting for its reply.
  Lua("host.answer_remind(55448, 0)");
  EXPECT_TRUE(Requests().empty());
  Box(equip::kAnswerWash);
  Lua("host.answer_remind(55448, 1)");
  Box(equip::kAnswerWash);
  Lua("host.answer_remind(55448, 1)");
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 151);
  // Byte 0 is the operation, bytes 1 to 4 the equipment, byte 5 the number of materials, and four
  // bytes per material follow from byte 6. Each replacement is as long as what it covers, so the
  // body keeps its size.
  EXPECT_EQ(sent[0].body, Body({28}).replace(1, 4, Pos(kEquipCell)).replace(5, 1, "\x02").replace(6, 4, Pos(10))
                              .replace(10, 4, Pos(11)));

  Host().Recorder().Clear();
  EXPECT_EQ(Reply(equip::EQUIP_OP_WASH, 0, "\x01"), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"/C34洗练成功！"});
  ASSERT_NE(Items().GetItem(kWash, 0, 0), nullptr);
  EXPECT_EQ(Items().GetItem(kWash, 0, 0)->GetId(), kEquip);
  EXPECT_EQ(Refs(10), 0);
  EXPECT_EQ(Refs(11), 0);
  // One reference comes from the equipment's cell and one from the result shown in the wash
  // container.
  EXPECT_EQ(Refs(kEquipCell), 2);
  // Both materials are gone from the dialog, so the rate falls from 60 to the bare 30 of grade 1.
  // The items themselves stay in the test's bag, which is why cell 10 can be placed again below.
  EXPECT_EQ(Rate(), 30);
  // A failed wash uses the materials up all the same.
  Moved(1, 10, kWash, 1);
  Box(equip::kAnswerWash);
  Host().Recorder().Clear();
  // The length is given because a plain "\0" literal would convert to an empty string, and the
  // failure byte would be lost.
  Reply(equip::EQUIP_OP_WASH, 0, std::string("\0", 1));
  EXPECT_EQ(Texts(), std::vector<std::string>{"洗练失败！"});
  EXPECT_EQ(Refs(10), 0);
}

TEST_F(EquipRaiseTest, TheCostsAreCheckedInTheirOrderBeforeAnythingGoesOut) {
  PutMaterials(1);
  struct Case {
    const char* szWhat;
    bool bWash, bMaterial;
    int nSilver, nStones, nRemind;
  };
  // Each short amount is one below its cost, and 100 and 200 exactly are enough to get past the
  // silver check. The raise without a material has only 10 silver as well, which shows that the
  // material is checked first.
  const Case cases[] = {
      {"wash: silver", true, false, 99, 5, 20188},
      {"wash: stones", true, false, 100, 1, 20187},
      {"raise: no material, short of silver too", false, false, 10, 5, 20190},
      {"raise: silver", false, true, 199, 5, 20192},
      {"raise: stones", false, true, 200, 2, 20191},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Lua("lua_OpenEquipWashUI(0); lua_OpenEquipRaiseUI(0)");
    Lua(c.bWash ? "lua_OpenEquipWashUI(1)" : "lua_OpenEquipRaiseUI(1)");
    const int nElement = c.bWash ? kWash : kRaise;
    Moved(1, kEquipCell, nElement, 0);
    if (c.bMaterial) Moved(1, 10, nElement, 1);
    // An odd sum is split unevenly, 99 into 49 and 50, so the total stays exact.
    SetSilver(c.nSilver / 2, c.nSilver - c.nSilver / 2);
    PutBag(kStoneCell, {kStone, c.nStones});
    Host().Recorder().Clear();
    Box(c.bWash ? equip::kAnswerWash : equip::kAnswerRaise);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind});
    EXPECT_TRUE(Requests().empty());
  }
}

TEST_F(EquipRaiseTest, ARaiseSendsTheEquipmentAndOneMaterial) {
  Npc(equip::raise::kNpcRaise);
  SetSilver(100, 100);
  PutMaterials(1);
  Moved(1, kEquipCell, kRaise, 0);
  Moved(1, 10, kRaise, 1);
  // The button state is 3 with equipment and material in place. It drops to 2 once a successful
  // raise has used the material and only the equipment is left.
  EXPECT_EQ(LuaNumber("shown.button"), 3);
  Box(equip::kAnswerRaise);
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 152);
  EXPECT_EQ(sent[0].body, Body({29}).replace(1, 4, Pos(kEquipCell)).replace(5, 1, "\x01").replace(6, 4, Pos(10)));
  // An error leaves the cells as they are.
  EXPECT_EQ(Reply(equip::EQUIP_OP_RAISE, 20600), 1);
  EXPECT_EQ(Refs(10), 1);
  Box(equip::kAnswerRaise);
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(equip::EQUIP_OP_RAISE, 0), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"/C34晋级成功！"});
  EXPECT_EQ(Refs(10), 0);
  EXPECT_EQ(LuaNumber("shown.button"), 2);
  ASSERT_NE(Items().GetItem(kRaise, 0, 0), nullptr);
}

TEST_F(EquipRaiseTest, ClosingGivesBackEveryCellAndTheResult) {
  Npc(equip::raise::kNpcWash);
  SetSilver(100, 100);
  PutMaterials(2);
  Moved(1, kEquipCell, kWash, 0);
  Moved(1, 10, kWash, 1);
  Moved(1, 11, kWash, 2);
  // A bag click places nothing and goes no further.
  EXPECT_EQ(Click(1, 11), 1);
  Box(equip::kAnswerWash);
  Reply(equip::EQUIP_OP_WASH, 0, "\x01");
  // A material goes back in after the result has arrived, so that closing has equipment, material
  // and result to clear at once.
  Moved(1, 10, kWash, 1);
  Lua("lua_OpenEquipWashUI(0)");
  EXPECT_EQ(Refs(kEquipCell), 0);
  EXPECT_EQ(Refs(10), 0);
  EXPECT_EQ(Items().GetItem(kWash, 0, 0), nullptr);
  // With the dialog closed the click returns 0 instead of 1, leaving it to whoever else handles
  // bag clicks.
  EXPECT_EQ(Click(1, 11), 0);
  // A late answer of a closed dialog changes nothing.
  Reply(equip::EQUIP_OP_WASH, 0, "\x01");
  EXPECT_EQ(Items().GetItem(kWash, 0, 0), nullptr);
}

}  // namespace
