// Equipment splitting through the stand-in host, with the item logic's
// recording stand-in (reference and display items): the windows, putting
// equipment in and taking it out, the previews of table 64, the
// confirmations and the replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "tests/support/HostTest.h"
#include "tests/equipment/EquipTestSupport.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;
namespace row = equip_tables::split_row;

// The numbers come in pairs, one pair for each kind of split: the cell that takes the equipment,
// then the cells that show what it would yield. Kind 0 uses the first pair and kind 1 the second.
constexpr int kRefineEquip = 1513, kStone = 1514, kMaterialEquip = 1515, kMaterials = 1516;
constexpr const char* kRefineWindow = "UI.gameui.SplitDlg_Refine";
constexpr const char* kMaterialWindow = "UI.gameui.SplitDlg_Material";
constexpr const char* kRefineButton = "UI.gameui.SplitDlg_Refine.ConfirmButton";
constexpr const char* kMaterialButton = "UI.gameui.SplitDlg_Material.ConfirmButton";
constexpr int kStoneId = 20300001;

// A row of table 64: materials {id, count}, the stone and its counts by level.
std::string SplitRow(int nKey, std::vector<std::pair<int, int>> materials, std::vector<std::pair<int, int>> stones) {
  std::string bytes(row::kRowSize, '\0');
  // The key is a single byte at the start of the row; PutEquip writes the same byte into an
  // equipment's record to link the two.
  bytes[0] = static_cast<char>(nKey);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    Put32(bytes, row::kMaterials + row::kMaterialSize * i, materials[i].first);
    Put16(bytes, row::kMaterials + row::kMaterialSize * i + row::kMaterialAtCount, materials[i].second);
  }
  Put32(bytes, row::kStoneId, kStoneId);
  // The stone counts are 16-bit values indexed by refine level, so level 5 is found 10 bytes into
  // the array. A level that is not listed stays 0.
  for (const auto& stone : stones) Put16(bytes, row::kStoneCounts + 2 * stone.first, stone.second);
  return bytes;
}

class EquipSplitTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pItemLogic = &Host().AddStandIn(keys::kItemwise)->Answers();
    Lua("host.add_container(1, 0, 40)");
    // Var uses the looked-up control without a check, so every path it is asked for has to be
    // added here.
    for (const char* szPath : {kRefineWindow, kMaterialWindow, kRefineButton, kMaterialButton}) Host().UI().AddControl(szPath);
    harness::CRecordTable& rows = Host().ResourceMgr().AddTable(row::kTable, static_cast<int>(row::kRowSize));
    // The middle material has a count but the id 0: it must not show up in the preview.
    rows.AddRow(SplitRow(7, {{20400001, 3}, {0, 5}, {20400002, 1}}, {{1, 2}, {5, 4}, {16, 9}}));
    rows.AddRow(SplitRow(8, {{20400003, 2}}, {}));
    LoadAndStart("Gearwright");
    Host().Recorder().Clear();
  }
  IEquipSplit* Module() { return ModuleAs<IEquipSplit>(Host().Module(keys::kEquipSplit)); }
  // An equipment in the bag: its split key, refine level and cards.
  IItemInstance* PutEquip(int nIndex, int nKey, int nLevel, bool bRefinable = true, int nCards = 0, int nKind = 2) {
    // The cell index goes into both the item id and the uid, so equipments in different cells are
    // never mistaken for one another.
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().Items().NewInstance(nKind, 15005000 + nIndex);
    std::string data(item_data::kSize, '\0');
    data[item_data::kCount] = 1;
    // The refine level and the card count belong to the single item and go into its data, while
    // the split key and the refinable flag below belong to its record. A test needs both parts for
    // a preview.
    data[item_data::kBlock + 9] = static_cast<char>(nLevel);
    data[item_data::kBlock + equip_tables::equip_gems::kCount] = static_cast<char>(nCards);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    pItem->SetUid(9000 + nIndex);
    std::string record(item_records::equipment::kSize, '\0');
    record[row::kRecordKey] = static_cast<char>(nKey);
    record[row::kRecordRefinable] = bRefinable ? 1 : 0;
    Host().Pack<harness::CItemsPack>().GiveRecord(pItem, record);
    EXPECT_TRUE(Host().Pack<harness::CItemsPack>().Items().GetContainer(1, 0)->PlaceItem(nIndex, pItem, 1));
    return pItem;
  }
  // The event carries the source container, the source cell and the target container, but no
  // target cell.
  int Drag(int nFrom, int nIndex, int nTo) { return Host().SendEvent(3300, 20, nFrom, nIndex, nTo); }
  int Click(int nElement, int nIndex) {
    stCellRef click;
    click.nContainer = nElement;
    click.nIndex = nIndex;
    return Host().Callback(UICB_CELL_USE, nElement, &click);
  }
  int Answer(int nAnswer) { return Host().SendEvent(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, nAnswer); }
  // The ids (and counts) the cells of an element draw, "" when empty.
  std::string Drawn(int nElement) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      // The recorder is cleared for every cell so that each draw is seen alone. Requests,
      // reminders and UI events recorded earlier are lost by this, so a test has to check them
      // before it calls Drawn.
      Host().Recorder().Clear();
      stItemCell cell;
      cell.nContainer = nElement;
      cell.nIndex = i;
      // An empty cell is claimed as well; it just draws nothing.
      EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, nElement, &cell), 1);
      const auto ref = Calls("Itemwise", "RefView.Draw");
      const auto shown = Calls("Itemwise", "DisplayView.Draw");
      if (!ref.empty()) out += "ref ";
      if (!shown.empty()) out += std::to_string(shown[0].Int("id")) + " ";
    }
    return out;
  }
  double Var(const char* szPath, int nProp) {
    stUIVar var;
    // The -1.0 means that the property was never set, which differs from 0.0, a property that was
    // set to off.
    return Host().UI().Control(szPath)->Lookup(nProp, 0, var) ? var.dValue : -1.0;
  }
  std::vector<std::pair<int, std::string>> Sent() { return equip_test::RouteRequests(Host().Recorder()); }
  static std::string Record(std::vector<int> head) { return equip_test::RequestRecord(head); }
  std::vector<int> Reminders() { return equip_test::Reminders(Host().Recorder()); }
  int Reply(int nOp, int nErr) { return Host().DeliverMessage(equip::MSG_EQUIP_OP, equip_test::ReplyBody(nOp, nErr)); }
  // Counts the references held on the bag item: 1 while a dialog cell shows it, 0 once it is free
  // again. The item itself stays in the bag the whole time.
  int Refs(int nIndex) { return Host().Pack<harness::CItemsPack>().Items().GetItem(1, 0, nIndex)->GetField(ITEM_FIELD_REFERENCES); }

  harness::CAnswers* m_pItemLogic = nullptr;
};

