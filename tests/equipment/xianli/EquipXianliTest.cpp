// Xianli washing and stacking through the stand-in host beside the real
// item logic: the two dialogs and their blanks, the material checks and the
// requests by type, the drag of a blank or a stone onto equipment, and the
// Xianli text of an equipment.
#include <random>

#include "contracts/Gearwright.h"
#include "tests/equipment/UpgradeToolTest.h"

namespace {
using namespace upgradetest;
using namespace equip_tables;
namespace xl = equip::xianli;
namespace rows = xianli_rows;

// Blank A fits wear position 1, blank B position 2.
constexpr int kBlankA = 15340198, kBlankB = 15440298, kBlankC = 14940398;
// The stone is dragged onto an equipment that already has Xianli and needs no dialog.
constexpr int kStone = 20747825;
// The materials named in blank A's description row, for washing, stacking and the third use.
constexpr int kWashA = 20747821, kStackA = 20747818, kThirdA = 20747830;
constexpr int kSword = 15007001, kHelmet = 15007002;
constexpr int kHerb = 20100050;
// Container 121 has cell 0 for the wash dialog and cell 1 for the stack dialog.
constexpr int kDialog = 121, kWorn = 3;
constexpr int kAttrAttack = 3, kAttrLongName = 101;  // names of 8 and 12 GBK bytes

// The row that ties a blank to its three materials. A blank without such a row cannot be checked,
// so the dialogs send nothing for it.
std::string DescRow(int nBlank, int nThird, int nWash, int nStack) {
  std::string r(rows::kDescSize, '\0');
  Put32(r, rows::kDescId, nBlank);
  Put32(r, rows::kDescMaterial3, nThird);
  Put32(r, rows::kDescWashMaterial, nWash);
  Put32(r, rows::kDescStackMaterial, nStack);
  return r;
}

std::string AttrRow(int nAttr, int nDivisor, int nMultiplier) {
  std::string r(rows::kAttrSize, '\0');
  Put32(r, rows::kAttrId, nAttr);
  Put32(r, rows::kAttrDivisor, nDivisor);
  Put32(r, rows::kAttrMultiplier, nMultiplier);
  return r;
}

// One attribute of a blank or equipment, with the two numbers shown beside its name. Attribute 0
// marks an empty entry, which is skipped wherever entries are shown.
struct stEntry {
  int nAttr, nValue, nSecond;
};
// An item with Xianli data: the stack level, the progress and the entries
// (the count written is the entries' unless given).
stItemSpec Xianli(int nId, int nLevel, std::vector<stEntry> entries, int nCount = -1) {
  stItemSpec wanted(nId);
  wanted.block16[upgrade_block::kXianliLevel] = nLevel;
  // The progress is always 7, which ProcessCount() gives in front of the level.
  wanted.block16[upgrade_block::kXianliProgress] = 7;
  wanted.block16[upgrade_block::kXianliCount] = nCount >= 0 ? nCount : static_cast<int>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entry i lies kXianliEntrySize * i bytes after the first. The attribute is a single byte,
    // both numbers are 16 bits.
    const std::size_t nAt = upgrade_block::kXianliEntries + upgrade_block::kXianliEntrySize * i;
    wanted.block8[nAt] = entries[i].nAttr;
    wanted.block16[nAt + upgrade_block::kXianliEntryValue] = entries[i].nValue;
    wanted.block16[nAt + upgrade_block::kXianliEntrySecond] = entries[i].nSecond;
  }
  return wanted;
}

// Opens the dialogs through an NPC, puts bag items in by drop or click, and also offers the drag
// without a dialog. Every test starts from the same bag, in which the cell names say what state an
// item is in.
class EquipXianliTest : public UpgradeToolTest {
 protected:
  static constexpr int kFresh = 10, kWashed = 11, kFull = 12, kZeroValues = 13;
  static constexpr int kSwordCell = 20, kHelmetCell = 21, kStoneCell = 22, kBlankBCell = 23;

