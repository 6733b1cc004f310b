// The working panel and the pending cell, with the panel's script
// functions and the two small operations beside them.
//
// Reserving raises the reserved amount of an item (field 3); the host keeps
// it as the cell's lock. Every reservation made here is given back by the
// same cell, so no amount is left on an item that came into the cell later,
// and no amount goes below 0 or above the stack.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/itemwise/ItemwiseScripts.h"

namespace {
constexpr int kBag = 1;
// Containers a pending cell may lie in (compared unsigned: no negative).
constexpr unsigned kLastPendingContainer = 123;

int Field(IItemInstance* pItem, int nField) { return pItem != nullptr ? pItem->GetField(nField) : 0; }

// The number of panel cells that lie within the panel's room.
int UsableCells(const stWorkingPanel& panel) { return std::clamp(panel.nCells, 0, stWorkingPanel::kRoom); }
bool IsPanelCell(const stWorkingPanel& panel, int nCell) { return nCell >= 0 && nCell < UsableCells(panel); }
}  // namespace

// ---- small text and container operations

const char* CItemwise::ReplaceText(const char* szText, const char* szFind, const char* szWith) {
  if (szText == nullptr || szFind == nullptr || szWith == nullptr || *szText == '\0' || *szFind == '\0') return szText;
  std::string& out = CellState().strReplaced;
  out = szText;
  const std::size_t nFind = std::strlen(szFind);
  const std::size_t nWith = std::strlen(szWith);
  // The search goes on behind the inserted text, so a replacement that
  // contains the searched text never loops.
  for (std::size_t p = out.find(szFind); p != std::string::npos; p = out.find(szFind, p + nWith)) {
    out.replace(p, nFind, szWith);
  }
  return out.c_str();
}

int CItemwise::MapContainerType(int nContainer) {
  switch (nContainer) {
    case 2: return 5;
    case 3: return 30;
    case 8: return 33;
    case 9: return 36;
    case 30:
    case 105:
    case 1907: return 43;
    default: return nContainer;
  }
}

// ---- the pending cell

bool CItemwise::LockPendingItem(int nContainer, int nIndex, int nCount) {
  stPendingCell& pending = CellState().pending;
  if (static_cast<unsigned>(nContainer) > kLastPendingContainer || nIndex < 0 || nCount < -1) return false;
  if (pending.nContainer != -1 || pending.nIndex != -1) return false;
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr || pItems->GetContainerView(nContainer, 0, nIndex) == nullptr) return false;
  // The reservation goes on the cell named, in the container named.
  IItemContainer* pContainer = pItems->GetContainer(nContainer, 0);
  IItemInstance* pItem = pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
  if (pItem == nullptr) return false;
  if (nCount != 0) {
    const int nReserved = std::max(0, Field(pItem, ITEM_FIELD_RESERVED));
    const int nFree = std::max(0, Field(pItem, ITEM_FIELD_STACK_COUNT) - nReserved);
    if (nCount == -1 || nCount > nFree) nCount = nFree;
    pContainer->SetReserved(nIndex, nReserved + nCount);
    pending.nAmount = nCount;
  }
  pending.nIndex = nIndex;
  pending.nContainer = nContainer;
  pending.nUid = pItem->GetUid();
  return true;
}

// The pending cell is always cleared. The amount the lock reserved is taken
// off the cell again, whatever item the cell holds now: the host keeps a
// cell's lock, so an item that came into the cell later has taken it over.
int CItemwise::UnlockPendingItem() {
  stPendingCell& pending = CellState().pending;
  if (pending.nContainer == -1 && pending.nIndex == -1) return 0;
  const stPendingCell locked = pending;
  pending = stPendingCell{};
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(locked.nContainer, 0) : nullptr;
  if (pContainer != nullptr && locked.nAmount > 0 && locked.nIndex < pContainer->GetSize()) {
    IItemInstance* pItem = pContainer->GetItem(locked.nIndex);
    // An emptied cell holds our amount only.
    const int nReserved = pItem != nullptr ? Field(pItem, ITEM_FIELD_RESERVED) : locked.nAmount;
    pContainer->SetReserved(locked.nIndex, std::max(0, nReserved - locked.nAmount));
  }
  return 1;
}