TEST_F(EquipSplitTest, TheNpcFunctionsShowTheirWindowsAndTheScriptOpensThem) {
  EXPECT_EQ(Host().SendEvent(3100, 9, 0, 61), 0);
  EXPECT_EQ(Var(kRefineWindow, UIVAR_SHOWN), 1.0);
  // The other window has not been touched at all, hence -1.0 and not 0.0.
  EXPECT_EQ(Var(kMaterialWindow, UIVAR_SHOWN), -1.0);
  Host().SendEvent(3100, 9, 0, 60);
  EXPECT_EQ(Var(kMaterialWindow, UIVAR_SHOWN), 1.0);
  // Showing the windows does not open the dialog yet; the script call does that, and only with a
  // known kind. A missing kind and kind 2 are both ignored.
  EXPECT_FALSE(Module()->IsDlgOpen());
  Lua("lua_EquipSplit_OpenUI(); lua_EquipSplit_OpenUI(2)");
  EXPECT_FALSE(Module()->IsDlgOpen());
  Lua("lua_EquipSplit_OpenUI(1)");
  EXPECT_TRUE(Module()->IsDlgOpen());
  EXPECT_EQ(Var(kMaterialButton, UIVAR_MARK), 0.0);
}

TEST_F(EquipSplitTest, RefineStonesArePreviewedFromTheRowOfTheEquipment) {
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(3, 7, 5);
  EXPECT_EQ(Drag(1, 3, kRefineEquip), 1);
  EXPECT_EQ(Refs(3), 1);
  EXPECT_EQ(Var(kRefineButton, UIVAR_MARK), 1.0);
  // The last number is the stone count of the row for the level of the equipment: 4 at level 5,
  // and 9 at level 16 further down.
  EXPECT_EQ(UiEventTexts(445), std::vector<std::string>{"0, 0, 4"});
  EXPECT_EQ(Drawn(kRefineEquip), "ref ");
  EXPECT_EQ(Drawn(kStone), std::to_string(kStoneId) + " ");
  // A second equipment replaces the first.
  PutEquip(4, 7, 16);
  Host().Recorder().Clear();
  EXPECT_EQ(Drag(1, 4, kRefineEquip), 1);
  // The replaced equipment must give up its reference, or it would stay held although no cell
  // shows it.
  EXPECT_EQ(Refs(3), 0);
  EXPECT_EQ(Refs(4), 1);
  EXPECT_EQ(UiEventTexts(445), std::vector<std::string>{"0, 0, 9"});
}

