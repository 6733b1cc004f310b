// Gem splitting through the stand-in host, with the item logic's
// recording stand-in: a charm taken up and dropped on an equipment, the
// gems shown, one chosen and split behind the safe lock, and the reply.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "contracts/Logonry.h"
#include "equipment/stonesplit/StoneSplitTexts.h"
#include "framework/SharedRecords.h"
#include "harness/image/ImageControl.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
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
using namespace stonesplit_texts;
namespace gems = equip_tables::equip_gems;

// Drives gem splitting from outside: events take the charm up and drop it, Lua calls choose a gem
// and split, and a server reply ends the operation. The tests then check what the host recorded:
// cursor calls, UI events, hints and the bytes of the request. SetUp puts a charm in bag cell 6,
// TakeUp must come before DropOn, and a drop that is accepted opens the dialog whose cells Shown()
// reads. The recorder is shared by all these steps, so tests clear it whenever a count should
// cover just the next step.
constexpr int kCharmCell = 6, kOtherCharmCell = 11;

// One gem entry of an equipment. The entry carries its own socket number, so its place in the list
// need not match the socket, and nId 0 stands for an empty socket.
struct stGem {
  int nSocket, nId;
};

class StoneSplitTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pItemLogic = &Host().AddStandIn(keys::kItemwise)->Answers();
    m_pItemLogic->Set("MapItemKind.1", 1);
    // Worn container 3 is answered as 30, a number unlike its own, so a request that carried the
    // raw container number would be noticed.
    m_pItemLogic->Set("MapItemKind.3", 30);
    m_pLogin = ModuleAs<ILoginMgr>(Host().AddStandIn(keys::kLoginMgr)->AsModule());
    // Container 1 is the bag, 3 the worn equipment and 7 the cells of the dialog.
    Lua("host.add_container(1, 0, 40); host.add_container(3, 0, 19); host.add_container(7, 0, 8)");
    // The picture is 20 wide and 10 high; the drawing tests compute their centred positions from
    // these two numbers.
    Host().Images()->SetFixture(UnscrambleText(kSelectImage), 20, 10, 1);
    LoadAndStart("Gearwright");
    m_pCharm = PutCharm(1, kCharmCell);
    Host().Recorder().Clear();
  }
  IStoneSplit* Module() { return ModuleAs<IStoneSplit>(Host().Module(keys::kStoneSplit)); }
  harness::CItemsPack& Items() { return Host().Pack<harness::CItemsPack>(); }
  // Builds an item from raw data and places it. An empty record string gives the item no record. A
  // failed placement marks the test as failed but still returns the item, because EXPECT does not
  // stop the test.
  IItemInstance* Put(int nContainer, int nIndex, int nKind, int nId, const std::string& data, const std::string& record) {
    IItemInstance* pItem = Items().Items().NewInstance(nKind, nId);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    if (!record.empty()) Items().GiveRecord(pItem, record);
    EXPECT_TRUE(Items().Items().GetContainer(nContainer, 0)->PlaceItem(nIndex, pItem, 1));
    return pItem;
  }
  // The record is all zero but for the sub-type, which is what tells a split charm from another
  // item: with 112 instead of the default the same item id is refused.
  IItemInstance* PutCharm(int nContainer, int nIndex, int nSubType = equip_tables::stone_split::kCharmSubType) {
    std::string record(item_records::general::kSize, '\0');
    Put16(record, item_records::general::kSubType, nSubType);
    return Put(nContainer, nIndex, 1, 20500111, std::string(item_data::kSize, '\0'), record);
  }
  // nCount is written as given and not derived from the entries, so a test can claim more gems
  // than it supplies, such as 255 with a single entry. The item id follows the cell: cell 4 gives
  // 15007004.
  IItemInstance* PutEquip(int nContainer, int nIndex, int nCount, std::vector<stGem> entries) {
    std::string data(item_data::kSize, '\0');
    // One byte holds the count, so 255 is stored as 0xFF.
    data[item_data::kBlock + gems::kCount] = static_cast<char>(nCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Entry i starts kEntrySize * i bytes after the first one. Callers must keep the list short
      // enough for the item data; the longest one used here has four entries.
      const std::size_t nAt = item_data::kBlock + gems::kEntries + gems::kEntrySize * i;
      data[nAt + gems::kAtSocket] = static_cast<char>(entries[i].nSocket);
      Put32(data, nAt + gems::kAtGemId, entries[i].nId);
    }
    return Put(nContainer, nIndex, 2, 15007000 + nIndex, data, std::string(item_records::equipment::kSize, '\0'));
  }
  // Returns 1 when the charm is taken up, and 0 when it is refused or was already held and is put
  // down. The position is a local array passed by address, so it is valid only until SendEvent
  // returns.
  int TakeUp(int nContainer, int nIndex) {
    std::int32_t position[2] = {nContainer, nIndex};
    return Host().SendEvent(3300, 17, 0, reinterpret_cast<EventParam>(position), 0, 0);
  }
  // The target item and its position travel as separate arguments, so a test can name a container
  // other than the one the item lies in. Without pCharm the charm from SetUp is dropped.
  int DropOn(IItemInstance* pTarget, int nContainer, int nIndex, IItemInstance* pCharm = nullptr) {
    std::int32_t position[2] = {nContainer, nIndex};
    return Host().SendEvent(3300, 18, reinterpret_cast<EventParam>(pCharm != nullptr ? pCharm : m_pCharm), 0,
                            reinterpret_cast<EventParam>(pTarget), reinterpret_cast<EventParam>(position));
  }
  // The gem ids of dialog cells 0 to 2, 0 for an empty cell.
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
      IItemInstance* pItem = Items().Items().GetItem(7, 0, i);
      ids.push_back(pItem != nullptr ? pItem->GetId() : 0);
    }
    return ids;
  }
  // The hint texts in the order they were shown since the recorder was last cleared.
  std::vector<std::string> Hints() {
    std::vector<std::string> texts;
    for (const auto& call : Calls(keys::kHintSystem, "ShowHint")) texts.push_back(call.Text("text"));
    return texts;
  }
  std::vector<int> Reminders() { return equip_test::Reminders(Host().Recorder()); }
  // Delivers the server's answer to a split; 0 is success, another number is the error to show.
  int Reply(int nErr) {
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, equip_test::ReplyBody(equip::EQUIP_OP_STONE_SPLIT, nErr));
  }
  // Takes the charm up and drops it on worn equipment 4 with three gem entries.
  void ShowWornGems() {
    // Sockets 0 and 2 hold gems and socket 1 is empty, with the entries out of socket order.
    PutEquip(3, 4, 3, {{0, 20600001}, {2, 20600002}, {1, 0}});
    TakeUp(1, kCharmCell);
    DropOn(Items().Items().GetItem(3, 0, 4), 3, 4);
    // Tests that start here see only what happens after the dialog has opened.
    Host().Recorder().Clear();
  }

  harness::CAnswers* m_pItemLogic = nullptr;
  // Its message buffer supplies the bytes that follow the first eleven of a split request.
  ILoginMgr* m_pLogin = nullptr;
  // The charm in bag cell 6, and the one DropOn uses by default.
  IItemInstance* m_pCharm = nullptr;
};

