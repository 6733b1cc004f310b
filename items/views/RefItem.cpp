/*
 * Lets a cell stand for the item in another cell. Drawing uses the reference's own instance, while
 * name, kind, view and tooltip go through Referenced to whatever the cell holds at that moment.
 * SetRef moves the reference: it gives up the old count, raises the new item's and copies that
 * item's data and unique id. The address and unique id of the raised instance are set and cleared
 * together, and Release must give the count back before the view goes.
 */
#include "items/views/RefItem.h"

#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/ViewClasses.h"
#include "protocol/items/Messages.h"

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
const char g_szEmpty[] = "";
}  // namespace

CRefItem::CRefItem(int nId) {
  if (Host() == nullptr) return;
  // The type must be known before Attach, which takes the record size from it.
  m_nType = Host()->Records().TypeOf(nId);
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_REFERENCE, nId, m_nType);
  if (pItem == nullptr) return;
  Attach(pItem, Host()->Records().RecordIn(m_nType, nId), 1);
}

void CRefItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pOwn = pItem;
  item_view::BindInstance(this, pItem, pRecord, CItemRecords::RecordSize(m_nType), nCount);
}

IItemInstance* CRefItem::CellItem() const {
  IItemSystem* pItems = Host() != nullptr ? Host()->ItemSystem() : nullptr;
  IItemInstance* pItem = pItems != nullptr ? pItems->GetItem(m_nContainer, 0, m_nIndex) : nullptr;
  // A reference that found itself would raise its own count, and BuildTip would call itself
  // without end.
  if (pItem == nullptr || pItem == m_pOwn || pItem->GetView() == this) return nullptr;
  return pItem;
}

bool CRefItem::IsRaised(IItemInstance* pItem) const {
  // The unique id is compared as well, because a new instance can be given the address of a freed
  // one.
  return pItem != nullptr && reinterpret_cast<std::uintptr_t>(pItem) == m_nRaised && pItem->GetUid() == m_nRaisedUid;
}

void CRefItem::Raise(IItemInstance* pItem) {
  m_nRaised = reinterpret_cast<std::uintptr_t>(pItem);
  m_nRaisedUid = pItem != nullptr ? pItem->GetUid() : 0;
  if (pItem != nullptr) pItem->SetField(ITEM_FIELD_REFERENCES, pItem->GetField(ITEM_FIELD_REFERENCES) + 1);
}

void CRefItem::Lower() {
  IItemInstance* pItem = CellItem();
  if (IsRaised(pItem)) {
    const int nRefs = pItem->GetField(ITEM_FIELD_REFERENCES);
    if (nRefs > 0) {
      const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
      // A reference count above the stack is brought below it in one step: 5 references on a stack
      // of 3 become 2. Otherwise one is taken off, so 2 references on a stack of 3 become 1.
      pItem->SetField(ITEM_FIELD_REFERENCES, nCount > 0 && nCount < nRefs ? nCount - 1 : nRefs - 1);
    }
  }
  // Cleared even when nothing was lowered, so a second call cannot take the count down again.
  m_nRaised = 0;
  m_nRaisedUid = 0;
}

IItemInstance* CRefItem::Referenced() {
  IItemInstance* pItem = CellItem();
  if (pItem == nullptr) {
    // The raised instance left the cell with its count.
    m_nRaised = 0;
    m_nRaisedUid = 0;
    return nullptr;
  }
  // This lookup can change the item's reference count. The test keeps repeated calls from raising
  // it each time.
  if (!IsRaised(pItem)) Raise(pItem);
  return pItem;
}

void CRefItem::SetRef(int nContainer, int nIndex) {
  // A reference pointed elsewhere gives its previous count back first.
  Lower();
  // Lower finds the old item through these two fields, so they may change only after it has run.
  m_nContainer = nContainer;
  m_nIndex = nIndex;
  IItemInstance* pItem = CellItem();
  if (pItem == nullptr) return;
  Raise(pItem);
  if (m_pOwn != nullptr) {
    if (const unsigned char* pData = pItem->GetData()) m_pOwn->SetData(pData, item_data::kSize);
    m_pOwn->SetUid(pItem->GetUid());
  }
}

// The reference follows its cell: the instance given is not kept.
void CRefItem::SetTypeAndRef(int nType, IItemInstance*) { m_nType = nType; }

IItem* CRefItem::GetRefView() {
  IItemInstance* pItem = Referenced();
  return pItem != nullptr ? pItem->GetView() : nullptr;
}

int CRefItem::GetRefKind() {
  IItemInstance* pItem = Referenced();
  return pItem != nullptr ? pItem->GetKind() : -1;
}

void CRefItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  IItemInstance* pItem = Referenced();
  if (pItem != nullptr) item_view::ViewNameAndQuality(pItem->GetView(), pItem->GetKind(), pName, nNameLen, pTag, nTagLen);
}

void CRefItem::Release() {
  // Only this view knows which instance it raised; deleted without this call, it would leave that
  // count raised for good.
  Lower();
  item_view::LeaveInstance(this, m_pOwn, false);
  delete this;
}

void CRefItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (pCell == nullptr || Host() == nullptr || m_pOwn == nullptr) return;
  IItemIcon* pIcon = m_pOwn->GetCachedIcon(item_view::IconForCell(*pCell, nFlags));
  // Asked for only when no icon is kept, since making one frees the icon kept before.
  if (pIcon == nullptr) pIcon = GetIcon(item_view::IconForCell(*pCell, nFlags));
  if (pIcon != nullptr) Host()->DrawCellAnimation(pIcon, pCell, (nFlags & 1u) != 0, 0);
  const int nCount = m_pOwn->GetField(ITEM_FIELD_STACK_COUNT);
  if (nCount > 1) Host()->DrawStackCount(pCell, static_cast<unsigned>(nCount), -1, false);
}

// The icon number lies where the referenced type's record keeps it: 0 the
// small picture, 1 the large one; icon 2 is made without a picture. Other
// values have no slot to keep an icon in and make none.
IItemIcon* CRefItem::GetIcon(int nWhich) {
  if (Host() == nullptr || m_pOwn == nullptr) return nullptr;
  const int nIcon = Host()->Records().IconNumber(m_nType, m_pOwn->GetRecord());
  return item_view::MakeIcon(*Host(), m_pOwn, nWhich, nIcon, 0, false, nWhich == 0 || nWhich == 1);
}

const char* CRefItem::BuildTip(stItemTipRecord*, bool, int) {
  IItem* pView = GetRefView();
  if (pView == nullptr) return g_szEmpty;
  // The caller's tip record, one-line wish and mode are not passed on: the referenced view always
  // builds its plain tooltip.
  const char* szTip = pView->BuildTip(nullptr, false, 0);
  return szTip != nullptr ? szTip : g_szEmpty;
}
