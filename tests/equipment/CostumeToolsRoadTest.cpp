// The costume tools and the two splittings beside the real item logic
// (libItemwise.so): its records, views, reference items, material picks,
// lock states, put panel and container mapping carry the roads of
// embroidery, the clear tool, the attribute change, equipment splitting and
// gem splitting, and decide what splitting refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/equipment/EquipTestSupport.h"
#include "tests/support/Records.h"

namespace {
using testsupport::Put16;
using testsupport::Put32;
namespace f = equip_tables::fashion;
namespace row = equip_tables::split_row;
namespace gems = equip_tables::equip_gems;

// The two costumes share the costume class. The four equipment ids share a kind and differ in two
// record bytes, the split key and the refinable flag, so each one meets a different answer when it
// is split.
constexpr int kCostume = 16001001, kChanged = 16001002, kSword = 15006001, kForbidden = 15006002, kNoRow = 15006003, kNoYield = 15006004;
constexpr int kHerb = 2030001, kCharm = 20500111, kGem = 20600001;
constexpr int kOpenMaterial = 20700210, kEmbroidMaterial = 20700211, kClearTool = 20700213;

// A failed build is reported but not fatal: the caller gets whatever out holds and the test runs
// on, so the first failure printed is the one to look at.
std::string Build(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}
// The record allows three holes, while PutCostume opens one in the item's data. The difference
// leaves hole 1 free to be opened.
std::string CostumeRecord() {
  std::string record = Build("equipment", {{"id", kCostume}, {"class", f::kClass}});
  record[f::kRecordHoles] = 3;
  return record;
}
// nKey is stored in one byte and matched with the first byte of the split rows added in SetUp: 7
// has a row with yields, 8 has a row without them, 99 has no row.
std::string SplitEquipRecord(int nId, int nKey, bool bRefinable) {
  std::string record = Build("equipment", {{"id", nId}});
  record[row::kRecordKey] = static_cast<char>(nKey);
  record[row::kRecordRefinable] = bRefinable ? 1 : 0;
  return record;
}

// Fixture that runs the item logic and the equipment logic together on small record tables. The
// helpers place items, drive the dialogs through drops, Lua calls and events, and read back what
// was sent, shown or locked. A test puts its items first, since drops and uses refer to bag cells.
class CostumeToolsRoadTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pLogin = ModuleAs<ILoginMgr>(Host().AddStandIn(keys::kLoginMgr)->AsModule());
    Host().AddStandIn(keys::kDownloadLogic);
    harness::CRecordTable& general = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    general.AddRow(Build("general", {{"id", kHerb}, {"class", 20}}));
    general.AddRow(Build("general", {{"id", kCharm}, {"sub_type", equip_tables::stone_split::kCharmSubType}}));
    // The sub type is added to 20700000, so 210 gives kOpenMaterial, 211 kEmbroidMaterial and 213
    // kClearTool. A new tool constant must keep to this pattern to find its record.
    for (const int nSubType : {210, 211, 212, 213, 214}) {
      general.AddRow(Build("general", {{"id", 20700000 + nSubType}, {"class", 58}, {"sub_type", nSubType}}));
    }
    // What the dialog cells show.
    for (const int nId : {20719010, 20719011, 20720010, 20722010, 20721010, 20300001}) {
      general.AddRow(Build("general", {{"id", nId}}));
    }
    harness::CRecordTable& equipment = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    equipment.AddRow(CostumeRecord());
    // The name is kept as raw bytes because the attribute change test looks for the same bytes in
    // the preview's tooltip.
    equipment.AddRow(Build("equipment", {{"id", kChanged}, {"class", f::kClass}, {"name", std::string("\xB8\xC4\xBA\xF3")}}));
    equipment.AddRow(SplitEquipRecord(kSword, 7, true));
    equipment.AddRow(SplitEquipRecord(kForbidden, 7, false));
    equipment.AddRow(SplitEquipRecord(kNoRow, 99, true));
    equipment.AddRow(SplitEquipRecord(kNoYield, 8, true));
    Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileCard), 625).AddRow(Build("card", {{"id", kGem}}));
    harness::CRecordTable& rows = Host().ResourceMgr().AddTable(row::kTable, static_cast<int>(row::kRowSize));
    std::string withYield(row::kRowSize, '\0'), without(row::kRowSize, '\0');
    // This is the split key that kSword and kForbidden carry.
    withYield[0] = 7;
    Put32(withYield, row::kMaterials, 20400001);
    Put16(withYield, row::kMaterials + row::kMaterialAtCount, 2);
    Put32(withYield, row::kStoneId, 20300001);
    // Stone counts are 16-bit values indexed by level: the entry for level 3 lies 6 bytes in and
    // says 4 stones. The entry for level 4 stays 0, which the refusal test uses as a level without
    // stones.
    Put16(withYield, row::kStoneCounts + 2 * 3, 4);
    without[0] = 8;
    // The row for key 8 has to exist, so that kNoYield is refused for its missing yield and not
    // for a missing row.
    Put32(without, row::kMaterials, 20400002);  // an id without a count
    rows.AddRow(withYield);
    rows.AddRow(without);
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
    // Container 1 is the bag, 3 the worn equipment and 7 the dialog cells. The put panel, 48, is
    // added by the one test that needs it.
    Lua("host.add_container(1, 0, 40); host.add_container(3, 0, 19); host.add_container(7, 0, 8)");
    // Cleared last, so that calls made while the modules start do not count in a test's exact
    // comparisons.
    Host().Recorder().Clear();
  }
  harness::CItemsPack& Items() { return Host().Pack<harness::CItemsPack>(); }
  // An item made by the item logic, with its data.
  IItemInstance* Put(int nContainer, int nIndex, int nId, std::string data = {}, int nCount = 1, bool bBound = false) {
    IItemInstance* pItem = Items().PutItem(nContainer, 0, nIndex, nId, nCount, 1);
    EXPECT_NE(pItem, nullptr);
    if (pItem == nullptr) return nullptr;
    // Data of any length is brought to the full size with zeros. The cell, id, count and bound
    // bytes are then overwritten from the arguments, so a caller sets just the other fields.
    data.resize(item_data::kSize, '\0');
    data[item_data::kCell] = static_cast<char>(nIndex);
    Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = static_cast<char>(nCount);
    data[item_data::kBound] = bBound ? 1 : 0;
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    // The uid follows from the place: bag cell 5 gives 7000 + 100 + 5 = 7105. It stays distinct
    // while cell indexes are below 100.
    pItem->SetUid(7000 + nContainer * 100 + nIndex);
    return pItem;
  }
  // The costume is unbound and has one hole, index 0, already embroidered with nHoleAttr.
  IItemInstance* PutCostume(int nIndex, int nHoleAttr) {
    std::string data(item_data::kSize, '\0');
    data[f::kDataHoleCount] = 1;
    data[f::kDataHoles + f::kHoleAtIndex] = 0;
    data[f::kDataHoles + f::kHoleAtState] = static_cast<char>(f::kStateEmbroidered);
    data[f::kDataHoles + f::kHoleAtAttr] = static_cast<char>(nHoleAttr);
    return Put(1, nIndex, kCostume, data);
  }
  // gemEntries holds pairs of socket and gem id. The level, gem count and sockets are single bytes
  // within the item's block, while nLockTime is a 32-bit field outside the block's own offsets; -1
  // stands for a locked item in the refusal test.
  IItemInstance* PutEquip(int nContainer, int nIndex, int nId, int nLevel, std::vector<std::pair<int, int>> gemEntries = {},
                          int nLockTime = 0) {
    std::string data(item_data::kSize, '\0');
    data[item_data::kBlock + 9] = static_cast<char>(nLevel);
    data[item_data::kBlock + gems::kCount] = static_cast<char>(gemEntries.size());
    for (std::size_t i = 0; i < gemEntries.size(); ++i) {
      // Entries follow one another, so entry i starts kEntrySize * i bytes after the first.
      const std::size_t nAt = item_data::kBlock + gems::kEntries + gems::kEntrySize * i;
      data[nAt + gems::kAtSocket] = static_cast<char>(gemEntries[i].first);
      Put32(data, nAt + gems::kAtGemId, gemEntries[i].second);
    }
    Put32(data, item_data::kLockTimeEquip, nLockTime);
    return Put(nContainer, nIndex, nId, data);
  }
  // The callback fills the record on the stack, and the text is copied into the returned string
  // before the record goes away.
  std::string Tip(int nElement, int nIndex) {
    stTooltipRecord tip;
    tip.nContainer = nElement;
    tip.nIndex = nIndex;
    Host().Callback(UICB_TOOLTIP, nElement, &tip);
    return tip.szText;
  }
  int Drop(int nBagIndex, int nElement, int nCell) {
    return equip_test::DropFromBag(Host(), nBagIndex, nElement, nCell);
  }
  int TakeUp(int nContainer, int nIndex) {
    return static_cast<int>(LuaNumber("host.take_up(" + std::to_string(nContainer) + ", " + std::to_string(nIndex) + ")"));
  }
  // The item used always comes from the bag; only the target's container can vary.
  int UseOn(int nIndex, int nTargetContainer, int nTargetIndex) {
    return static_cast<int>(LuaNumber("host.use_on(1, " + std::to_string(nIndex) + ", " + std::to_string(nTargetContainer) +
                                      ", " + std::to_string(nTargetIndex) + ")"));
  }
  // An nErr of 0 means success. Other values are expected back unchanged as the reminder number.
  int Reply(int nOp, int nErr) { return Host().DeliverMessage(equip::MSG_EQUIP_OP, equip_test::ReplyBody(nOp, nErr)); }
  std::vector<std::pair<int, std::string>> Sent() { return equip_test::RouteRequests(Host().Recorder()); }
  static std::string Record(std::vector<int> head) { return equip_test::RequestRecord(head); }
  std::vector<int> Reminders() { return equip_test::Reminders(Host().Recorder()); }
  IItemInstance* At(int nContainer, int nIndex) { return Items().Items().GetItem(nContainer, 0, nIndex); }
  // A missing item gives -1, so a check for 0 or 1 fails cleanly instead of using a null pointer.
  int Field(int nContainer, int nIndex, int nField) {
    IItemInstance* pItem = At(nContainer, nIndex);
    return pItem != nullptr ? pItem->GetField(nField) : -1;
  }
  // The bag cell the reference in a dialog cell points at, -1 when none.
  int RefTarget(int nCell) {
    IItemInstance* pItem = At(7, nCell);
    // The view is cast to a reference only for kind 0. Other kinds do occur in the dialog cells,
    // such as the kind 7 item in the gem test, and they give -1.
    IRefItem* pView = pItem != nullptr && pItem->GetKind() == 0 ? static_cast<IRefItem*>(pItem->GetView()) : nullptr;
    return pView != nullptr ? pView->GetRefIndex() : -1;
  }

  // Set in SetUp; the clear tool test reaches the shared message buffer through it.
  ILoginMgr* m_pLogin = nullptr;
};

