// The loaders of the role data's item section at world entry: the bag, the
// worn equipment, the list of items being unlocked, the pets, the trump
// and battle-mount sections, the shortcut bar and the profession skill of a
// first entry. Every count is clamped to the records its part of the
// section has room for, and records for cells outside their container are
// skipped.
#include <vector>

#include "framework/Helpers.h"
#include "framework/Unscrambler.h"
#include "items/itemwise/ItemSections.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace {
namespace sec = item_section;
namespace ri = item_role::items;

constexpr int kBag = 1;
constexpr int kShortcutBar = 2;
constexpr int kWorn = 3;
constexpr int kPets = 8;
constexpr int kPetStore = 9;
constexpr int kTrumpCells = 30;
constexpr int kMountContainer = 43;
constexpr int kUnlockingList = 58;
constexpr int kBattleMountCells = 118;
constexpr int kUiEventBagSlots = 192;
constexpr int kUiEventLockButton = 460;
constexpr int kLogLevel = 2;
constexpr int kBagCapacityLine = 4703;
constexpr const char* kSourceFile = ".\\Itemwise";
// The profession skills of a first entry, by profession 1 to 3, and the id
// the shortcut bar keeps for each.
constexpr int kProfessionSkills[3][2] = {{31100000, 311000}, {32100000, 321000}, {33100000, 331000}};
constexpr int kProfessionAttribute = 108;

using item_sections::Record;
using item_sections::RecordCount;
}  // namespace

IItemInstance* CItemwise::MakeRecordItem(const CByteReader& record) {
  const int nId = record.I32(item_data::kItemId);
  if (nId == 0) return nullptr;
  IItemInstance* pItem = CreateItem(GetItemType(nId), nId);
  if (pItem == nullptr) return nullptr;
  stItemData data{};
  record.Copy(0, data.bytes, record.Size() < sizeof data.bytes ? record.Size() : sizeof data.bytes);
  pItem->SetData(data.bytes, kItemDataBytes);
  pItem->SetUid(record.I64(item_data::kUid));
  return pItem;
}

// The bag's size comes with the bag: 24 to 120 cells are taken as they
// are; more than the bag's 120 cells is logged and shown as the full bag
// (the container and the UI event say the same); fewer than 24 change
// nothing.
void CItemwise::LoadBag(const CByteReader& section) {
  const stItemModules& m = ItemModules();
  SetBagExtra(section.I32(sec::kBagExtra));
  IItemContainer* pBag = GetContainer(kBag);
  if (pBag == nullptr) return;
  const int nCapacity = section.I32(sec::kBagCapacity);
  int nShown = nCapacity;
  if (nCapacity > sec::kBagCells) {
    if (ILogger* pLogger = GetKernel() != nullptr ? GetKernel()->GetLogger() : nullptr) {
      pLogger->Write(kLogLevel, kSourceFile, kBagCapacityLine, MV_TEXT("背包格数%d超出上限"), nCapacity);
    }
    nShown = sec::kBagCells;
  }
  if (nShown >= sec::kBagMinCells) {
    pBag->SetSize(nShown);
    if (m.pUI != nullptr) m.pUI->FireUIEvent(kUiEventBagSlots, "%d,%d,%d", nShown, BagExtra(), sec::kBagCells);
  }
  pBag->Clear();
  const int nCount = RecordCount(section, sec::kBagCount, sec::kBagRecords, sec::kBagCells);
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kBagRecords, i);
    const int nCell = record.U8(item_data::kCell);
    // An empty record leaves its cell empty.
    if (nCell >= pBag->GetSize() || record.I32(item_data::kItemId) == 0) continue;
    if (IItemInstance* pItem = MakeRecordItem(record)) {
      if (!pBag->PlaceItem(nCell, pItem, record.I8(item_data::kCount))) pItem->Release();
    }
  }
}

void CItemwise::LoadWorn(const CByteReader& items) {
  IItemContainer* pWorn = GetContainer(kWorn);
  if (pWorn == nullptr) return;
  pWorn->Clear();
  const CByteReader section = items.Sub(ri::kWorn, ri::kShortcuts - ri::kWorn);
  const int nCount = RecordCount(section, sec::kPlainCount, sec::kPlainRecords, ri::kWornRoom);
  ILogCenter* pLog = GetKernel() != nullptr ? GetKernel()->GetLogCenter() : nullptr;
  for (int i = 0; i < nCount; ++i) {
    const CByteReader record = Record(section, sec::kPlainRecords, i);
    const int nId = record.I32(item_data::kItemId);
    if (record.U8(item_data::kCell) >= pWorn->GetSize() || nId == 0) continue;
    if (GetItemType(nId) != ITEM_TYPE_EQUIPMENT) {
      if (pLog != nullptr) pLog->Print(kLogChannel, "装备资源%d不存在！", nId);
      continue;
    }
    if (IItemInstance* pItem = MakeRecordItem(record)) {
      if (!pWorn->PlaceItem(record.U8(item_data::kCell), pItem, record.I8(item_data::kCount))) pItem->Release();
    }
  }
  PostGlobalEvent(item_events::kItemClass, 25, 0, 0, 0, 0, false);
}

