#include "items/views/CardItem.h"

#include <string>

#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "items/views/TipWriter.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace cr = item_records::card;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

CCardItem::CCardItem(int nId) {
  if (Host() == nullptr) return;
  IItemSystem* pItems = Host()->ItemSystem();
  IItemInstance* pItem = pItems != nullptr ? pItems->NewInstance(ITEM_TYPE_CARD, nId) : nullptr;
  if (pItem == nullptr) return;
  const void* pRecord = Host()->Records().RecordIn(ITEM_TYPE_CARD, nId);
  // A card without its record is not attached: its instance would belong
  // to nobody.
  if (Host()->Records().TypeTable(ITEM_TYPE_CARD) == nullptr || pRecord == nullptr) {
    pItem->Release();
    return;
  }
  Attach(pItem, pRecord, 1);
}

void CCardItem::Release() {
  if (Host() != nullptr) item_view::ReleaseIcons(*Host(), m_pItem);
  if (m_pItem != nullptr && m_pItem->GetView() == this) m_pItem->SetView(nullptr);
  delete this;
}

void CCardItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  if (pItem == nullptr || pRecord == nullptr) return;
  m_pItem = pItem;
  pItem->SetRecord(pRecord, static_cast<int>(cr::kSize));
  pItem->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  pItem->SetView(this);
}

CByteReader CCardItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_CARD, m_pItem) : CByteReader();
}

IItemIcon* CCardItem::GetIcon(int nWhich) {
  if (Host() == nullptr || m_pItem == nullptr) return nullptr;
  const CByteReader r = Record();
  const int nIcon = r.Size() != 0 ? r.I32(cr::kIcon) : item_records::kNoIcon;
  return item_view::MakeIcon(*Host(), m_pItem, nWhich, nIcon, r.U16(cr::kAltIcon), r.Size() != 0);
}

void CCardItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

bool CCardItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  return Record().U8(cr::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) == 0;
}

void CCardItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  if (r.Size() == 0) return;
  item_view::CopyNameAndTag(r.Text(cr::kName, cr::kNameWidth), item_view::QualityTag(r.I8(cr::kQuality)), pName,
                            nNameLen, pTag, nTagLen);
}

int CCardItem::GetCardClass() {
  const int nId = m_pItem != nullptr ? m_pItem->GetId() : 0;
  return nId / 10000 % 10 == 2 ? 2 : 1;
}

bool CCardItem::IsBound() { return item_view::IsBoundItem(m_pItem); }

const unsigned char* CCardItem::GetCardData() {
  const unsigned char* pData = m_pItem != nullptr ? m_pItem->GetData() : nullptr;
  return pData != nullptr ? pData + item_data::kBlock : nullptr;
}

const char* CCardItem::BuildTip(stItemTipRecord*, bool, int) { return Record().Size() != 0 ? "" : nullptr; }
