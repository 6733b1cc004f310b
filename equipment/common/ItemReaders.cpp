/*
 * Wraps the raw memory of an item in length-bounded readers; ItemRecord and ItemData give an empty
 * one for a null item, so callers need not check first.
 */
#include "equipment/common/ItemReaders.h"

#include "contracts/Itemwise.h"
#include "host/data/ItemSystem.h"
#include "protocol/items/Messages.h"

CByteReader ItemRecord(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetRecord() == nullptr || pItem->GetRecordSize() <= 0) return {};
  return CByteReader(pItem->GetRecord(), static_cast<std::size_t>(pItem->GetRecordSize()));
}

CByteReader ItemData(IItemInstance* pItem) {
  if (pItem == nullptr) return {};
  return CByteReader(pItem->GetData(), item_data::kSize);
}

CByteReader EquipBlock(IItemInstance* pItem) {
  return ItemData(pItem).Sub(item_data::kBlock, item_data::kBlockSize);
}

IEquipItem* EquipViewOf(IItemInstance* pItem) {
  constexpr int kKindEquip = 2;
  if (pItem == nullptr || pItem->GetKind() != kKindEquip || pItem->GetView() == nullptr) return nullptr;
  // The kind is tested before this point because static_cast has no run-time check of its own.
  return static_cast<IEquipItem*>(pItem->GetView());
}