  // The last number is the wear position: the sword shares position 1 with blank A, the helmet
  // position 2 with blank B.
  void AddRecords() override {
    AddEquipRecord(kBlankA, "胚子", 1, 1);
    AddEquipRecord(kBlankB, "胚子", 1, 2);
    AddEquipRecord(kBlankC, "胚子", 1, 3);
    AddEquipRecord(kSword, "长剑", 1, 1);
    AddEquipRecord(kHelmet, "头盔", 1, 2);
    for (int nId : {kStone, kWashA, kStackA, kThirdA, kHerb}) AddGeneralRecord(nId, 0, "材料");
  }
  // Only blank A gets a description and only one attribute gets factors, so the tests can also
  // show what happens where a row is absent.
  void BeforeStart() override {
    harness::CRecordTable& desc = Host().RecordLoader().AddTable(rows::kDescFile, static_cast<int>(rows::kDescSize));
    desc.AddRow(DescRow(kBlankA, kThirdA, kWashA, kStackA));
    harness::CRecordTable& attrs = Host().RecordLoader().AddTable(rows::kAttrFile, static_cast<int>(rows::kAttrSize));
    attrs.AddRow(AttrRow(kAttrAttack, 2, 3));
  }
  void SetUp() override {
    UpgradeToolTest::SetUp();
    Lua("host.add_container(121, 0, 2)");
    // These Lua functions stand for the dialog's own and keep the last number each was given. A
    // field that stays nil was never reported.
    Lua("shown = {} function OnOpenEquipXianliXPDlg(n) shown.xp = n end "
        "function OnOpenEquipXianliDJDlg(n) shown.dj = n end "
        "function OnUpdateEquipXianliXP(n) shown.xpn = n end "
        "function OnUpdateEquipXianliDJ(n) shown.djn = n end");
    PutBag(kFresh, Xianli(kBlankA, 0, {}));
    // Washed at level 3, with an empty entry between two real ones, so a reader that stops at the
    // first empty entry would miss the last.
    PutBag(kWashed, Xianli(kBlankA, 3, {{kAttrAttack, 5, 50}, {0, 9, 9}, {kAttrLongName, 4, 40}}));
    // Level 20 is the full stack, at which nothing more is sent.
    PutBag(kFull, Xianli(kBlankA, 20, {{kAttrAttack, 5, 50}}));
    // It has an entry, but with both values 0, and therefore still counts as fresh.
    PutBag(kZeroValues, Xianli(kBlankA, 0, {{kAttrAttack, 0, 0}}));
    PutBag(kSwordCell, Xianli(kSword, 0, {}));
    // The helmet has Xianli and the sword has none, which decides where the stone may go.
    PutBag(kHelmetCell, Xianli(kHelmet, 0, {{kAttrAttack, 2, 0}}));
    PutBag(kStoneCell, {kStone, 3});
    PutBag(kBlankBCell, Xianli(kBlankB, 0, {}));
    // One of each material in cells 30 to 32; a test removes them to see the reminders.
    PutBag(30, {kWashA, 1});
    PutBag(31, {kStackA, 1});
    PutBag(32, {kThirdA, 1});
  }
  IEquipXianli* Module() { return ModuleAs<IEquipXianli>(Host().Module(keys::kEquipXianli)); }
  IItemInstance* Cell(int nCell) { return Items().GetItem(kDialog, 0, nCell); }
  // The NPC decides the cell: 1 for the stack dialog, otherwise 0. Clearing the recorder drops
  // what the opening itself caused.
  void OpenWith(int nNpc, int nBagCell) {
    Npc(nNpc);
    Drop(1, nBagCell, kDialog, nNpc == xl::kNpcStack ? 1 : 0);
    Host().Recorder().Clear();
  }
  // Joins the three Lua results with bars, so an index without an entry reads "|0|0".
  std::string Property(int n) {
    return LuaString("(function() local a, b, c = XianliGetPropertyBySN(" + std::to_string(n) +
                     ") return a .. '|' .. b .. '|' .. c end)()");
  }
  std::string ProcessCount() {
    return LuaString("(function() local a, b = XianliGetProcessCount() return a .. ',' .. b end)()");
  }
  // The drag mode: the pick-up of a bag cell, the drop onto another.
  struct stCellPos {
    int nContainer, nIndex;
  };
  // Returns 1 when the drag begins. The position always names the bag, and its address is valid
  // only during the call.
  int PickUp(int nBagCell) {
    stCellPos pos{1, nBagCell};
    return Send(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(BagItem(nBagCell)),
                reinterpret_cast<EventParam>(&pos));
  }
  // Names the dragged item, the target and the target's bag cell; nothing is sent unless PickUp()
  // armed the drag before.
  int DropOn(int nDragged, int nTarget) {
    stCellPos pos{1, nTarget};
    return Send(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, reinterpret_cast<EventParam>(BagItem(nDragged)), 0,
                reinterpret_cast<EventParam>(BagItem(nTarget)), reinterpret_cast<EventParam>(&pos));
  }
  int UseEnded() { return Send(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED); }
  // Only the calls that set or reset the cursor, in order. Setting it after a cancel is kept apart
  // from setting it directly.
  std::vector<std::string> Cursors() {
    std::vector<std::string> out;
    for (const harness::RecordedCall& call : Calls("UI")) {
      if (call.strOp == "SetCursor" || call.strOp == "SetCursorAfterCancel") {
        out.push_back(call.strOp + ":" + call.Text("name"));
      }
      if (call.strOp == "ResetCursor") out.push_back(call.strOp);
    }
    return out;
  }
};

