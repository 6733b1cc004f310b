// The other tools through the stand-in host beside the real item logic:
// the NPC menu and the tools it opens, the ware mode and the
// equipment-skill modes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/packs/world/WorldPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Tables.h"
#include "tests/equipment/EquipItemsTest.h"

namespace {
using equiptest::ItemRecord;
using testsupport::Put32;

constexpr int kScissors = 2040001, kRubbing = 2040002, kHerb = 2030001;
constexpr int kSplittable = 15003001, kPlainEquip = 15003002;
constexpr int kNpc = 501;

std::string EquipRecord(int nId, bool bSplittable) {
  std::string record = ItemRecord("equipment", {{"id", nId}, {"name", "青铜剑"}, {"quality", 2}});
  // The flag goes in by raw offset on top of the named fields, so this number has to follow the
  // record layout, and the record must be longer than 765 bytes.
  record[765] = bSplittable ? 1 : 0;
  return record;
}

// The fixture adds one NPC row and one ware row to the host's tables, then starts with two tools,
// one unrelated item and two pieces of equipment that differ only in id and split flag. Tests
// place the items themselves, because the needed bag contents differ.
class EquipOtherTest : public equiptest::EquipItemsTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    std::string npcRow(8, '\0');
    Put32(npcRow, 0, kNpc);
    // The width given to the table matches the 8-byte row built above, with the NPC id in its
    // first four bytes. Only this NPC is listed, which the test with NPC 777 depends on.
    Host().RecordLoader().AddTable(UnscrambleText(equip_tables::npc_menu::kFile), 8).AddRow(npcRow);
    std::string wareRow(128, '\0');
    Put32(wareRow, 0, 37100501);
    // Ten bytes are the letters of the name without a terminator; the zero-filled row supplies it.
    std::memcpy(&wareRow[equip_tables::ware_record::kCursorName], "WareCursor", 10);
    Host().ResourceMgr().AddTable(equip_tables::ware_record::kTable, 128).AddRow(wareRow);
    StartWith({ItemRecord("general", {{"id", kScissors}, {"class", 58}, {"sub_type", 47}, {"name", "神技剪"}}),
               ItemRecord("general", {{"id", kRubbing}, {"class", 58}, {"sub_type", 48}, {"name", "神技拓印"}}),
               ItemRecord("general", {{"id", kHerb}, {"class", 58}, {"sub_type", 197}})},
              {EquipRecord(kSplittable, true), EquipRecord(kPlainEquip, false)});
  }
  IEquipOther* Module() { return ModuleAs<IEquipOther>(Host().Module(keys::kEquipOther)); }
  // The trailing 9001 is what sets these pieces apart from the same item placed by a plain Put:
  // the scissors accept them in the bag, and the rubbing tool asks with a different confirmation.
  IItemInstance* PutGodSkill(int nContainer, int nIndex, int nId) { return Put(nContainer, nIndex, nId, 1, 9001); }
  int Click(int nContainer, int nIndex) {
    stCellRef cell;
    cell.nContainer = nContainer;
    cell.nIndex = nIndex;
    return Host().Callback(UICB_CELL_CLICK, 0, &cell);
  }
};

// ---- the NPC menu

