/*
 * Answers the game's questions about one piece of equipment, draws its cell, checks whether it can
 * be worn and runs down its time limit. Values come from two places: the fixed record, through
 * Record(), and the equipment block in the instance's data, through Block(); several getters use
 * the record only while the block is unfilled. The constructor registers timed equipment with the
 * host, Update counts the remaining seconds down in the block, and both Update and the destructor
 * take the view off that list. Draw relies on IsTimeValid and CanEquip to choose between normal
 * and red drawing.
 */
#include "items/views/EquipItem.h"

#include <cstdint>
#include <cstdio>

#include "framework/ByteWriter.h"
#include "framework/Helpers.h"
#include "host/world/ItemTipModules.h"
#include "items/itemwise/ItemShared.h"
#include "items/records/ItemRecords.h"
#include "items/texts/ItemTextTables.h"
#include "items/views/ItemViewHost.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace eq = item_records::equipment;
namespace ed = equip_data;

namespace {
constexpr std::uint32_t kRedTint = 0xFFFF0000u;
constexpr int kWornContainer = 3;
constexpr int kLevelAttribute = 103;
// Reminders of the equip check.
constexpr int kRemindUnique = 20006;
constexpr int kRemindCategory = 20001;
constexpr int kRemindProfession = 20002;
constexpr int kRemindLevel = 20003;
constexpr int kRemindWornOut = 20115;

IItemViewHost* Host() { return ItemViewHost(); }

// Durabilities are kept in hundredths and shown rounded up.
int Hundredths(std::int64_t n) {
  // Adding 99 before dividing rounds up: 1 gives 1, 100 gives 1 and 101 gives 2. Only 0 or less is
  // shown as 0, so an item with any durability left never looks worn out. The 64-bit parameter
  // keeps the addition from overflowing for a large 32-bit durability.
  const std::int64_t nShown = (n + 99) / 100;
  return nShown < 0 ? 0 : static_cast<int>(nShown);
}

// One rule for every quality read from equipment: above 4 is the highest
// tier's colour, below 0 the lowest.
int ClampQuality(int nQuality) { return nQuality > 4 ? 4 : nQuality < 0 ? 0 : nQuality; }

// With bShow false nothing is reported, which lets Draw run the whole equip check for each cell
// without raising reminders.
void Remind(bool bShow, int nRemind) {
  if (!bShow || Host() == nullptr) return;
  if (IRemindSystem* pRemind = Host()->HostModules().pRemind) pRemind->ShowRemind(nRemind, 0);
}
}  // namespace

CEquipItem::CEquipItem(int nId) {
  if (Host() == nullptr) return;
  IItemInstance* pItem = item_view::NewViewInstance(*Host(), ITEM_TYPE_EQUIPMENT, nId, ITEM_TYPE_EQUIPMENT);
  if (pItem == nullptr) return;
  CItemRecords& records = Host()->Records();
  const void* pRecord = records.RecordIn(ITEM_TYPE_EQUIPMENT, nId);
  if (pRecord == nullptr) pRecord = records.RecordIn(ITEM_TYPE_EQUIPMENT, eq::kFallbackId);
  Attach(pItem, pRecord, 1);
  // Registration goes by the record's time kind, whereas Update goes by the block's. A view whose
  // block has no running limit takes itself off the list at its first Update.
  if (pRecord != nullptr && Record().U8(eq::kTimeKind) != 0) Host()->AddTimedItem(this);
}

// Clearing the flag tells an Update still on the stack that its view is gone. Leaving the timed
// list keeps the host from holding a pointer to a destroyed view.
CEquipItem::~CEquipItem() {
  *m_alive = false;
  if (Host() != nullptr) Host()->RemoveTimedItem(this);
}

// Leaves the instance while m_pItem can still be read, then destroys the view; the destructor does
// the rest of the clean-up. The view must be on the heap and is not usable afterwards.
void CEquipItem::Release() {
  item_view::LeaveInstance(this, m_pItem, true);
  delete this;
}

