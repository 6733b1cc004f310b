// Gem inlay through the stand-in host.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "tests/equipment/DialogToolTest.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

constexpr int kEquipCell = 5, kGemCell = 8, kCharmCell = 40;
constexpr int kEquipId = 15003001;

// The defaults describe equipment that accepts the default gem: part 4, repairable, with two empty
// sockets. A case changes just what its check needs.
struct stEquip {
  int nPart = 4;
  bool bRepairable = true;
  bool bHasSockets = true;
  bool bBound = false;
  int nSocketCount = -1;  // the count byte; -1: the records given
  // {socket index, gem id} per socket record.
  std::vector<std::pair<int, int>> sockets = {{0, 0}, {1, 0}};
};

// Id 70103 counts as the same series as 70150 but not as 70203. Level 2 is the one level the
// fixture's cost table has a row for.
struct stGem {
  int nId = 70103;
  int nLevel = 2;
  std::vector<int> parts = {4};
  bool bBound = false;
};

class EquipBesetTest : public testsupport::DialogToolTest {
 protected:
  void BeforeStart() override {
    std::string level2(gem_level::kRowSize, '\0');
    Put32(level2, 0, 2);
    Put32(level2, gem_level::kInlayCost, 300);
    Host().ResourceMgr().AddTable(gem_level::kTable, static_cast<int>(gem_level::kRowSize)).AddRow(level2);
    m_pItemLogic->Set("FindItemIndex", -1);
  }
  IEquipBeset* Module() { return ModuleAs<IEquipBeset>(Host().Module(keys::kEquipBeset)); }
  void PutEquip(const stEquip& e, int nCell = kEquipCell, int nKind = 2) {
    std::string record(1938, '\0');
    record[equip_record::kWearPos] = static_cast<char>(e.nPart);
    record[equip_record::kRepairable] = e.bRepairable ? 1 : 0;
    record[equip_record::kHasSockets] = e.bHasSockets ? 1 : 0;
    std::string data(299, '\0');
    // The equipment block starts at byte 16 of the item data. The count byte normally follows the
    // sockets listed; setting nSocketCount lets a test claim a count that the records do not back.
    data[16 + ::equip_data::kFilledSockets] = static_cast<char>(e.nSocketCount >= 0 ? e.nSocketCount : e.sockets.size());
    for (std::size_t i = 0; i < e.sockets.size(); ++i) {
      // A socket record is an index byte followed by the 32-bit gem id, unaligned at nAt + 1. An
      // id of 0 is an empty socket.
      const std::size_t nAt = 16 + ::equip_data::kSocketRecords + ::equip_data::kSocketSize * i;
      data[nAt] = static_cast<char>(e.sockets[i].first);
      Put32(data, nAt + 1, e.sockets[i].second);
    }
    PutItem(nCell, kEquipId, nKind, record, 1, e.bBound, data);
  }
  void PutGem(const stGem& g, int nCell = kGemCell, int nCount = 1) {
    std::string record(625, '\0');
    Put16(record, gem_record::kLevel, g.nLevel);
    // The part numbers it fits, listed in its part bytes; 0xFF marks the rest empty.
    std::fill_n(record.begin() + gem_record::kFits, gem_record::kFitCount, '\xFF');
    for (std::size_t i = 0; i < g.parts.size(); ++i) record[gem_record::kFits + i] = static_cast<char>(g.parts[i]);
    PutItem(nCell, g.nId, 7, record, nCount, g.bBound);
  }
  int PickUp(int nCell, int nContainer = 1) {
    m_pos[0] = nContainer;
    m_pos[1] = nCell;
    // The event carries the address of the container and cell numbers. They are fixture members,
    // so the address stays valid after this call returns.
    return Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, 0, reinterpret_cast<EventParam>(m_pos));
  }
  int DropOn(int nCell, int nContainer = 1) {
    m_target[0] = nContainer;
    m_target[1] = nCell;
    return Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, 0, 0, 0, reinterpret_cast<EventParam>(m_target));
  }
  int Move(int x, int y) {
    // y fills the upper 16 bits and x the lower ones: (100, 100) becomes 100 * 65536 + 100 =
    // 6553700. x has to stay within 0 to 65535, or it would spill into y.
    return Host().SendEvent(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, 0, static_cast<EventParam>((y << 16) | x));
  }
  // The usual road up to the open dialog.
  void PickAndDrop(const stEquip& e = stEquip{}, const stGem& g = stGem{}) {
    PutEquip(e);
    PutGem(g);
    PickUp(kGemCell);
    DropOn(kEquipCell);
  }
  std::string InlayBody(int nSocket, int nCharmCell, int nNoCharm) {
    std::vector<int> head = {4, 1, 0xFF, kEquipCell, 1, 1, 0xFF, kGemCell, 1};
    if (nCharmCell >= 0) {
      head.insert(head.end(), {1, 0xFF, nCharmCell, 1});
    } else {
      // Without a charm its group is still sent as four zeros, which keeps the socket index at
      // byte 13 and the no-charm mark at byte 14.
      head.insert(head.end(), {0, 0, 0, 0});
    }
    head.insert(head.end(), {nSocket, nNoCharm});
    return Record(head);
  }
  int m_pos[2] = {};
  int m_target[2] = {};
};

