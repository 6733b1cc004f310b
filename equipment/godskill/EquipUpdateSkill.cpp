#include "equipment/godskill/EquipUpdateSkill.h"

#include <algorithm>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipOpReq.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/EquipRoutes.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/ToolCells.h"
#include "equipment/common/ToolDialog.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;
namespace gs = equip::godskill;
namespace row = godskill_row;

constexpr int kItemTypeEquip = 2;
constexpr int kItemTypeConsumable = 1;
constexpr int kStateAsked = 38, kStateEntered = 60;
// Instance field 11 marks a material that is short.
constexpr int kFieldShort = 11;
// The bag cells the dialog may hold reserved.
constexpr std::size_t kLockRoom = 120;

constexpr int kUIOpenDialog = 653;
constexpr int kUIUpdateDialog = 654;
constexpr int kNoRowShown = 7;

constexpr int kRemindNoGodSkill = 20781;
constexpr int kRemindSilver = 20926;
constexpr int kRemindMaterialShort = 22815;
constexpr int kRemindNoNextLevel = 22816;
constexpr const char* kReportSource = "EquipUpdateSkill";
constexpr int kReportModulesLine = 526, kReportSafeLockLine = 544;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipUpdateSkill)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipUpdateSkill::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipUpdateSkill::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipUpdateSkill::OnEquipReply)
  MV_EVENT(2700, equip::MSG_ITEM, &CEquipUpdateSkill::OnItemMessage)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipUpdateSkill::OnNpcFunction)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipUpdateSkill, CreateEquipUpdateSkill)

int CEquipUpdateSkill::OnInit(stEvent*) {
  m_host = FindDialogHostModules(GetKernel(), kReportSource, kReportModulesLine, kReportSafeLockLine);
  m_state.SetActorMgr(m_host.pActorMgr);
  if (m_host.pGameUI != nullptr) RegisterUI();
  if (m_host.pRecordLoader != nullptr) m_pSkillTable = m_host.pRecordLoader->LoadTable(row::kFile);
  return 0;
}

int CEquipUpdateSkill::OnRelease(stEvent*) {
  if (m_host.pGameUI != nullptr) m_host.pGameUI->UnregisterAll(GetId());
  UnlockMaterialCells();
  m_state.Leave();
  m_nDlgState = kClosed;
  return 0;
}

int CEquipUpdateSkill::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 != gs::kNpcFunction) return 0;
  OpenUpdateSkillDlg();
  return 1;
}

void CEquipUpdateSkill::OpenUpdateSkillDlg() {
  if (!EnterDialogState(m_state, m_host.pActorMgr, kStateAsked, kStateEntered)) {
    if (m_host.pHintSystem != nullptr) m_host.pHintSystem->ShowHint("当前状态无法执行技能升级操作！");
    return;
  }
  // Whatever the container showed before goes, and so do its reservations.
  if (IItemContainer* pDialog = Dialog()) pDialog->Clear();
  ClearUpdateSkillEquip();
  if (m_host.pGameUI == nullptr) return;
  m_nDlgState = kOpen;
  m_host.pGameUI->FireUIEvent(kUIOpenDialog, "%d", 1);
}

void CEquipUpdateSkill::Close() {
  ClearUpdateSkillEquip();
  m_nDlgState = kClosed;
  m_state.Leave();
}

IItemContainer* CEquipUpdateSkill::Dialog() const {
  IItemSystem* pItems = m_host.pItemwise != nullptr ? m_host.pItemwise->GetItemSystem() : nullptr;
  return pItems != nullptr ? pItems->GetContainer(kDialog, 0) : nullptr;
}

IItemInstance* CEquipUpdateSkill::PlacedEquip() const {
  if (m_host.pItemwise == nullptr || m_nEquipContainer == -1 || m_nEquipIndex == -1) return nullptr;
  IItemSystem* pItems = m_host.pItemwise->GetItemSystem();
  return pItems != nullptr ? pItems->GetItem(m_nEquipContainer, 0, m_nEquipIndex) : nullptr;
}

CByteReader CEquipUpdateSkill::SkillRow(int nKey) const {
  if (m_pSkillTable == nullptr || m_pSkillTable->GetRowSize() < static_cast<int>(row::kSize)) return {};
  const std::size_t nRowSize = static_cast<std::size_t>(m_pSkillTable->GetRowSize());
  for (int i = 0; i < m_pSkillTable->GetCount(); ++i) {
    const CByteReader r(m_pSkillTable->GetAt(i), nRowSize);
    if (r.Size() != 0 && r.I32(row::kId) == nKey) return r;
  }
  return {};
}