int CItemwise::GetDataLockState(const stItemData* pData) {
  if (pData == nullptr) return 0;
  const CByteReader data(pData->bytes, item_data::kSize);
  std::int64_t nSeconds = 0, nMicro = 0;
  if (ISync* pSync = ItemModules().pSync) pSync->GetServerTime(&nSeconds, &nMicro, 0);
  std::int32_t nLockTime = 0;
  switch (data.U8(item_data::kDataKind)) {
    case 0: nLockTime = data.I32(item_data::kLockTimeGeneral); break;
    case 1: nLockTime = data.I32(item_data::kLockTimeEquip); break;
    case 2: nLockTime = data.I32(item_data::kLockTimeCard); break;
    case 3: nLockTime = data.I32(item_data::kLockTimePet); break;
    case 4: nLockTime = data.I32(item_data::kLockTimeBattleMount); break;
    default: break;
  }
  if (nLockTime == -1) return 1;
  return static_cast<std::int64_t>(static_cast<std::int32_t>(nSeconds)) < nLockTime ? 2 : 0;
}

// The items being unlocked are listed afresh at every entry (the list is
// emptied first, so a second entry does not double it).
void CItemwise::LoadUnlockingList(const CByteReader& items) {
  IItemContainer* pBag = GetContainer(kBag);
  IItemContainer* pWorn = GetContainer(kWorn);
  IItemContainer* pPets = GetContainer(kPets);
  IItemContainer* pList = GetContainer(kUnlockingList);
  if (pBag == nullptr || pWorn == nullptr || pPets == nullptr || pList == nullptr) return;
  pList->Clear();
  int nNext = 0;
  auto put = [&](const stItemData& data, int nCount) {
    if (nNext >= pList->GetSize() || GetDataLockState(&data) != 2) return;
    IItemInstance* pItem = MakeRecordItem(CByteReader(data.bytes, sizeof data.bytes));
    if (pItem == nullptr) return;
    if (pList->PlaceItem(nNext, pItem, nCount)) {
      ++nNext;
    } else {
      pItem->Release();
    }
  };
  auto walk = [&](const CByteReader& section, std::size_t nFirst, int nCount, IItemContainer* pContainer) {
    for (int i = 0; i < nCount; ++i) {
      const CByteReader record = Record(section, nFirst, i);
      if (record.U8(item_data::kCell) >= pContainer->GetSize()) continue;
      stItemData data{};
      record.Copy(0, data.bytes, sizeof data.bytes);
      put(data, record.I8(item_data::kCount));
    }
  };
  const CByteReader bag = items.Sub(ri::kBag, ri::kWorn - ri::kBag);
  walk(bag, sec::kBagRecords, RecordCount(bag, sec::kBagCount, sec::kBagRecords, sec::kBagCells), pBag);
  const CByteReader worn = items.Sub(ri::kWorn, ri::kShortcuts - ri::kWorn);
  walk(worn, sec::kPlainRecords, RecordCount(worn, sec::kPlainCount, sec::kPlainRecords, ri::kWornRoom), pWorn);
  // Pets beyond the pet container's cells are not the player's pets.
  const int nPetRoom = pPets->GetSize() < ri::kPetRoom ? pPets->GetSize() : ri::kPetRoom;
  const int nPets = CByteReader::ClampCount(items.I8(ri::kPetCount), nPetRoom);
  for (int i = 0; i < nPets; ++i) {
    stItemNetData net{};
    if (!items.Copy(ri::kPetRecords + static_cast<std::size_t>(i) * ri::kPetRecordSize, net.bytes, sizeof net.bytes)) break;
    stItemData data{};
    NetToItemData(&data, &net);
    put(data, 1);
  }
  if (nNext > 0 && ContainerState().bLockButtonOnce) {
    ContainerState().bLockButtonOnce = false;
    if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventLockButton, "%s", "");
  }
}

// The pet module reads the pet part itself: it gets a copy whose count is
// clamped to the pet records there is room for and to the pet cells.
void CItemwise::LoadPets(const CByteReader& items) {
  IItemContainer* pPets = GetContainer(kPets);
  IItemContainer* pStore = GetContainer(kPetStore);
  if (pPets == nullptr || pStore == nullptr) return;
  pPets->Clear();
  pStore->Clear();
  const int nCapacity = items.U8(ri::kPetCapacity);
  pPets->SetSize(nCapacity);
  IPetModule* pModule = FindModuleQuiet<IPetModule>(GetKernel(), MV_KEY(kPetModule));
  if (pModule != nullptr) {
    std::vector<unsigned char> part(ri::kTrump - ri::kPetCapacity, 0);
    items.Copy(ri::kPetCapacity, part.data(), part.size());
    const int nRoom = nCapacity < ri::kPetRoom ? nCapacity : ri::kPetRoom;
    part[ri::kPetCount - ri::kPetCapacity] =
        static_cast<unsigned char>(CByteReader::ClampCount(items.I8(ri::kPetCount), nRoom));
    pModule->TakePetSection(part.data());
  }
  SendGlobalEvent(item_events::kItemClass, 14, 0, 0, 0, 0);
}

