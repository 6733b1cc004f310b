#pragma once
// The host modules the item logic's containers, requests and moves talk to
// beside the item storage: the text module, the shortcut-side module, the
// skill engine, the battle mounts, the role data, the pet module, the
// worn-equipment notice, the pet panel and the riding module. Each records
// its calls under its key and answers what host.set_answer(key, op, value)
// set (harness/packs/items/README.md).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/packs/items/ItemHostStandIns.h"
#include "host/world/ItemHostModules.h"
#include "host/world/StatHostModules.h"

namespace harness {

// The text module: "ShowText" (text), "TakeItemData" (id), "PassRecord"
// (flag, first int); answers "GetInputLength" and "GetRoleValue<n>".
class CTextModuleStandIn : public TItemHostModule<ITextModule> {
 public:
  using TItemHostModule::TItemHostModule;
  void ShowText(const char* szText) override;
  int GetInputLength() override { return Int("GetInputLength"); }
  void TakeItemData(const void* pData) override;
  int GetRoleValue(int nWhich) override { return Int("GetRoleValue" + std::to_string(nWhich)); }
  void PassRecord(const void* pData, int nFlag) override;
  // Records "FindName" (name, list); answers "FindName<list>" (the id) and
  // "FindFlag<list>".
  std::int64_t FindName(const char* szName, int* pFlag, int nList) override;
  // The appearance record a test sets (none at first); records
  // "GetAppearance".
  const void* GetAppearance(int* pSize) override;
  void SetAppearance(std::string bytes) { m_appearance = std::move(bytes); }

 private:
  std::string m_appearance;
};

// The shortcut-side module: the host's entries of the bar cells.
class CShortcutSideStandIn : public TItemHostModule<IShortcutSide> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetEntry(int nCell) override;
  void SetEntry(int nCell, int nId) override;
  void SelectCell(int nCell) override { Call("SelectCell").Int("cell", nCell); }
  // "KnowsItem" (default 1) for every unique id; records "KnowsItem" (uid).
  bool KnowsItem(std::int64_t nUid) override;
  void Reset() { m_entries.clear(); }

 private:
  std::vector<std::pair<int, int>> m_entries;
};

class CSkillEngineStandIn : public TItemHostModule<ISkillEngine> {
 public:
  using TItemHostModule::TItemHostModule;
  void AddShortcutSkill(int nSkill) override { Call("AddShortcutSkill").Int("skill", nSkill); }
};

class CBattleRidesStandIn : public TItemHostModule<IBattleRideSystem> {
 public:
  using TItemHostModule::TItemHostModule;
  void TakeSection(const void* pSection) override { Call("TakeSection").Int("section", pSection != nullptr); }
};

// The role-data module: the block a test set (host.set_role_data), or none.
class CRoleDataStandIn : public TItemHostModule<IRoleData> {
 public:
  using TItemHostModule::TItemHostModule;
  const unsigned char* GetRoleData(EventParam nParam) override;
  // Records "SetPetCapacity" (cells) and writes it into the block.
  void SetPetCapacity(int nCells) override;
  // Host side: the block (zero-filled to its full size), or none.
  void SetBlock(const std::string& bytes);
  void ClearBlock() { m_block.clear(); }

 private:
  std::vector<unsigned char> m_block;
};

// The pet module: "TakePetSection" (capacity, count); the pet objects and
// pet equipment a test set (SetPet, SetPetEquip).
class CPetModuleStandIn : public TItemHostModule<IPetModule> {
 public:
  using TItemHostModule::TItemHostModule;
  void TakePetSection(const void* pSection) override;
  IPet* GetPet(int nIndex, int nFlag) override;
  IItemInstance* GetPetEquip(int nIndex, int nSlot) override;
  // Test side: a pet object of a cell (its record and unique id), its equipment.
  void SetPet(int nIndex, const std::string& record, std::int64_t nUid);
  void SetPetEquip(int nIndex, int nSlot, IItemInstance* pItem) {
    m_equips[{nIndex, nSlot}] = pItem;
    m_bEquipsIndexed = false;
  }
  void ClearPets();

