#include "items/views/BatRideItem.h"

#include <string>

#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace bm = item_records::battle_mount;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

CBatRideItem::CBatRideItem(int nId) {
  if (Host() == nullptr) return;
  IItemSystem* pItems = Host()->ItemSystem();
  IItemInstance* pItem = pItems != nullptr ? pItems->NewInstance(ITEM_TYPE_BATTLE_MOUNT, nId) : nullptr;
  if (pItem == nullptr) return;
  if (Host()->Records().TypeTable(ITEM_TYPE_BATTLE_MOUNT) == nullptr) {
    pItem->Release();
    return;
  }
  Attach(pItem, Host()->Records().RecordIn(ITEM_TYPE_BATTLE_MOUNT, nId), 1);
}

void CBatRideItem::Release() {
  if (Host() != nullptr) item_view::ReleaseIcons(*Host(), m_pItem);
  if (m_pItem != nullptr && m_pItem->GetView() == this) m_pItem->SetView(nullptr);
  delete this;
}

void CBatRideItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  if (pItem == nullptr) return;
  pItem->SetRecord(pRecord, static_cast<int>(bm::kSize));
  pItem->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  pItem->SetView(this);
}

CByteReader CBatRideItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_BATTLE_MOUNT, m_pItem) : CByteReader();
}

IItemIcon* CBatRideItem::GetIcon(int nWhich) {
  if (Host() == nullptr || m_pItem == nullptr) return nullptr;
  const CByteReader r = Record();
  const int nIcon = r.Size() != 0 ? r.I32(bm::kIcon) : item_records::kNoIcon;
  return item_view::MakeIcon(*Host(), m_pItem, nWhich, nIcon, r.U16(bm::kAltIcon), r.Size() != 0);
}

void CBatRideItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

bool CBatRideItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  return Record().U8(bm::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) == 0;
}

void CBatRideItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  if (r.Size() == 0) return;
  item_view::CopyNameAndTag(r.Text(bm::kName, bm::kNameWidth), item_view::QualityIndexTag(r.I8(bm::kQuality)), pName,
                            nNameLen, pTag, nTagLen);
}

bool CBatRideItem::IsBound() { return item_view::IsBoundItem(m_pItem); }

const char* CBatRideItem::BuildTip(stItemTipRecord*, bool, int) { return Record().Size() != 0 ? "" : nullptr; }
