// The container blocks of the reply to message 8 (operation 0): the bag,
// the worn equipment and the shortcut bar brought up to date from the
// server's records, with the gain notices, the equipment display and the
// worn-equipment durability reminders.
#include <cstdint>

#include "items/itemwise/ItemSections.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
namespace sec = item_section;

constexpr int kBag = 1;
constexpr int kShortcutBar = 2;
constexpr int kWorn = 3;
constexpr int kMaxWornRecords = 19;
// Events the equipment changes send (class 3300).
constexpr int kEquipShown = 8;     // (item, put on 1 / taken off 0, 0, 1)
constexpr int kWornOut = 10;       // (item)
constexpr int kBagChanged = 21;    // (section)
constexpr int kGain = 22;          // (id, uid high, uid low, gain)
constexpr int kWornDone = 25;
constexpr int kUiEventValue = 47;
constexpr int kUiEventCapability = 170;
constexpr int kRemindLowDurability = 20009;
constexpr int kRemindWornOut = 20010;
// The equipment part kept apart: worn cell kind 18 is shown only from this
// value of the character on.
constexpr int kSpecialPart = 18;
constexpr int kSpecialPartValue = 599;
// Offsets in an item's data and its equipment record.
constexpr std::size_t kDurability = 16;       // int32, in hundredths
constexpr std::size_t kDataByte25 = 25;
constexpr std::size_t kEquipTimeLimit = 182;  // byte
constexpr std::size_t kEquipSeconds = 183;    // int32
constexpr std::size_t kRecordPart = 49;       // signed byte of the equipment record
constexpr int kTimeNoticeSeconds = 1001;
constexpr int kElementShortcutBar = 1033;

using item_sections::Record;

int Count(const CByteReader& section, std::size_t nHeader, int nMax) {
  return item_sections::RecordCount(section, 0, nHeader, nMax);
}

// The item's equipment view, when it is one.
IEquipItem* EquipView(IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_EQUIPMENT) return nullptr;
  return static_cast<IEquipItem*>(pItem->GetView());
}

// No unique id is in two cells of one container: a cell that still shows
// an item the server has just placed elsewhere is emptied.
void DropOtherCopies(IItemContainer* pContainer, int nCell, std::int64_t nUid) {
  if (nUid == 0) return;
  for (int i = 0; i < pContainer->GetSize(); ++i) {
    IItemInstance* pOther = pContainer->GetItem(i);
    if (i != nCell && pOther != nullptr && pOther->GetUid() == nUid) pContainer->RemoveItem(i);
  }
}
}  // namespace

void CItemwise::UpdateBag(const CByteReader& section) {
  const stItemModules& m = ItemModules();
  IItemContainer* pBag = GetContainer(kBag);
  if (pBag == nullptr) return;
  const int nCount = Count(section, sec::kBagRecords, sec::kBagCells);
  // The bag total of every id before the update, kept once per id.
  std::vector<std::pair<int, int>> totals;
  auto total = [&totals](int nId) -> int* {
    for (auto& entry : totals) {
      if (entry.first == nId) return &entry.second;
    }
    return nullptr;
  };
  for (int i = 0; i < nCount; ++i) {
    const int nId = Record(section, sec::kBagRecords, i).I32(item_data::kItemId);
    if (nId == 0 || total(nId) != nullptr) continue;
    int nTotal = 0;
    FindBagItems(nId, 0, nullptr, nullptr, &nTotal);
    totals.emplace_back(nId, nTotal);
  }
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kBagRecords, i);
    const int nCell = record.U8(item_data::kCell);
    if (nCell >= pBag->GetSize()) continue;
    if (record.I32(item_data::kItemId) == 0) {
      pBag->RemoveItem(nCell);
      continue;
    }
    IItemInstance* pItem = MakeRecordItem(record);
    if (pItem == nullptr) continue;
    // The same item again keeps what is reserved on it and its references;
    // another item does not inherit the cell's lock.
    IItemInstance* pOld = pBag->GetItem(nCell);
    if (pOld != nullptr && pOld->GetId() == pItem->GetId() && pOld->GetKind() == pItem->GetKind()) {
      for (int nField : {ITEM_FIELD_RESERVED, ITEM_FIELD_REFERENCES}) {
        if (pOld->GetField(nField) > 0) pItem->SetField(nField, pOld->GetField(nField));
      }
    } else {
      pBag->SetReserved(nCell, 0);
    }
    DropOtherCopies(pBag, nCell, pItem->GetUid());
    if (!pBag->PlaceItem(nCell, pItem, record.I8(item_data::kCount))) {
      pItem->Release();
      continue;
    }
    const int nType = GetItemType(pItem->GetId());
    if (m.pText != nullptr && (nType == 1 || nType == 2 || nType == 3 || nType == 20)) {
      m.pText->TakeItemData(record.Data());
    }
  }
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kBagRecords, i);
    const int nId = record.I32(item_data::kItemId);
    int* pBefore = nId != 0 ? total(nId) : nullptr;
    if (pBefore == nullptr) continue;
    int nNow = 0;
    FindBagItems(nId, 0, nullptr, nullptr, &nNow);
    if (nNow <= *pBefore) continue;
    const std::uint64_t nUid = static_cast<std::uint64_t>(record.I64(item_data::kUid));
    PostEvent(item_events::kItemClass, kGain, nId, static_cast<std::int32_t>(nUid >> 32),
              static_cast<std::int32_t>(nUid & 0xFFFFFFFFu), nNow - *pBefore, false);
    *pBefore = nNow;
  }
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kBagRecords, i);
    if (record.I32(item_data::kItemId) == 0 || record.U8(item_data::kCell) >= pBag->GetSize()) continue;
    if (IItemInstance* pItem = pBag->GetItem(record.U8(item_data::kCell))) pBag->NotifyItem(pItem, 0);
  }
  SendEvent(item_events::kItemClass, kBagChanged, reinterpret_cast<EventParam>(section.Data()), 0, 0, 0);
}