// Four refusals come first, each with one thing wrong: the sub-type, the container, an empty cell,
// and a charm that is referenced. The same charm is accepted once its reference count is back at
// 0.
TEST_F(StoneSplitTest, OnlyASplitCharmOfTheBagIsTakenUp) {
  PutCharm(1, 2, 112);
  PutCharm(3, 5);
  EXPECT_EQ(TakeUp(1, 2), 0);
  EXPECT_EQ(TakeUp(3, 5), 0);
  EXPECT_EQ(TakeUp(1, 30), 0);
  m_pCharm->SetField(ITEM_FIELD_REFERENCES, 1);
  EXPECT_EQ(TakeUp(1, kCharmCell), 0);
  // Nothing was cleared since SetUp, so this covers all four refusals at once.
  EXPECT_TRUE(Calls("UI", "SetCursor").empty());
  m_pCharm->SetField(ITEM_FIELD_REFERENCES, 0);
  EXPECT_EQ(TakeUp(1, kCharmCell), 1);
  EXPECT_EQ(Calls("UI", "SetCursor").back().Text("name"), UnscrambleText(kCursorCharm));
  // The host's cancel keeps it; taking up again puts it down.
  unsigned char cancel[16] = {};
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 9, cancel), 1);
  EXPECT_EQ(cancel[0], 1);
  EXPECT_EQ(TakeUp(1, kCharmCell), 0);
  cancel[0] = 0;
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 9, cancel), 0);
}

