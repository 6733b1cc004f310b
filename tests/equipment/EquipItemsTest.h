#pragma once
// The fixture of the equipment tools tested beside the real item logic:
// item tables of the test's rows, items put into cells with their data,
// and read-backs of reminders, cursors and guarded sends.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "harness/packs/items/ItemRecordBuilder.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/data/ItemSystem.h"
#include "protocol/Keys.h"
#include "protocol/States.h"
#include "protocol/equipment/Messages.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace equiptest {

inline std::string ItemRecord(const std::string& strKind, const std::map<std::string, harness::ItemFieldValue>& fields) {
  std::string out, error;
  EXPECT_TRUE(harness::BuildItemRecord(strKind, fields, &out, &error)) << error;
  return out;
}

class EquipItemsTest : public testsupport::HostTest {
 protected:
  // The item tables with the rows given, the real item logic and the
  // equipment deliverable started, the bag and the worn cells there.
  void StartWith(const std::vector<std::string>& general, const std::vector<std::string>& equipment) {
    Host().AddStandIn(keys::kLoginMgr);
    Host().AddStandIn(keys::kDownloadLogic);
    harness::CRecordTable& generalTable = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileGeneral), 706);
    for (const std::string& row : general) generalTable.AddRow(row);
    harness::CRecordTable& equipTable = Host().RecordLoader().AddTable(UnscrambleText(item_tables::kFileEquipment), 1938);
    for (const std::string& row : equipment) equipTable.AddRow(row);
    ASSERT_GT(Host().Load("Itemwise"), 0);
    LoadAndStart("Gearwright");
    Host().ModuleMgr().SetState(UnscrambleText(client_states::kGame));
    Lua("host.add_container(1, 0, 120); host.add_container(3, 0, 19)");
  }
  // An item in a cell; nGodSkill is the int32 at 179 of its equipment block.
  IItemInstance* Put(int nContainer, int nIndex, int nId, int nCount = 1, int nGodSkill = 0) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(nContainer, 0, nIndex, nId, nCount, 1);
    EXPECT_NE(pItem, nullptr);
    if (pItem == nullptr) return nullptr;
    std::string data(item_data::kSize, '\0');
    testsupport::Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = static_cast<char>(nCount);
    testsupport::Put32(data, item_data::kBlock + 179, nGodSkill);
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    return pItem;
  }
  IItemInstance* ItemAt(int nContainer, int nIndex) {
    return Host().Pack<harness::CItemsPack>().Items().GetItem(nContainer, 0, nIndex);
  }
  // The bag made one cell large.
  void BagOfOneCell() { Lua("host.remove_container(1, 0); host.add_container(1, 0, 1)"); }

  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  std::vector<std::string> Cursors() {
    std::vector<std::string> names;
    for (const harness::RecordedCall& call : Calls("UI", "SetCursor")) names.push_back(call.Text("name"));
    return names;
  }
  // The bodies of message 8 that passed the safe lock under a guard kind.
  std::vector<std::string> GuardedSends(int nKind) {
    std::vector<std::string> bodies;
    for (const harness::RecordedCall& call : Calls("SafeLock", "Sent")) {
      if (call.Int("kind") == nKind && call.Int("msg") == equip::MSG_ITEM) bodies.push_back(call.Bytes("body"));
    }
    return bodies;
  }
  // An item taken up from its cell for use on another (class and sub-type
  // as the host passes them), then dropped on a target cell.
  int TakeUp(IItemInstance* pItem, int nContainer, int nIndex, int nClass = 58, int nSubType = 0) {
    m_source[0] = nContainer;
    m_source[1] = nIndex;
    return Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_PICKED, reinterpret_cast<EventParam>(pItem),
                            reinterpret_cast<EventParam>(m_source), nClass, nSubType);
  }
  int DropOn(IItemInstance* pItem, int nContainer, int nIndex) {
    m_target[0] = nContainer;
    m_target[1] = nIndex;
    return Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, reinterpret_cast<EventParam>(pItem), 0,
                            reinterpret_cast<EventParam>(ItemAt(nContainer, nIndex)),
                            reinterpret_cast<EventParam>(m_target));
  }
  int EndUse() { return Host().SendEvent(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED); }

 private:
  std::int32_t m_source[2] = {};
  std::int32_t m_target[2] = {};
};

}  // namespace equiptest