 private:
  class CPet : public IPet {
   public:
    const void* GetRecord() override { return m_record.data(); }
    int GetRecordSize() override { return static_cast<int>(m_record.size()); }
    std::int64_t GetUniqueId() override { return m_nUid; }
    int GetId() override { return static_cast<int>(m_nUid); }
    std::string m_record;
    std::int64_t m_nUid = 0;
  };
  std::map<int, CPet> m_pets;
  std::map<std::pair<int, int>, IItemInstance*> m_equips;
  // The equipment by cell and slot, made again on the first read after a
  // change: a recomputation asks for every slot of every pet.
  TKeyIndex<IItemInstance*, std::uint64_t> m_equipIndex;
  bool m_bEquipsIndexed = false;
};

class CWornNoticeStandIn : public TItemHostModule<IWornNotice> {
 public:
  using TItemHostModule::TItemHostModule;
  void OnWornChanged() override { Call("OnWornChanged"); }
};

// The pet panel: "Ask" answers "Ask".
class CPetPanelStandIn : public TItemHostModule<IPetPanel> {
 public:
  using TItemHostModule::TItemHostModule;
  EventParam Ask(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) override;
  void Refresh(int nFlag) override { Call("Refresh").Int("flag", nFlag); }
};

// The riding module: "GetRideState" and "GetRiddenUid" (0 each).
class CRidingStandIn : public TItemHostModule<IRidingModule> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetRideState() override { return Int("GetRideState"); }
  std::int64_t GetRiddenUid() override { return m_answers.Get("GetRiddenUid", 0); }
};

// The module taking the role data's last record: "TakeRecord" (first int).
class CRoleExtraStandIn : public TItemHostModule<IRoleExtra> {
 public:
  using TItemHostModule::TItemHostModule;
  void TakeRecord(stRoleExtraRecord record) override;
};

// A dialog asked whether it is open: "IsOpen" (0).
class COpenQueryStandIn : public TItemHostModule<IOpenQuery> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsOpen() override { return Int("IsOpen") != 0; }
};

class CActionGuardStandIn : public TItemHostModule<IActionGuard> {
 public:
  using TItemHostModule::TItemHostModule;
  int IsActing() override { return Int("IsActing"); }
};

// "IsOpen" (0); "TakeEquip" recorded.
class CEquipDialogStandIn : public TItemHostModule<IEquipDialog> {
 public:
  using TItemHostModule::TItemHostModule;
  bool IsOpen() override { return Int("IsOpen") != 0; }
  void TakeEquip() override { Call("TakeEquip"); }
};

// "GetEntry<element>_<index>" (-1) and "GetEntryId<entry>" (0).
class CElementEntriesStandIn : public TItemHostModule<IElementEntries> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetEntry(int nElement, int nIndex) override {
    return Int("GetEntry" + std::to_string(nElement) + "_" + std::to_string(nIndex), -1);
  }
  int GetEntryId(int nEntry) override { return Int("GetEntryId" + std::to_string(nEntry)); }
};

class CTipValueStandIn : public TItemHostModule<ITipValue> {
 public:
  using TItemHostModule::TItemHostModule;
  int GetTipValue() override { return Int("GetTipValue"); }
};

// The module the drag raises (2600, 1804) through: its SendEvent recorded
// as "SendEvent" (class, id).
class CDragNoticeStandIn : public TItemHostModule<IModule> {
 public:
  using TItemHostModule::TItemHostModule;
  int SendEvent(int nClass, int nId, EventParam, EventParam, EventParam, EventParam) override {
    Call("SendEvent").Int("class", nClass).Int("id", nId);
    return 0;
  }
};

}  // namespace harness