TEST_F(EquipXianliTest, BothDialogsOpenByNpcOrInterfaceAndLeaveTheirStateOnClose) {
  EXPECT_EQ(Npc(xl::kNpcWash), 1);
  EXPECT_EQ(LuaNumber("shown.xp"), 1);
  EXPECT_TRUE(Module()->IsXianliDlgOpen());
  // The dialog enters an actor state while it is open; clearing the UI leaves it again.
  EXPECT_EQ(EnteredStates(), "59");
  Lua("XianliClearUI()");
  EXPECT_FALSE(Module()->IsXianliDlgOpen());
  EXPECT_EQ(EnteredStates(), "");
  Module()->OpenXianliStackDlg();
  EXPECT_EQ(LuaNumber("shown.dj"), 1);
  Lua("XianliClearUI()");
  EXPECT_EQ(EnteredStates(), "");

  // The actor may not: each dialog says so in its own words.
  Lua("host.set_actor{refuse={38}}");
  Host().Recorder().Clear();
  // The NPC event still counts as handled although no dialog opens.
  EXPECT_EQ(Npc(xl::kNpcWash), 1);
  Module()->OpenXianliStackDlg();
  EXPECT_FALSE(Module()->IsXianliDlgOpen());
  EXPECT_EQ(Hints(), (std::vector<std::string>{"当前状态无法执行仙力洗胚操作！", "当前状态无法执行仙力叠加操作！"}));
}