void CEquipItem::Attach(IItemInstance* pItem, const void* pRecord, int nCount) {
  m_pItem = pItem;
  item_view::BindInstance(this, pItem, pRecord, static_cast<int>(eq::kSize), nCount);
}

CByteReader CEquipItem::Record() const {
  return Host() != nullptr ? item_view::RecordOf(*Host(), ITEM_TYPE_EQUIPMENT, m_pItem) : CByteReader();
}

CByteReader CEquipItem::Block() const {
  const unsigned char* pData = m_pItem != nullptr ? m_pItem->GetData() : nullptr;
  return pData != nullptr ? CByteReader(pData + item_data::kBlock, ed::kSize) : CByteReader();
}

unsigned char* CEquipItem::BlockData() const {
  unsigned char* pData = m_pItem != nullptr ? m_pItem->GetData() : nullptr;
  return pData != nullptr ? pData + item_data::kBlock : nullptr;
}

bool CEquipItem::IsFilled() const {
  const CByteReader data = item_view::DataOf(m_pItem);
  return data.Size() != 0 && data.U8(item_data::kCount) != 0 && data.U8(item_data::kDataKind) != 0 &&
         data.I32(item_data::kItemId) != 0;
}

IItemIcon* CEquipItem::GetIcon(int nWhich) {
  return Host() != nullptr ? item_view::RecordIcon(*Host(), m_pItem, ITEM_TYPE_EQUIPMENT, nWhich, eq::kIcon, eq::kAltIcon)
                           : nullptr;
}

// Uses the host without testing it, so it may only be called after Draw has made sure there is
// one.
void CEquipItem::DrawRed(IItemIcon* pIcon, const stItemCell* pCell, unsigned nFlags) {
  Host()->ItemLogic()->DrawCellMark(pCell);
  Host()->DrawCellAnimation(pIcon, pCell, (nFlags & 1u) != 0, kRedTint);
  Host()->DrawDimMark(pCell);
}

// The cases are tried in order and the first match decides. An expired item is red whatever the
// other arguments say; a negative a3 then skips the count and equip checks; an empty stack comes
// next; and only the remaining cases reach the equip check.
void CEquipItem::Draw(const stItemCell* pCell, unsigned nFlags, int a3, int a4, int a5, int a6, int, int) {
  if (pCell == nullptr || Host() == nullptr || m_pItem == nullptr) return;
  IItemIcon* pIcon = item_view::CellIcon(*this, m_pItem, item_view::IconForCell(*pCell, nFlags));
  const bool bMode2 = (nFlags & 1u) != 0;
  const std::uint32_t nTint = static_cast<std::uint32_t>(a6);
  const int nCount = m_pItem->GetField(ITEM_FIELD_STACK_COUNT);
  bool bGreyed = false;
  if (!IsTimeValid()) {
    DrawRed(pIcon, pCell, nFlags);
  } else if (a3 < 0) {
    Host()->DrawCellAnimation(pIcon, pCell, bMode2, nTint);
  } else if (nCount == 0) {
    Host()->DrawCellAnimation(pIcon, pCell, bMode2, 0);
    if ((pCell->nFlags & ITEM_CELL_NO_GREY) == 0) {
      Host()->DrawGrayMask(pCell);
      bGreyed = true;
    }
  } else if (pCell->nFlags >= 0 && a5 != 0) {
    Host()->DrawCellAnimation(pIcon, pCell, bMode2, nTint);
  } else if (nCount > m_pItem->GetField(ITEM_FIELD_REFERENCES) && CanEquip(a4 == 0, false)) {
    Host()->DrawCellAnimation(pIcon, pCell, bMode2, nTint);
  } else {
    DrawRed(pIcon, pCell, nFlags);
  }
  // An empty stack is greyed once, not twice.
  if (!bGreyed && item_view::NeedsGreyOverlay(m_pItem, *pCell, false)) Host()->DrawGrayMask(pCell);
}