TEST_F(CostumeToolsRoadTest, BoundMaterialsOpenAHoleOnceAfterTheConfirmation) {
  // The last argument picks the dialog's service and is also the number its requests are sent
  // under: 106 here, 157 and 61 in later tests.
  Host().SendEvent(3100, 9, 0, 106);
  PutCostume(1, 21);
  Put(1, 5, kOpenMaterial, {}, 2, true);
  EXPECT_EQ(Drop(1, 7, 0), 1);
  EXPECT_EQ(Field(1, 1, ITEM_FIELD_RESERVED), 1);
  EXPECT_EQ(RefTarget(0), 1);
  // The embroidered hole 0 shows its item.
  ASSERT_NE(At(7, 1), nullptr);
  EXPECT_EQ(At(7, 1)->GetId(), 20721010);
  Lua("lua_EquipEmbroider_OpenHole(1)");
  // The request must wait for the answer to the message box.
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(Host().UI().MessageBoxes().size(), 1u);
  // The second answer must find nothing left to confirm, so one request is expected, not two. Its
  // record starts with operation 18 and the costume in bag cell 1, and ends with the material in
  // bag cell 5, count 2.
  Lua("host.answer_box(1); host.answer_box(1)");
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{106, Record({18, 1, 0xFF, 1, 1, 1, 1, 0, 1, 0xFF, 5, 2})}}));
}