TEST_F(EquipBesetTest, AGemPickedAndDroppedOpensTheDialogAndIsInlaid) {
  EXPECT_EQ(Module()->StartBeset(), 1);
  Lua("result = host.entered_states()[1]");
  EXPECT_EQ(LuaNumber("result"), 5);
  stEquip e;
  // Socket 0 holds a gem of another series and sockets 1 and 2 are empty, so the request must name
  // index 1, the first empty one.
  e.sockets = {{0, 70301}, {1, 0}, {2, 0}};
  stGem g;
  g.bBound = true;
  PutEquip(e);
  PutGem(g);
  EXPECT_EQ(PickUp(kGemCell), 1);
  ASSERT_EQ(Calls("UI", "SetCursor").size(), 1u);
  EXPECT_EQ(Calls("UI", "SetCursor")[0].Text("name"), "BesetCursor");
  EXPECT_FALSE(Module()->IsBesetMode());
  EXPECT_EQ(DropOn(kEquipCell), 1);
  EXPECT_EQ(Calls("UI", "ResetCursor").size(), 1u);
  EXPECT_TRUE(Module()->IsBesetMode());
  EXPECT_EQ(UiEventTexts(64), std::vector<std::string>{"1"});
  EXPECT_EQ(UiEventTexts(65).back(), "1, 0, 1");  // a new gem, no charm, the equipment will bind
  EXPECT_EQ(CellRef(0), kEquipCell);
  EXPECT_EQ(CellRef(1), kGemCell);
  EXPECT_EQ(LuaNumber("lua_EquipBeset_GetCost()"), 300);
  EXPECT_EQ(LuaNumber("BesetGetCardLevel()"), 2);
  m_pItemLogic->Set("FindItemIndex.110.0", kCharmCell);
  // The second call comes before the answer to the first and must send nothing, so two calls give
  // one request. The charm cell set just before fills the request's charm group.
  Lua("lua_EquipBeset_Inlay(true, 0) lua_EquipBeset_Inlay(true, 0)");
  EXPECT_EQ(Requests(), std::vector<std::string>{InlayBody(1, kCharmCell, 0)});
  EXPECT_EQ(Route(4), 11);
  EXPECT_EQ(Calls("Itemwise", "FindItemIndex").back().Int("extra"), 1);  // gem levels 1 to 3
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(4, 0), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20035});
  EXPECT_EQ(Cell(1), nullptr);
  EXPECT_EQ(CellRef(0), kEquipCell);
  // The gem is forgotten: another inlay needs a gem picked.
  Lua("lua_EquipBeset_Inlay(true, 0)");
  EXPECT_EQ(Hints(), std::vector<std::string>{"请先选择要镶嵌的宝石"});
  Lua("lua_EquipBeset_ToggleDlg(0)");
  EXPECT_EQ(Cell(0), nullptr);
  Lua("result = #host.entered_states()");
  EXPECT_EQ(LuaNumber("result"), 0);
}