// An item in the cell resets the cursor whether it was chosen or picked, but only the pick-up is
// answered with 1. An empty cell, or no charm in hand, leaves the cursor alone.
TEST_F(StoneSplitTest, ACellWithAnItemChosenOrPickedWhileTheCharmIsHeldPutsTheCursorBack) {
  // bHeld says whether the charm is taken up first, nResult is the callback's answer and nResets
  // the number of cursor resets it causes.
  struct Case {
    const char* szWhat;
    int nKind, nIndex;
    bool bHeld;
    int nResult;
    std::size_t nResets;
  };
  const Case cases[] = {
      {"chosen, an item", UICB_CELL_CHOSEN, kCharmCell, true, 0, 1},
      {"picked, an item", UICB_PICK_UP, kCharmCell, true, 1, 1},
      {"chosen, empty", UICB_CELL_CHOSEN, 3, true, 0, 0},
      {"picked, empty", UICB_PICK_UP, 3, true, 0, 0},
      {"picked, nothing held", UICB_PICK_UP, kCharmCell, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    if (c.bHeld) TakeUp(1, kCharmCell);
    // Cleared after the pick-up, so the resets counted below come from the callback alone.
    Host().Recorder().Clear();
    stCellRef cell;
    cell.nContainer = 1;
    cell.nIndex = c.nIndex;
    EXPECT_EQ(Host().Callback(c.nKind, 1, &cell), c.nResult);
    EXPECT_EQ(Calls("UI", "ResetCursor").size(), c.nResets);
    // Ends the use between cases. A charm still held would be put down by the next TakeUp instead
    // of taken up.
    Host().SendEvent(3300, 19);
  }
}

TEST_F(StoneSplitTest, TheCursorIsSetAgainOnceItMovedFromWhereTheDragBegan) {
  // Packs y into the upper 16 bits and x into the lower 16.
  auto move = [this](int x, int y) {
    return Host().SendEvent(501, 505, 0, static_cast<EventParam>((static_cast<std::uint32_t>(y) << 16) | x));
  };
  // No charm is held, so the move is not answered, yet it gives the mouse position the later
  // distances start from.
  EXPECT_EQ(move(100, 100), 0);
  TakeUp(1, kCharmCell);
  Host().Recorder().Clear();
  // Measured from where the mouse was at the pick-up.
  EXPECT_EQ(move(103, 104), 0);
  // From (100, 100), the point (103, 104) is exactly 5 away and is ignored; (104, 105) is about
  // 6.4 away and sets the cursor again.
  EXPECT_EQ(move(104, 105), 1);
  EXPECT_EQ(Calls("UI", "SetCursor").size(), 1u);
  Host().SendEvent(3300, 19);
  // Once the use has ended, even a long move is not answered.
  EXPECT_EQ(move(400, 400), 0);
}

TEST_F(StoneSplitTest, DroppedOnWornEquipmentTheCharmShowsItsGems) {
  // Four entries with three gems. Socket 5 lies beyond the three cells read by Shown(), and socket
  // 1 has an entry without a gem.
  PutEquip(3, 4, 4, {{0, 20600001}, {2, 20600002}, {1, 0}, {5, 20600005}});
  TakeUp(1, kCharmCell);
  Host().Recorder().Clear();
  EXPECT_EQ(DropOn(Items().Items().GetItem(3, 0, 4), 3, 4), 0);
  EXPECT_EQ(Calls("UI", "ResetCursor").size(), 1u);
  EXPECT_TRUE(Module()->IsDlgOpen());
  // Opened, a gem count of 4, and 3 entries that hold a gem; the one in socket 5 counts here
  // although no cell shows it.
  EXPECT_EQ(UiEventTexts(183), std::vector<std::string>{"1,4,3"});
  // Sockets 0 to 2 only, and no gem for an empty socket.
  EXPECT_EQ(Shown(), (std::vector<int>{20600001, 0, 20600002}));
  // One item each for sockets 0 and 2; the gem in socket 5 gets none.
  EXPECT_EQ(Calls("Itemwise", "CreateItem").size(), 2u);
  EXPECT_EQ(UiEventTexts(184), std::vector<std::string>{"0"});
  // Choosing an empty socket changes nothing; a gem is chosen.
  Lua("lua_StoneSplit_ChooseGem(1)");
  // Still just the event sent on opening, so the empty socket was not taken as a choice.
  EXPECT_EQ(UiEventTexts(184).size(), 1u);
  Lua("lua_StoneSplit_ChooseGem(2)");
  EXPECT_EQ(UiEventTexts(184).back(), "1");
}

// The count byte comes from item data, so it has to be held to the seven entries there is room
// for.
TEST_F(StoneSplitTest, GemCountsAreReadWithinTheirRoom) {
  struct Case {
    int nCount;
    const char* szOpened;
  };
  // Count 0 reads nothing, although an entry is present. Count 255 is cut to 7 and gives the same
  // result as 7: one gem, since one entry was written and the others are zero.
  const Case cases[] = {{0, "1,0,0"}, {255, "1,7,1"}, {7, "1,7,1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCount);
    PutEquip(1, 4, c.nCount, {{1, 20600009}});
    TakeUp(1, kCharmCell);
    Host().Recorder().Clear();
    DropOn(Items().Items().GetItem(1, 0, 4), 1, 4);
    EXPECT_EQ(UiEventTexts(183), std::vector<std::string>{c.szOpened});
    // Closing here lets the next count open the dialog anew.
    Lua("lua_StoneSplit_OpenOrClose(0)");
  }
}

// Three drops that open nothing: on an item that is no equipment, at a position in another
// container, and while another tool is open.
TEST_F(StoneSplitTest, ADropOnWhatCannotBeSplitShowsAHintOrKeepsTheCharm) {
  TakeUp(1, kCharmCell);
  // A second charm serves as the target that is not equipment.
  IItemInstance* pOther = PutCharm(1, 9);
  EXPECT_EQ(DropOn(pOther, 1, 9), 0);
  EXPECT_EQ(Hints(), std::vector<std::string>{UnscrambleText(kHintNotEquip)});
  EXPECT_FALSE(Module()->IsDlgOpen());
  // Outside the bag and the worn equipment: only the cursor.
  IItemInstance* pEquip = PutEquip(1, 4, 1, {{0, 20600001}});
  Host().Recorder().Clear();
  // The equipment lies in container 1, but the drop names container 2; the position given decides.
  DropOn(pEquip, 2, 4);
  EXPECT_EQ(Calls("UI", "ResetCursor").size(), 1u);
  EXPECT_FALSE(Module()->IsDlgOpen());
  unsigned char cancel[16] = {};
  // The cursor query is still answered with 1, so the charm stays in hand after the refused drops.
  EXPECT_EQ(Host().Callback(UICB_CURSOR_QUERY, 9, cancel), 1);
  // Another tool with the dialog cells open refuses it.
  Lua("host.add_container(48, 0, 2)");
  Host().SendEvent(3100, 9, 0, 105);
  Host().Recorder().Clear();
  DropOn(pEquip, 1, 4);
  EXPECT_EQ(Hints(), std::vector<std::string>{UnscrambleText(kHintToolBusy)});
  EXPECT_FALSE(Module()->IsDlgOpen());
}

TEST_F(StoneSplitTest, TheChosenGemIsSplitBehindTheSafeLockWithTheWornContainerMapped) {
  ShowWornGems();
  // A recognisable filler in the login buffer shows which bytes of the request are copied from it.
  std::string(200, '\x44').copy(m_pLogin->GetMsgBuffer(), 200);
  Lua("lua_StoneSplit_ChooseGem(2); lua_StoneSplit_Split()");
  const auto guarded = Calls("SafeLock", "SendGuarded");
  ASSERT_EQ(guarded.size(), 1u);
  EXPECT_EQ(guarded[0].Int("kind"), 7);
  EXPECT_EQ(guarded[0].Int("msg"), 22);
  EXPECT_EQ(guarded[0].Int("flag"), 1);
  EXPECT_EQ(guarded[0].Int("a"), 13);
  EXPECT_EQ(guarded[0].Int("b"), -1);
  const std::string body = Calls("SafeLock", "Sent")[0].Bytes("body");
  // After the leading 6 comes the equipment: container 3 mapped to 30, 0xFF, cell 4 and 1. Then
  // the charm: container 1, 0xFF, cell 6 and 1. The chosen socket 2 and a 0 follow. The list form
  // keeps that final 0, at which a plain string literal would end.
  EXPECT_EQ(body.substr(0, 11), std::string({6, 30, '\xFF', 4, 1, 1, '\xFF', kCharmCell, 1, 2, 0}));
  // Everything from byte 11 up to the full request size comes from the login buffer.
  EXPECT_EQ(body.substr(11), std::string(equip::kEquipOpReqSize - 11, '\x44'));
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(0), 1);
  // Success has a reminder of its own, while an error is shown by its own number, as 6100 is
  // below.
  EXPECT_EQ(Reminders(), std::vector<int>{20146});
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
  // An error is shown and the dialog closes as well.
  ShowWornGems();
  EXPECT_EQ(Reply(6100), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{6100});
  EXPECT_FALSE(Module()->IsDlgOpen());
}

TEST_F(StoneSplitTest, WithoutAChosenGemOrACharmNothingIsSent) {
  ShowWornGems();
  Lua("lua_StoneSplit_Split()");
  EXPECT_EQ(Hints(), std::vector<std::string>{UnscrambleText(kHintNoGem)});
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  // The log line is compared whole, including its number 316.
  EXPECT_EQ(LogTexts("MistvaleLog"), std::vector<std::string>{"Assert File:StoneSplit Line:316"});
  // The charm left its cell: the first charm of the bag is taken.
  Items().Items().GetContainer(1, 0)->RemoveItem(kCharmCell);
  PutCharm(1, kOtherCharmCell);
  Lua("lua_StoneSplit_ChooseGem(0); lua_StoneSplit_Split()");
  ASSERT_EQ(Calls("SafeLock", "Sent").size(), 1u);
  // Byte 7 is the charm's cell, now 11 instead of 6.
  EXPECT_EQ(static_cast<unsigned char>(Calls("SafeLock", "Sent")[0].Bytes("body")[7]), kOtherCharmCell);
  // A gem is still chosen, so the next refusal can only be about the charm.
  Items().Items().GetContainer(1, 0)->RemoveItem(kOtherCharmCell);
  Host().Recorder().Clear();
  Lua("lua_StoneSplit_Split()");
  EXPECT_EQ(Hints(), std::vector<std::string>{UnscrambleText(kHintNoCharm)});
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
}

TEST_F(StoneSplitTest, TheChosenGemsLossCostAndSelectionPicture) {
  // A cost row has its key at offset 0. Key 4 matches the level written into the gem's record
  // below, which is how 2500 is found.
  harness::CRecordTable& costs = Host().ResourceMgr().AddTable(equip_tables::stone_split::kCostTable, 20);
  std::string cost(20, '\0');
  Put32(cost, 0, 4);
  Put32(cost, equip_tables::stone_split::kCostAt, 2500);
  costs.AddRow(cost);
  ShowWornGems();
  // Lua's "and 1 or 0" turns the boolean into a number. With no gem chosen there is neither a loss
  // nor a cost.
  EXPECT_EQ(LuaNumber("IsDisappearStone() and 1 or 0"), 0);
  EXPECT_EQ(LuaNumber("lua_SplitGetCost()"), 0);
  std::string gemRecord(item_records::card::kSize, '\0');
  gemRecord[equip_tables::stone_split::kGemRecordLost] = 1;
  Put16(gemRecord, equip_tables::stone_split::kGemRecordLevel, 4);
  // The record goes to the item in dialog cell 2, which exists only once the dialog has opened.
  Items().GiveRecord(Items().Items().GetItem(7, 0, 2), gemRecord);
  Lua("lua_StoneSplit_ChooseGem(2)");
  EXPECT_EQ(LuaNumber("IsDisappearStone() and 1 or 0"), 1);
  EXPECT_EQ(LuaNumber("lua_SplitGetCost()"), 2500);
  stItemCell cell;
  cell.x = 50;
  cell.y = 80;
  cell.nWidth = 35;
  cell.nHeight = 31;
  cell.nContainer = 7;
  cell.nIndex = 2;
  Host().Recorder().Clear();
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 7, &cell), 1);
  const auto drawn = Calls("Image", "Draw");
  ASSERT_EQ(drawn.size(), 1u);
  // (35 - 20) / 2 is 7 in whole numbers, so the picture starts at 50 + 7 - 1 = 56. The height
  // gives 80 + 10 = 90, without the extra step back.
  EXPECT_EQ(drawn[0].Int("a1"), 50 + (35 - 20) / 2 - 1);
  EXPECT_EQ(drawn[0].Int("a2"), 80 + (31 - 10) / 2);
  EXPECT_EQ(Calls("Itemwise", "DisplayView.Draw").size(), 1u);
}

