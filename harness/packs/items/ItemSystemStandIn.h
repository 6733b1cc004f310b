#pragma once
// The host's item storage ("ItemSystem") as a model the item logic is
// tested against: containers by type and owner with capacities, cells with
// locks, instances with kind, id, data, record, numbered fields, icons and
// an attached view. Every operation that changes something is recorded
// under "ItemSystem" (instances and containers under the same service).
//
// Ownership: an instance placed into a cell belongs to the cell; emptying
// or replacing the cell destroys it, unhooking and releasing its view
// first. An instance in no cell is destroyed by IItemInstance::Release the
// same way. So no view outlives its instance and none is released twice.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness/core/StandInModule.h"
#include "host/data/ItemSystem.h"

namespace harness {

class CRecorder;
class CItemContainerStandIn;
class CItemSystemStandIn;

class CItemInstanceStandIn final : public IItemInstance {
 public:
  CItemInstanceStandIn(CItemSystemStandIn& system, int nKind, int nId);

  void Release() override;
  int GetId() override { return m_nId; }
  int GetKind() override { return m_nKind; }
  void SetData(const void* pData, int nSize) override;
  unsigned char* GetData() override { return m_data; }
  void SetRecord(const void* pRecord, int nSize) override;
  const void* GetRecord() override { return m_pRecord; }
  int GetRecordSize() override { return m_nRecordSize; }
  void SetView(IItem* pView) override { m_pView = pView; }
  IItem* GetView() override { return m_pView; }
  int GetField(int nField) override;
  void SetField(int nField, int nValue) override;
  void SetCachedIcon(int nWhich, IItemIcon* pIcon) override;
  IItemIcon* GetCachedIcon(int nWhich) override;
  void SetUid(std::int64_t nUid) override { m_nUid = nUid; }
  std::int64_t GetUid() override { return m_nUid; }

  // The cell holding the instance, or null.
  CItemContainerStandIn* Cell(int* pIndex) const {
    if (pIndex != nullptr) *pIndex = m_nCellIndex;
    return m_pCell;
  }
  void SetCell(CItemContainerStandIn* pCell, int nIndex) { m_pCell = pCell, m_nCellIndex = nIndex; }
  // Destroys the instance: its view is unhooked and released first.
  void Destroy();

 private:
  ~CItemInstanceStandIn() = default;

  CItemSystemStandIn& m_system;
  int m_nKind;
  int m_nId;
  unsigned char m_data[kItemDataBytes] = {};
  const void* m_pRecord = nullptr;
  int m_nRecordSize = 0;
  IItem* m_pView = nullptr;
  std::map<int, int> m_fields;
  IItemIcon* m_apIcons[kItemIconSlots] = {};
  std::int64_t m_nUid = 0;
  CItemContainerStandIn* m_pCell = nullptr;
  int m_nCellIndex = -1;
};

class CItemContainerStandIn : public IItemContainer {
 public:
  CItemContainerStandIn(CItemSystemStandIn& system, int nType, int nOwner, int nSize);
  ~CItemContainerStandIn();

  int GetType() override { return m_nType; }
  int GetOwner() override { return m_nOwner; }
  void SetSize(int nCells) override;
  int GetSize() override { return static_cast<int>(m_cells.size()); }
  int GetUsedCount() override;
  void SetValue(int nValue) override;
  int GetValue() override { return m_nValue; }
  bool PlaceItem(int nIndex, IItemInstance* pItem, int nCount) override { return Put("PlaceItem", nIndex, pItem, nCount); }
  bool SetItem(int nIndex, IItemInstance* pItem, int nCount) override { return Put("SetItem", nIndex, pItem, nCount); }
  IItemInstance* GetItem(int nIndex) override;
  int GetCellValue(int nIndex) override;
  int FindFreeCell(int nStart, int nReserved) override;
  int FindCell(int nKind, int nId, int nStart) override;
  void RemoveItem(int nIndex) override;
  void Clear() override;
  int ListCells(int nFirst, int nLast, int* pOut, int nMax) override;
  void SetReserved(int nIndex, int nAmount) override;
  void NotifyItem(IItemInstance* pItem, int nFlag) override;
  void SetLink(int nIndex, IItemInstance* pLinked) override;
  IItemInstance* GetLink(int nIndex) override;
  void Update(unsigned nElapsedMs) override;
  // Drops every link to an instance that goes.
  void DropLinksTo(const IItemInstance* pItem);