TEST_F(EquipSplitTest, MaterialsArePreviewedAndTheNextEquipmentsRowReplacesThem) {
  Lua("lua_EquipSplit_OpenUI(1)");
  PutEquip(3, 7, 0);
  Drag(1, 3, kMaterialEquip);
  EXPECT_EQ(Drawn(kMaterials), "20400001 20400002 ");
  PutEquip(4, 8, 0);
  Drag(1, 4, kMaterialEquip);
  // The new row has one material where the old one had two, so the second cell must be emptied and
  // not just left unwritten.
  EXPECT_EQ(Drawn(kMaterials), "20400003 ");
  EXPECT_EQ(Var(kMaterialButton, UIVAR_MARK), 1.0);
}

TEST_F(EquipSplitTest, ClickAndDropRefuseTimeLockedEquipmentDifferently) {
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(3, 7, 5);
  // Lock state 2 stops a drop but lets a click through. State 1, set further down, stops the click
  // too.
  m_pItemLogic->Set("GetTimeLockState", 2);
  EXPECT_EQ(Drag(1, 3, kRefineEquip), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20158});
  EXPECT_EQ(Refs(3), 0);
  Host().Recorder().Clear();
  EXPECT_EQ(Click(1, 3), 1);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_EQ(Refs(3), 1);
  Lua("lua_EquipSplit_CloseUI(0)");
  m_pItemLogic->Set("GetTimeLockState", 1);
  // With the dialog closed the click is not claimed (0), so it remains free for others. Once it is
  // open, the same click is claimed (1) even though the equipment is refused.
  EXPECT_EQ(Click(1, 3), 0);
  Lua("lua_EquipSplit_OpenUI(0)");
  EXPECT_EQ(Click(1, 3), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{20158});
  EXPECT_EQ(Refs(3), 0);
}

TEST_F(EquipSplitTest, TheConfirmationSendsThePlacedEquipmentOnceUntilItsReply) {
  Lua("lua_EquipSplit_OpenUI(0)");
  // Nothing placed: nothing to split.
  EXPECT_EQ(Answer(66201), 1);
  EXPECT_TRUE(Sent().empty());
  PutEquip(3, 7, 5);
  Drag(1, 3, kRefineEquip);
  EXPECT_EQ(Answer(66201), 1);
  // The second answer comes while the first request still waits for its reply, so it sends
  // nothing.
  EXPECT_EQ(Answer(66201), 1);
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{61, Record({10, 1, 0xFF, 3, 1})}}));
  // Answers from 66200 to 66298 are claimed here even when they mean nothing to the dialog; the
  // neighbours 66199 and 66299 are not.
  for (const int nAnswer : {66200, 66203, 66298}) EXPECT_EQ(Answer(nAnswer), 1) << nAnswer;
  EXPECT_EQ(Answer(66299), 0);
  EXPECT_EQ(Answer(66199), 0);
  EXPECT_EQ(Sent().size(), 1u);
  // An error keeps the cells: the player confirms again.
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(10, 5555), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{5555});
  EXPECT_EQ(Refs(3), 1);
  Answer(66201);
  // The recorder was cleared before the error reply, so this one request is new: an error ends the
  // waiting as well.
  EXPECT_EQ(Sent().size(), 1u);
  // Success empties the dialog of that kind.
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(10, 0), 1);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_EQ(Refs(3), 0);
  EXPECT_EQ(Var(kRefineButton, UIVAR_MARK), 0.0);
  EXPECT_EQ(UiEventTexts(445), std::vector<std::string>{"0, 0, 0"});
  EXPECT_EQ(Drawn(kStone), "");
  // A success for the other kind, which has nothing placed, is still claimed.
  EXPECT_EQ(Reply(9, 0), 1);
  EXPECT_EQ(Reply(equip::kEquipOpMax + 1, 0), 0);  // no tool's operation
}

