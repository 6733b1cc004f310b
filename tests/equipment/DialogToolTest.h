#pragma once
// The bases of the tests of the tools that show their items in the dialog
// cells (container 7): short ways to reach the cells, drop and click items,
// draw the dialog's controls and read the requests back; and the
// equipment deliverable beside the item logic's recording stand-in (its
// reference items), a bag of 120 cells, eight dialog cells and a player of
// level 50.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/core/GameUI.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/data/ItemSystem.h"
#include "host/ui/UICallbacks.h"
#include "protocol/equipment/Messages.h"
#include "protocol/items/Messages.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace testsupport {

// Ways to reach the dialog cells, drop and click items, draw the dialog's
// controls and read the requests back, whatever item logic serves.
class DialogToolHelpers : public HostTest {
 protected:
  static constexpr int kDialogCells = 7;

  IItemInstance* BagItem(int nIndex) { return Host().Pack<harness::CItemsPack>().Items().GetItem(1, 0, nIndex); }
  IItemInstance* Cell(int nIndex) { return Host().Pack<harness::CItemsPack>().Items().GetItem(kDialogCells, 0, nIndex); }
  // The bag cell a dialog cell refers to, -1 for none.
  int CellRef(int nIndex) {
    IItemInstance* pItem = Cell(nIndex);
    if (pItem == nullptr || pItem->GetKind() != 0) return -1;
    return static_cast<IRefItem*>(pItem->GetView())->GetRefIndex();
  }
  int Reserved(int nIndex) {
    IItemInstance* pItem = BagItem(nIndex);
    return pItem != nullptr ? pItem->GetField(ITEM_FIELD_RESERVED) : -1;
  }
  // The item's instance data: the caller's bytes with its id, count and
  // bound flag written in.
  static void WriteItemData(IItemInstance* pItem, int nId, int nCount, bool bBound, std::string data) {
    data.resize(item_data::kSize, '\0');
    Put32(data, item_data::kItemId, nId);
    data[item_data::kCount] = static_cast<char>(nCount);
    data[item_data::kBound] = bBound ? 1 : 0;
    pItem->SetData(data.data(), static_cast<int>(data.size()));
  }
  int LockedCells() {
    int n = 0;
    for (int i = 0; i < 120; ++i) n += Reserved(i) > 0 ? 1 : 0;
    return n;
  }

  int Drop(int nSrcContainer, int nSrcIndex, int nDstIndex) {
    stDropRecord record;
    record.nSrcContainer = nSrcContainer;
    record.nSrcIndex = nSrcIndex;
    record.nDstContainer = kDialogCells;
    record.nDstIndex = nDstIndex;
    return Host().Callback(UICB_DROP, 0, &record);
  }
  int Click(int nContainer, int nIndex) {
    stCellRef record;
    record.nContainer = nContainer;
    record.nIndex = nIndex;
    return Host().Callback(UICB_CELL_USE, 0, &record);
  }
  // n draw calls of each of the dialog's two animation controls.
  void DrawControls(int n) {
    harness::CUIControl* pMain = Host().UI().AddControl("UI.main");
    harness::CUIControl* pSide = Host().UI().AddControl("UI.side");
    for (int i = 0; i < n; ++i) {
      for (auto [nControl, pControl] : {std::pair{57, pMain}, std::pair{58, pSide}}) {
        stDrawDialogRecord record;
        record.nDialogId = nControl;
        Host().Callback(UICB_DRAW_DIALOG, nControl, &record,
                        reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
      }
    }
  }

  std::vector<std::string> Requests(int nOp = -1) {
    std::vector<std::string> bodies;
    for (const harness::RecordedCall& call : Calls("EquipRoute", "Send")) {
      if (nOp == -1 || call.Int("op") == nOp) bodies.push_back(call.Bytes("body"));
    }
    return bodies;
  }
  int Route(int nOp) {
    for (const harness::RecordedCall& call : Calls("EquipRoute", "Send")) {
      if (call.Int("op") == nOp) return static_cast<int>(call.Int("route"));
    }
    return -1;
  }
  // The 138 bytes of a request that begins with these bytes.
  static std::string Record(std::vector<int> head) {
    std::string body(equip::kEquipOpReqSize, '\0');
    for (std::size_t i = 0; i < head.size(); ++i) body[i] = static_cast<char>(head[i]);
    return body;
  }
  int Reply(int nOp, int nErr, const std::string& data = "") {
    std::string body(3, '\0');
    Put16(body, 0, nErr);
    body[2] = static_cast<char>(nOp);
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, body + data);
  }
  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  std::vector<std::string> Hints() {
    std::vector<std::string> texts;
    for (const harness::RecordedCall& call : Calls("Castmoor.HintSystem", "ShowHint")) texts.push_back(call.Text("text"));
    return texts;
  }
  std::vector<std::int64_t> Cues() {
    std::vector<std::int64_t> cues;
    for (const harness::RecordedCall& call : Calls("ModuleMgr", "PostEvent")) {
      if (call.Int("class") == equip::EVC_PRESENTATION && call.Int("id") == equip::EV_PRESENTATION_CUE) {
        cues.push_back(static_cast<std::uint32_t>(call.Int("p1")));
      }
    }
    return cues;
  }

};

// The tools beside the item logic's recording stand-in.
class DialogToolTest : public DialogToolHelpers {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    m_pItemLogic = &Host().AddStandIn("Itemwise")->Answers();
    m_pItemLogic->Set("MapItemKind", 1);
    m_pItemLogic->Set("GetItemType", 1);
    Lua("host.add_container(1, 0, 120) host.add_container(7, 0, 8) host.set_actor{attrs={[103]=50}}");
    BeforeStart();
    LoadAndStart("Gearwright");
  }
  virtual void BeforeStart() {}

  // An item of the kind in a bag cell, with its record and data (count,
  // bound flag and id written in).
  IItemInstance* PutItem(int nIndex, int nId, int nKind, const std::string& record, int nCount = 1,
                         bool bBound = false, std::string data = std::string()) {
    // The stand-in makes the id's items (display items too) of that kind.
    m_pItemLogic->Set("GetItemType." + std::to_string(nId), nKind);
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, nIndex, nId, nCount, nKind);
    EXPECT_NE(pItem, nullptr);
    if (pItem == nullptr) return nullptr;
    WriteItemData(pItem, nId, nCount, bBound, std::move(data));
    Host().Pack<harness::CItemsPack>().GiveRecord(pItem, record);
    return pItem;
  }

  harness::CAnswers* m_pItemLogic = nullptr;
};

}  // namespace testsupport