int CEquipUpdateSkill::PutEquip(int nContainer, int nIndex, bool bNeedsView) {
  IItemSystem* pItems = m_host.pItemwise != nullptr ? m_host.pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pSource = pItems != nullptr ? pItems->GetContainer(nContainer, 0) : nullptr;
  IItemInstance* pItem = pSource != nullptr ? pSource->GetItem(nIndex) : nullptr;
  if (pItem == nullptr || pItem->GetKind() != kItemTypeEquip || nContainer != equip::kContainerBag) return 0;
  if (bNeedsView && pItem->GetView() == nullptr) return 0;
  if (pItem->GetView() != nullptr && EquipBlock(pItem).I32(upgrade_block::kGodSkill) > 0) {
    // An equipment shown already stays where it is.
    if (!IsWholeStackTaken(pItem)) PlaceUpdateSkillEquip(nContainer, nIndex);
  } else if (m_host.pRemindSystem != nullptr) {
    m_host.pRemindSystem->ShowRemind(kRemindNoGodSkill, 0);
  }
  return 1;
}

void CEquipUpdateSkill::PlaceUpdateSkillEquip(int nContainer, int nIndex) {
  if (nContainer == -1 || nIndex == -1) return;
  m_nEquipContainer = nContainer;
  m_nEquipIndex = nIndex;
  m_bUpgradeSent = false;
  IItemInstance* pItem = PlacedEquip();
  IItemContainer* pDialog = Dialog();
  if (pItem == nullptr || pDialog == nullptr) return;
  PlaceCellReference(pDialog, kCellEquip, m_host.pItemwise, nContainer, nIndex);
  ShowGodSkill(pItem);
}

void CEquipUpdateSkill::ShowGodSkill(IItemInstance* pItem) {
  if (pItem == nullptr) return;
  m_skillRow = SkillRow(EquipBlock(pItem).I32(upgrade_block::kGodSkill));
  const bool bRow = m_skillRow.Size() != 0;
  if (m_host.pGameUI != nullptr) {
    m_host.pGameUI->FireUIEvent(kUIUpdateDialog, "%d, %d", bRow ? m_skillRow.I16(row::kShown) : kNoRowShown,
                                bRow ? m_skillRow.I32(row::kSilver) : 0);
  }
  m_bMaterialsEnough = true;
  // The cells reserved for the materials shown before are given back first.
  UnlockMaterialCells();
  IItemContainer* pDialog = Dialog();
  if (m_host.pItemwise == nullptr || pDialog == nullptr) return;
  for (int nCell = kCellFirstMaterial; nCell < kCellCount; ++nCell) pDialog->RemoveItem(nCell);
  if (!bRow) return;
  std::vector<int> cells;
  for (int k = 0; k < row::kMaterialCount; ++k) {
    const int nId = m_skillRow.I32(row::kMaterialIds + row::kMaterialStep * static_cast<std::size_t>(k));
    if (nId <= 0) continue;
    const int nNeeded = m_skillRow.I16(row::kMaterialCounts + row::kMaterialStep * static_cast<std::size_t>(k));
    IItemInstance* pMaterial = m_host.pItemwise->CreateItem(kItemTypeConsumable, nId);
    if (pMaterial != nullptr && !pDialog->PlaceItem(kCellFirstMaterial + k, pMaterial, 1)) {
      pMaterial->Release();
      pMaterial = nullptr;
    }
    if (CollectMaterialCells(nNeeded, nId, &cells) < nNeeded) {
      m_bMaterialsEnough = false;
      if (pMaterial != nullptr) pMaterial->SetField(kFieldShort, 1);
    }
  }
  if (!cells.empty()) LockMaterialCells(cells);
}

long long CEquipUpdateSkill::CollectMaterialCells(int nNeeded, int nId, std::vector<int>* pCells) const {
  IItemContainer* pBag = m_host.pItemwise != nullptr ? m_host.pItemwise->GetContainer(equip::kContainerBag) : nullptr;
  if (nNeeded <= 0 || pBag == nullptr) return 0;
  long long nFound = 0;
  for (int i = 0; i < pBag->GetSize() && nFound < nNeeded; ++i) {
    IItemInstance* pItem = pBag->GetItem(i);
    // A cell another tool holds reserved is not this dialog's to take.
    if (pItem == nullptr || pItem->GetId() != nId || pItem->GetField(ITEM_FIELD_RESERVED) > 0) continue;
    const int nCount = pItem->GetField(ITEM_FIELD_STACK_COUNT);
    if (nCount <= 0) continue;
    if (std::find(pCells->begin(), pCells->end(), i) == pCells->end()) {
      if (pCells->size() >= kLockRoom) break;
      pCells->push_back(i);
    }
    nFound += nCount;
  }
  return nFound;
}

