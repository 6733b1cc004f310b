#pragma once
// The embroidery module through the stand-in host, with the item logic's
// recording stand-in (reference items, display items, the panel owner)
// and a login manager's stand-in for the direct and guarded sends. Bag
// items are laid out with their records and data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "contracts/Logonry.h"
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

namespace embroider_test {

using testsupport::Put16;
using testsupport::Put32;
namespace f = equip_tables::fashion;

constexpr int kFashionId = 16001001;
// kCells is the container id of the dialog cells; its value 7 also serves as the loop bound when a
// test walks cells 0 to 6.
constexpr int kCells = 7, kPanel = 48;
constexpr int kNpcSplit = 105, kNpcOpenHole = 106, kNpcEmbroid = 107, kNpcAttrChange = 157;
// Sub-types within class 58. PutMaterial adds them to 20700000, so a clear tool gets the item id
// 20700213.
constexpr int kOpenHole = 210, kEmbroid = 211, kRubbing = 212, kClear = 213, kCut = 214;

// nHole is stored in the entry itself and need not match its position in the list: {{2, 2, 63, 8}}
// is a single entry that belongs to hole 2.
struct stHoleEntry {
  int nHole, nState, nAttr, nValue;
};

// A costume as the bag holds it.
struct stFashion {
  bool bBound = false;
  // Kept apart from holes.size(), which goes into the item's data: a costume may have three holes
  // by its record and no entries at all.
  int nHoles = 3;          // of its record
  bool bTimed = false;     // time-limited
  // Left at 0 together with bTimed, this makes an expired costume.
  int nSecondsLeft = 0;
  std::vector<stHoleEntry> holes;
  bool bCostume = true;    // its record says costume
  bool bRecord = true;
  int nId = kFashionId;
  std::int64_t nUid = 0;   // 0: one of the fixture's own
};

class EmbroiderTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pItemLogic = &Host().AddStandIn(keys::kItemwise)->Answers();
    m_pLogin = ModuleAs<ILoginMgr>(Host().AddStandIn(keys::kLoginMgr)->AsModule());
    Lua("host.add_container(1, 0, 40); host.add_container(7, 0, 8); host.add_container(48, 0, 2)");
    BeforeStart();
    LoadAndStart("Gearwright");
    // Calls made while starting up must not count in a test's expectations.
    Host().Recorder().Clear();
  }
  virtual void BeforeStart() {}

  IEquipEmbroider* Module() { return ModuleAs<IEquipEmbroider>(Host().Module(keys::kEquipEmbroider)); }
  harness::CItemsPack& Items() { return Host().Pack<harness::CItemsPack>(); }

  // The data is padded to full size and the cell, id and count are written over whatever the
  // caller put there; its other bytes are kept. Cell and count take one byte each.
  IItemInstance* PutItem(int nIndex, int nKind, int nId, std::string data, const std::string& record, int nCount,
                         std::int64_t nUid) {
    IItemInstance* pItem = Items().Items().NewInstance(nKind, nId);
    data.resize(item_data::kSize, '\0');
    data[item_data::kCell] = static_cast<char>(nIndex);
    Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = static_cast<char>(nCount);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    // Generated ids begin at 5001 and rise with each item, so two items of one test stay distinct.
    pItem->SetUid(nUid != 0 ? nUid : 5000 + (m_nNextUid++));
    if (!record.empty()) Items().GiveRecord(pItem, record);
    EXPECT_TRUE(Items().Items().GetContainer(1, 0)->PlaceItem(nIndex, pItem, nCount));
    return pItem;
  }
  IItemInstance* PutFashion(int nIndex, const stFashion& fashion = {}) {
    std::string record(item_records::equipment::kSize, '\0');
    Put32(record, item_records::equipment::kId, fashion.nId);
    record[item_records::equipment::kClass] = static_cast<char>(fashion.bCostume ? f::kClass : 3);
    record[f::kRecordHoles] = static_cast<char>(fashion.nHoles);
    record[f::kRecordTimeLimited] = fashion.bTimed ? 1 : 0;
    std::string data(item_data::kSize, '\0');
    data[item_data::kBound] = fashion.bBound ? 1 : 0;
    Put32(data, f::kDataSecondsLeft, fashion.nSecondsLeft);
    data[f::kDataHoleCount] = static_cast<char>(fashion.holes.size());
    for (std::size_t i = 0; i < fashion.holes.size(); ++i) {
      // Entries are packed one after another by list position, whatever hole each one names.
      const std::size_t nAt = f::kDataHoles + f::kHoleSize * i;
      data[nAt + f::kHoleAtIndex] = static_cast<char>(fashion.holes[i].nHole);
      data[nAt + f::kHoleAtState] = static_cast<char>(fashion.holes[i].nState);
      data[nAt + f::kHoleAtAttr] = static_cast<char>(fashion.holes[i].nAttr);
      Put16(data, nAt + f::kHoleAtValue, fashion.holes[i].nValue);
    }
    return PutItem(nIndex, 2, fashion.nId, data, fashion.bRecord ? record : std::string(), 1, fashion.nUid);
  }
  // A material (or tool) of the sub-type; a rubbing tool carries nAttr, nValue.
  IItemInstance* PutMaterial(int nIndex, int nSubType, int nCount = 1, bool bBound = false, int nAttr = 0,
                             int nValue = 0) {
    std::string record(item_records::general::kSize, '\0');
    Put32(record, item_records::general::kId, 20700000 + nSubType);
    record[item_records::general::kClass] = 58;
    Put16(record, item_records::general::kSubType, nSubType);
    std::string data(item_data::kSize, '\0');
    data[item_data::kBound] = bBound ? 1 : 0;
    // The tool's attribute takes one byte, so -3 is stored as 0xFD, while its value takes 32 bits;
    // a hole's value has only 16.
    data[f::kDataToolAttr] = static_cast<char>(nAttr);
    Put32(data, f::kDataToolValue, nValue);
    return PutItem(nIndex, 1, 20700000 + nSubType, data, record, nCount, 0);
  }

  int Npc(int nFunction) { return Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, nFunction); }
  int Drop(int nBagIndex, int nElement = kCells, int nCell = 0) {
    return equip_test::DropFromBag(Host(), nBagIndex, nElement, nCell);
  }
  int Click(int nBagIndex) {
    stCellRef click;
    click.nContainer = 1;
    click.nIndex = nBagIndex;
    return Host().Callback(UICB_CELL_USE, 1, &click);
  }
  int DrawCell(int nElement, int nIndex) {
    stItemCell cell;
    cell.x = 100;
    cell.y = 60;
    cell.nWidth = 40;
    cell.nHeight = 30;
    cell.nContainer = nElement;
    cell.nIndex = nIndex;
    return Host().Callback(UICB_DRAW_CELL, nElement, &cell);
  }
  int Reply(int nOp, int nErr, const std::string& data = "") {
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, equip_test::ReplyBody(nOp, nErr, data));
  }
  std::vector<std::pair<int, std::string>> Sent() { return equip_test::RouteRequests(Host().Recorder()); }
  static std::string Record(std::vector<int> head) { return equip_test::RequestRecord(head); }
  std::vector<int> Reminders() { return equip_test::Reminders(Host().Recorder()); }
  IItemInstance* BagItem(int nIndex) { return Items().Items().GetItem(1, 0, nIndex); }
  // An empty bag cell gives -1, which a test can tell from an unlocked item's 0.
  int Locked(int nIndex) {
    IItemInstance* pItem = BagItem(nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_RESERVED) : -1;
  }
  int Refs(int nIndex) {
    IItemInstance* pItem = BagItem(nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_REFERENCES) : -1;
  }
  // The id and count of a dialog cell's item, 0 and 0 when empty.
  std::pair<int, int> Cell(int nCell, int nContainer = kCells) {
    IItemInstance* pItem = Items().Items().GetItem(nContainer, 0, nCell);
    return pItem != nullptr ? std::pair<int, int>{pItem->GetId(), pItem->GetField(ITEM_FIELD_STACK_COUNT)}
                            : std::pair<int, int>{0, 0};
  }
  // The bag cell the reference in a dialog cell points at, -1 when none.
  int RefTarget(int nCell) {
    IItemInstance* pItem = Items().Items().GetItem(kCells, 0, nCell);
    // Only an item of kind 0 has its view read as a reference, so a display item in the cell gives
    // -1 just like an empty one.
    IRefItem* pView = pItem != nullptr && pItem->GetKind() == 0 ? static_cast<IRefItem*>(pItem->GetView()) : nullptr;
    return pView != nullptr ? pView->GetRefIndex() : -1;
  }
  // The bag cells still locked, in order.
  std::vector<int> LockedCells() {
    std::vector<int> cells;
    // The bound matches the 40 cells that SetUp gives container 1.
    for (int i = 0; i < 40; ++i) {
      if (Locked(i) > 0) cells.push_back(i);
    }
    return cells;
  }
  // Fills the login manager's buffer as a longer message left it.
  void FillLoginBuffer(char ch) { std::string(200, ch).copy(m_pLogin->GetMsgBuffer(), 200); }

  // Answers are set by call name, and a suffix narrows them to certain arguments, as in
  // "GetPanelBagIndex.1" for panel cell 1.
  harness::CAnswers* m_pItemLogic = nullptr;
  ILoginMgr* m_pLogin = nullptr;
  int m_nNextUid = 1;
};

}  // namespace embroider_test