TEST_F(EquipXianliTest, AFreshBlankGoesOnlyIntoTheWashAndAWashedOneOnlyIntoTheStack) {
  Npc(xl::kNpcWash);
  Host().Recorder().Clear();
  // Handled but refused: the result is 1, the cell stays empty and a reminder is shown.
  EXPECT_EQ(Drop(1, kWashed, kDialog, 0), 1);
  EXPECT_EQ(Cell(0), nullptr);
  // Entries whose values are all 0 still count as fresh.
  EXPECT_EQ(Click(1, kZeroValues), 1);
  ASSERT_NE(Cell(0), nullptr);
  // The entry with zero values is still counted for display, though the blank is fresh.
  EXPECT_EQ(LuaNumber("shown.xpn"), 1);
  // A second blank replaces the first, and the reported count falls to its 0 entries.
  EXPECT_EQ(Drop(1, kFresh, kDialog, 0), 1);
  EXPECT_EQ(LuaNumber("shown.xpn"), 0);
  // The dialog refers to the bag item rather than moving it, so the reference must be gone after
  // closing.
  EXPECT_EQ(Refs(kFresh), 1);
  // Not a blank, not from the bag, not onto the dialog: not this dialog's.
  EXPECT_EQ(Drop(1, kSwordCell, kDialog, 0), 0);
  EXPECT_EQ(Drop(kDialog, 0, kDialog, 1), 0);
  EXPECT_EQ(Drop(1, kFresh, 4, 0), 0);
  // One reminder, from the washed blank; the drops that were not this dialog's say nothing.
  EXPECT_EQ(Reminders(), std::vector<int>{25091});
  // Onto the worn equipment: taken, and the dialog keeps its blank.
  EXPECT_EQ(Drop(1, kWashed, kWorn, 2), 1);
  EXPECT_EQ(Refs(kWashed), 0);
  EXPECT_EQ(LuaNumber("shown.xpn"), 0);
  Lua("XianliClearUI()");
  EXPECT_EQ(Refs(kFresh), 0);

  Npc(xl::kNpcStack);
  Host().Recorder().Clear();
  EXPECT_EQ(Drop(1, kFresh, kDialog, 1), 1);
  EXPECT_EQ(Cell(1), nullptr);
  EXPECT_EQ(Drop(1, kWashed, kDialog, 1), 1);
  ASSERT_NE(Cell(1), nullptr);
  // The stack dialog uses cell 1 and leaves the wash dialog's cell empty.
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(Reminders(), std::vector<int>{25098});
  // The empty entry between the two is skipped.
  EXPECT_EQ(LuaNumber("shown.djn"), 2);
  // Index 1 below is the third stored entry, because indices count only the real ones.
  EXPECT_EQ(Property(0), "物理攻击|5|50");
  EXPECT_EQ(Property(1), "附加物理攻击|4|40");
  // An index past the two entries, or below 0, gives an empty name and zeros.
  for (int n : {2, 9, -1}) EXPECT_EQ(Property(n), "|0|0") << n;
  EXPECT_EQ(ProcessCount(), "7,3");
  // The material of the stack dialog in the bag.
  EXPECT_EQ(LuaNumber("XianliGetMaterialCost()"), 1);
  // Taking the blank out also clears the entries shown and the material count.
  Lua("XianliClearEquip(0)");
  EXPECT_EQ(Cell(1), nullptr);
  EXPECT_EQ(Property(0), "|0|0");
  EXPECT_EQ(LuaNumber("XianliGetMaterialCost()"), 0);
}

TEST_F(EquipXianliTest, EachRequestTypeGoesToItsSubOperationAndRouteOnce) {
  // nType is what Lua passes, nSub the second byte of the request and nRoute the way it is sent.
  // The sub-operation is the type plus 1; washing has a route of its own.
  struct stCase {
    int nNpc, nBlankCell, nType, nSub, nRoute;
  };
  const stCase cases[] = {
      {xl::kNpcWash, kFresh, 0, 1, 154},
      {xl::kNpcStack, kWashed, 1, 2, 155},
      {xl::kNpcStack, kWashed, 2, 3, 155},
      {xl::kNpcStack, kWashed, 3, 4, 155},
  };
  for (const stCase& c : cases) {
    OpenWith(c.nNpc, c.nBlankCell);
    const std::string call = "XianliEquipRequest(" + std::to_string(c.nType) + ")";
    // The same request twice in a row; the second must wait for the answer to the first.
    Lua(call + "; " + call);
    const auto sent = Requests(equip::EQUIP_OP_XIANLI);
    ASSERT_EQ(sent.size(), 1u) << c.nType;
    EXPECT_EQ(sent[0].nRoute, c.nRoute) << c.nType;
    // Operation 30, the sub-operation, and then the blank's position with its bag cell.
    EXPECT_EQ(sent[0].body, Body({30, c.nSub, 1, 1, c.nBlankCell, 1})) << c.nType;
    // The answer shows the blank's new state and lets the next request go.
    Lua("shown.xpn = nil; shown.djn = nil");
    std::string sub(1, static_cast<char>(c.nSub));
    EXPECT_EQ(Reply(equip::EQUIP_OP_XIANLI, 0, sub), 0);
    // The fields were set to nil just before, so a number proves that the answer refreshed the
    // dialog: 0 entries for the fresh blank, 2 for the washed one.
    EXPECT_EQ(LuaNumber(c.nNpc == xl::kNpcWash ? "shown.xpn" : "shown.djn"), c.nNpc == xl::kNpcWash ? 0 : 2);
    Host().Recorder().Clear();
    Lua(call);
    EXPECT_EQ(Requests(equip::EQUIP_OP_XIANLI).size(), 1u) << c.nType;
    Lua("XianliClearUI()");
  }
  // No blank, or unknown types: nothing.
  Npc(xl::kNpcStack);
  Host().Recorder().Clear();
  // The dialog is open but holds no blank.
  Lua("XianliEquipRequest(1)");
  Drop(1, kWashed, kDialog, 1);
  Lua("XianliEquipRequest(4); XianliEquipRequest(-1); XianliEquipRequest('x')");
  EXPECT_TRUE(Requests().empty());
  // Unknown types are dropped without a reminder as well.
  EXPECT_TRUE(Reminders().empty());
}

