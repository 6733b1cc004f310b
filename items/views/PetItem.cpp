/*
 * Gives a pet instance its view by handing nearly all work to the shared helpers. The constructor
 * obtains the instance and Attach stores and binds it; the other methods then read the pet's
 * record or its instance data afresh on each call, keeping no copy. Without a host or a new
 * instance the constructor stops early and m_pItem stays null.
 */
#include "items/views/PetItem.h"

#include "items/records/ItemRecords.h"
#include "items/views/ItemViewHost.h"
#include "items/views/ItemViewShared.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace pr = item_records::pet;

namespace {
IItemViewHost* Host() { return ItemViewHost(); }
}  // namespace

CPetItem::CPetItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_PET, nId, ITEM_TYPE_PET);
  if (pItem == nullptr) return;
  Attach(pItem, Host()->Records().RecordIn(ITEM_TYPE_PET, nId), 1);
}

void CPetItem::Release() {
  // False because nothing here puts a pet among the timed views. The object is gone after the
  // delete, so callers must drop their pointer.
  item_view::LeaveInstance(this, m_pItem, false);
  delete this;
}

void CPetItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(pr::kSize), nCount);
}

CByteReader CPetItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_PET, m_pItem) : CByteReader();
}

bool CPetItem::HasPetData() const { return item_view::DataOf(m_pItem).I64(item_data::kUid) != 0; }

IItemIcon* CPetItem::GetIcon(int nWhich) {
  return Host() != nullptr ? item_view::RecordIcon(*Host(), m_pItem, ITEM_TYPE_PET, nWhich, pr::kIcon, pr::kAltIcon)
                           : nullptr;
}

void CPetItem::Draw(const stItemCell* pCell, unsigned nFlags, int, int, int, int, int, int) {
  if (Host() != nullptr) item_view::DrawLikeGeneral(*Host(), *this, m_pItem, pCell, nFlags);
}

bool CPetItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  // An instance without data answers false, whatever the record says.
  return Record().U8(pr::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) != 1;
}

void CPetItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  // Without a record both caller buffers stay untouched, so the caller must fill them beforehand.
  if (r.Size() == 0) return;
  item_view::CopyNameAndTag(r.Text(pr::kName, pr::kNameWidth), item_view::QualityIndexTag(r.I8(pr::kQuality)), pName,
                            nNameLen, pTag, nTagLen);
}

bool CPetItem::IsBound() { return item_view::IsBoundItem(m_pItem); }

int CPetItem::GetLevel() {
  const int nLevel = item_view::DataOf(m_pItem).I16(pet_data::kShownLevel);
  // The level in the data wins only for a real pet and only when it is not 0; a stored 0 with a
  // record level of 30 gives 30.
  if (HasPetData() && nLevel != 0) return nLevel;
  return Record().I16(pr::kLevel);
}