// A cell rectangle at the ends of the int range is held to the drawing
// limits before the view and the centred selection picture use it.
TEST_F(StoneSplitTest, ACellAtTheEndsOfTheIntRangeDrawsWithinTheLimits) {
  ShowWornGems();
  Lua("lua_StoneSplit_ChooseGem(2)");
  constexpr int kLimit = kDrawCoordinateLimit;
  for (int nEnd : {INT_MAX, INT_MIN}) {
    // INT_MAX is held to the positive limit and INT_MIN to the negative one.
    const int nHeld = nEnd > 0 ? kLimit : -kLimit;
    stItemCell cell;
    // Position and size are all extreme, so each has to be limited before it is used: INT_MIN - 20
    // alone would overflow an int.
    cell.x = cell.y = cell.nWidth = cell.nHeight = nEnd;
    cell.nContainer = 7;
    cell.nIndex = 2;
    Host().Recorder().Clear();
    EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 7, &cell), 1) << nEnd;
    const auto views = Calls("Itemwise", "DisplayView.Draw");
    ASSERT_EQ(views.size(), 1u) << nEnd;
    EXPECT_EQ(views[0].Int("x"), nHeld) << nEnd;
    const auto drawn = Calls("Image", "Draw");
    ASSERT_EQ(drawn.size(), 1u) << nEnd;
    // The same centring formula as for an ordinary cell, with the limited value as both position
    // and width.
    EXPECT_EQ(drawn[0].Int("a1"), nHeld + (nHeld - 20) / 2 - 1) << nEnd;
    EXPECT_EQ(drawn[0].Int("a2"), nHeld + (nHeld - 10) / 2) << nEnd;
  }
}