void CEquipItem::Update(int nElapsedMs) {
  if (Host() == nullptr || m_pItem == nullptr) return;
  m_nElapsedMs += nElapsedMs;
  unsigned char* pData = m_pItem->GetData();
  const CByteReader block = Block();
  const int nKind = block.U8(ed::kTimeKind);
  const int nSeconds = block.I32(ed::kRemainSeconds);
  // No data, no time kind or no seconds left means there is nothing to count, so the view leaves
  // the timed list and gets no more work from it.
  if (pData == nullptr || nKind == 0 || nSeconds <= 0) {
    Host()->RemoveTimedItem(this);
    return;
  }
  switch (nKind) {
    case 1: {
      // Kind 1 counts only while this view is the one worn in its part.
      IItemSystem* pItems = Host()->ItemSystem();
      if (pItems == nullptr || pItems->GetContainerView(kWornContainer, 0, GetPart()) != this) return;
      break;
    }
    case 2: case 3: case 5: case 6: case 7: case 8: break;
    default: return;
  }
  if (m_nElapsedMs < 1000) return;
  // Whole seconds are taken off and the remainder is kept for the next call, so short frames lose
  // no time. With 60 seconds left and 2350 ms gathered, 58 seconds are stored and 350 ms stay
  // behind.
  int nLeft = nSeconds - m_nElapsedMs / 1000;
  m_nElapsedMs %= 1000;
  if (nLeft < 0) nLeft = 0;
  // The block is the only place the remaining time is kept: the next Update, IsTimeValid and the
  // tooltip all read it from there.
  CByteWriter(pData + item_data::kBlock, ed::kSize).I32(ed::kRemainSeconds, nLeft);
  if (nLeft > 0) return;
  // Out of time. The listeners of (3300, 3) may release this view (and
  // its instance): what follows only runs while it lives.
  Host()->RemoveTimedItem(this);
  // Everything needed after the events is copied to locals first, because members cannot be read
  // once a listener has released the view.
  IItemInstance* pItem = m_pItem;
  const int nId = pItem->GetId();
  IItemwise* pLogic = Host()->ItemLogic();
  const item_view::AliveFlag alive = m_alive;
  Host()->SendItemEvent(item_events::kItemClass, item_events::kItemExpired, reinterpret_cast<EventParam>(this), 0, 0,
                        0);
  pLogic->PostGlobalEvent(item_events::kItemClass, item_events::kEquipExpired, 0, 0, 0, 0, false);
  // The flag is tested before anything else, since pItem may have gone with the view. The last
  // event is sent only if an item with this id is still worn.
  if (*alive && Host() != nullptr && Host()->HasWornItem(nId)) {
    pLogic->SendGlobalEvent(item_events::kItemClass, item_events::kWornChanged, reinterpret_cast<EventParam>(pItem), 0,
                            0, 1);
  }
}

bool CEquipItem::WillBindOnUse() {
  const CByteReader data = item_view::DataOf(m_pItem);
  return Record().U8(eq::kBindOnUse) == 1 && data.Size() != 0 && data.U8(item_data::kBound) != 1;
}

// The block's quality, 0 meaning the record's, for the queries and the
// names alike.
int CEquipItem::NameQuality() const {
  const int nBlock = Block().I8(ed::kQuality);
  return ClampQuality(nBlock != 0 ? nBlock : Record().I8(eq::kQuality));
}

void CEquipItem::GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) {
  const CByteReader r = Record();
  // Without a record or host the caller's buffers stay untouched, which is why the tooltip clears
  // its own before calling.
  if (r.Size() == 0 || Host() == nullptr) return;
  const std::string_view name = r.Text(eq::kName, eq::kNameWidth);
  const int nForm = Block().U8(ed::kNameForm);
  const char* szTag = item_view::QualityTag(NameQuality());
  if (nForm == 1 || nForm == 2) {
    char szName[128];
    // The name is a string_view and need not end in a zero, so its length is passed with %.*s. A
    // prefix and name longer than 127 bytes are cut to fit.
    std::snprintf(szName, sizeof szName, MV_TEXT("%s%.*s"), item_texts::NamePrefix(nForm),
                  static_cast<int>(name.size()), name.data());
    item_view::CopyNameAndTag(szName, szTag, pName, nNameLen, pTag, nTagLen);
  } else {
    item_view::CopyNameAndTag(name, szTag, pName, nNameLen, pTag, nTagLen);
  }
}