TEST_F(EquipBesetTest, TheDropIsChecked) {
  // nContainer is passed with the drop alone; PutEquip places the item the same way whatever it
  // says. An nRemind of 0 and a null szHint mean that nothing of that kind may appear.
  const struct {
    const char* szCase;
    stEquip equip;
    stGem gem;
    int nContainer, nKind;
    int nRemind;
    const char* szHint;
  } cases[] = {
      {"worn equipment", stEquip{}, stGem{}, 3, 2, 20148, nullptr},
      {"not equipment", stEquip{}, stGem{}, 1, 1, 20031, nullptr},
      {"a gem of the series inlaid", [] { stEquip e; e.sockets = {{0, 70150}, {1, 0}}; return e; }(), stGem{}, 1, 2, 0,
       "该装备已镶嵌同系列的宝石"},
      {"a part the gem does not fit", [] { stEquip e; e.nPart = 5; return e; }(), stGem{}, 1, 2, 20128, nullptr},
      {"a part beyond 18", [] { stEquip e; e.nPart = 19; return e; }(), [] { stGem g; g.parts = {4, 18}; return g; }(),
       1, 2, 20128, nullptr},
      {"no socket", [] { stEquip e; e.bHasSockets = false; e.sockets = {}; return e; }(), stGem{}, 1, 2, 20129, nullptr},
      {"every socket full", [] { stEquip e; e.sockets = {{0, 70401}}; return e; }(), stGem{}, 1, 2, 20147, nullptr},
      // A count beyond the three records the block has room for reads those three only.
      {"a socket count beyond its room", [] { stEquip e; e.sockets = {{0, 70401}, {1, 70502}, {2, 70603}}; e.nSocketCount = 9; return e; }(),
       stGem{}, 1, 2, 20147, nullptr},
  };
  for (const auto& c : cases) {
    PutEquip(c.equip, kEquipCell, c.nKind);
    PutGem(c.gem);
    ASSERT_EQ(PickUp(kGemCell), 1) << c.szCase;
    // Cleared after the pick-up, so that what is recorded belongs to the drop.
    Host().Recorder().Clear();
    DropOn(kEquipCell, c.nContainer);
    EXPECT_EQ(Reminders(), c.nRemind != 0 ? std::vector<int>{c.nRemind} : std::vector<int>{}) << c.szCase;
    EXPECT_EQ(Hints(), c.szHint != nullptr ? std::vector<std::string>{c.szHint} : std::vector<std::string>{})
        << c.szCase;
    EXPECT_FALSE(Module()->IsBesetMode()) << c.szCase;
    // The drop ended the tool either way.
    EXPECT_EQ(DropOn(kEquipCell), 0) << c.szCase;
  }
  // Another series (70203 beside 70103) is welcome.
  stEquip e;
  e.sockets = {{0, 70203}, {1, 0}};
  PickAndDrop(e);
  EXPECT_TRUE(Module()->IsBesetMode());
}

// The gem's part bytes are a list of part numbers, not one flag per part.
TEST_F(EquipBesetTest, AGemFitsThePartsItsRecordLists) {
  // Two cases tell a list from flags. With parts {7} byte 0 is 7, which a flag test for part 0
  // would accept although the list has no 0. With {2, 9, 18} byte 4 is 0xFF, also non-zero, and
  // part 4 is still refused. In the full list part 4 comes last, so the search has to reach the
  // nineteenth byte.
  const struct {
    const char* szCase;
    std::vector<int> parts;
    int nEquipPart;
    bool bFits;
  } cases[] = {
      {"one part, the equipment's", {4}, 4, true},
      {"one part, another: the byte at the equipment's index is no flag", {7}, 0, false},
      {"several parts, the last of them", {2, 9, 18}, 18, true},
      {"several parts, part 0 among them", {3, 0}, 0, true},
      {"several parts, none the equipment's", {2, 9, 18}, 4, false},
      {"no part: every byte empty", {}, 4, false},
      {"a full list of 19", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 4}, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    stEquip e;
    e.nPart = c.nEquipPart;
    stGem g;
    g.parts = c.parts;
    Host().Recorder().Clear();
    PickAndDrop(e, g);
    EXPECT_EQ(Module()->IsBesetMode(), c.bFits);
    EXPECT_EQ(Reminders(), c.bFits ? std::vector<int>{} : std::vector<int>{20128});
    Lua("lua_EquipBeset_ToggleDlg(0)");
  }
}