void CEquipUpdateSkill::LockMaterialCells(const std::vector<int>& cells) {
  UnlockMaterialCells();
  if (m_host.pItemwise == nullptr) return;
  m_lockedCells.SetContainer(m_host.pItemwise->GetContainer(equip::kContainerBag));
  for (int nCell : cells) {
    IItemInstance* pItem = m_host.pItemwise->GetContainerItem(equip::kContainerBag, nCell);
    if (pItem != nullptr) m_lockedCells.Lock(nCell, pItem->GetField(ITEM_FIELD_STACK_COUNT));
  }
}

void CEquipUpdateSkill::UnlockMaterialCells() { m_lockedCells.ReleaseAll(); }

void CEquipUpdateSkill::ClearUpdateSkillEquip() {
  if (IItemContainer* pDialog = Dialog()) {
    for (int nCell = kCellEquip; nCell < kCellCount; ++nCell) pDialog->RemoveItem(nCell);
    m_nEquipContainer = -1;
    m_nEquipIndex = -1;
  }
  UnlockMaterialCells();
  // The costs shown belonged to that equipment.
  m_skillRow = {};
  m_bMaterialsEnough = true;
  m_bUpgradeSent = false;
}

int CEquipUpdateSkill::MaterialNeed(int nId) const {
  for (int k = 0; k < row::kMaterialCount && m_skillRow.Size() != 0; ++k) {
    if (m_skillRow.I32(row::kMaterialIds + row::kMaterialStep * static_cast<std::size_t>(k)) == nId) {
      return m_skillRow.I16(row::kMaterialCounts + row::kMaterialStep * static_cast<std::size_t>(k));
    }
  }
  return 0;
}

bool CEquipUpdateSkill::CheckGodSkillUpgrade() {
  int nRemind = 0;
  IItemwise* pItemwise = m_host.pItemwise;
  const long long nSilver =
      pItemwise != nullptr ? static_cast<long long>(pItemwise->GetMoney4()) + pItemwise->GetMoney3() : 0;
  if (nSilver < m_skillRow.I32(row::kSilver)) {
    nRemind = kRemindSilver;
  } else if (!m_bMaterialsEnough) {
    nRemind = kRemindMaterialShort;
  } else if (SkillRow(static_cast<int>(static_cast<long long>(m_skillRow.I32(row::kNextKey)) - 1)).Size() == 0) {
    nRemind = kRemindNoNextLevel;
  }
  if (nRemind == 0) return true;
  if (m_host.pRemindSystem != nullptr) m_host.pRemindSystem->ShowRemind(nRemind, 0);
  return false;
}

void CEquipUpdateSkill::SendGodSkillUpgrade(int n) {
  if (m_host.pLoginMgr == nullptr || !IsUpdateSkillDlgOpen() || n != 0 || m_bUpgradeSent) return;
  if (m_nEquipContainer == -1 || m_nEquipIndex == -1) return;
  CEquipOpReq req(equip::EQUIP_OP_GODSKILL_UPGRADE);
  req.U8(gs::kAtMark1, gs::kMark)
      .U8(gs::kAtMark2, gs::kMark)
      .U8(gs::kAtContainer, m_nEquipContainer)
      .U8(gs::kAtIndex, m_nEquipIndex)
      .U8(gs::kAtMark3, gs::kMark);
  if (CEquipRoutes(this).Send(req) >= 0) m_bUpgradeSent = true;
}

int CEquipUpdateSkill::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply) || reply.nOp != equip::EQUIP_OP_GODSKILL_UPGRADE) return 0;
  m_bUpgradeSent = false;
  if (ShowReplyError(m_host.pRemindSystem, reply)) return 1;
  // A success is left for the others to see too.
  if (reply.body.U8(gs::kReplyAtDone) == 1 && reply.body.I32(gs::kReplyAtResult) == 0) ShowGodSkill(PlacedEquip());
  return 0;
}

int CEquipUpdateSkill::OnItemMessage(stEvent*) {
  if (IsUpdateSkillDlgOpen()) ShowGodSkill(PlacedEquip());
  return 0;
}