void CItemwise::LoadTrump(const CByteReader& items) {
  IItemContainer* pCells = GetContainer(kTrumpCells);
  if (pCells == nullptr) return;
  pCells->Clear();
  const CByteReader section = items.Sub(ri::kTrump, ri::kBattleMounts - ri::kTrump);
  if (ITrumpSystem* pTrump = ItemModules().pTrump) pTrump->TakeSection(section.Data());
}

void CItemwise::LoadBattleMounts(const CByteReader& items) {
  IItemContainer* pCells = GetContainer(kBattleMountCells);
  if (pCells == nullptr) return;
  pCells->Clear();
  const CByteReader section = items.Sub(ri::kBattleMounts, items.Size() > ri::kBattleMounts ? items.Size() - ri::kBattleMounts : 0);
  if (IBattleRideSystem* pRides = ItemModules().pBattleRides) pRides->TakeSection(section.Data());
}

// A bar copy of an item: a second instance of the same kind and id with
// the data and unique id of an instance made by id, the container it
// stands for (field 14: the bag for a bag item, the mount cells for a mount
// item) and the count it shows (that container's total of the id; 0 for
// other kinds).
IItemInstance* CItemwise::MakeShortcutCopy(int nKind, int nId, int* pCount) {
  *pCount = 0;
  IItemInstance* pSource = CreateItemById(nId);
  if (pSource == nullptr) return nullptr;
  int nSourceContainer = 0;
  if (nKind == item_op::SHORTCUT_BAG_ITEM) {
    FindBagItems(nId, 0, nullptr, nullptr, pCount);
    nSourceContainer = kBag;
  } else if (nKind == item_op::SHORTCUT_MOUNT_ITEM) {
    FindItemsById(nId, kMountContainer, 0, nullptr, nullptr, pCount);
    nSourceContainer = kMountContainer;
  }
  IItemInstance* pCopy = CreateItem(pSource->GetKind(), nId);
  if (pCopy != nullptr) {
    pCopy->SetData(pSource->GetData(), kItemDataBytes);
    pCopy->SetUid(pSource->GetUid());
    if (nSourceContainer != 0) pCopy->SetField(ITEM_FIELD_SOURCE, nSourceContainer);
  }
  pSource->Release();
  return pCopy;
}

void CItemwise::LoadShortcuts(const CByteReader& items) {
  const stItemModules& m = ItemModules();
  IItemContainer* pBar = GetContainer(kShortcutBar);
  if (pBar == nullptr) return;
  pBar->Clear();
  const CByteReader section = items.Sub(ri::kShortcuts, ri::kPetCapacity - ri::kShortcuts);
  const int nCount = section.I8(sec::kShortcutCount);
  // A section with more entries than it may hold is not loaded.
  if (m.pSkill == nullptr || nCount < 0 || nCount > sec::kMaxShortcuts || nCount > pBar->GetSize()) return;
  m.pSkill->TakeShortcuts(section.Data());
  for (int i = 0; i < nCount; ++i) {
    const item_sections::stShortcut entry = item_sections::Shortcut(section, i);
    if (entry.nCell >= pBar->GetSize()) continue;
    if (entry.nKind == item_op::SHORTCUT_HOST_ENTRY) {
      if (m.pShortcutSide != nullptr) m.pShortcutSide->SetEntry(entry.nCell, entry.nId);
      continue;
    }
    if (entry.nId <= 0 || entry.nKind <= 0) continue;
    int nShown = 0;
    if (IItemInstance* pCopy = MakeShortcutCopy(entry.nKind, entry.nId, &nShown)) {
      if (!pBar->SetItem(entry.nCell, pCopy, nShown)) pCopy->Release();
    }
  }
}

void CItemwise::SetProfessionSkill() {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  if (m.pSkill == nullptr || pPlayer == nullptr) return;
  ISkillSet* pSkills = m.pSkill->GetSkillSet(pPlayer->GetNetId());
  const int nProfession = pPlayer->GetAttribute(kProfessionAttribute);
  if (nProfession < 1 || nProfession > 3) return;
  const int nSkill = kProfessionSkills[nProfession - 1][0];
  const int nBarId = kProfessionSkills[nProfession - 1][1];
  SendSetShortcut(0, item_op::SHORTCUT_SKILL, nBarId, 100);
  if (pSkills != nullptr) pSkills->MarkActive(nSkill, 1);
  if (IItemContainer* pBar = GetContainer(kShortcutBar)) {
    if (IItemInstance* pView = CreateItem(ITEM_TYPE_SKILL, nSkill)) {
      if (!pBar->SetItem(0, pView, 1)) pView->Release();
    }
  }
  if (m.pSkillEngine != nullptr) m.pSkillEngine->AddShortcutSkill(nSkill);
}

void CItemwise::SetTradePair(int a, int b) {
  ContainerState().tradePair = stTradePair{a, b};
  if (ITradeStall* pTrade = ItemModules().pTradeStall) pTrade->KeepTradeTime(a);
}
