/*
 * Models the host's item storage in memory and logs its main operations to the recorder. The
 * system owns containers keyed by type and owner, a container owns the instances in its cells, and
 * a set of live instances also covers those in no cell. Destruction follows one path: EmptyCell
 * unhooks the instance from its cell, Destroy releases its view, and Forget removes it from the
 * live set and drops links to it. Cell and instance point at each other, so both sides must change
 * together.
 */
#include "harness/packs/items/ItemSystemStandIn.h"

#include <algorithm>
#include <cstring>

#include "contracts/Itemwise.h"
#include "harness/core/Recorder.h"

namespace harness {
namespace {
constexpr const char* kService = "ItemSystem";
constexpr int kOwnedTypes = 125;
}  // namespace

// ---- instances

CItemInstanceStandIn::CItemInstanceStandIn(CItemSystemStandIn& system, int nKind, int nId)
    : m_system(system), m_nKind(nKind), m_nId(nId) {}

void CItemInstanceStandIn::Release() {
  m_system.Recorder().Call(kService, "ReleaseInstance").Int("kind", m_nKind).Int("id", m_nId);
  // The cell owns a placed instance: EmptyCell clears the slot and then deletes this object, so no
  // member may be touched afterwards.
  if (m_pCell != nullptr) {
    m_pCell->EmptyCell(m_nCellIndex);
    return;
  }
  Destroy();
}

void CItemInstanceStandIn::Destroy() {
  // The member is cleared before the release, so code that runs during it finds no view here and
  // can't release it a second time.
  if (IItem* pView = m_pView) {
    m_pView = nullptr;
    pView->Release();
  }
  m_system.Forget(this);
  delete this;
}

void CItemInstanceStandIn::SetData(const void* pData, int nSize) {
  // The old bytes are kept for the change hook, which gets both states once the new ones are in
  // place, even if nothing differs. Data shorter than kItemDataBytes is padded with zeros, longer
  // data is cut, and null or a size of 0 clears it all.
  unsigned char old[kItemDataBytes];
  std::memcpy(old, m_data, sizeof old);
  std::memset(m_data, 0, sizeof m_data);
  if (pData != nullptr && nSize > 0) std::memcpy(m_data, pData, static_cast<std::size_t>(std::min(nSize, kItemDataBytes)));
  m_system.Recorder().Call(kService, "SetData").Int("id", m_nId).Int("size", nSize);
  if (ItemDataChangeHook pfnHook = m_system.ChangeHook()) pfnHook(old, m_data);
}

void CItemInstanceStandIn::SetRecord(const void* pRecord, int nSize) {
  // Only the pointer is kept, so the record must outlive its use through this instance.
  m_pRecord = pRecord;
  m_nRecordSize = nSize;
}

int CItemInstanceStandIn::GetField(int nField) {
  // Looked up with find, so reading an unset field gives 0 without adding it to the map.
  auto it = m_fields.find(nField);
  return it == m_fields.end() ? 0 : it->second;
}

void CItemInstanceStandIn::SetField(int nField, int nValue) { m_fields[nField] = nValue; }

void CItemInstanceStandIn::SetCachedIcon(int nWhich, IItemIcon* pIcon) {
  if (nWhich >= 0 && nWhich < kItemIconSlots) m_apIcons[nWhich] = pIcon;
}

IItemIcon* CItemInstanceStandIn::GetCachedIcon(int nWhich) {
  return nWhich >= 0 && nWhich < kItemIconSlots ? m_apIcons[nWhich] : nullptr;
}

// ---- containers

CItemContainerStandIn::CItemContainerStandIn(CItemSystemStandIn& system, int nType, int nOwner, int nSize)
    : m_system(system), m_nType(nType), m_nOwner(nOwner) {
  // The three lists run in parallel by cell index and must keep the same length, because InRange
  // checks the cells alone. A negative size counts as 0.
  m_cells.assign(static_cast<std::size_t>(std::max(nSize, 0)), nullptr);
  m_locks.assign(m_cells.size(), 0);
  m_links.assign(m_cells.size(), nullptr);
}

CItemContainerStandIn::~CItemContainerStandIn() {
  for (int i = 0; i < GetSize(); ++i) EmptyCell(i);
}

void CItemContainerStandIn::SetSize(int nCells) {
  nCells = std::max(nCells, 0);
  m_system.Recorder().Call(kService, "SetSize").Int("type", m_nType).Int("owner", m_nOwner).Int("size", nCells);
  // Cells to be cut off are emptied first, since the list holds plain pointers and a resize alone
  // would not destroy the instances. Going from 24 cells to 20 destroys what is in 20 to 23; locks
  // of the remaining cells stay.
  for (int i = nCells; i < GetSize(); ++i) EmptyCell(i);
  m_cells.resize(static_cast<std::size_t>(nCells), nullptr);
  m_locks.resize(m_cells.size(), 0);
  m_links.resize(m_cells.size(), nullptr);
}

int CItemContainerStandIn::GetUsedCount() {
  return static_cast<int>(std::count_if(m_cells.begin(), m_cells.end(), [](auto* p) { return p != nullptr; }));
}

void CItemContainerStandIn::SetValue(int nValue) {
  m_system.Recorder().Call(kService, "SetValue").Int("type", m_nType).Int("owner", m_nOwner).Int("value", nValue);
  m_nValue = nValue;
}

bool CItemContainerStandIn::Put(const char* szOp, int nIndex, IItemInstance* pItem, int nCount) {
  // PlaceItem and SetItem differ only in the name recorded. A refused call is recorded with ok 0
  // and changes nothing.
  const bool bOk = InRange(nIndex) && pItem != nullptr;
  m_system.Recorder()
      .Call(kService, szOp)
      .Int("type", m_nType)
      .Int("owner", m_nOwner)
      .Int("index", nIndex)
      .Int("id", pItem != nullptr ? pItem->GetId() : 0)
      .Int("count", nCount)
      .Int("ok", bOk);
  if (!bOk) return false;
  CItemInstanceStandIn* pInstance = static_cast<CItemInstanceStandIn*>(pItem);
  // For an instance already in this cell only the count and reserved amount are touched; emptying
  // the cell would destroy the very instance being placed.
  if (m_cells[static_cast<std::size_t>(nIndex)] != pInstance) {
    int nOldIndex = -1;
    // A moved instance leaves its old cell first, so it never has two owners. The previous
    // occupant of this cell is destroyed, not swapped.
    if (CItemContainerStandIn* pOld = pInstance->Cell(&nOldIndex)) pOld->Detach(nOldIndex);
    EmptyCell(nIndex);
    m_cells[static_cast<std::size_t>(nIndex)] = pInstance;
    pInstance->SetCell(this, nIndex);
  }
  pInstance->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  // The cell's lock passes to the item only if the item has no reserved amount: with a lock of 3,
  // a field of 0 becomes 3 and a field of 2 stays 2.
  const int nLock = m_locks[static_cast<std::size_t>(nIndex)];
  if (nLock > 0 && pInstance->GetField(ITEM_FIELD_RESERVED) == 0) pInstance->SetField(ITEM_FIELD_RESERVED, nLock);
  return true;
}

IItemInstance* CItemContainerStandIn::GetItem(int nIndex) {
  return InRange(nIndex) ? m_cells[static_cast<std::size_t>(nIndex)] : nullptr;
}

int CItemContainerStandIn::GetCellValue(int nIndex) {
  IItemInstance* pItem = GetItem(nIndex);
  // Gives the low 32 bits of the uid, so 0x100000005 reads as 5; an empty cell reads as 0.
  return pItem != nullptr ? static_cast<int>(static_cast<std::uint32_t>(pItem->GetUid())) : 0;
}

// Neither the second argument nor the locks play a part, so a locked empty cell counts as free.
int CItemContainerStandIn::FindFreeCell(int nStart, int) {
  for (int i = std::max(nStart, 0); i < GetSize(); ++i) {
    if (m_cells[static_cast<std::size_t>(i)] == nullptr) return i;
  }
  return -1;
}

int CItemContainerStandIn::FindCell(int nKind, int nId, int nStart) {
  for (int i = std::max(nStart, 0); i < GetSize(); ++i) {
    IItemInstance* pItem = m_cells[static_cast<std::size_t>(i)];
    if (pItem != nullptr && pItem->GetKind() == nKind && pItem->GetId() == nId) return i;
  }
  return -1;
}

void CItemContainerStandIn::RemoveItem(int nIndex) {
  m_system.Recorder().Call(kService, "RemoveItem").Int("type", m_nType).Int("owner", m_nOwner).Int("index", nIndex);
  if (InRange(nIndex)) EmptyCell(nIndex);
}

void CItemContainerStandIn::Clear() {
  m_system.Recorder().Call(kService, "Clear").Int("type", m_nType).Int("owner", m_nOwner);
  for (int i = 0; i < GetSize(); ++i) EmptyCell(i);
}

int CItemContainerStandIn::ListCells(int nFirst, int nLast, int* pOut, int nMax) {
  // A negative or too large nLast means the last cell. With pOut null the used cells are only
  // counted, still up to nMax.
  if (nLast < 0 || nLast >= GetSize()) nLast = GetSize() - 1;
  int n = 0;
  for (int i = std::max(nFirst, 0); i <= nLast && n < nMax; ++i) {
    if (m_cells[static_cast<std::size_t>(i)] == nullptr) continue;
    if (pOut != nullptr) pOut[n] = i;
    ++n;
  }
  return n;
}

void CItemContainerStandIn::SetReserved(int nIndex, int nAmount) {
  m_system.Recorder()
      .Call(kService, "SetReserved")
      .Int("type", m_nType)
      .Int("owner", m_nOwner)
      .Int("index", nIndex)
      .Int("amount", nAmount);
  if (!InRange(nIndex)) return;
  // Kept even for an empty cell, so that Put can hand it to an item placed later.
  m_locks[static_cast<std::size_t>(nIndex)] = nAmount;
  if (IItemInstance* pItem = m_cells[static_cast<std::size_t>(nIndex)]) pItem->SetField(ITEM_FIELD_RESERVED, nAmount);
}

void CItemContainerStandIn::NotifyItem(IItemInstance* pItem, int nFlag) {
  m_system.Recorder()
      .Call(kService, "NotifyItem")
      .Int("type", m_nType)
      .Int("id", pItem != nullptr ? pItem->GetId() : 0)
      .Int("flag", nFlag);
}

void CItemContainerStandIn::SetLink(int nIndex, IItemInstance* pLinked) {
  m_system.Recorder()
      .Call(kService, "SetLink")
      .Int("type", m_nType)
      .Int("owner", m_nOwner)
      .Int("index", nIndex)
      .Int("linked", pLinked != nullptr ? pLinked->GetId() : 0);
  if (InRange(nIndex)) m_links[static_cast<std::size_t>(nIndex)] = pLinked;
}

IItemInstance* CItemContainerStandIn::GetLink(int nIndex) {
  return InRange(nIndex) ? m_links[static_cast<std::size_t>(nIndex)] : nullptr;
}

void CItemContainerStandIn::Update(unsigned nElapsedMs) {
  m_system.Recorder().Call(kService, "ContainerUpdate").Int("type", m_nType).Int("ms", nElapsedMs);
}

void CItemContainerStandIn::DropLinksTo(const IItemInstance* pItem) {
  std::replace(m_links.begin(), m_links.end(), const_cast<IItemInstance*>(pItem), static_cast<IItemInstance*>(nullptr));
}

int CItemContainerStandIn::Lock(int nIndex) const { return InRange(nIndex) ? m_locks[static_cast<std::size_t>(nIndex)] : 0; }

void CItemContainerStandIn::Detach(int nIndex) {
  if (!InRange(nIndex)) return;
  // The link and lock of the cell stay as they are, whereas EmptyCell clears the link.
  if (CItemInstanceStandIn* pItem = m_cells[static_cast<std::size_t>(nIndex)]) pItem->SetCell(nullptr, -1);
  m_cells[static_cast<std::size_t>(nIndex)] = nullptr;
}

void CItemContainerStandIn::EmptyCell(int nIndex) {
  if (!InRange(nIndex)) return;
  m_links[static_cast<std::size_t>(nIndex)] = nullptr;
  CItemInstanceStandIn* pItem = m_cells[static_cast<std::size_t>(nIndex)];
  if (pItem == nullptr) return;
  // Slot and back pointer are cleared before Destroy, so code run by the view's release sees an
  // empty cell.
  m_cells[static_cast<std::size_t>(nIndex)] = nullptr;
  pItem->SetCell(nullptr, -1);
  pItem->Destroy();
}

// ---- the item system

CItemSystemStandIn::CItemSystemStandIn(CRecorder& recorder) : m_recorder(recorder) { MakeOwnedContainers(); }

CItemSystemStandIn::~CItemSystemStandIn() { DestroyEverything(); }

void CItemSystemStandIn::Forget(CItemInstanceStandIn* pItem) {
  m_live.erase(pItem);
  for (auto& entry : m_containers) entry.second->DropLinksTo(pItem);
  for (auto& pRetired : m_retired) pRetired->DropLinksTo(pItem);
}

// Containers are taken out of the table before they go: the instances
// they destroy have their links dropped through the table.
void CItemSystemStandIn::DestroyContainers() {
  auto containers = std::move(m_containers);
  auto retired = std::move(m_retired);
  // A moved-from map has no guaranteed content, so it is cleared explicitly; Forget then walks
  // empty tables while the destructors run.
  m_containers.clear();
  m_retired.clear();
  containers.clear();
  retired.clear();
}

void CItemSystemStandIn::DestroyEverything() {
  DestroyContainers();
  // Walks a copy, because Destroy erases from m_live. The containers are gone by now, so this
  // reaches the instances that were in no cell.
  for (CItemInstanceStandIn* pItem : std::set<CItemInstanceStandIn*>(m_live)) pItem->Destroy();
}

void CItemSystemStandIn::MakeOwnedContainers() {
  for (int nType = 0; nType < kOwnedTypes; ++nType) {
    // A type without a set capacity gets 0 cells, which holds for all of them at construction and
    // after a reset.
    m_containers[{nType, 0}] = std::make_unique<CItemContainerStandIn>(*this, nType, 0, Capacity(nType));
  }
}

void CItemSystemStandIn::SetCapacityGrid(int nType, int nCapacity, int nColumns) {
  m_recorder.Call(kService, "SetCapacityGrid").Int("type", nType).Int("capacity", nCapacity).Int("columns", nColumns);
  m_capacities[nType] = nCapacity;
  m_columns[nType] = nColumns;
  for (auto& entry : m_containers) {
    if (entry.first.first == nType) entry.second->SetSize(nCapacity);
  }
}

void CItemSystemStandIn::SetCapacity(int nType, int nCapacity) {
  m_recorder.Call(kService, "SetCapacity").Int("type", nType).Int("capacity", nCapacity);
  m_capacities[nType] = nCapacity;
  for (auto& entry : m_containers) {
    if (entry.first.first == nType) entry.second->SetSize(nCapacity);
  }
}

void CItemSystemStandIn::ClearAll() {
  m_recorder.Call(kService, "ClearAll");
  for (auto& entry : m_containers) {
    // EmptyCell records nothing itself, so the log gets one ClearAll entry rather than one per
    // container. Sizes and locks stay.
    for (int i = 0; i < entry.second->GetSize(); ++i) entry.second->EmptyCell(i);
  }
}

IItemContainer* CItemSystemStandIn::GetContainer(int nType, int nOwner) { return Container(nType, nOwner); }

CItemContainerStandIn* CItemSystemStandIn::Container(int nType, int nOwner) {
  auto it = m_containers.find({nType, nOwner});
  return it == m_containers.end() ? nullptr : it->second.get();
}

int CItemSystemStandIn::GetContainerCount(int nType) {
  int n = 0;
  for (const auto& entry : m_containers) n += entry.first.first == nType ? 1 : 0;
  return n;
}

IItemContainer* CItemSystemStandIn::GetContainerAt(int nType, int nPosition) {
  int n = 0;
  for (const auto& entry : m_containers) {
    if (entry.first.first != nType) continue;
    // The map is sorted by type, then owner, so positions count from 0 in ascending owner order; a
    // position outside the count gives null.
    if (n++ == nPosition) return entry.second.get();
  }
  return nullptr;
}

IItemInstance* CItemSystemStandIn::NewInstance(int nKind, int nId) {
  m_recorder.Call(kService, "NewInstance").Int("kind", nKind).Int("id", nId);
  CItemInstanceStandIn* pItem = new CItemInstanceStandIn(*this, nKind, nId);
  m_live.insert(pItem);
  ++m_nCreated;
  return pItem;
}

IItem* CItemSystemStandIn::GetContainerView(int nType, int nOwner, int nIndex) {
  IItemInstance* pItem = GetItem(nType, nOwner, nIndex);
  return pItem != nullptr ? pItem->GetView() : nullptr;
}

IItemInstance* CItemSystemStandIn::GetItem(int nType, int nOwner, int nIndex) {
  CItemContainerStandIn* pContainer = Container(nType, nOwner);
  return pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
}

void CItemSystemStandIn::Update(unsigned nElapsedMs) { m_recorder.Call(kService, "Update").Int("ms", nElapsedMs); }

bool CItemSystemStandIn::Search(ItemMatchFunc pfnMatch, int nKey, int nKey2, int nType, int nFlag,
                                std::vector<int>* pIndices, std::vector<int>* pCounts, int* pTotal) {
  // Only the container with owner 0 is searched. If it or the callback is missing, the result is
  // false with a total of 0.
  CItemContainerStandIn* pContainer = Container(nType, 0);
  bool bFound = false;
  int nTotal = 0;
  for (int i = 0; pContainer != nullptr && pfnMatch != nullptr && i < pContainer->GetSize(); ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (pItem == nullptr || !pfnMatch(pItem, nKey, nKey2)) continue;
    bFound = true;
    const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
    if (pIndices != nullptr) pIndices->push_back(i);
    if (pCounts != nullptr) pCounts->push_back(nCount);
    nTotal += nCount;
    // With flag 1 the total covers the first match alone: stacks of 5 and 7 give 5 instead of 12.
    if (nFlag == 1) break;
  }
  if (pTotal != nullptr) *pTotal = nTotal;
  m_recorder.Call(kService, "Search").Int("type", nType).Int("key", nKey).Int("key2", nKey2).Int("flag", nFlag).Int(
      "found", bFound);
  return bFound;
}

void CItemSystemStandIn::SetChangeHook(ItemDataChangeHook pfnHook) {
  m_recorder.Call(kService, "SetChangeHook").Int("set", pfnHook != nullptr);
  m_pfnHook = pfnHook;
}

// A container replaced or removed is kept alive, out of reach, until the
// reset: a running module may still hold it.
CItemContainerStandIn& CItemSystemStandIn::AddContainer(int nType, int nOwner, int nSize) {
  // Retiring comes first, because assigning over the table entry would destroy the old container
  // at once.
  RemoveContainer(nType, nOwner);
  return *(m_containers[{nType, nOwner}] = std::make_unique<CItemContainerStandIn>(*this, nType, nOwner, nSize));
}

bool CItemSystemStandIn::RemoveContainer(int nType, int nOwner) {
  auto it = m_containers.find({nType, nOwner});
  if (it == m_containers.end()) return false;
  // The container keeps its items, which stay alive and still count in LiveInstances.
  m_retired.push_back(std::move(it->second));
  m_containers.erase(it);
  return true;
}

int CItemSystemStandIn::Capacity(int nType) const {
  auto it = m_capacities.find(nType);
  return it == m_capacities.end() ? 0 : it->second;
}

int CItemSystemStandIn::Columns(int nType) const {
  auto it = m_columns.find(nType);
  return it == m_columns.end() ? 0 : it->second;
}

int CItemSystemStandIn::AttachedViews() const {
  return static_cast<int>(std::count_if(m_live.begin(), m_live.end(), [](CItemInstanceStandIn* p) { return p->GetView() != nullptr; }));
}

void CItemSystemStandIn::Reset() {
  // Capacities must be cleared before the owned containers are made again, or these would start
  // with the old sizes.
  DestroyEverything();
  m_capacities.clear();
  m_columns.clear();
  m_pfnHook = nullptr;
  MakeOwnedContainers();
}

}  // namespace harness