TEST_F(EquipBesetTest, LockedOrExpiredItemsAreRefused) {
  PutEquip(stEquip{});
  PutGem(stGem{});
  m_pItemLogic->Set("GetTimeLockState", 1);
  PickUp(kGemCell);
  DropOn(kEquipCell);
  EXPECT_EQ(Reminders(), std::vector<int>{20158});
  // The lock is lifted first, so that expiry alone can refuse the second drop. Expiry shows a
  // text, where the lock shows a numbered reminder.
  m_pItemLogic->Set("GetTimeLockState", 0);
  m_pItemLogic->Set("IsItemExpired", 1);
  PickUp(kGemCell);
  DropOn(kEquipCell);
  const auto texts = Calls("RemindSystem", "ShowText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text("text"), "物品已经过期，不能进行宝石镶嵌");
  EXPECT_FALSE(Module()->IsBesetMode());
}

TEST_F(EquipBesetTest, ANonRepairableEquipmentIsFilledOnAnAcceptedBoxAfterItsChecksAgain) {
  stEquip e;
  e.bRepairable = false;
  PickAndDrop(e);
  const auto& boxes = Host().UI().MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nValues[1], 24);
  EXPECT_EQ(boxes[0].strText, "此装备为不可修理装备，要进行精炼请确认。");
  EXPECT_FALSE(Module()->IsBesetMode());
  // The gem left the bag before the answer: nothing is filled.
  Host().Pack<harness::CItemsPack>().Items().Container(1, 0)->RemoveItem(kGemCell);
  // Accepting the box is not enough: the gem has to be in its bag cell when the answer comes.
  Host().UI().AnswerMessageBox(1);
  EXPECT_FALSE(Module()->IsBesetMode());
  // PickAndDrop puts a new gem into the bag, so the next two answers are tested on a complete
  // pair: 0 declines, 1 fills the dialog.
  PickAndDrop(e);
  Host().UI().AnswerMessageBox(0);
  EXPECT_FALSE(Module()->IsBesetMode());
  PickAndDrop(e);
  Host().UI().AnswerMessageBox(1);
  EXPECT_TRUE(Module()->IsBesetMode());
  EXPECT_EQ(CellRef(1), kGemCell);
}

TEST_F(EquipBesetTest, TheNoCharmMarkAndTheCharmChoice) {
  // The mark is 1 in a single combination: a charm is wanted, none is held and the alternative is
  // allowed. A held charm enters the request only when it is wanted, and the mark then stays 0.
  const struct {
    bool bCharmHeld, bUse, bAlternative;
    int nCharmCell, nNoCharm;
  } cases[] = {
      {false, true, true, -1, 1},
      {false, true, false, -1, 0},
      {true, false, true, -1, 0},
      {true, true, true, kCharmCell, 0},
  };
  PickAndDrop();
  for (const auto& c : cases) {
    m_pItemLogic->Set("FindItemIndex.110.0", c.bCharmHeld ? kCharmCell : -1);
    Host().Recorder().Clear();
    Lua(std::string("lua_EquipBeset_Inlay(") + (c.bUse ? "true" : "false") + ", " + (c.bAlternative ? "1" : "0") + ")");
    EXPECT_EQ(Requests(), std::vector<std::string>{InlayBody(0, c.nCharmCell, c.nNoCharm)});
    // This answer also ends the wait for the request. Without it the next case's inlay would send
    // nothing, as the doubled call in the first test shows.
    Reply(4, 9999);  // refused: the dialog keeps its gem
  }
}

TEST_F(EquipBesetTest, ThePickUpAndTheToolCursor) {
  PutGem(stGem{});
  // A stack whose every unit is placed elsewhere cannot be picked up.
  BagItem(kGemCell)->SetField(ITEM_FIELD_REFERENCES, 1);
  EXPECT_EQ(PickUp(kGemCell), 0);
  BagItem(kGemCell)->SetField(ITEM_FIELD_REFERENCES, 0);
  EXPECT_EQ(PickUp(kGemCell, 3), 0);
  ASSERT_EQ(PickUp(kGemCell), 1);
  // The cancel keeps the tool.
  unsigned char record[16] = {};
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, record), 1);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(Calls("UI", "SetCursorAfterCancel").size(), 1u);
  // A move of more than five pixels (the distance truncated) from where the
  // drag began sets the cursor again.
  Host().Recorder().Clear();
  // The first move marks the start at (100, 100). (103, 104) is 5 pixels away and (104, 104) is
  // sqrt(32) = 5.66, cut to 5, so neither is more than five. (104, 105) gives sqrt(41) = 6.40, cut
  // to 6, and sets the cursor.
  EXPECT_EQ(Move(100, 100), 0);
  EXPECT_EQ(Move(103, 104), 0);
  EXPECT_EQ(Move(104, 104), 0) << "5.66 pixels are five";
  EXPECT_EQ(Move(104, 105), 1);
  EXPECT_EQ(Calls("UI", "SetCursor").size(), 1u);
  // A second pick-up puts the tool down.
  EXPECT_EQ(PickUp(kGemCell), 0);
  EXPECT_EQ(Move(200, 200), 0);
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 0, record), 0);
}