TEST_F(EquipOtherTest, TheMenuIsWrittenIntoTheCallersRecordWithinItsCapacity) {
  Lua("host.set_answer('NPCSystem', 'HasFunction501_5', 1)");
  Lua("host.set_answer('NPCSystem', 'HasFunction501_14', 1)");
  Lua("host.set_answer('NPCSystem', 'HasFunction501_11', 1)");
  // Room for two entries, and a guard entry after them that must stay untouched.
  std::vector<unsigned char> bytes(3 * kNpcMenuEntrySize, 0xAB);
  stNpcMenuRecord menu;
  // Three functions were answered for this NPC but only two entries fit, so the builder has to
  // stop at the capacity and not at the end of its list.
  menu.nCapacity = 2;
  menu.pEntries = bytes.data();
  Module()->BuildNpcMenu(&menu, kNpc, true, 0);
  ASSERT_EQ(menu.nCount, 2);
  namespace e = npc_menu_entry;
  const int kCaptions[] = {0, 3};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CByteReader entry(bytes.data() + i * kNpcMenuEntrySize, kNpcMenuEntrySize);
    EXPECT_EQ(entry.I32(e::kAtZero), 0);
    // Commands are numbered by position in the finished menu, not by caption: caption 3 gets 4001
    // here as the second entry, and 4000 in the next test, where it stands alone.
    EXPECT_EQ(entry.I32(e::kAtCommand), 4000 + i);
    EXPECT_EQ(entry.I32(e::kAtCaptionIndex), kCaptions[i]);
    EXPECT_EQ(entry.I32(e::kAtGroup), 7);
    EXPECT_EQ(entry.I32(e::kAtThree), 3);
    const std::string_view caption = entry.Text(e::kAtCaption, e::kCaptionWidth);
    EXPECT_FALSE(caption.empty());
    // Terminated within its width, the rest of the field cleared.
    EXPECT_EQ(entry.U8(e::kAtCaption + caption.size()), 0);
    EXPECT_EQ(entry.U8(e::kAtCaption + e::kCaptionWidth - 1), 0);
  }
  // The third entry starts at twice the entry size; a single changed byte from there on means the
  // builder wrote past its capacity.
  for (std::size_t i = 2 * kNpcMenuEntrySize; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0xAB) << i;
}

TEST_F(EquipOtherTest, OnlyListedNpcsGetEntriesAndTheAskedFunctionNeedsNoNpcService) {
  std::vector<unsigned char> bytes(5 * kNpcMenuEntrySize, 0);
  stNpcMenuRecord menu;
  menu.nCapacity = 5;
  menu.pEntries = bytes.data();
  Lua("host.set_answer('NPCSystem', 'HasFunction777_5', 1)");
  // The service does answer for NPC 777, and function 5 is asked for directly, yet the count is 0
  // because the NPC has no row in the table.
  Module()->BuildNpcMenu(&menu, 777, false, 5);
  EXPECT_EQ(menu.nCount, 0);
  // No answer was set for this NPC in this test, so the entry can come only from the function
  // number passed as the last argument.
  Module()->BuildNpcMenu(&menu, kNpc, false, 14);
  ASSERT_EQ(menu.nCount, 1);
  const CByteReader entry(bytes.data(), kNpcMenuEntrySize);
  EXPECT_EQ(entry.I32(npc_menu_entry::kAtCommand), 4000);
  EXPECT_EQ(entry.I32(npc_menu_entry::kAtCaptionIndex), 3);
  // A null record must simply be tolerated; returning without a crash is the whole check.
  Module()->BuildNpcMenu(nullptr, kNpc, false, 14);
}

