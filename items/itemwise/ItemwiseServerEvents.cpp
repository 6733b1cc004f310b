// Item events from the server and the host: the role data sync, money,
// confirmations, shortcut keys, expiry and attribute changes.
#include <cstring>

#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/Keys.h"
#include "protocol/items/ItemOps.h"
#include "protocol/items/Messages.h"

namespace {
namespace role = item_role;

constexpr int kUiEventRoleLogin = 606;
constexpr int kLevelAttribute = 103;
constexpr int kEntryAttribute = 118;
constexpr int kEntryAttributeValue = -100000;
constexpr int kRoleSynced = 7;
// Confirmations answered here.
constexpr int kRemindBuyCells = 20827;
constexpr int kBoughtCells = 6;
constexpr int kRemindBagOffer = 51030;
constexpr int kRemindExtOffer = 51113;
constexpr int kMaxExtOpened = 14;
constexpr int kRemindLock = 54155;
}  // namespace

// The loaders run on the role record in this order: the containers (bag,
// worn equipment, pets, trump and battle mounts), the text module's
// record, the list of items being unlocked; the shortcut bar last, once
// the bag it counts from is loaded.
void CItemwise::LoadRoleItems(const CByteReader& roleData) {
  const CByteReader items = roleData.Sub(role::kRoleRecord, role::kSize - role::kRoleRecord);
  LoadBag(items.Sub(role::items::kBag, role::items::kWorn - role::items::kBag));
  LoadWorn(items);
  LoadPets(items);
  LoadTrump(items);
  LoadBattleMounts(items);
  if (ITextModule* pText = ItemModules().pText) pText->PassRecord(roleData.Data() + role::kTextRecord, 1);
  LoadUnlockingList(items);
}

int CItemwise::OnItemSync(stEvent* pEvent) {
  const stItemModules& m = ItemModules();
  IModuleMgr* pOwner = GetOwner();
  const char* szState = pOwner != nullptr ? pOwner->GetStateName() : nullptr;
  if (szState == nullptr || std::strcmp(szState, MV_TEXT("game")) != 0) return 0;
  IRoleData* pRoleData = FindModuleQuiet<IRoleData>(GetKernel(), MV_KEY(kRoleData));
  const unsigned char* pBlock = pRoleData != nullptr ? pRoleData->GetRoleData(pEvent->nParam1) : nullptr;
  if (pBlock == nullptr) return 0;
  const CByteReader data(pBlock, role::kSize);
  IActor* pPlayer = MainActor();
  if (pPlayer != nullptr) pPlayer->TakeRoleRecord(pBlock + role::kRoleRecord);
  SetMoney3(data.I32(role::kMoney3));
  SetMoney2(data.I32(role::kMoney2));
  SetMoney1(data.I32(role::kMoney1));
  SetMoney4(data.I32(role::kMoney4));
  SetTradePair(data.I32(role::kPairTime), data.I32(role::kPairValue));
  LoadRoleItems(data);
  if (m.pHpMp != nullptr) m.pHpMp->SetContainerItem(data.U8(role::kBeadFlag) != 0 ? data.U8(role::kBeadIndex) : -1, false);
  if (m.pUI != nullptr && pPlayer != nullptr) m.pUI->FireUIEvent(kUiEventRoleLogin, "%d", pPlayer->GetAttribute(kLevelAttribute));
  LoadShortcuts(data.Sub(role::kRoleRecord, role::kSize - role::kRoleRecord));
  if (IRoleExtra* pExtra = FindModuleQuiet<IRoleExtra>(GetKernel(), MV_KEY(kRoleExtra))) {
    stRoleExtraRecord record{};
    data.Copy(role::kFinalRecord, record.bytes, sizeof record.bytes);
    pExtra->TakeRecord(record);
  }
  if (data.U8(role::kFirstEntry) != 0 && MainActor() != nullptr) SetProfessionSkill();
  if (pPlayer != nullptr) pPlayer->SetAttribute(kEntryAttribute, kEntryAttributeValue);
  PostEvent(item_events::kItemClass, kRoleSynced, 0, 0, 0, 0, false);
  return 0;
}

int CItemwise::OnDataReady(stEvent*) {
  ContainerState().bDataReady = true;
  return 0;
}

int CItemwise::OnMoneyUpdate(stEvent*) { return 0; }
int CItemwise::OnBoxAnswer(stEvent*) { return 0; }
int CItemwise::OnSkillReset(stEvent*) { return 0; }
int CItemwise::OnEquipConfirm(stEvent*) { return 0; }
int CItemwise::OnShortcutKey(stEvent*) { return 0; }
int CItemwise::OnItemExpired(stEvent*) { return 0; }
// The answers of the numbered confirmations (reminder id, answer 1 = yes).
int CItemwise::OnRemindAnswer(stEvent* pEvent) {
  const int nRemind = static_cast<int>(pEvent->nParam1);
  const bool bYes = pEvent->nParam2 == 1;
  stContainerState& state = ContainerState();
  switch (nRemind) {
    case kRemindBuyCells:
      if (bYes && OpeningFits(kBoughtCells, ClosedBagCells())) SendBuyBagCells(kBoughtCells);
      return 1;
    case kRemindBagOffer:
      if (bYes) ExpandBag();
      state.nOfferedBagCells = 0;
      return 1;
    case kRemindExtOffer:
      if (bYes && state.nOfferedExtCells <= kMaxExtOpened && OpeningFits(state.nOfferedExtCells, ClosedExtCells())) {
        SendOpenExtCells(state.nOfferedExtCells);
      }
      state.nOfferedExtCells = 0;
      return 1;
    default:
      return 0;
  }
}
int CItemwise::OnRefreshValues(stEvent*) { return 0; }
int CItemwise::OnItemReply123(stEvent*) { return 0; }
int CItemwise::OnShowTimeLock(stEvent*) { return 0; }
int CItemwise::OnRemindAnswer2(stEvent* pEvent) {
  const int nRemind = static_cast<int>(pEvent->nParam1);
  if (pEvent->nParam2 != 1) return 0;
  if (nRemind == kRemindLock) SendLockItem(static_cast<int>(pEvent->nParam3), static_cast<int>(pEvent->nParam4));
  return 0;
}
int CItemwise::OnAction1816(stEvent*) { return 0; }
int CItemwise::OnItemAttrUpdate(stEvent*) { return 0; }
