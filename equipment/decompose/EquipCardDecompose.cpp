/*
 * Runs the gem decomposing dialog from opening to the server's reply. An NPC function or the
 * script opens it, PutGem checks a bag gem and fills the gem, preview and charm cells, and
 * Decompose reads the gem cell again to build the request. OnEquipReply then clears the cells on
 * success or keeps them after an error. m_bSent ties the last two together: it blocks a second
 * request until the reply arrives. OnInit must run first, because it finds the services the other
 * methods use.
 */
#include "equipment/decompose/EquipCardDecompose.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/CharmSearch.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/GemRecords.h"
#include "equipment/common/ItemReaders.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"

namespace {
using namespace equip_tables;
namespace dc = equip::decompose;

constexpr int kUIOpen = 532;
constexpr int kUICheck = 533;

constexpr int kRemindNotGem = 24664;
constexpr int kRemindLevelTooLow = 24668;
constexpr int kRemindNotDecomposable = 24665;
constexpr int kRemindSuccess = 20109;

constexpr int kLowestLevel = 4;
constexpr int kYieldStep = 10;  // a gem yields gems of its id - 10
// A level 4 gem therefore needs a charm of group 3.
constexpr int kCharmSubType = 204;  // its group is the gem level - 1
// The charm shown is this base plus ten times the gem level: level 4 gives 21332030 and level 5
// gives 21332040.
constexpr int kDisplayCharmBase = 21331990;
constexpr int kNameRoom = 50;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipCardDecompose)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipCardDecompose::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipCardDecompose::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipCardDecompose::OnEquipReply)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipCardDecompose::OnBagChanged)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_FUNCTION, &CEquipCardDecompose::OnNpcFunction)
  MV_EVENT(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, &CEquipCardDecompose::OnToolClosed)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipCardDecompose, CreateEquipCardDecompose)

CEquipCardDecompose::CEquipCardDecompose() = default;
CEquipCardDecompose::~CEquipCardDecompose() = default;

int CEquipCardDecompose::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_host.Find(pKernel);
  m_state.SetActorMgr(m_host.pActors);
  m_cells.SetItemwise(m_host.pItemwise);
  // Registration needs the UI that Find has just looked up, so it comes last.
  if (m_host.pUI != nullptr) RegisterUI();
  return 0;
}

int CEquipCardDecompose::OnRelease(stEvent*) {
  // Callbacks are taken away before the dialog closes, so none is left registered for a module
  // that is going.
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  if (m_bOpen) Close();
  m_state.Leave();
  return 0;
}

// ---- opening and closing

void CEquipCardDecompose::OpenDecomposeDlg() {
  if (!m_host.HasActor()) return;
  const EquipTool asked[] = {EquipTool::Refine, EquipTool::Beset};
  const bool bBusy = RefuseWhenBusy(GetOwner(), EquipTool::CardDecompose, asked, 2, nullptr, nullptr);
  // The order matters: when another tool is busy the state is not entered at all, so there is
  // nothing to leave on this path.
  if (bBusy || m_state.Enter(kState) != CInteractionState::Result::Entered) {
    m_host.Hint("当前状态无法执行宝石分解操作");
    return;
  }
  m_cells.Clear();
  m_bOpen = true;
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, MV_TEXT("%d"), 1);
}

void CEquipCardDecompose::SetOpen(bool bOpen) {
  if (!bOpen) {
    if (m_bOpen) Close();
    // Called even when the dialog was not open, so a state still held is given up too.
    m_state.Leave();
    return;
  }
  // Opening is refused silently while another tool owns the dialog cells. If this dialog is
  // already open the test is skipped and the cells are simply emptied.
  if (!m_bOpen && FindDialogCellsOwner(GetOwner(), EquipTool::CardDecompose) != nullptr) return;
  m_cells.Clear();
  m_bOpen = true;
}

void CEquipCardDecompose::Close() {
  m_cells.Clear();
  m_bOpen = false;
  m_state.Leave();
}

int CEquipCardDecompose::OnToolClosed(stEvent* pEvent) {
  // The event also carries other kinds, so both parameters must match, and a closed dialog ignores
  // it.
  if (pEvent->nParam1 != equip::kToolCloseKind || pEvent->nParam2 != equip::kToolCloseSub || !m_bOpen) return 0;
  Close();
  // The script is told with 0 here, the counterpart of the 1 fired on opening. Close itself fires
  // nothing, so a close asked for through SetOpen is not reported back.
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, MV_TEXT("%d"), 0);
  return 1;
}

int CEquipCardDecompose::OnNpcFunction(stEvent* pEvent) {
  if (pEvent->nParam2 == equip::kNpcCardDecompose) OpenDecomposeDlg();
  return 0;
}

// ---- the gem