TEST_F(EquipSplitTest, MaterialsAreSplitByOpNineOnRouteSixty) {
  Lua("lua_EquipSplit_OpenUI(1)");
  PutEquip(6, 7, 0);
  Drag(1, 6, kMaterialEquip);
  Answer(66202);
  // The kind decides both the operation and the route: 9 on route 60 for materials, 10 on route 61
  // for stones.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{60, Record({9, 1, 0xFF, 6, 1})}}));
  Reply(9, 0);
  EXPECT_EQ(Drawn(kMaterials), "");
  EXPECT_EQ(Refs(6), 0);
}

TEST_F(EquipSplitTest, TakingOutEmptiesACellAndItsYields) {
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(3, 7, 5);
  Drag(1, 3, kRefineEquip);
  // The yield cell alone.
  EXPECT_EQ(Click(kStone, 0), 1);
  EXPECT_EQ(Drawn(kStone), "");
  EXPECT_EQ(Refs(3), 1);
  // A drop on a yield cell changes nothing; a drag from elsewhere is not ours.
  EXPECT_EQ(Drag(kRefineEquip, 0, kStone), 1);
  EXPECT_EQ(Refs(3), 1);
  EXPECT_EQ(Drag(5, 0, kRefineEquip), 0);
  EXPECT_EQ(Drag(1, 3, 1652), 0);
  // Dragged out, the equipment goes and the button with it.
  Host().Recorder().Clear();
  EXPECT_EQ(Drag(kRefineEquip, 0, 1), 1);
  EXPECT_EQ(Refs(3), 0);
  EXPECT_EQ(Var(kRefineButton, UIVAR_MARK), 0.0);
  EXPECT_EQ(UiEventTexts(445), std::vector<std::string>{"0, 0, 0"});
}

TEST_F(EquipSplitTest, ClosingEitherKindEmptiesBothAndTheReleaseFreesEverything) {
  // Taken before any equipment exists. The two equipments of this test account for the + 2 below,
  // so a display item that was not freed would raise the count further.
  const double nLive = LuaNumber("host.item_counts().live");
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(3, 7, 5, true, 3);
  PutEquip(4, 7, 0);
  Drag(1, 3, kRefineEquip);
  // The cells of the material kind accept equipment while the dialog was opened for kind 0, so
  // both kinds can be filled at once.
  Drag(1, 4, kMaterialEquip);
  EXPECT_EQ(LuaNumber("lua_EquipSplit_GetEquipCardNum(0)"), 3);
  EXPECT_EQ(LuaNumber("lua_EquipSplit_GetEquipCardNum(1)"), 0);
  EXPECT_EQ(LuaNumber("lua_EquipSplit_GetEquipCardNum(4)"), 0);
  Lua("lua_EquipSplit_CloseUI(1)");
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_EQ(Refs(3), 0);
  EXPECT_EQ(Refs(4), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().live"), nLive + 2);
  // A success reply for an equipment that has left the dialog changes nothing.
  Lua("lua_EquipSplit_OpenUI(0)");
  Drag(1, 3, kRefineEquip);
  Answer(66201);
  // Taking the equipment out ends the pending request. It is the same equipment that goes back in,
  // yet the late success no longer applies to it and must not empty the cell.
  Drag(kRefineEquip, 0, 1);
  Drag(1, 3, kRefineEquip);
  Host().Recorder().Clear();
  Reply(10, 0);
  EXPECT_EQ(Refs(3), 1);
  Host().SendEvent(2, 4);
  // The release drops the reference without destroying the equipment, which is why the live count
  // still includes it.
  EXPECT_EQ(Refs(3), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().live"), nLive + 2);
}

TEST_F(EquipSplitTest, HoverAndTooltipOfTheDialogCells) {
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(3, 7, 5);
  Drag(1, 3, kRefineEquip);
  for (const int nElement : {kRefineEquip, kStone}) {
    stHoverRecord hover;
    hover.nContainer = nElement;
    EXPECT_EQ(Host().Callback(UICB_HOVER, nElement, &hover), 1);
    EXPECT_EQ(hover.bTipRequest + hover.bElementTip, 2);
    // Both cells ask for a tip, but only the equipment cell sets bShowTip; the stone gets its text
    // through the tooltip callback below.
    EXPECT_EQ(hover.bShowTip, nElement == kRefineEquip ? 1 : 0);
  }
  m_pItemLogic->SetText("DisplayView.BuildTip", "精炼石");
  stTooltipRecord tip;
  tip.nContainer = kStone;
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kStone, &tip), 1);
  EXPECT_STREQ(tip.szText, "精炼石");
  tip.nIndex = 9;
  // Index 9 lies beyond the filled cell, and the callback still claims it.
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kStone, &tip), 1);
}

}  // namespace