TEST_F(EquipOtherTest, MenuEntriesAndTheScriptOpenTheirTools) {
  for (const char* szKey : {keys::kEquipRefine, keys::kEquipCardCompose, keys::kEquipBeset, keys::kEquipCardDecompose,
                            keys::kEquipUpdateSkill, keys::kEquipXianli}) {
    Host().RemoveKey(szKey);
    ASSERT_NE(Host().AddStandIn(szKey), nullptr) << szKey;
  }
  struct Case {
    const char* szHow;  // "menu" or "script"
    int n;
    const char* szKey;
    const char* szOp;
    int nMode;  // -1: no mode
  };
  // Menu and script number the tools differently, so one number can mean two things: 7 opens
  // refining in mode 1 from the menu but in mode 0 from the script, and 8 is composing in the menu
  // but washing in the script.
  const Case cases[] = {
      {"menu", 0, keys::kEquipRefine, "OpenRefineDlg", 0},
      {"menu", 7, keys::kEquipRefine, "OpenRefineDlg", 1},
      {"menu", 3, keys::kEquipCardCompose, "OpenComposeDlg", 0},
      {"menu", 8, keys::kEquipCardCompose, "OpenComposeDlg", 1},
      {"menu", 4, keys::kEquipBeset, "StartBeset", -1},
      {"menu", 1, keys::kEquipCardDecompose, "OpenDecomposeDlg", -1},
      {"menu", 2, keys::kEquipUpdateSkill, "OpenUpdateSkillDlg", -1},
      {"script", 7, keys::kEquipRefine, "OpenRefineDlg", 0},
      {"script", 3, keys::kEquipCardCompose, "OpenComposeDlg", 0},
      {"script", 2, keys::kEquipBeset, "StartBeset", -1},
      {"script", 8, keys::kEquipXianli, "OpenXianliWashDlg", -1},
      {"script", 9, keys::kEquipXianli, "OpenXianliStackDlg", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szHow) + " " + std::to_string(c.n));
    Host().Recorder().Clear();
    if (std::string(c.szHow) == "menu") {
      // The 7 is the group that the builder writes into its entries. An event of that group is
      // answered with 1 even when its number opens nothing, while group 6 below gets 0 and is left
      // to others.
      EXPECT_EQ(Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN, 7, c.n), 1);
    } else {
      Lua("lua_EquipOther_OpenTool(" + std::to_string(c.n) + ")");
    }
    const std::vector<harness::RecordedCall> calls = Calls(c.szKey, c.szOp);
    ASSERT_EQ(calls.size(), 1u);
    if (c.nMode >= 0) {
      EXPECT_EQ(calls[0].Int("mode"), c.nMode);
    }
  }
  // Entries of no tool, another group, numbers outside the table: nothing opens.
  Host().Recorder().Clear();
  EXPECT_EQ(Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN, 7, 9), 1);
  EXPECT_EQ(Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN, 7, -1), 1);
  EXPECT_EQ(Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN, 6, 0), 0);
  Lua("lua_EquipOther_OpenTool(0); lua_EquipOther_OpenTool(10); lua_EquipOther_OpenTool(4)");
  EXPECT_TRUE(Calls(keys::kEquipRefine).empty());
  EXPECT_TRUE(Calls(keys::kEquipCardCompose).empty());
}

// ---- ware mode

// The mouse sets the ware cursor in the game state the login enters, and in
// no other.
TEST_F(EquipOtherTest, MouseMovesSetTheWareCursorInTheGameStateOnly) {
  Lua("lua_EquipOther_SwitchWareMode(1)");
  const auto move = [this] { return Host().SendEvent(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, 10 | (10 << 16)); };
  // Switching the mode on sets the cursor by itself, so that record is cleared; what is found
  // afterwards comes from the mouse move.
  Host().Recorder().Clear();
  EXPECT_EQ(move(), 1);
  EXPECT_EQ(Cursors(), std::vector<std::string>{"WareCursor"});
  // The mode is not switched off here, so the missing cursor below is due to the state alone.
  Host().ModuleMgr().SetState(UnscrambleText(client_states::kSelectRole));
  Host().Recorder().Clear();
  EXPECT_EQ(move(), 0);
  EXPECT_TRUE(Cursors().empty());
}

TEST_F(EquipOtherTest, WareModeGoesOnAndOffByTheScriptTheKeyAndTheCancel) {
  // The hook adds up its argument, so it shows both how often it ran and with what: two switch-ons
  // with 1 each give 2 at the end.
  Lua("ware = 0; function OnOpenWareDlg(n) ware = ware + n end");
  EXPECT_EQ(LuaNumber("lua_EquipOther_SwitchWareMode(1)"), 1);
  EXPECT_TRUE(Module()->IsWareMode());
  EXPECT_EQ(LuaNumber("ware"), 1);
  EXPECT_EQ(Cursors(), std::vector<std::string>{"WareCursor"});
  // The same value again changes nothing.
  EXPECT_FALSE(Module()->SetWareMode(true));
  stKeyRecord key;
  key.nKey = 17;
  Host().Callback(UICB_KEY_DOWN, 0, &key);
  EXPECT_TRUE(Module()->IsWareMode());
  key.nKey = 18;
  // Key 18 ends the mode but still returns 0, so the key press is not consumed; key 17 above
  // leaves the mode alone.
  EXPECT_EQ(Host().Callback(UICB_KEY_DOWN, 0, &key), 0);
  EXPECT_FALSE(Module()->IsWareMode());
  EXPECT_TRUE(Module()->SetWareMode(true));
  // The cancel callback is given a 32-bit flag here, whereas the cursor query in the lock tests is
  // given a single byte. The pointer is untyped, so the width has to suit the callback.
  std::int32_t nCancelled = 0;
  EXPECT_EQ(Host().Callback(UICB_CANCEL, 0, &nCancelled), 1);
  EXPECT_EQ(nCancelled, 1);
  EXPECT_FALSE(Module()->IsWareMode());
  // With the mode already off the cancel is not taken, which leaves it for whoever handles it
  // next.
  EXPECT_EQ(Host().Callback(UICB_CANCEL, 0, &nCancelled), 0);
  // Turning it off fires nothing.
  EXPECT_EQ(LuaNumber("ware"), 2);
  EXPECT_EQ(UiEventTexts(78).size(), 2u);
}