TEST_F(CostumeToolsRoadTest, RepeatedEmbroideryRepliesLeaveTheCostumeFreeToPlaceAgain) {
  Host().SendEvent(3100, 9, 0, 107);
  PutCostume(1, 18);
  Put(1, 5, kEmbroidMaterial, {}, 9);
  Drop(1, 7, 0);
  ASSERT_NE(At(7, 4), nullptr);
  EXPECT_EQ(At(7, 4)->GetId(), 20720010);
  EXPECT_EQ(At(7, 4)->GetField(ITEM_FIELD_STACK_COUNT), 9);
  // Each round is a full request and success reply on the same placed costume. A reply that took a
  // further reference would leave the count at 6 instead of 1, and closing the dialog could not
  // bring it to 0.
  for (int i = 0; i < 5; ++i) {
    Lua("lua_EquipEmbroider_Embroid(0)");
    Reply(19, 0);
  }
  EXPECT_EQ(Sent().size(), 5u);
  EXPECT_EQ(Field(1, 1, ITEM_FIELD_REFERENCES), 1);
  Lua("lua_EquipEmbroider_SetMode(-1)");
  EXPECT_EQ(Field(1, 1, ITEM_FIELD_REFERENCES), 0);
  EXPECT_EQ(Field(1, 1, ITEM_FIELD_RESERVED), 0);
  // Reopening and placing the same costume shows that nothing from the five rounds still holds it.
  Host().SendEvent(3100, 9, 0, 107);
  Drop(1, 7, 0);
  EXPECT_EQ(RefTarget(0), 1);
}