int CEquipItem::GetClass() {
  const CByteReader r = Record();
  return r.Size() != 0 ? r.I8(eq::kClass) : -1;
}

int CEquipItem::GetSubType() {
  const CByteReader r = Record();
  return r.Size() != 0 ? r.I16(eq::kSubType) : -1;
}

int CEquipItem::GetQuality() { return NameQuality(); }

// Parts 0 and 1 share cells 5 and 6, and a hint of 3 swaps them: part 0 goes to 5 instead of 6,
// part 1 to 6 instead of 5. Any part without a cell, including the -1 of a missing record, gives
// -1.
int CEquipItem::GetWornCell(int nHint) {
  switch (GetPart()) {
    case 0: return nHint == 3 ? 5 : 6;
    case 1: return nHint == 3 ? 6 : 5;
    case 2: return 1;
    case 3: case 11: return 0;
    case 6: return 4;
    case 7: return 2;
    default: return -1;
  }
}

int CEquipItem::GetPart() {
  const CByteReader r = Record();
  return r.Size() != 0 ? r.I8(eq::kPart) : -1;
}

// The checks run from uniqueness through category, profession and level to durability. The first
// failure ends the check, so at most one reminder is shown. Category and profession are tested
// only when bFull is set.
bool CEquipItem::CheckEquip(bool bFull, bool bShow) {
  if (Host() == nullptr || m_pItem == nullptr) return false;
  const CByteReader r = Record();
  IActor* pPlayer = Host()->MainActor();
  if (r.U8(eq::kUnique) != 0) {
    IItemSystem* pItems = Host()->ItemSystem();
    IItemContainer* pWorn = pItems != nullptr ? pItems->GetContainer(kWornContainer, 0) : nullptr;
    const int nCells = pWorn != nullptr ? pWorn->GetSize() : 0;
    for (int i = 0; i < nCells; ++i) {
      IItemInstance* pOther = pWorn->GetItem(i);
      // A worn item with the same id blocks this one, but the view's own item is left out;
      // otherwise a unique piece already worn would fail its own check.
      if (pOther != nullptr && pOther->GetId() == m_pItem->GetId() && pOther->GetView() != this) {
        Remind(bShow, kRemindUnique);
        return false;
      }
    }
  }
  if (bFull) {
    const int nCategory = r.U8(eq::kCategory);
    if (nCategory != 0 && (pPlayer == nullptr || pPlayer->GetCategory() != nCategory)) {
      Remind(bShow, kRemindCategory);
      return false;
    }
    if (!Host()->ItemLogic()->CheckProfession(r.U8(eq::kProfession))) {
      Remind(bShow, kRemindProfession);
      return false;
    }
  }
  int nLevel = 0;
  // bFull compares the player's level, otherwise the current pet's. If neither can be found the
  // level stays 0, which fails any minimum of 1 or more.
  if (bFull) {
    nLevel = pPlayer != nullptr ? pPlayer->GetAttribute(kLevelAttribute) : 0;
  } else if (IPetruneLogic* pPets = FindModuleQuiet<IPetruneLogic>(Host()->IconFactory(), keys::kPetruneLogic)) {
    nLevel = pPets->GetCurrentPetAttribute(kLevelAttribute);
  }
  // A bound below 1 is open.
  const int nMin = r.I16(eq::kMinLevel);
  const int nMax = r.I16(eq::kMaxLevel);
  if ((nMin >= 1 && nLevel < nMin) || (nMax >= 1 && nLevel > nMax)) {
    Remind(bShow, kRemindLevel);
    return false;
  }
  // HasDurability comes first because equipment without durability also reports 0 while its data
  // is unfilled and would be refused as worn out.
  if (HasDurability() && GetDurability() == 0) {
    Remind(bShow, kRemindWornOut);
    return false;
  }
  return true;
}

// Adds to CheckEquip the need for a main actor and a record. The record is tested last, so a
// reminder may already have been shown when it is missing.
bool CEquipItem::CanEquip(bool bFull, bool bShow) {
  return Host() != nullptr && Host()->MainActor() != nullptr && CheckEquip(bFull, bShow) && Record().Size() != 0;
}