TEST_F(EquipOtherTest, WareModeNeedsAFreeBagCell) {
  BagOfOneCell();
  // The herb fills the only cell, so the switch is refused before the mode, the reminder aside,
  // has any visible effect.
  Put(1, 0, kHerb);
  EXPECT_EQ(LuaNumber("lua_EquipOther_SwitchWareMode(1)"), 0);
  EXPECT_FALSE(Module()->IsWareMode());
  EXPECT_EQ(Reminders(), std::vector<int>{20025});
  EXPECT_TRUE(UiEventTexts(78).empty());
}

TEST_F(EquipOtherTest, AClickInWareModeOpensTheSplitConfirmationAndTheConfirmationHandsTheCellOn) {
  Put(1, 4, kSplittable);
  Put(1, 5, kPlainEquip);
  Put(1, 6, kHerb);
  Lua("split = nil; function OnOpenEquipSplitDlg(n, text) split = text end");
  // Confirming with nothing clicked hands nothing on.
  ASSERT_TRUE(Module()->SetWareMode(true));
  // Confirming ends ware mode even when no cell was chosen, which is why the mode is switched on
  // again before the clicks.
  Lua("lua_EquipOther_ConfirmSplit()");
  EXPECT_TRUE(Calls(keys::kItemUseService).empty());
  EXPECT_FALSE(Module()->IsWareMode());

  ASSERT_TRUE(Module()->SetWareMode(true));
  struct Case {
    int nIndex;
    int nRemind;  // 0: the confirmation opens
  };
  // The order matters: cell 4 comes last because the confirmation acts on it, and because the
  // recorder is cleared for each case, so the events counted after the loop belong to that click
  // alone. Cell 7 is empty, and its 0 stands for no reminder.
  for (const Case& c : {Case{5, 20024}, Case{6, 20023}, Case{7, 0}, Case{4, 0}}) {
    SCOPED_TRACE(c.nIndex);
    Host().Recorder().Clear();
    // Every click is the mode's, also on an empty cell.
    EXPECT_EQ(Click(1, c.nIndex), 1);
    EXPECT_EQ(Reminders(), c.nRemind != 0 ? std::vector<int>{c.nRemind} : std::vector<int>{});
  }
  ASSERT_EQ(UiEventTexts(70).size(), 1u);
  EXPECT_NE(LuaString("split").find("青铜剑"), std::string::npos);
  Host().Recorder().Clear();
  Lua("lua_EquipOther_ConfirmSplit()");
  const std::vector<harness::RecordedCall> calls = Calls(keys::kItemUseService);
  ASSERT_EQ(calls.size(), 4u);
  // The hand-over is four calls in a fixed order. The id is that of the ware row added in SetUp,
  // and the cell is the last one clicked.
  EXPECT_EQ(calls[0].Int("id"), 37100501);
  EXPECT_EQ(calls[1].Int("container"), 1);
  EXPECT_EQ(calls[2].Int("index"), 4);
  EXPECT_EQ(calls[3].Int("extra"), -1);
  EXPECT_FALSE(Module()->IsWareMode());
  // Out of ware mode a click is the host's.
  EXPECT_EQ(Click(1, 4), 0);
}

// ---- the equipment-skill modes

