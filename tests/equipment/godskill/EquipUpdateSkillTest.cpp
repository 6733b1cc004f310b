// The god-skill upgrade through the stand-in host beside the real item
// logic: the dialog's state, the costs and the reserved materials, the
// checks and the request.
#include "contracts/Gearwright.h"
#include "tests/equipment/UpgradeToolTest.h"

namespace {
using namespace upgradetest;
using namespace equip_tables;
namespace row = godskill_row;

constexpr int kEquip = 15006001, kNoSkill = 15006002, kLastLevel = 15006003, kHuge = 15006004;
constexpr int kMaterial1 = 20200001, kMaterial2 = 20200002, kHerb = 20100050;
constexpr int kSkill = 501, kNextSkill = 502, kLastSkill = 601, kHugeSkill = 701;
constexpr int kEquipCell = 5;
constexpr int kDialog = 122;

// A skill row: the key of the next level plus 1, the two numbers shown and
// up to five {material, count}.
std::string SkillRow(int nId, int nNextPlus1, int nShown, int nSilver, std::vector<std::pair<int, int>> materials) {
  std::string r(row::kSize, '\0');
  Put32(r, row::kId, nId);
  Put32(r, row::kNextKey, nNextPlus1);
  Put16(r, row::kShown, nShown);
  Put32(r, row::kSilver, nSilver);
  for (std::size_t k = 0; k < materials.size(); ++k) {
    Put32(r, row::kMaterialIds + row::kMaterialStep * k, materials[k].first);
    Put16(r, row::kMaterialCounts + row::kMaterialStep * k, materials[k].second);
  }
  return r;
}

stItemSpec Equip(int nId, int nSkillId) {
  stItemSpec spec(nId);
  spec.block32[upgrade_block::kGodSkill] = nSkillId;
  return spec;
}

class EquipUpdateSkillTest : public UpgradeToolTest {
 protected:
  void AddRecords() override {
    for (int nId : {kEquip, kNoSkill, kLastLevel, kHuge}) AddEquipRecord(nId, "神兵");
    for (int nId : {kMaterial1, kMaterial2, kHerb}) AddGeneralRecord(nId, 0, "材料");
  }
  void BeforeStart() override {
    harness::CRecordTable& skills = Host().RecordLoader().AddTable(row::kFile, static_cast<int>(row::kSize));
    // Material 3 has no id, material 4 a negative one: neither is looked for.
    skills.AddRow(SkillRow(kSkill, kNextSkill + 1, 12, 300, {{kMaterial1, 3}, {kMaterial2, 2}, {0, 4}, {-5, 1}}));
    skills.AddRow(SkillRow(kNextSkill, kNextSkill + 2, 13, 400, {}));
    skills.AddRow(SkillRow(kLastSkill, 700, 20, 100, {}));
    skills.AddRow(SkillRow(kHugeSkill, kNextSkill + 1, 1, 0, {{kMaterial1, 32767}}));
  }
  void SetUp() override {
    UpgradeToolTest::SetUp();
    Lua("host.add_container(122, 0, 6)");
    Lua("shown = {} function OnOpenEquipUpdateSkillDlg(n) shown.open = n end "
        "function OnUpdateEquipUpdateSkill(a, b) shown.a = a; shown.b = b end");
    SetSilver(200, 200);
    PutBag(kEquipCell, Equip(kEquip, kSkill));
    PutBag(20, {kMaterial1, 2});
    PutBag(21, {kMaterial1, 1});
    PutBag(22, {kMaterial2, 1});
  }
  IEquipUpdateSkill* Module() { return ModuleAs<IEquipUpdateSkill>(Host().Module(keys::kEquipUpdateSkill)); }
  IItemInstance* Cell(int nCell) { return Items().GetItem(kDialog, 0, nCell); }
  void OpenAndPlace(int nIndex = kEquipCell) {
    Npc(equip::godskill::kNpcFunction);
    Drop(1, nIndex, kDialog, 0);
  }
};

TEST_F(EquipUpdateSkillTest, TheDialogHoldsItsStateWhileOpenAndOnlyThen) {
  EXPECT_EQ(Npc(equip::godskill::kNpcFunction), 1);
  EXPECT_TRUE(Module()->IsUpdateSkillDlgOpen());
  EXPECT_EQ(LuaNumber("shown.open"), 1);
  EXPECT_EQ(EnteredStates(), "60");
  Lua("UpdateSkillClearUI()");
  EXPECT_FALSE(Module()->IsUpdateSkillDlgOpen());
  EXPECT_EQ(EnteredStates(), "");
  // The actor may not: a hint and nothing opens, by the NPC or the interface.
  Lua("host.set_actor{refuse={38}}");
  Host().Recorder().Clear();
  EXPECT_EQ(Npc(equip::godskill::kNpcFunction), 1);
  Module()->OpenUpdateSkillDlg();
  EXPECT_FALSE(Module()->IsUpdateSkillDlgOpen());
  EXPECT_EQ(Hints(), (std::vector<std::string>{"当前状态无法执行技能升级操作！", "当前状态无法执行技能升级操作！"}));
  EXPECT_TRUE(UiEventTexts(653).empty());
  // Without an actor there is nothing to ask.
  Lua("host.set_actor{main=false}");
  Module()->OpenUpdateSkillDlg();
  EXPECT_TRUE(Module()->IsUpdateSkillDlgOpen());
}

TEST_F(EquipUpdateSkillTest, AnEquipmentShowsItsCostsAndReservesTheMaterialsFound) {
  OpenAndPlace();
  EXPECT_EQ(LuaNumber("shown.a"), 12);
  EXPECT_EQ(LuaNumber("shown.b"), 300);
  ASSERT_NE(Cell(0), nullptr);
  EXPECT_EQ(Cell(0)->GetId(), kEquip);
  ASSERT_NE(Cell(1), nullptr);
  ASSERT_NE(Cell(2), nullptr);
  EXPECT_EQ(Cell(1)->GetId(), kMaterial1);
  EXPECT_EQ(Cell(2)->GetId(), kMaterial2);
  EXPECT_EQ(Cell(3), nullptr);
  EXPECT_EQ(Cell(4), nullptr);
  // Material 1 is found whole, material 2 only in part: only its cell is marked short.
  EXPECT_EQ(Cell(1)->GetField(11), 0);
  EXPECT_EQ(Cell(2)->GetField(11), 1);
  EXPECT_EQ(Reserved(20), 2);
  EXPECT_EQ(Reserved(21), 1);
  EXPECT_EQ(Reserved(22), 1);
  EXPECT_EQ(DrawCell(kDialog, 2), 1);
  EXPECT_EQ(DrawCell(kDialog, 3), 0);
  Lua("UpdateSkillEquipRequest(0)");
  EXPECT_EQ(Reminders(), std::vector<int>{22815});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EquipUpdateSkillTest, TheRequestIsCheckedInOrderAndGoesOutOnce) {
  PutBag(23, {kMaterial2, 1});
  PutBag(6, Equip(kLastLevel, kLastSkill));
  OpenAndPlace();
  SetSilver(100, 199);
  Lua("UpdateSkillEquipRequest(0)");
  SetSilver(100, 200);
  Drop(1, 6, kDialog, 0);
  Lua("UpdateSkillEquipRequest(0)");
  EXPECT_EQ(Reminders(), (std::vector<int>{20926, 22816}));
  EXPECT_TRUE(Requests().empty());

  Drop(1, kEquipCell, kDialog, 0);
  Lua("UpdateSkillEquipRequest(1); UpdateSkillEquipRequest()");
  EXPECT_TRUE(Requests().empty());
  Lua("UpdateSkillEquipRequest(0); UpdateSkillEquipRequest(0)");
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 156);
  EXPECT_EQ(sent[0].body, Body({31, 1, 1, 1, kEquipCell, 1}));