bool CEquipItem::CanAdvance() {
  const CByteReader block = Block();
  return Record().U8(eq::kRestriction2) != 0 && block.I8(ed::kSockets) > block.I8(ed::kFilledSockets);
}

bool CEquipItem::IsDismantlable() { return GetQuality() != 1 && Record().U8(eq::kDismantlable) != 0; }

bool CEquipItem::QueryBindState() {
  const CByteReader data = item_view::DataOf(m_pItem);
  if (data.Size() == 0) return false;
  // An item that is not bound also answers true when its block's bind kind is 0; only missing data
  // gives false at once.
  return data.U8(item_data::kBound) != 0 || Block().U8(ed::kBindKind) == 0;
}

int CEquipItem::GetRecordValue46() {
  const CByteReader r = Record();
  return r.Size() != 0 ? r.I16(eq::kValue46) : 1;
}

int CEquipItem::GetRefineLevel() { return Block().I8(ed::kRefine); }

int CEquipItem::ShownRefineLevel() const {
  const int nRefine = Block().I8(ed::kRefine);
  return nRefine == 0 && !IsFilled() ? Record().I8(eq::kRefine) : nRefine;
}

// A level of 0 takes the refine level, kept in the instance's data from then on.
int CEquipItem::GetAdvanceLevel() {
  unsigned char* pBlock = BlockData();
  if (pBlock == nullptr) return 0;
  // This getter writes to the instance. Once a non-zero refine level is copied, later refine
  // changes no longer alter the result; while both are 0 the copy is tried again at each call.
  if (pBlock[ed::kAdvanceLevel] == 0) pBlock[ed::kAdvanceLevel] = pBlock[ed::kRefine];
  return pBlock[ed::kAdvanceLevel];
}

int CEquipItem::GetAdvanceProgress() { return Block().U8(ed::kAdvanceProgress); }

int CEquipItem::GetIdBand() {
  // The band is the id without its last five digits: 11350000 gives 113 and so 2, 12500000 gives
  // 125 and so 3. Ids outside both ranges, and a missing instance, give 1.
  const int nBand = m_pItem != nullptr ? m_pItem->GetId() / 100000 : 0;
  if (nBand >= 113 && nBand <= 124) return 2;
  if (nBand >= 125 && nBand <= 136) return 3;
  return 1;
}

bool CEquipItem::HasDurability() { return Record().I32(eq::kMaxDurability) != -1; }

int CEquipItem::GetDurability() {
  if (IsFilled()) return Hundredths(Block().I32(ed::kDurability));
  // Unfilled data counts as undamaged and shows the record's maximum. The -1 that marks equipment
  // without durability becomes 0 here, so callers ask HasDurability first.
  const int nMax = Record().I32(eq::kMaxDurability);
  return nMax > 0 ? Hundredths(nMax) : 0;
}

// Unfilled data shows the record's maximum, as it shows the record's
// durability.
int CEquipItem::GetMaxDurability() {
  if (IsFilled()) return Hundredths(Block().I32(ed::kMaxDurability));
  const int nMax = Record().I32(eq::kMaxDurability);
  return nMax > 0 ? Hundredths(nMax) : 0;
}

bool CEquipItem::IsBlockFlagClear() { return Block().U8(ed::kBlockFlag) == 0; }

int CEquipItem::GetCategory() { return Record().U8(eq::kCategory); }

const unsigned char* CEquipItem::GetEquipData() {
  const unsigned char* pData = m_pItem != nullptr ? m_pItem->GetData() : nullptr;
  return pData != nullptr ? pData + item_data::kBlock : nullptr;
}

bool CEquipItem::IsTimeValid() {
  const CByteReader block = Block();
  // Time kind 0 means no limit. With any other kind the item is valid only while seconds remain,
  // so it turns invalid as soon as Update stores 0.
  return block.U8(ed::kTimeKind) == 0 || block.I32(ed::kRemainSeconds) > 0;
}