// Only a repeat of the same sub-operation waits for its answer.
TEST_F(EquipXianliTest, ADifferentSubOperationGoesOutWhileAnotherWaits) {
  OpenWith(xl::kNpcStack, kWashed);
  // Types 1, 2, 1 and 3. The second 1 is held back because sub-operation 2 is still waiting; the
  // others go out.
  Lua("XianliEquipRequest(1); XianliEquipRequest(2); XianliEquipRequest(1); XianliEquipRequest(3)");
  std::vector<int> subs;
  for (const auto& sent : Requests(equip::EQUIP_OP_XIANLI)) subs.push_back(static_cast<unsigned char>(sent.body.at(1)));
  EXPECT_EQ(subs, (std::vector<int>{2, 3, 4}));
  // The answer to sub-operation 3 lets 3 go again, not 2.
  Reply(equip::EQUIP_OP_XIANLI, 0, std::string(1, '\3'));
  Host().Recorder().Clear();
  Lua("XianliEquipRequest(1); XianliEquipRequest(2)");
  ASSERT_EQ(Requests(equip::EQUIP_OP_XIANLI).size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(Requests(equip::EQUIP_OP_XIANLI)[0].body.at(1)), 3);
}

TEST_F(EquipXianliTest, AMissingMaterialNamesItselfAndAFullStackSendsNothing) {
  // Blank B has no description: nothing can be checked, so nothing goes.
  OpenWith(xl::kNpcWash, kBlankBCell);
  // Even type 2, which needs no material, is not sent for this blank.
  Lua("XianliEquipRequest(0); XianliEquipRequest(2)");
  EXPECT_TRUE(Requests().empty());
  Lua("XianliClearUI()");

  // With the materials gone, each type that needs one is refused with its own reminder.
  for (int nCell : {30, 31, 32}) Items().GetContainer(1, 0)->RemoveItem(nCell);
  OpenWith(xl::kNpcWash, kFresh);
  Lua("XianliEquipRequest(0)");
  EXPECT_EQ(Reminders(), std::vector<int>{25094});
  Lua("XianliClearUI()");
  OpenWith(xl::kNpcStack, kWashed);
  Lua("XianliEquipRequest(1); XianliEquipRequest(3)");
  // 25093 belongs to type 1 and 25097 to type 3.
  EXPECT_EQ(Reminders(), (std::vector<int>{25093, 25097}));
  EXPECT_TRUE(Requests().empty());
  // Type 2 needs no material.
  Lua("XianliEquipRequest(2)");
  EXPECT_EQ(Requests().size(), 1u);
  Lua("XianliClearUI()");

  // The materials are put back, so the refusals below come from the full stack alone.
  PutBag(30, {kWashA, 1});
  PutBag(31, {kStackA, 1});
  PutBag(32, {kThirdA, 1});
  OpenWith(xl::kNpcStack, kFull);
  // All four types are tried at level 20: no request and only two reminders.
  Lua("for t = 0, 3 do XianliEquipRequest(t) end");
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Reminders(), (std::vector<int>{25109, 25099}));
}