TEST_F(EquipOtherTest, ScissorsOnGodSkillEquipmentSendOneRequestPerConfirmation) {
  IItemInstance* pScissors = Put(1, 2, kScissors);
  PutGodSkill(1, 7, kSplittable);
  Put(1, 8, kPlainEquip);
  Put(1, 9, kHerb);
  // This is the same equipment with the same extra value as in cell 7, so its refusal below can
  // come only from where it lies.
  PutGodSkill(3, 0, kSplittable);
  ASSERT_EQ(TakeUp(pScissors, 1, 2), 1);
  EXPECT_TRUE(Module()->IsEquipSkillMode());
  EXPECT_EQ(Cursors(), std::vector<std::string>{"ArmSkillScissors"});
  struct Case {
    int nContainer, nIndex, nRemind;
  };
  // Refused drops keep the mode on.
  for (const Case& c : {Case{1, 8, 51003}, Case{1, 9, 51004}, Case{3, 0, 51008}, Case{1, 30, 0}}) {
    SCOPED_TRACE(c.nIndex);
    Host().Recorder().Clear();
    // A refused drop returns 0 here, unlike the lock tool, which returns 1 for a refusal that
    // shows a reminder.
    EXPECT_EQ(DropOn(pScissors, c.nContainer, c.nIndex), 0);
    EXPECT_EQ(Reminders(), c.nRemind != 0 ? std::vector<int>{c.nRemind} : std::vector<int>{});
    EXPECT_TRUE(Module()->IsEquipSkillMode());
  }
  Host().Recorder().Clear();
  EXPECT_EQ(DropOn(pScissors, 1, 7), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{51009});
  // The accepted drop only asks the question; the request waits for the answer.
  EXPECT_TRUE(GuardedSends(21).empty());
  Lua("host.set_safe_lock{kind=21, check='pass'}");
  // In Lua only nil and false count as false, so the expression turns the result of the answer
  // into 1 or 0 that can be read as a number.
  EXPECT_TRUE(LuaNumber("host.answer_remind(51009, 1) and 1 or 0") == 1);
  const std::vector<std::string> sent = GuardedSends(21);
  ASSERT_EQ(sent.size(), 1u);
  // One array covers both slices: bytes 0 to 4 describe the tool in cell 2, bytes 8 to 12 the
  // target in cell 7. The three zeros at 5 to 7 only keep the offsets right and are not compared.
  const unsigned char kHead[] = {2, 1, 2, 0xFF, 0, 0, 0, 0, 5, 1, 0xFF, 7, 1};
  EXPECT_EQ(sent[0].substr(0, 5), std::string(reinterpret_cast<const char*>(kHead), 5));
  EXPECT_EQ(sent[0].substr(8, 5), std::string(reinterpret_cast<const char*>(kHead) + 8, 5));
  // A second "yes" finds nothing to send; the drag's end leaves the mode.
  Host().SendEvent(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, 51009, 1);
  EXPECT_EQ(GuardedSends(21).size(), 1u);
  EndUse();
  EXPECT_FALSE(Module()->IsEquipSkillMode());
}

TEST_F(EquipOtherTest, RubbingAsksWithTheItemsNameAndTheBlockedPlayerSendsNothing) {
  IItemInstance* pRubbing = Put(1, 2, kRubbing);
  Put(1, 7, kSplittable);
  PutGodSkill(1, 8, kSplittable);
  // Cell 8 comes second on purpose: its question, 51005, is the one answered after the loop, and
  // the request sent then must name cell 8.
  for (const auto& [nIndex, nConfirm] : {std::pair{7, 51006}, std::pair{8, 51005}}) {
    SCOPED_TRACE(nIndex);
    Host().Recorder().Clear();
    ASSERT_EQ(TakeUp(pRubbing, 1, 2), 1);
    EXPECT_EQ(Cursors(), std::vector<std::string>{"ArmSkillRubbings"});
    Host().Recorder().Clear();
    EXPECT_EQ(DropOn(pRubbing, 1, nIndex), 1);
    EXPECT_FALSE(Module()->IsEquipSkillMode()) << "an accepted drop ends the drag, and the drag's end the mode";
    const std::vector<harness::RecordedCall> texts = Calls("RemindSystem", "ShowText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Int("style"), nConfirm);
    EXPECT_NE(texts[0].Text("text").find("神技拓印"), std::string::npos);
  }
  Lua("host.set_safe_lock{kind=21, check='pass'}");
  // While the player is blocked, a yes gives reminder 51025 and sends nothing, but the pending
  // request survives. It also survives the answer 0, since the later yes still sends it.
  Host().Pack<harness::CWorldPack>().ActorMgr().m_bActionBlocked = true;
  Host().Recorder().Clear();
  Host().SendEvent(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, 51005, 1);
  EXPECT_EQ(Reminders(), std::vector<int>{51025});
  EXPECT_TRUE(GuardedSends(21).empty());
  Host().Pack<harness::CWorldPack>().ActorMgr().m_bActionBlocked = false;
  Host().SendEvent(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, 51005, 0);
  EXPECT_TRUE(GuardedSends(21).empty());
  Host().SendEvent(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, 51005, 1);
  ASSERT_EQ(GuardedSends(21).size(), 1u);
  // The target part starts at byte 8 with its container at 9, so byte 11 is the target's index.
  EXPECT_EQ(static_cast<unsigned char>(GuardedSends(21)[0][11]), 8);
  // A click leaves the mode.
  ASSERT_EQ(TakeUp(pRubbing, 1, 2), 1);
  // The cell is left at its defaults, so the mode ends without any particular cell being named.
  stCellRef cell;
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, 0, &cell), 1);
  EXPECT_FALSE(Module()->IsEquipSkillMode());
}