TEST_F(EquipBesetTest, TheInlayWaitsWhileAnotherToolHasTheCells) {
  ModuleAs<IEquipCardCompose>(Host().Module(keys::kEquipCardCompose))->OpenComposeDlg(0);
  EXPECT_EQ(Module()->StartBeset(), 0);
  PutEquip(stEquip{});
  PutGem(stGem{});
  EXPECT_EQ(PickUp(kGemCell), 0);
  // Closing the other dialog removes the first obstacle. The actor now refuses state 5, the one
  // StartBeset enters, so the start fails for a second reason and a hint appears.
  Lua("lua_EquipCompose_ToggleDlg(0) host.set_actor{attrs={[103]=50}, refuse={5}}");
  EXPECT_EQ(Module()->StartBeset(), 0);
  EXPECT_FALSE(Hints().empty());
}

TEST_F(EquipBesetTest, ShowingASocketPutsItsGemIntoTheGemCell) {
  stEquip e;
  e.sockets = {{0, 70301}, {1, 0}};
  PickAndDrop(e);
  // Sockets are counted from 1 here. -1 names no socket and 2 is the empty one, so neither may
  // replace the picked gem.
  Lua("lua_EquipBeset_ShowSocket(-1) lua_EquipBeset_ShowSocket(2)");
  EXPECT_EQ(CellRef(1), kGemCell);
  Lua("lua_EquipBeset_ShowSocket(1)");
  ASSERT_NE(Cell(1), nullptr);
  EXPECT_EQ(Cell(1)->GetId(), 70301);
  EXPECT_EQ(CellRef(1), -1);
  EXPECT_EQ(BagItem(kGemCell)->GetField(ITEM_FIELD_REFERENCES), 0);
  // The gem shown is in the first socket: its tip is its name and attributes.
  std::string record(625, '\0');
  record.replace(gem_record::kName, 6, "红宝石");
  // An attribute entry takes four bytes, with its value in the last two. The first entry has the
  // value 5 and gives the tooltip's one attribute line. The second starts with -1 and the third
  // has the value 0, and neither gives a line.
  record[gem_record::kAttrs] = 3;
  record[gem_record::kAttrs + 1] = 2;
  Put16(record, gem_record::kAttrs + 2, 5);
  record[gem_record::kAttrs + 4] = static_cast<char>(-1);
  Put16(record, gem_record::kAttrs + 6, 7);
  record[gem_record::kAttrs + 8] = 4;
  Host().Pack<harness::CItemsPack>().GiveRecord(Cell(1), record);
  m_pItemLogic->SetText("GetIdName", "攻击");
  stTooltipRecord tip;
  tip.nContainer = kDialogCells;
  tip.nIndex = 1;
  Host().Callback(UICB_TOOLTIP, kDialogCells, &tip);
  EXPECT_EQ(std::string(tip.szText), "/C03红宝石/C00\\n/C01攻击 +5%/C00\\n");
  // A name that fills its field is read to its width.
  record.replace(gem_record::kName, gem_record::kNameWidth + 1, std::string(gem_record::kNameWidth, 'A') + "B");
  Host().Pack<harness::CItemsPack>().GiveRecord(Cell(1), record);
  Host().Callback(UICB_TOOLTIP, kDialogCells, &tip);
  EXPECT_EQ(std::string(tip.szText).substr(0, 4 + gem_record::kNameWidth + 4), "/C03" + std::string(gem_record::kNameWidth, 'A') + "/C00");
  Lua("lua_EquipBeset_ShowSocket(0)");
  EXPECT_EQ(Cell(0), nullptr);
  EXPECT_EQ(Calls("UI", "ResetCursor").size(), 3u);  // the drop and the two sockets shown
}

}  // namespace