TEST_F(CostumeToolsRoadTest, AClearToolUsedOnACostumeLocksBothAndClearsBehindTheSafeLock) {
  PutCostume(2, 21);
  Put(1, 9, kClearTool);
  // The tool has to be taken up before it is used on the costume. No opening event is sent here:
  // using the tool is what brings up the dialog.
  EXPECT_EQ(TakeUp(1, 9), 1);
  EXPECT_EQ(UseOn(9, 1, 2), 1);
  EXPECT_EQ(UiEventTexts(535), std::vector<std::string>{"3,1"});
  EXPECT_EQ(Field(1, 2, ITEM_FIELD_RESERVED), 1);
  EXPECT_EQ(Field(1, 9, ITEM_FIELD_RESERVED), 1);
  // The buffer is filled with a marker so that bytes the request does not write can be told from
  // bytes it sets to 0.
  std::string(200, '\x33').copy(m_pLogin->GetMsgBuffer(), 200);
  Lua("lua_EquipEmbroider_ClearHole(0)");
  const auto sent = Calls("SafeLock", "Sent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Int("kind"), 40);
  const std::string body = sent[0].Bytes("body");
  // Operation 20, the costume in bag cell 2, hole 0, then the tool in bag cell 9.
  EXPECT_EQ(body.substr(0, 10), std::string({20, 1, '\xFF', 2, 1, 0, 1, '\xFF', 9, 1}));
  // The message goes out at its full fixed size although ten bytes are written; the remainder
  // still carries the marker.
  EXPECT_EQ(body.substr(10), std::string(equip::kEquipOpReqSize - 10, '\x33'));
  Lua("lua_EquipEmbroider_SetMode(-1)");
  EXPECT_EQ(Field(1, 2, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Field(1, 9, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Field(1, 2, ITEM_FIELD_REFERENCES), 0);
}

TEST_F(CostumeToolsRoadTest, TheAttributeChangeGoesThroughThePutPanelAndShowsTheChangedCostume) {
  constexpr int kPanel = 48;
  Lua("host.add_container(48, 0, 10)");
  Host().SendEvent(3100, 9, 0, 157);
  Put(1, 4, kCostume, {}, 1, true);
  Put(1, 6, kCostume, {}, 1, true);
  // The unbound costume, which the panel must turn away.
  Put(1, 8, kCostume);
  Lua("lua_SendAttrChangeReqToSvr()");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Tip(kPanel, 0), "放入要集成的时装");
  // Only bound costumes go onto the panel, each as a reference holding its bag cell.
  EXPECT_EQ(Drop(8, kPanel, 1), 1);
  EXPECT_EQ(Field(1, 8, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Drop(4, kPanel, 0), 1);
  // One costume is not enough for a request.
  Lua("lua_SendAttrChangeReqToSvr()");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Drop(6, kPanel, 1), 1);
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_RESERVED), 1);
  EXPECT_EQ(Field(1, 6, ITEM_FIELD_RESERVED), 1);
  ASSERT_NE(At(kPanel, 1), nullptr);
  EXPECT_EQ(At(kPanel, 1)->GetKind(), 0);
  Lua("lua_SendAttrChangeReqToSvr()");
  // The costume in panel cell 1 (bag cell 6) is written before the one in panel cell 0 (bag cell
  // 4). The order is part of the expected record.
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{157, Record({32, 1, 0xFF, 6, 1, 1, 0xFF, 4, 1})}}));
  // An error keeps the panel.
  Reply(32, 3210);
  EXPECT_EQ(Reminders(), std::vector<int>{3210});
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_RESERVED), 1);
  // Success: both costumes are given back and the changed one is shown in cell 99.
  std::string image(item_data::kSize, '\0');
  // The success reply carries the data of the changed item, and the preview takes its id from
  // there.
  Put32(image, item_data::kItemId, kChanged);
  image[item_data::kBound] = 1;
  Host().DeliverMessage(equip::MSG_EQUIP_OP, equip_test::ReplyBody(32, 0, image));
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(Field(1, 6, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(At(kPanel, 0), nullptr);
  EXPECT_NE(Tip(kPanel, 99).find("\xB8\xC4\xBA\xF3"), std::string::npos);
  // The next placement drops the preview; closing gives the costume back.
  Drop(4, kPanel, 0);
  EXPECT_EQ(Tip(kPanel, 99), "");
  Lua("lua_EquipEmbroider_SetMode(-1)");
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_RESERVED), 0);
  EXPECT_EQ(At(kPanel, 0), nullptr);
}