TEST_F(EquipOtherTest, ScissorsNeedAFreeBagCellToBeTakenUp) {
  BagOfOneCell();
  // The scissors themselves occupy the only cell, so nothing is free and the take-up fails with a
  // reminder before the mode begins.
  IItemInstance* pScissors = Put(1, 0, kScissors);
  EXPECT_EQ(TakeUp(pScissors, 1, 0), 0);
  EXPECT_EQ(Reminders(), std::vector<int>{20829});
  EXPECT_FALSE(Module()->IsEquipSkillMode());
  // Items of another sub-type start no mode.
  EXPECT_EQ(TakeUp(Put(1, 0, kHerb), 1, 0), 0);
}

}  // namespace

namespace {

TEST_F(EquipOtherTest, AnUnboundItemIsReportedWithItsId) {
  struct Case {
    const char* szWhat;
    int nBindKind, nBound;
    bool bUnbound;
  };
  // Only the pair of a set bind kind and a cleared bound flag counts as unbound; an item without a
  // bind kind is not reported although its bound flag is 0 too.
  const Case cases[] = {
      {"unbound, binds on use", 1, 0, true},
      {"bound", 1, 1, false},
      {"no bind kind", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    IItemInstance* pItem = Put(1, 4, kSplittable);
    // The two bytes live in different places: the bind kind is relative to the equipment block,
    // the bound flag to the start of the item data.
    pItem->GetData()[item_data::kBlock + equip_data::kBindKind] = static_cast<unsigned char>(c.nBindKind);
    pItem->GetData()[item_data::kBound] = static_cast<unsigned char>(c.nBound);
    Host().Recorder().Clear();
    EXPECT_EQ(Module()->CheckItemUnbound(0, 1, 4), c.bUnbound);
    const std::vector<harness::RecordedCall> texts = Calls("RemindSystem", "ShowText");
    ASSERT_EQ(texts.size(), c.bUnbound ? 1u : 0u);
    if (c.bUnbound) {
      EXPECT_EQ(texts[0].Int("style"), 20150);
      EXPECT_EQ(texts[0].Text("text"), std::to_string(kSplittable));
    }
  }
  // An empty cell counts as not unbound, so callers get false rather than a failure.
  EXPECT_FALSE(Module()->CheckItemUnbound(0, 1, 30));
}

TEST_F(EquipOtherTest, ThePriceCheckWithoutAnItemLeavesWareModeAndMinusOneEndsIt) {
  ASSERT_TRUE(Module()->SetWareMode(true));
  // This host names no item for the check: ware mode stays.
  Lua("lua_EquipOther_CheckWarePrice(3)");
  EXPECT_TRUE(Module()->IsWareMode());
  Lua("lua_EquipOther_CheckWarePrice(-1)");
  EXPECT_FALSE(Module()->IsWareMode());
}

}  // namespace
