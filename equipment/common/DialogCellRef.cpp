#include "equipment/common/DialogCellRef.h"

#include "contracts/Itemwise.h"
#include "host/data/ItemSystem.h"

namespace {
constexpr int kItemTypeReference = 0;
}  // namespace

bool IsWholeStackTaken(IItemInstance* pItem) {
  if (pItem == nullptr) return true;
  return pItem->GetField(ITEM_FIELD_REFERENCES) >= pItem->GetField(ITEM_FIELD_STACK_COUNT);
}

IRefItem* RefViewOf(IItemInstance* pRef) {
  if (pRef == nullptr || pRef->GetKind() != kItemTypeReference) return nullptr;
  // A reference item's view is a reference view.
  return static_cast<IRefItem*>(pRef->GetView());
}

IItemInstance* CreateCellReference(IItemwise* pItemwise, int nContainer, int nIndex) {
  if (pItemwise == nullptr) return nullptr;
  IItemInstance* pItem = pItemwise->GetContainerItem(nContainer, nIndex);
  if (pItem == nullptr) return nullptr;
  IItemInstance* pRef = pItemwise->CreateItem(kItemTypeReference, pItem->GetId());
  if (pRef == nullptr) return nullptr;
  IRefItem* pView = RefViewOf(pRef);
  if (pView == nullptr) {
    pRef->Release();
    return nullptr;
  }
  pView->SetRef(nContainer, nIndex);
  return pRef;
}

stItemPos RefPosition(IItemInstance* pRef) {
  IRefItem* pView = RefViewOf(pRef);
  if (pView == nullptr) return {};
  return MakeItemPos(pView->GetRefContainer(), pView->GetRefIndex(), pRef->GetField(ITEM_FIELD_STACK_COUNT));
}