  // Only a reply that reports the upgrade done shows the next level.
  std::string done(5, '\0');
  done[0] = 1;
  PutBag(kEquipCell, Equip(kEquip, kNextSkill));
  std::string notDone = done;
  notDone[1] = 1;
  EXPECT_EQ(Reply(equip::EQUIP_OP_GODSKILL_UPGRADE, 0, notDone), 0);
  EXPECT_EQ(LuaNumber("shown.a"), 12);
  Reply(equip::EQUIP_OP_GODSKILL_UPGRADE, 0, done);
  EXPECT_EQ(LuaNumber("shown.a"), 13);
  // The answer lets the next one go; an error is shown.
  EXPECT_EQ(Reply(equip::EQUIP_OP_GODSKILL_UPGRADE, 20900), 1);
  EXPECT_EQ(Reminders(), (std::vector<int>{20926, 22816, 20900}));
}

TEST_F(EquipUpdateSkillTest, ClosingUnlocksExactlyTheCellsItLocked) {
  // Another tool holds cell 15 reserved, ahead of the free ones.
  PutBag(15, {kMaterial1, 4});
  Items().GetContainer(1, 0)->SetReserved(15, 4);
  // Closed before anything was shown: nothing is unlocked.
  Lua("UpdateSkillClearUI()");
  EXPECT_EQ(Reserved(15), 4);
  OpenAndPlace();
  EXPECT_EQ(Reserved(20), 2);
  EXPECT_EQ(Reserved(15), 4);
  // A new equipment gives the old reservations back before it takes its own.
  PutBag(7, Equip(kNoSkill, kNextSkill));
  Drop(1, 7, kDialog, 0);
  EXPECT_EQ(Reserved(20), 0);
  EXPECT_EQ(Reserved(22), 0);
  Drop(1, kEquipCell, kDialog, 0);
  EXPECT_EQ(Reserved(22), 1);
  Lua("UpdateSkillClearUI()");
  for (int nCell : {20, 21, 22}) EXPECT_EQ(Reserved(nCell), 0) << nCell;
  EXPECT_EQ(Reserved(15), 4);
  EXPECT_EQ(Refs(kEquipCell), 0);
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(EnteredStates(), "");
}

TEST_F(EquipUpdateSkillTest, OnlyBagEquipmentWithAGodSkillIsTaken) {
  PutBag(8, Equip(kNoSkill, 0));
  PutBag(9, Equip(kNoSkill, -3));
  PutBag(10, {kHerb});
  Npc(equip::godskill::kNpcFunction);
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, 8, kDialog, 0), 1);
  EXPECT_EQ(Click(1, 9), 1);
  EXPECT_EQ(Drop(1, 10, kDialog, 0), 0);
  EXPECT_EQ(Drop(1, kEquipCell, kDialog, 1), 0);
  EXPECT_EQ(Reminders(), (std::vector<int>{20781, 20781}));
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(Click(1, kEquipCell), 1);
  EXPECT_NE(Cell(0), nullptr);
}

TEST_F(EquipUpdateSkillTest, AHugeNeedTakesNoMoreThanTheBagHolds) {
  PutBag(11, Equip(kHuge, kHugeSkill));
  for (int i = 40; i < 120; ++i) PutBag(i, {kMaterial1, 1});
  OpenAndPlace(11);
  ASSERT_NE(Cell(1), nullptr);
  EXPECT_EQ(Cell(1)->GetField(11), 1);
  EXPECT_EQ(Reserved(119), 1);
  EXPECT_EQ(Reserved(20), 2);
  Lua("UpdateSkillClearUI()");
  EXPECT_EQ(Reserved(119), 0);
}

}  // namespace