// The worn item keeps its unique id: its new durability is compared with
// its maximum, both in whole units; a drop to 0 is worn out (20010 alone),
// a drop to a tenth or less of the maximum warns once (20009), and a
// worn-out item that gets durability back is repaired.
static void CheckDurability(CItemwise& self, IItemInstance* pItem, const CByteReader& record) {
  const stItemModules& m = ItemModules();
  IEquipItem* pView = EquipView(pItem);
  const int nMax = pView != nullptr ? pView->GetMaxDurability() : 0;
  const int nCurrent = pView != nullptr ? pView->GetDurability() : 0;
  const int nNewRaw = record.I32(kDurability);
  // The server's durability in 64 bits: rounding it up and the percentages
  // stay exact at the ends of the int range.
  const int nNew = static_cast<int>((static_cast<std::int64_t>(nNewRaw) + 99) / 100);
  const bool bWornOut = nNewRaw == 0 && CByteReader(pItem->GetData(), kItemDataBytes).I32(kDurability) > 0;
  if (!bWornOut && nMax >= 1 && nNew * 100LL / nMax <= 10 && nCurrent * 100LL / nMax > 10 && m.pRemind != nullptr) {
    m.pRemind->ShowRemind(kRemindLowDurability, 0);
  }
  if (bWornOut) {
    self.SendEvent(item_events::kItemClass, kWornOut, reinterpret_cast<EventParam>(pItem), 0, 0, 0);
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(kRemindWornOut, 0);
    self.ApplyEquipSkills(pItem, 2, false, 0);
  } else if (nMax >= 1 && nCurrent == 0 && nNew >= 1) {
    self.ApplyEquipSkills(pItem, 3, false, nNew);
  }
  const bool bShown = pView != nullptr && pView->IsTimeValid();
  if (bShown) self.SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pItem), 0, 0, 1);
  stItemData data{};
  record.Copy(0, data.bytes, sizeof data.bytes);
  pItem->SetData(data.bytes, kItemDataBytes);
  if (bShown) self.SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pItem), 1, 0, 1);
  if (record.U8(kEquipTimeLimit) != 0 && record.I32(kEquipSeconds) < kTimeNoticeSeconds && pView != nullptr) {
    self.SendEvent(item_events::kItemClass, item_events::kItemExpired, reinterpret_cast<EventParam>(pView), 0, 0, 0);
  }
}