TEST_F(EquipXianliTest, ABlankDraggedOntoEquipmentOfItsPositionSendsSubFive) {
  EXPECT_EQ(PickUp(kFresh), 1);
  // The first move after the pick-up is where the distance starts. (103, 104) is 5 away and
  // ignored; (106, 100) is 6 away and sets the cursor again. The upper 16 bits are y.
  EXPECT_EQ(Send(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, 100 | (100 << 16)), 0);
  EXPECT_EQ(Send(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, 103 | (104 << 16)), 0);
  EXPECT_EQ(Send(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, 106 | (100 << 16)), 1);
  // Another wear position, a blank, a plain item: the blank's own reminder.
  DropOn(kFresh, kHelmetCell);
  DropOn(kFresh, kWashed);
  DropOn(kFresh, kStoneCell);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(DropOn(kFresh, kSwordCell), 0);
  // A repeat of the accepted drop is not sent again, since its answer has not come.
  DropOn(kFresh, kSwordCell);
  const auto sent = Requests(equip::EQUIP_OP_XIANLI);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].nRoute, 155);
  // Sub-operation 5 with two positions, first the dragged blank's and then the sword's.
  EXPECT_EQ(sent[0].body, Body({30, 5, 1, 1, kFresh, 1, 1, 1, kSwordCell, 1}));
  // One for each refused target; the accepted drop and its repeat add none.
  EXPECT_EQ(Reminders(), (std::vector<int>{25103, 25103, 25103}));
  // The host's cancel keeps the tool cursor; the end of the use gives it back.
  unsigned char cancel[8] = {};
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, cancel), 1);
  EXPECT_EQ(cancel[0], 1);
  UseEnded();
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, cancel), 0);
  const auto cursors = Cursors();
  // One cursor call each for the pick-up, the long move, the host's cancel and the end of the use.
  ASSERT_EQ(cursors.size(), 4u);
  // rfind with position 0 tests whether the text starts with the prefix.
  EXPECT_EQ(cursors[0].rfind("SetCursor:", 0), 0u);
  EXPECT_EQ(cursors[1], cursors[0]);
  EXPECT_EQ(cursors[2].rfind("SetCursorAfterCancel:", 0), 0u);
  EXPECT_EQ(cursors[3], "ResetCursor");

  // Blank B's own reminder; then a new drag sends again.
  Host().Recorder().Clear();
  PickUp(kBlankBCell);
  DropOn(kBlankBCell, kSwordCell);
  DropOn(kBlankBCell, kHelmetCell);
  // Blank B is refused by the sword's position with its own number. The helmet then accepts it,
  // although blank B has no description row, so the drag does not need one.
  EXPECT_EQ(Reminders(), std::vector<int>{25104});
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(EquipXianliTest, TheStoneGoesOnlyOntoEquipmentThatHasXianli) {
  EXPECT_EQ(PickUp(kStoneCell), 1);
  DropOn(kStoneCell, 30);
  DropOn(kStoneCell, kFresh);
  DropOn(kStoneCell, kSwordCell);
  // In order: an item that is no equipment, a blank, and equipment without Xianli.
  EXPECT_EQ(Reminders(), (std::vector<int>{25108, 25106, 25107}));
  DropOn(kStoneCell, kHelmetCell);
  const auto sent = Requests(equip::EQUIP_OP_XIANLI);
  ASSERT_EQ(sent.size(), 1u);
  // Like the request for a blank, but with sub-operation 6 and the stone's cell first.
  EXPECT_EQ(sent[0].body, Body({30, 6, 1, 1, kStoneCell, 1, 1, 1, kHelmetCell, 1}));
  // A second pick-up while armed disarms instead.
  EXPECT_EQ(PickUp(kStoneCell), 0);
  DropOn(kStoneCell, kHelmetCell);
  // Still the one request from before, since the stone was no longer armed.
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(EquipXianliTest, NoDragStartsWhileADialogIsOpenOrForOtherItems) {
  Npc(xl::kNpcWash);
  EXPECT_EQ(PickUp(kFresh), 0);
  Lua("XianliClearUI()");
  EXPECT_EQ(PickUp(kSwordCell), 0);
  EXPECT_EQ(PickUp(30), 0);
  // The item is a fresh blank from the bag, but the position names the worn container, and that is
  // enough to refuse it.
  stCellPos worn{kWorn, 0};
  EXPECT_EQ(Send(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(BagItem(kFresh)),
                 reinterpret_cast<EventParam>(&worn)),
            0);
  EXPECT_EQ(Send(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(BagItem(kFresh)), 0), 0);
  // None of the pick-ups armed the drag, so the drop does nothing.
  DropOn(kFresh, kSwordCell);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Cursors().empty());
}

