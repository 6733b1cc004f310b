#pragma once
// The fixture of the upgrade tools' tests (exchange, attribute transfer,
// washing and raising, god skill, Xianli): the equipment deliverable beside
// the real item logic, item tables the test fills, bag items with their
// data, and short ways to send events and read back requests, reminders
// and texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contracts/Itemwise.h"
#include "framework/Unscrambler.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace upgradetest {

using testsupport::Put16;
using testsupport::Put32;

// An item's data: the id, the stack count and the bound flag, and bytes of
// the equipment block by offset.
struct stItemSpec {
  stItemSpec(int id, int count = 1, bool bound = false) : nId(id), nCount(count), bBound(bound) {}
  int nId = 0;
  int nCount = 1;
  bool bBound = false;
  int nLockTime = 0;
  std::map<std::size_t, int> block8;    // bytes of the block
  std::map<std::size_t, int> block16;   // 16-bit values of the block
  std::map<std::size_t, int> block32;   // 32-bit values of the block
  std::map<std::size_t, int> data8;     // bytes of the item data
  std::map<std::size_t, int> data32;    // 32-bit values of the item data
};

class UpgradeToolTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    AddRecords();
    harness::CRecordTable& general = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    for (const std::string& row : m_general) general.AddRow(row);
    harness::CRecordTable& equipment =
        Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (const std::string& row : m_equipment) equipment.AddRow(row);
    ASSERT_GT(Host().Load("Itemwise"), 0);
    BeforeStart();
    LoadAndStart("Gearwright");
    Lua("host.add_container(1, 0, 120)");
    // The tools are NPC dialogs: while one is open the NPC module tells the
    // item use that its dialog takes the bag's clicks.
    Host().Registry().AnswersOf(keys::kNPCSystem)->Set("IsDialogOpen", 1);
    Host().Recorder().Clear();
  }

  // The item records of the test, before the item logic loads them.
  virtual void AddRecords() {}
  // Tables and host modules the tools find at their start.
  virtual void BeforeStart() {}

  static std::string Record(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
    std::string out, error;
    EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
    return out;
  }
  void AddEquipRecord(int nId, const char* szName, int nQuality = 1, int nPart = 1) {
    m_equipment.push_back(Record("equipment", {{"id", nId}, {"name", std::string(szName)}, {"quality", nQuality},
                                               {"part", nPart}}));
  }
  void AddGeneralRecord(int nId, int nSubType = 0, const char* szName = "") {
    m_general.push_back(
        Record("general", {{"id", nId}, {"class", 1}, {"sub_type", nSubType}, {"name", std::string(szName)}}));
  }

  IItemwise* ItemLogic() { return ModuleAs<IItemwise>(Host().Module(keys::kItemwise)); }
  IItemSystem& Items() { return Host().Pack<harness::CItemsPack>().Items(); }
  IItemInstance* Put(int nContainer, int nIndex, const stItemSpec& spec) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(nContainer, 0, nIndex, spec.nId, spec.nCount, 1);
    EXPECT_NE(pItem, nullptr) << spec.nId;
    if (pItem == nullptr) return nullptr;
    std::string data(item_data::kSize, '\0');
    Put32(data, item_data::kItemId, spec.nId);
    data[item_data::kCount] = static_cast<char>(spec.nCount);
    data[item_data::kBound] = spec.bBound ? 1 : 0;
    Put32(data, item_data::kLockTimeEquip, spec.nLockTime);
    for (const auto& [nAt, v] : spec.block8) data[item_data::kBlock + nAt] = static_cast<char>(v);
    for (const auto& [nAt, v] : spec.block16) Put16(data, item_data::kBlock + nAt, v);
    for (const auto& [nAt, v] : spec.block32) Put32(data, item_data::kBlock + nAt, v);
    for (const auto& [nAt, v] : spec.data8) data[nAt] = static_cast<char>(v);
    for (const auto& [nAt, v] : spec.data32) Put32(data, nAt, v);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    pItem->SetField(ITEM_FIELD_STACK_COUNT, spec.nCount);
    return pItem;
  }
  IItemInstance* PutBag(int nIndex, const stItemSpec& spec) { return Put(1, nIndex, spec); }
  IItemInstance* BagItem(int nIndex) { return Items().GetItem(1, 0, nIndex); }
  void SetSilver(int nMoney3, int nMoney4) {
    ItemLogic()->SetMoney3(nMoney3);
    ItemLogic()->SetMoney4(nMoney4);
  }

  int Send(int nClass, int nId, EventParam p1 = 0, EventParam p2 = 0, EventParam p3 = 0, EventParam p4 = 0) {
    return Host().SendEvent(nClass, nId, p1, p2, p3, p4);
  }
  int Npc(int nFunction) { return Send(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, nFunction); }
  int Box(int nAnswer) { return Send(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, nAnswer); }
  int Moved(int nSource, int nSourceIndex, int nTarget, int nTargetIndex) {
    return Send(equip::EVC_ITEM, equip::EV_ITEM_MOVED, nSource, nSourceIndex, nTarget, nTargetIndex);
  }
  int Reply(int nOp, int nErr, const std::string& data = "") {
    std::string body(3, '\0');
    Put16(body, 0, nErr);
    body[2] = static_cast<char>(nOp);
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, body + data);
  }
  int Click(int nElement, int nIndex) {
    stCellRef click;
    click.nContainer = nElement;
    click.nIndex = nIndex;
    return Host().Callback(UICB_CELL_USE, nElement, &click);
  }
  int Drop(int nSource, int nSourceIndex, int nTarget, int nTargetIndex) {
    stDropRecord drop;
    drop.nSrcContainer = nSource;
    drop.nSrcIndex = nSourceIndex;
    drop.nDstContainer = nTarget;
    drop.nDstIndex = nTargetIndex;
    return Host().Callback(UICB_DROP, nTarget, &drop);
  }
  std::string Tooltip(int nElement, int nIndex, int* pResult = nullptr) {
    stTooltipRecord tip;
    tip.nContainer = nElement;
    tip.nIndex = nIndex;
    const int nResult = Host().Callback(UICB_TOOLTIP, nElement, &tip);
    if (pResult != nullptr) *pResult = nResult;
    return tip.szText;
  }
  int DrawCell(int nElement, int nIndex) {
    stItemCell cell;
    cell.x = 100;
    cell.y = 40;
    cell.nWidth = 36;
    cell.nHeight = 30;
    cell.nContainer = nElement;
    cell.nIndex = nIndex;
    return Host().Callback(UICB_DRAW_CELL, nElement, &cell);
  }

  // The requests of the route, oldest first, with their route kinds.
  struct stRequest {
    int nRoute;
    std::string body;
  };
  std::vector<stRequest> Requests(int nOp = -1) {
    std::vector<stRequest> out;
    for (const harness::RecordedCall& call : Calls("EquipRoute", "Send")) {
      if (nOp == -1 || call.Int("op") == nOp) out.push_back({static_cast<int>(call.Int("route")), call.Bytes("body")});
    }
    return out;
  }
  // A 138-byte record with the given head, zeros after it.
  static std::string Body(std::vector<int> head) {
    std::string body(equip::kEquipOpReqSize, '\0');
    for (std::size_t i = 0; i < head.size(); ++i) body[i] = static_cast<char>(head[i]);
    return body;
  }
  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowText")) texts.push_back(call.Text("text"));
    return texts;
  }
  std::vector<std::string> Hints() {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls(keys::kHintSystem, "ShowHint")) texts.push_back(call.Text("text"));
    return texts;
  }
  // The behaviour states a module entered and has not left, "59,60".
  std::string EnteredStates() {
    return LuaString("(function() local s = {} for _, n in ipairs(host.entered_states()) do s[#s + 1] = "
                     "tostring(n) end return table.concat(s, ',') end)()");
  }
  // The bag cell's reserved amount (its lock).
  int Reserved(int nIndex) {
    IItemInstance* pItem = BagItem(nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_RESERVED) : -1;
  }
  int Refs(int nIndex) {
    IItemInstance* pItem = BagItem(nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_REFERENCES) : -1;
  }

  std::vector<std::string> m_general;
  std::vector<std::string> m_equipment;
};

}  // namespace upgradetest