  // The lock of a cell (0 outside the cells).
  int Lock(int nIndex) const;
  // Takes the instance out of its cell without destroying it.
  void Detach(int nIndex);
  // Empties a cell, destroying its instance; nothing recorded.
  void EmptyCell(int nIndex);

 private:
  bool Put(const char* szOp, int nIndex, IItemInstance* pItem, int nCount);
  bool InRange(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_cells.size()); }

  CItemSystemStandIn& m_system;
  int m_nType;
  int m_nOwner;
  int m_nValue = 0;
  std::vector<CItemInstanceStandIn*> m_cells;
  std::vector<int> m_locks;
  std::vector<IItemInstance*> m_links;
};

class CItemSystemStandIn : public TStandInModule<IItemSystem> {
 public:
  explicit CItemSystemStandIn(CRecorder& recorder);
  ~CItemSystemStandIn();

  // IItemSystem
  void SetCapacityGrid(int nType, int nCapacity, int nColumns) override;
  void SetCapacity(int nType, int nCapacity) override;
  void ClearAll() override;
  IItemContainer* GetContainer(int nType, int nOwner) override;
  int GetContainerCount(int nType) override;
  IItemContainer* GetContainerAt(int nType, int nPosition) override;
  IItemInstance* NewInstance(int nKind, int nId) override;
  IItem* GetContainerView(int nType, int nOwner, int nIndex) override;
  IItemInstance* GetItem(int nType, int nOwner, int nIndex) override;
  void Update(unsigned nElapsedMs) override;
  bool Search(ItemMatchFunc pfnMatch, int nKey, int nKey2, int nType, int nFlag, std::vector<int>* pIndices,
              std::vector<int>* pCounts, int* pTotal) override;
  void SetChangeHook(ItemDataChangeHook pfnHook) override;

  // Host side. Containers of every type 0 to 124 with owner 0 exist from
  // the start (sized by their capacity); others are added.
  CItemContainerStandIn& AddContainer(int nType, int nOwner, int nSize);
  // Takes a container away (GetContainer answers null); its instances go.
  bool RemoveContainer(int nType, int nOwner);
  CItemContainerStandIn* Container(int nType, int nOwner);
  int Capacity(int nType) const;
  int Columns(int nType) const;
  ItemDataChangeHook ChangeHook() const { return m_pfnHook; }
  // Instances alive now and made so far; views attached to live ones.
  int LiveInstances() const { return static_cast<int>(m_live.size()); }
  // Whether an instance is alive (what a scenario names may be gone).
  bool IsLive(const IItemInstance* pItem) const {
    for (const CItemInstanceStandIn* p : m_live) {
      if (static_cast<const IItemInstance*>(p) == pItem) return true;
    }
    return false;
  }
  int CreatedInstances() const { return m_nCreated; }
  int AttachedViews() const;
  // Back to the start: every instance destroyed (those in no cell too),
  // containers as at first.
  void Reset();

  CRecorder& Recorder() { return m_recorder; }
  void Forget(CItemInstanceStandIn* pItem);
  // Destroys every instance (views released first) and every container;
  // the host does this before the plug-ins that made the views unload.
  void DestroyEverything();

 private:
  void MakeOwnedContainers();
  void DestroyContainers();

  CRecorder& m_recorder;
  std::map<std::pair<int, int>, std::unique_ptr<CItemContainerStandIn>> m_containers;
  // Replaced and removed containers, kept until the reset.
  std::vector<std::unique_ptr<CItemContainerStandIn>> m_retired;
  std::map<int, int> m_capacities;
  std::map<int, int> m_columns;
  std::set<CItemInstanceStandIn*> m_live;
  int m_nCreated = 0;
  ItemDataChangeHook m_pfnHook = nullptr;
};

}  // namespace harness