IItemInstance* CEquipCardDecompose::PlacedGem() const {
  // The cell refers to a bag item, so the target is looked up afresh on every call and can be null
  // after the bag changes. A target that is no longer a gem counts as no gem.
  IItemInstance* pGem = m_bOpen ? m_cells.RefTarget(kGemCell) : nullptr;
  return IsGem(pGem) ? pGem : nullptr;
}

int CEquipCardDecompose::GemLevel() const { return ::GemLevel(PlacedGem()); }

void CEquipCardDecompose::FireCharmName() {
  if (m_host.pUI == nullptr || m_host.pItemwise == nullptr) return;
  const char* szName = m_host.pItemwise->GetColoredItemName(GemLevel() * 10 + kDisplayCharmBase);
  // The name is shortened before it is escaped, so the limit applies to the name itself and an
  // escape sequence cannot be cut in half. Escaping is needed because the name goes between single
  // quotes in the script arguments below.
  const std::string strName = EscapeScriptText(GbkWholePrefix(szName != nullptr ? szName : "", kNameRoom));
  m_host.pUI->FireUIEvent(kUICheck, "0, '%s' ", strName.c_str());
}

void CEquipCardDecompose::PutGem(int nContainer, int nIndex) {
  if (!m_bOpen || m_host.pItemwise == nullptr) return;
  IItemInstance* pItem = m_host.pItemwise->GetContainerItem(nContainer, nIndex);
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return;
  int nRemind = 0;
  // The gem test comes before the container test: a wrong item from any container gets a reminder,
  // while a gem from outside the bag is ignored without one.
  if (!IsGem(pItem)) {
    nRemind = kRemindNotGem;
  } else if (nContainer != equip::kContainerBag) {
    return;
  } else if (::GemLevel(pItem) < kLowestLevel) {
    nRemind = kRemindLevelTooLow;
  } else if (ItemRecord(pItem).U8(gem_record::kDecomposable) == 0) {
    nRemind = kRemindNotDecomposable;
  }
  if (nRemind != 0) {
    m_host.Remind(nRemind);
    return;
  }
  m_cells.Remove(kGemCell);
  if (!m_cells.PlaceBagRef(kGemCell, nIndex)) return;
  const int nId = pItem->GetId();
  for (int i = 0; i < kPreviewCells; ++i) {
    m_cells.Remove(i);
    // All four preview cells show the same item: a gem of id 1234 previews four of id 1224. Ids of
    // 10 or less leave the cells empty, as the subtraction would not give a positive id.
    if (nId > kYieldStep) m_cells.PlaceDisplay(i, nId - kYieldStep);
  }
  m_cells.Remove(kCharmCell);
  // GemLevel reads the gem through its cell, so this must come after PlaceBagRef.
  m_cells.PlaceDisplay(kCharmCell, GemLevel() * 10 + kDisplayCharmBase);
  FireCharmName();
}

int CEquipCardDecompose::OnBagChanged(stEvent*) {
  // Without a placed gem the level would be 0 and the charm name meaningless, so bag changes are
  // then ignored.
  if (PlacedGem() != nullptr) FireCharmName();
  return 0;
}

// ---- decomposing

void CEquipCardDecompose::Decompose() {
  if (!m_bOpen || m_bSent) return;
  if (m_cells.Container() == nullptr) {
    ReportNoDialogCells(GetKernel());
    return;
  }
  // Nothing is asked without a gem.
  if (!m_cells.Holds(kGemCell)) return;
  const stItemPos gem = m_cells.RefBagPos(kGemCell);
  // The cell can still be filled after its bag item has gone or changed, so position and gem are
  // both checked before anything is sent.
  if (gem.IsEmpty() || PlacedGem() == nullptr) {
    ReportNoCellView(GetKernel());
    return;
  }
  CEquipOpReq req(equip::EQUIP_OP_CARD_DECOMPOSE);
  req.Pos(dc::kAtGem, gem);
  // The charm is optional: bound ones are preferred, and with none found the request goes out
  // without that position.
  const stItemPos charm = FindCharm(m_host.pItemwise, kCharmSubType, GemLevel() - 1, CharmChoice::BoundFirst);
  if (!charm.IsEmpty()) req.Pos(dc::kAtCharm, charm);
  // Set only when the send succeeds; after a failed send no reply would come to clear it and the
  // command would stay blocked.
  if (m_routes.Send(req) >= 0) m_bSent = true;
}

int CEquipCardDecompose::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp != equip::EQUIP_OP_CARD_DECOMPOSE) return 0;
  // Cleared before the test for an open dialog, so a reply that arrives after closing still frees
  // the command for the next opening.
  m_bSent = false;
  const bool bError = ShowReplyError(m_host.pRemind, reply);
  if (!bError) m_host.Remind(kRemindSuccess);
  // A closed dialog is told nothing more.
  if (!m_bOpen) return 1;
  m_bLastSucceeded = !bError;
  // After an error the gem stays in its cell, so the player can try again without placing it anew.
  if (bError) return 1;
  m_cells.Clear();
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUICheck, "%d", 1);
  m_bOpen = true;
  return 1;
}