void CItemwise::UpdateWorn(const CByteReader& section) {
  const stItemModules& m = ItemModules();
  IItemContainer* pWorn = GetContainer(kWorn);
  IActor* pPlayer = MainActor();
  IActorEquipment* pEquipment = pPlayer != nullptr ? pPlayer->GetEquipment() : nullptr;
  if (pWorn == nullptr || pEquipment == nullptr) return;
  const int nCount = Count(section, sec::kPlainRecords, kMaxWornRecords);
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kPlainRecords, i);
    const int nCell = record.U8(item_data::kCell);
    if (nCell >= pWorn->GetSize()) continue;
    const int b = pPlayer->GetLookValueB();
    const int c = pPlayer->GetLookValueC();
    IItemInstance* pOld = pWorn->GetItem(nCell);
    if (record.I32(item_data::kItemId) == 0) {
      if (pOld == nullptr) continue;
      ApplyEquipSkills(pOld, 0, false, 0);
      IEquipItem* pView = EquipView(pOld);
      if (pView != nullptr && pView->IsTimeValid()) {
        SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pOld), 0, 0, 1);
      }
      pEquipment->TakeOff(CByteReader(pOld->GetRecord(), pOld->GetRecordSize()).I8(kRecordPart), c);
      pWorn->RemoveItem(nCell);
      if (m.pUI != nullptr) m.pUI->FireUIEvent(kUiEventValue, "%d", 0);
      continue;
    }
    if (pOld != nullptr && pOld->GetUid() == record.I64(item_data::kUid)) {
      // The same item stays in its cell with the new data: it is not put on
      // again, so a worn-out item's skills stay off.
      CheckDurability(*this, pOld, record);
      continue;
    }
    if (pOld != nullptr) {
      ApplyEquipSkills(pOld, 0, false, 0);
      SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pOld), 0, 0, 1);
    }
    IItemInstance* pItem = MakeRecordItem(record);
    if (pItem == nullptr) continue;
    DropOtherCopies(pWorn, nCell, pItem->GetUid());
    if (!pWorn->PlaceItem(nCell, pItem, record.I8(item_data::kCount))) {
      pItem->Release();
      continue;
    }
    const void* pRecord = GetItemRecord(pItem->GetId());
    if (pRecord == nullptr || (record.U8(kEquipTimeLimit) != 0 && record.I32(kEquipSeconds) < 1)) {
      SendEvent(item_events::kItemClass, kEquipShown, reinterpret_cast<EventParam>(pItem), 1, 0, 1);
    }
    const CByteReader equipment = Records().ReaderOf(pItem->GetId());  // a worn item need not be equipment
    if (equipment.I8(kRecordPart) != kSpecialPart) {
      pEquipment->Wear(pRecord, c, b, record.U8(kDataByte25));
    } else if (m.pText != nullptr && static_cast<std::int16_t>(m.pText->GetRoleValue(1)) > kSpecialPartValue) {
      pEquipment->TakeOff(kSpecialPart, c);
      pEquipment->Wear(pRecord, c, b, record.U8(kDataByte25));
    }
    ApplyEquipSkills(pItem, 1, false, 0);
  }
  PostGlobalEvent(item_events::kItemClass, kWornDone, 0, 0, 0, 0, false);
  if (m.pUI != nullptr) m.pUI->FireUIEvent(kUiEventCapability, "%s", "");
}

void CItemwise::UpdateShortcuts(const CByteReader& section) {
  const stItemModules& m = ItemModules();
  IItemContainer* pBar = GetContainer(kShortcutBar);
  if (pBar == nullptr) return;
  const int nCount = CByteReader::ClampCount(section.I8(sec::kShortcutCount), item_sections::ShortcutRoom(section));
  IActor* pPlayer = MainActor();
  for (int i = 0; i < nCount; ++i) {
    const item_sections::stShortcut entry = item_sections::Shortcut(section, i);
    const int nCell = entry.nCell, nKind = entry.nKind, nId = entry.nId;
    if (nCell >= pBar->GetSize()) continue;
    if (nKind == item_op::SHORTCUT_HOST_ENTRY) {
      pBar->RemoveItem(nCell);
      if (m.pShortcutSide != nullptr) m.pShortcutSide->SetEntry(nCell, nId);
    } else if (nKind == item_op::SHORTCUT_SKILL) {
      ISkillObject* pSkill = m.pSkill != nullptr ? m.pSkill->GetSkill(nId, 0, 0) : nullptr;
      if (pSkill == nullptr) continue;
      const int nSkillId = pSkill->GetCurrentSkillId();
      if (IItemInstance* pView = CreateItem(ITEM_TYPE_SKILL, nSkillId)) {
        if (!pBar->SetItem(nCell, pView, 1)) pView->Release();
      }
      if (m.pSkillEngine != nullptr) m.pSkillEngine->AddShortcutSkill(item_ids::SkillGroup(nSkillId));
    } else if (nKind > 0) {
      int nShown = 0;
      if (IItemInstance* pCopy = MakeShortcutCopy(nKind, nId, &nShown)) {
        if (!pBar->SetItem(nCell, pCopy, nShown)) pCopy->Release();
      }
    } else {
      IItemInstance* pOld = pBar->GetItem(nCell);
      const bool bSkill = pOld != nullptr && pOld->GetKind() == ITEM_TYPE_SKILL;
      const int nSkillId = bSkill ? pOld->GetId() : 0;
      pBar->RemoveItem(nCell);
      if (!bSkill || pBar->FindCell(ITEM_TYPE_SKILL, nSkillId, 0) != -1) continue;
      ISkillSet* pSkills = m.pSkill != nullptr && pPlayer != nullptr ? m.pSkill->GetSkillSet(pPlayer->GetNetId()) : nullptr;
      if (pSkills != nullptr) pSkills->MarkActive(0, 1);
    }
  }
  IShortCutMgr* pLayouts = GetShortcutMgr();
  if (pLayouts != nullptr && pLayouts->GetLayout(0) != nullptr && m.pUI != nullptr) {
    m.pUI->RefreshElement(MV_TEXT("ShortcutBar"), kElementShortcutBar, 0, 0);
  }
}