// ---- reference cells

bool CItemwise::ClearRefCells(int nContainer, int nIndex) {
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr || nIndex < -1) return false;
  IItemContainer* pContainer = pItems->GetContainer(nContainer, 0);
  if (pContainer == nullptr) return true;
  const int nSize = pContainer->GetSize();
  const int nFirst = nIndex == -1 ? 0 : nIndex;
  const int nEnd = nIndex == -1 ? nSize : std::min(nIndex + 1, nSize);
  // Every cell is checked before anything changes: a real item, or a
  // reference whose item has no instance, leaves all cells as they are.
  std::vector<IItemInstance*> referenced;
  for (int i = nFirst; i < nEnd; ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (pItem == nullptr) continue;
    if (pItem->GetKind() != ITEM_TYPE_REFERENCE) return false;
    IItem* pView = pItem->GetView();
    IItem* pRefView = pView != nullptr ? static_cast<IRefItem*>(pView)->GetRefView() : nullptr;
    if (pRefView == nullptr) continue;
    IItemInstance* pTarget = pRefView->GetItem();
    if (pTarget == nullptr) return false;
    referenced.push_back(pTarget);
  }
  for (IItemInstance* pTarget : referenced) pTarget->SetField(ITEM_FIELD_REFERENCES, 0);
  if (nIndex == -1) {
    pContainer->Clear();
  } else if (nIndex < nSize) {
    pContainer->RemoveItem(nIndex);
  }
  return true;
}

// ---- the working panel

void CItemwise::OpenPutPanel(int nCells, int nContainer) {
  // The panel has room for kRoom cells; a number outside it opens nothing.
  if (nCells < 0 || nCells > stWorkingPanel::kRoom) return;
  stWorkingPanel& panel = CellState().panel;
  panel.nCells = nCells;
  panel.nLastCell = -1;
  std::fill(panel.anBagIndex, panel.anBagIndex + nCells, -1);
  panel.nContainer = nContainer;
  IItemSystem* pItems = GetItemSystem();
  if (IItemContainer* pContainer = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr) {
    pContainer->Clear();
    pContainer->SetSize(stWorkingPanel::kRoom);
  }
}

void CItemwise::ClearPutPanel() {
  stWorkingPanel& panel = CellState().panel;
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pPanel = pItems != nullptr ? pItems->GetContainer(panel.nContainer, 0) : nullptr;
  for (int i = 0; i < UsableCells(panel); ++i) {
    if (pPanel != nullptr) pPanel->RemoveItem(i);
    UnlockPanelCell(i);
  }
}

// Gives back the bag reservation of a panel cell. The cell keeps its lock
// when its item leaves, so the lock is cleared whether the item is still
// there or not.
void CItemwise::UnlockPanelCell(int nCell) {
  stWorkingPanel& panel = CellState().panel;
  if (!IsPanelCell(panel, nCell) || panel.anBagIndex[nCell] == -1) return;
  const int nBagIndex = panel.anBagIndex[nCell];
  panel.anBagIndex[nCell] = -1;
  IItemContainer* pBag = GetContainer(kBag);
  if (pBag != nullptr && nBagIndex >= 0 && nBagIndex < pBag->GetSize()) pBag->SetReserved(nBagIndex, 0);
}

// 0 to 9: the panel cell the bag item went into; -1: nothing was put (no
// bag item, an item already reserved, no free or no such panel cell).
int CItemwise::PutToPanel(int nBagIndex, int nCell) {
  stWorkingPanel& panel = CellState().panel;
  IItemContainer* pBag = GetContainer(kBag);
  IItemInstance* pItem = pBag != nullptr && nBagIndex >= 0 ? pBag->GetItem(nBagIndex) : nullptr;
  if (pItem == nullptr || Field(pItem, ITEM_FIELD_RESERVED) > 0) return -1;
  panel.nLastCell = -1;
  if (nCell == -1) {
    for (int i = 0; i < UsableCells(panel) && panel.nLastCell == -1; ++i) {
      if (panel.anBagIndex[i] == -1) panel.nLastCell = i;
    }
  } else if (IsPanelCell(panel, nCell)) {
    panel.nLastCell = nCell;
  }
  const int nTarget = panel.nLastCell;
  if (nTarget == -1) return -1;
  // A cell put again gives its earlier bag item back first.
  UnlockPanelCell(nTarget);
  panel.anBagIndex[nTarget] = nBagIndex;
  PutRefCell(nBagIndex, nTarget);
  pBag->SetReserved(nBagIndex, std::max(0, Field(pItem, ITEM_FIELD_STACK_COUNT)));
  return nTarget;
}