TEST_F(EquipXianliTest, TheXianliTextListsEachEntryWithItsBonus) {
  // The shorter name is padded with four spaces to the width of the longer one. The first bonus is
  // 5 * 3 / 2 = 7.5, shown as 8; the second attribute has no factors, so its value 4 is the bonus.
  const std::string lines = "/C00物理攻击    /C42仙力5/C34(＋8)\n/C00附加物理攻击/C42仙力4/C34(＋4)\n";
  PutBag(40, Xianli(kSword, 3, {{kAttrAttack, 5, 50}, {0, 1, 1}, {kAttrLongName, 4, 40}}));
  const std::string text = LuaString("XianliGetPeiziInfo(1, 40)");
  ASSERT_GE(text.size(), lines.size());
  // Only the end is compared, because other text may stand in front of the entries.
  EXPECT_EQ(text.substr(text.size() - lines.size()), lines);
  EXPECT_EQ(text.rfind("/C", 0), 0u);
  // Six entries at stack level 20 add the full set's lines.
  PutBag(41, Xianli(kSword, 20, std::vector<stEntry>(6, {kAttrAttack, 1, 0})));
  const std::string full = LuaString("XianliGetPeiziInfo(1, 41)");
  // Here 1 * 3 / 2 = 1.5 is shown as 2. The lines of the full set follow after an empty line.
  EXPECT_NE(full.find("(＋2)\n\n/C01物理攻击     ＋100\n/C01法术攻击     ＋120\n/C01生命         ＋1000\n"
                      "/C01战斗力       ＋60\n"),
            std::string::npos);
  // Blanks, equipment without entries, empty cells: no text.
  for (int nCell : {kWashed, kSwordCell, 30, 99}) {
    // A washed blank has entries too, but the text is for equipment alone.
    EXPECT_EQ(LuaString("XianliGetPeiziInfo(1, " + std::to_string(nCell) + ")"), "") << nCell;
  }
}

TEST_F(EquipXianliTest, ACountBeyondTheBlockOrGarbageDataStaysWithinTheEntries) {
  // 65535 entries claimed: only the six the block holds are read.
  PutBag(40, Xianli(kBlankA, 1, std::vector<stEntry>(6, {kAttrAttack, 9, 1}), 65535));
  OpenWith(xl::kNpcStack, 40);
  // The number reported is what could be read, not what was claimed.
  EXPECT_EQ(LuaNumber("shown.djn"), 6);
  EXPECT_EQ(Property(5), "物理攻击|9|1");
  EXPECT_EQ(Property(6), "|0|0");
  EXPECT_EQ(Property(8), "|0|0");
  // The next blank shows its own entries only.
  Drop(1, kWashed, kDialog, 1);
  // The washed blank has two entries, so nothing of the six before it may be left at index 2.
  EXPECT_EQ(Property(2), "|0|0");
  Lua("XianliClearUI()");

  // Item images of random bytes, with a blank's id, in both dialogs and the text.
  std::mt19937 rng(22);
  for (int i = 0; i < 20; ++i) {
    std::string data(item_data::kSize, '\0');
    for (char& c : data) c = static_cast<char>(rng());
    // The id is written over the random bytes, so the item is still taken for blank A and the rest
    // of the data gets read.
    Put32(data, item_data::kItemId, kBlankA);
    // Changes the washed blank itself, so later steps in this test cannot count on its entries.
    BagItem(kWashed)->SetData(data.data(), static_cast<int>(data.size()));
    // Even rounds open the wash dialog, odd ones the stack dialog. Random data may be refused by
    // either, so the loop checks no values.
    OpenWith(i % 2 == 0 ? xl::kNpcWash : xl::kNpcStack, kWashed);
    // Ten indices reach past the six entries the block can hold.
    for (int n = 0; n < 10; ++n) Property(n);
    ProcessCount();
    LuaString("XianliGetPeiziInfo(1, " + std::to_string(kWashed) + ")");
    Lua("XianliClearUI()");
  }
  // After twenty openings and closings no actor state is left behind.
  EXPECT_EQ(EnteredStates(), "");
}

}  // namespace
