#include "equipment/common/DialogCells.h"

#include "contracts/Itemwise.h"
#include "equipment/common/DialogCellRef.h"
#include <cstring>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/core/Kernel.h"
#include "host/data/ItemSystem.h"
#include "host/ui/UICallbacks.h"

IItemContainer* CDialogCells::Container() const {
  return m_pItemwise != nullptr ? m_pItemwise->GetContainer(kContainer) : nullptr;
}

IItemInstance* CDialogCells::Item(int nCell) const {
  IItemContainer* pCells = Container();
  if (pCells == nullptr || nCell < 0 || nCell >= pCells->GetSize()) return nullptr;
  return pCells->GetItem(nCell);
}

bool CDialogCells::Place(int nCell, IItemInstance* pItem) {
  if (pItem == nullptr) return false;
  IItemContainer* pCells = Container();
  if (pCells == nullptr || nCell < 0 || nCell >= pCells->GetSize() || !pCells->PlaceItem(nCell, pItem, 1)) {
    pItem->Release();
    return false;
  }
  return true;
}

bool CDialogCells::PlaceBagRef(int nCell, int nBagIndex) {
  if (m_pItemwise == nullptr) return false;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(equip::kContainerBag, nBagIndex);
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return false;
  return Place(nCell, CreateCellReference(m_pItemwise, equip::kContainerBag, nBagIndex));
}

bool CDialogCells::PlaceDisplay(int nCell, int nItemId) {
  if (m_pItemwise == nullptr) return false;
  return Place(nCell, m_pItemwise->CreateItemById(nItemId));
}

void CDialogCells::Remove(int nCell) {
  IItemContainer* pCells = Container();
  if (pCells != nullptr && nCell >= 0 && nCell < pCells->GetSize() && pCells->GetItem(nCell) != nullptr) {
    pCells->RemoveItem(nCell);
  }
}

void CDialogCells::RemoveRange(int nFirst, int nLast) {
  for (int nCell = nFirst; nCell <= nLast; ++nCell) Remove(nCell);
}

void CDialogCells::Clear() {
  if (IItemContainer* pCells = Container()) pCells->Clear();
}

int CDialogCells::RefBagIndex(int nCell) const {
  IRefItem* pView = RefViewOf(Item(nCell));
  if (pView == nullptr || pView->GetRefContainer() != equip::kContainerBag) return -1;
  return pView->GetRefIndex();
}

IItemInstance* CDialogCells::RefTarget(int nCell) const {
  const int nIndex = RefBagIndex(nCell);
  if (nIndex < 0 || m_pItemwise == nullptr) return nullptr;
  return m_pItemwise->GetContainerItem(equip::kContainerBag, nIndex);
}

stItemPos CDialogCells::RefBagPos(int nCell, int nCount) const {
  const int nIndex = RefBagIndex(nCell);
  return nIndex >= 0 ? MakeBagPos(nIndex, nCount) : stItemPos{};
}

void CopyCellTip(stTooltipRecord* pTip, const char* szText, std::size_t nMax) {
  if (pTip == nullptr || szText == nullptr) return;
  if (nMax > kTooltipTextSize - 1) nMax = kTooltipTextSize - 1;
  const std::string_view text = GbkWholePrefix(szText, nMax);
  std::memcpy(pTip->szText, text.data(), text.size());
  pTip->szText[text.size()] = 0;
}

namespace {
void PrintFault(IKernel* pKernel, const char* szText) {
  ILogCenter* pLog = pKernel != nullptr ? pKernel->GetLogCenter() : nullptr;
  if (pLog != nullptr) pLog->Print(kLogChannel, "%s", szText);
}
}  // namespace

void ReportNoDialogCells(IKernel* pKernel) { PrintFault(pKernel, "获取物品管理模块失败！"); }
void ReportNoCellView(IKernel* pKernel) { PrintFault(pKernel, "引用物品失败！"); }