void CItemwise::PutRefCell(int nBagIndex, int nCell) {
  IItemSystem* pItems = GetItemSystem();
  IItemContainer* pBag = GetContainer(kBag);
  IItemContainer* pPanel = pItems != nullptr ? pItems->GetContainer(CellState().panel.nContainer, 0) : nullptr;
  IItemInstance* pItem = pBag != nullptr ? pBag->GetItem(nBagIndex) : nullptr;
  if (pPanel == nullptr || pItem == nullptr) return;
  IItemInstance* pRef = CreateItem(ITEM_TYPE_REFERENCE, pItem->GetId());
  if (pRef == nullptr) return;
  pPanel->RemoveItem(nCell);
  if (!pPanel->PlaceItem(nCell, pRef, 1)) {
    pRef->Release();
    return;
  }
  if (IItem* pView = pRef->GetView()) static_cast<IRefItem*>(pView)->SetRef(kBag, nBagIndex);
}

int CItemwise::GetPanelBagIndex(int nCell) {
  const stWorkingPanel& panel = CellState().panel;
  return IsPanelCell(panel, nCell) ? panel.anBagIndex[nCell] : -1;
}

// The panel owns its result item: one that is replaced or cleared is
// released.
// Null releases the result item held; another item takes its place without
// releasing it (the callers set null first, so releasing here would free it
// twice).
void CItemwise::SetPanelOwner(IItemInstance* pItem) {
  stWorkingPanel& panel = CellState().panel;
  if (pItem == nullptr && panel.pOwner != nullptr) panel.pOwner->Release();
  panel.pOwner = pItem;
}

IItemInstance* CItemwise::GetPanelOwner() { return CellState().panel.pOwner; }

stCellState::~stCellState() {
  if (panel.pOwner != nullptr) panel.pOwner->Release();
}

// ---- the panel's script functions

namespace {

// The one number argument, truncated toward zero; false when it is missing,
// not a number or outside the int range.
bool IntArg(lua_State* L, int* pValue) {
  if (lua_gettop(L) < 1 || lua_type(L, 1) != LUA_TNUMBER) return false;
  const double d = std::trunc(lua_tonumber(L, 1));
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return false;
  *pValue = static_cast<int>(d);
  return true;
}

}  // namespace

namespace itemwise_scripts {

int lua_PutClearResult(lua_State*) {
  if (CItemwise* pModule = CItemwise::GetSingleton()) pModule->SetPanelOwner(nullptr);
  return 0;
}

int lua_PutClearEquipPack(lua_State* L) {
  CItemwise* pModule = CItemwise::GetSingleton();
  int nCell = 0;
  if (pModule == nullptr || !IntArg(L, &nCell)) return 0;
  const stWorkingPanel& panel = pModule->CellState().panel;
  IItemSystem* pItems = pModule->GetItemSystem();
  IItemContainer* pPanel = pItems != nullptr ? pItems->GetContainer(panel.nContainer, 0) : nullptr;
  if (pPanel != nullptr && IsPanelCell(panel, nCell)) pPanel->RemoveItem(nCell);
  return 0;
}

int lua_PutUnlockEuip(lua_State* L) {
  CItemwise* pModule = CItemwise::GetSingleton();
  int nCell = 0;
  if (pModule != nullptr && IntArg(L, &nCell)) pModule->UnlockPanelCell(nCell);
  return 0;
}

int lua_PutGetPutItemCommIdx(lua_State* L) {
  CItemwise* pModule = CItemwise::GetSingleton();
  int nCell = 0;
  const bool bCell = pModule != nullptr && IntArg(L, &nCell);
  lua_pushinteger(L, bCell ? pModule->GetPanelBagIndex(nCell) : -1);
  return 1;
}

}  // namespace itemwise_scripts