TEST_F(CostumeToolsRoadTest, AnEquipmentIsSplitIntoRefineStonesAndAnErrorKeepsIt) {
  Host().SendEvent(3100, 9, 0, 61);
  Lua("lua_EquipSplit_OpenUI(0)");
  PutEquip(1, 4, kSword, 3);
  // 1513 is the refine target and 1515 the material target. The event names the item by container
  // 1 and cell 4.
  EXPECT_EQ(Host().SendEvent(3300, 20, 1, 4, 1513), 1);
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_REFERENCES), 1);
  EXPECT_EQ(UiEventTexts(445), std::vector<std::string>{"0, 0, 4"});
  // Answers the confirmation box numbered 66201; the request goes out only after this.
  Host().SendEvent(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, 66201);
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, std::string>>{{61, Record({10, 1, 0xFF, 4, 1})}}));
  Reply(10, 4040);
  EXPECT_EQ(Reminders(), std::vector<int>{4040});
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_REFERENCES), 1);
  // The equipment is still in place after the error, so confirming again sends a second request
  // without another drop.
  Host().SendEvent(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, 66201);
  Reply(10, 0);
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Field(1, 4, ITEM_FIELD_REFERENCES), 0);
}

TEST_F(CostumeToolsRoadTest, SplittingRefusesWhatEachKindCannotTake) {
  // One refused placement: the item put into the bag, the target it is sent to and the single
  // reminder expected.
  struct Case {
    const char* szWhat;
    int nTarget;
    int nId, nLevel, nLockTime;
    int nRemind;
  };
  // Apart from the field under test, the refine cases keep level 3 and no lock, the values with
  // which kSword is accepted. Level 4 passes as a level but has a stone count of 0, so it gives
  // the same reminder as levels 0 and 17. A missing row is told apart by target: 54104 for
  // refining, 54105 for materials.
  const Case cases[] = {
      {"refine: not equipment", 1513, kHerb, 3, 0, 54101},
      {"refine: forbidden by its record", 1513, kForbidden, 3, 0, 54103},
      {"refine: level 0", 1513, kSword, 0, 0, 54102},
      {"refine: level 17", 1513, kSword, 17, 0, 54102},
      {"refine: no row", 1513, kNoRow, 3, 0, 54104},
      {"refine: no stones at the level", 1513, kSword, 4, 0, 54102},
      {"refine: time-locked", 1513, kSword, 3, -1, 20158},
      {"material: not equipment", 1515, kHerb, 0, 0, 54100},
      {"material: no row", 1515, kNoRow, 0, 0, 54105},
      {"material: no yield", 1515, kNoYield, 0, 0, 54100},
  };
  Lua("lua_EquipSplit_OpenUI(0)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    PutEquip(1, 4, c.nId, c.nLevel, {}, c.nLockTime);
    // Without this the reminders of earlier cases would add up and the exact comparison would fail
    // from the second case on.
    Host().Recorder().Clear();
    // A refusal also returns 1, so the reminder and the unchanged reference count are what tell it
    // from a placement.
    EXPECT_EQ(Host().SendEvent(3300, 20, 1, 4, c.nTarget), 1);
    EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind});
    EXPECT_EQ(Field(1, 4, ITEM_FIELD_REFERENCES), 0);
  }
}