// State 5 is set on the actor before the dialog opens and must still be there after it closes.
// Afterwards container 7 no longer counts as the dialog's, for replies as well as for callbacks.
TEST_F(StoneSplitTest, ClosingEmptiesTheCellsAndLeavesNoActorState) {
  // The state of gem inlay is not gem splitting's to leave.
  Lua("host.set_actor{states={5}}");
  ShowWornGems();
  Lua("lua_StoneSplit_OpenOrClose(0)");
  EXPECT_FALSE(Module()->IsDlgOpen());
  EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
  IActorMgr* pActors = ModuleAs<IActorMgr>(Host().Module(keys::kActorMgr));
  // Closing must not take away a state this dialog did not enter.
  EXPECT_TRUE(pActors->GetMainActor()->GetBehaviorState()->IsInState(5));
  // Closed, the cells are no longer this dialog's: a late reply leaves them.
  Items().PutItem(7, 0, 1, 20600001, 1, 7);
  Reply(0);
  // The gem put there after closing survives the late reply, whereas a reply to an open dialog
  // empties the cells.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 20600001, 0}));
  // Callbacks of the cells answer only while the dialog is open.
  stHoverRecord hover;
  hover.nContainer = 7;
  EXPECT_EQ(Host().Callback(UICB_HOVER, 7, &hover), 0);
}

}  // namespace
