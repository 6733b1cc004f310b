// Equipment repair through the stand-in host beside the real item logic
// (its reference items in the dialog cell).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "host/ui/UICallbacks.h"
#include "tests/equipment/EquipItemsTest.h"

namespace {
using equiptest::ItemRecord;
using testsupport::Put16;

constexpr int kSword = 15004001, kShield = 15004002, kHerb = 2030001;

class EquipAttrRepairTest : public equiptest::EquipItemsTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartWith({ItemRecord("general", {{"id", kHerb}, {"class", 58}, {"sub_type", 197}})},
              {ItemRecord("equipment", {{"id", kSword}}), ItemRecord("equipment", {{"id", kShield}})});
    Lua("host.add_container(2, 0, 10); host.add_container(7, 0, 4)");
    Lua("function OnOpenEquipRepairDlg(n) opened = n end");
  }
  IEquipAttrRepair* Module() { return ModuleAs<IEquipAttrRepair>(Host().Module(keys::kEquipAttrRepair)); }
  IItemContainer* Container(int nType) { return Host().Pack<harness::CItemsPack>().Items().GetContainer(nType, 0); }
  int Locked(int nIndex) { return Container(1)->GetItem(nIndex)->GetField(ITEM_FIELD_RESERVED); }
  IItemInstance* DialogItem() { return Container(7)->GetItem(0); }
  void Open() {
    EXPECT_EQ(Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, equip::kNpcRepair), 1);
    Lua("lua_EquipRepair_OpenUI(1)");
  }
  int Drop(int nSrcContainer, int nSrcIndex) {
    stDropRecord drop;
    drop.nSrcContainer = nSrcContainer;
    drop.nSrcIndex = nSrcIndex;
    drop.nDstContainer = 7;
    drop.nDstIndex = 0;
    return Host().Callback(UICB_DROP, 0, &drop);
  }
  int Click(int nKind, int nContainer, int nIndex) {
    stCellRef cell;
    cell.nContainer = nContainer;
    cell.nIndex = nIndex;
    return Host().Callback(nKind, 0, &cell);
  }
  std::vector<std::string> Requests() { return RequestBodies(keys::kLoginMgr, "SendMsg", equip::MSG_EQUIP_OP); }
  int Reply(int nErr) {
    std::string body(3, '\0');
    Put16(body, 0, nErr);
    body[2] = static_cast<char>(equip::EQUIP_OP_ATTR_REPAIR);
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, body);
  }
};

TEST_F(EquipAttrRepairTest, TheDialogHoldsOneEquipmentWithItsWholeStackLocked) {
  Put(1, 4, kSword, 3);
  Put(1, 5, kShield);
  Put(1, 6, kHerb);
  Open();
  EXPECT_EQ(LuaNumber("opened"), 1);
  EXPECT_TRUE(Module()->IsDlgOpen());
  EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "2");
  EXPECT_EQ(Drop(1, 4), 1);
  ASSERT_NE(DialogItem(), nullptr);
  EXPECT_EQ(DialogItem()->GetId(), kSword);
  EXPECT_EQ(Locked(4), 3);
  // A second equipment takes the cell: the first one's bag cell is free again.
  EXPECT_EQ(Click(UICB_CELL_USE, 1, 5), 1);
  EXPECT_EQ(DialogItem()->GetId(), kShield);
  EXPECT_EQ(Locked(4), 0);
  EXPECT_EQ(Locked(5), 1);
  // Not equipment: refused, the cell keeps what it shows.
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, 6), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{54159});
  EXPECT_EQ(DialogItem()->GetId(), kShield);
  // The shortcut bar is left alone while the dialog is open.
  Put(2, 1, kHerb);
  EXPECT_EQ(Click(UICB_CELL_USE, 2, 1), 1);
  EXPECT_EQ(Click(UICB_CELL_CLICK, 2, 1), 1);
  // Closing gives the equipment back and leaves the state.
  Lua("lua_EquipRepair_OpenUI(0)");
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_EQ(Locked(5), 0);
  EXPECT_EQ(DialogItem(), nullptr);
  EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "");
  EXPECT_EQ(Click(UICB_CELL_CLICK, 2, 1), 0);
  EXPECT_EQ(Click(UICB_CELL_USE, 1, 4), 0);
}

TEST_F(EquipAttrRepairTest, ARequestAtMostEvery3000Ms) {
  Put(1, 4, kSword, 2);
  Open();
  Lua("lua_EquipRepair_Repair()");
  EXPECT_EQ(Reminders(), std::vector<int>{54163});
  EXPECT_TRUE(Requests().empty());
  Drop(1, 4);
  Host().Recorder().Clear();
  // The first request goes out whatever the clock reads.
  Lua("lua_EquipRepair_Repair()");
  ASSERT_EQ(Requests().size(), 1u);
  const unsigned char kBody[] = {14, 1, 0xFF, 4, 1};
  EXPECT_EQ(Requests()[0].substr(0, 5), std::string(reinterpret_cast<const char*>(kBody), 5));
  Host().Frame(2999);
  Lua("lua_EquipRepair_Repair()");
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Reminders(), std::vector<int>{54162});
  Host().Frame(1);
  Lua("lua_EquipRepair_Repair()");
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(EquipAttrRepairTest, TheRepliesEmptyTheDialogOnlyOnSuccessAndOnlyWhileItIsOpen) {
  Put(1, 4, kSword);
  Open();
  Drop(1, 4);
  Host().Recorder().Clear();
  // An error keeps the equipment, shown and locked.
  EXPECT_EQ(Reply(31001), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{31001});
  EXPECT_NE(DialogItem(), nullptr);
  EXPECT_EQ(Locked(4), 1);
  EXPECT_EQ(Reply(0), 1);
  EXPECT_EQ(Reminders(), (std::vector<int>{31001, 54164}));
  EXPECT_EQ(DialogItem(), nullptr);
  EXPECT_EQ(Locked(4), 0);
  // A late success after the dialog closed leaves another tool's cell alone.
  Lua("lua_EquipRepair_OpenUI(0)");
  Put(7, 0, kShield);
  EXPECT_EQ(Reply(0), 1);
  EXPECT_NE(DialogItem(), nullptr);
  // Another operation's reply is not this module's.
  std::string body(3, '\0');
  body[2] = static_cast<char>(equip::EQUIP_OP_GODBLESS_CAST);
  Lua("host.watch_dispatch(2700, 22)");
  Host().DeliverMessage(equip::MSG_EQUIP_OP, body);
  const int nId = Host().Module(keys::kEquipAttrRepair)->GetId();
  int nSeen = 0;
  for (const harness::RecordedCall& call : Calls("Dispatch", "Result")) {
    if (call.Int("module") != nId) continue;
    ++nSeen;
    EXPECT_EQ(call.Int("result"), 0);
  }
  EXPECT_EQ(nSeen, 1);
}

TEST_F(EquipAttrRepairTest, ReleaseUnlocksTheShownEquipmentAndLeavesTheState) {
  Put(1, 4, kSword);
  Open();
  Drop(1, 4);
  ASSERT_EQ(Locked(4), 1);
  // The release of this module alone (the item logic empties the bag at its own).
  Host().ModuleMgr().SendEventTo(0, Host().Module(keys::kEquipAttrRepair)->GetId(), EVENT_MODULE_RELEASE_CLASS,
                                 EVENT_MODULE_RELEASE_ID, 0, 0, 0, 0);
  EXPECT_EQ(Locked(4), 0);
  EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "");
}

}  // namespace