TEST_F(CostumeToolsRoadTest, AGemOfWornEquipmentIsSplitWithTheWornContainerMapped) {
  Put(1, 6, kCharm);
  // Level 0 would be refused for refining, but it does not stop a gem from being split off.
  PutEquip(3, 2, kSword, 0, {{0, kGem}});
  EXPECT_EQ(TakeUp(1, 6), 1);
  UseOn(6, 3, 2);
  EXPECT_EQ(UiEventTexts(183), std::vector<std::string>{"1,1,1"});
  ASSERT_NE(At(7, 0), nullptr);
  EXPECT_EQ(At(7, 0)->GetKind(), 7);
  Lua("lua_StoneSplit_Split()");
  // Nothing may be sent before a gem is chosen.
  EXPECT_TRUE(Calls("SafeLock", "SendGuarded").empty());
  Lua("lua_StoneSplit_ChooseGem(0); lua_StoneSplit_Split()");
  const auto sent = Calls("SafeLock", "Sent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Int("kind"), 7);
  // The worn container is 3 in the client but 30 in the request, while the bag stays 1. The
  // equipment in cell 2 comes first, then the charm in bag cell 6.
  EXPECT_EQ(sent[0].Bytes("body").substr(0, 11), std::string({6, 30, '\xFF', 2, 1, 1, '\xFF', 6, 1, 0, 0}));
  Reply(6, 0);
  EXPECT_EQ(Reminders(), std::vector<int>{20146});
  // Success also empties the dialog cell, so the split equipment is no longer shown there.
  EXPECT_EQ(At(7, 0), nullptr);
}

}  // namespace
