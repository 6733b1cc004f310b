/*
 * Runs the refine dialog, in which a bag equipment lies in cell 0 and the stones for its next
 * level in the cells after it. An offered item is tested and placed, the use of bound stones is
 * settled, and Refresh picks and locks the stones. A refine then passes the safe lock check, is
 * animated, sent and answered, with m_anim deciding what is allowed at each moment. m_picks,
 * m_locks and the cells describe the same stones and have to be rebuilt together. The automatic
 * mode goes through the same steps and adds its budgets in m_auto.
 */
#include "equipment/refine/EquipRefine.h"

#include "contracts/Itemwise.h"
#include "equipment/common/BusyCheck.h"
#include "equipment/common/CuePoster.h"
#include "equipment/common/DialogCellRef.h"
#include "equipment/common/EquipReply.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/common/SkillEffects.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/HintSystem.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/DrawDevice.h"
#include "host/world/Actors.h"
#include "host/world/SkillModule.h"
#include "host/world/Social.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"

namespace {
using namespace equip_tables;
namespace rf = equip::refine;
namespace rules = refine_rules;

constexpr int kItemTypeEquip = 2;
constexpr int kAttrLevel = 103;
// A player may be this many levels short of the equipment's requirement: with 60 required, level
// 55 passes and 54 is refused.
constexpr int kLevelMargin = 5;
constexpr int kTimeLocked = 1;
constexpr int kFieldShort = 11;  // a stone reference drawn red: fewer stones than needed
// The index in this list is the blessing stage. Level 10 is stage 1, the same number OnBlessingDue
// works out from level 11 once the refine has succeeded.
constexpr int kBlessLevels[] = {8, 10, 12};

// UI events.
constexpr int kUIOpen = 62;
constexpr int kUIUpdate = 63;
constexpr int kUIStoneNumber = 231;

// Reminders.
constexpr int kRemindWorn = 20149;
constexpr int kRemindNotEquipReplace = 20142;
constexpr int kRemindNotEquip = 20014;
constexpr int kRemindNotRefinable = 20143;
constexpr int kRemindLevelTooLow = 20161;
constexpr int kRemindMaxLevel = 20019;
constexpr int kRemindTimeLocked = 20158;
constexpr int kRemindSuccess = 20022;
constexpr int kTextStyleExpired = 53000;

// The blessing progress is shown against these.
constexpr int kProgressGoals[refine_progress::kRoom] = {8, 12, 16};

const char* HintCannotRefine() { return MV_TEXT("当前状态下无法进行装备精炼"); }
const char* HintTooFewStones() { return MV_TEXT("精炼石数量不足，无法精炼"); }
const char* BoundStoneName() { return MV_TEXT("绑定精炼石"); }
const char* RefineButtonPath() { return MV_TEXT("EquipRefineDlg.btnRefine"); }

// The two skill-effect ids of each wear position in family mode (0: none).
struct stPositionEffects {
  int nFirst, nSecond;
};
// Indexed by the wear position in the item record, so the order of the entries must not change.
// Positions 6 and 11 have no effects, and ReadFamilySkills stops there.
constexpr stPositionEffects kPositionEffects[] = {
    {5104, 5116}, {5105, 5117}, {5101, 5113}, {5100, 5112}, {5110, 5122}, {5111, 5123}, {0, 0},
    {5106, 5118}, {5108, 5120}, {5109, 5121}, {5103, 5115}, {0, 0},       {5102, 5114}, {5107, 5119},
};
// The family skills the first effect id picks.
struct stFamilySkillPair {
  int nEffectA, nEffectB;
  int nSkill1, nSkill2, nGroup;
};
// Effects 5100 and 5101, from positions 3 and 2, are in none of these rows and fall to
// kFamilySkillOther with group 1.
constexpr stFamilySkillPair kFamilySkillPairs[] = {
    {5102, 5103, 38922, 38942, 2}, {5104, 5105, 38923, 38943, 3}, {5106, 5107, 38924, 38944, 4},
    {5108, 5109, 38925, 38945, 5}, {5110, 5111, 38926, 38946, 6},
};
constexpr stFamilySkillPair kFamilySkillOther = {0, 0, 38921, 38941, 1};
// A skill's level record is found under skill times this factor plus level: skill 38942 at level 3
// has the key 38942003.
constexpr int kSkillRecordKeyFactor = 1000;
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipRefine)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipRefine::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipRefine::OnRelease)
  MV_EVENT(2700, equip::MSG_EQUIP_OP, &CEquipRefine::OnEquipReply)
  MV_EVENT(2700, equip::MSG_ITEM, &CEquipRefine::OnItemMessage)
  MV_EVENT(equip::EVC_ITEM, equip::EV_BAG_CHANGED, &CEquipRefine::OnBagChanged)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_PICKED, &CEquipRefine::OnChoicePicked)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_CONFIRMED, &CEquipRefine::OnChoiceConfirmed)
  MV_EVENT(equip::EVC_NPC, equip::EV_CHOICE_CLOSED, &CEquipRefine::OnChoiceClosed)
  MV_EVENT(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_REFUSED, &CEquipRefine::OnSafeLockRefused)
  MV_EVENT(equip::EVC_SAFELOCK, equip::EV_SAFELOCK_PASSED, &CEquipRefine::OnSafeLockPassed)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_21, &CEquipRefine::OnNpcDialog)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipRefine, CreateEquipRefine)

CEquipRefine::CEquipRefine() = default;
// A module unloaded without its release event still gives its pictures back.
CEquipRefine::~CEquipRefine() { ReleaseImages(); }

int CEquipRefine::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_host.Find(pKernel);
  ISafeLock* pSafeLock = MV_FIND_MODULE(ISafeLock, pKernel, keys::kSafeLock);
  m_pSkills = MV_FIND_MODULE(ISkillModule, pKernel, MV_KEY(kSkillModule));
  m_pFamily = MV_FIND_MODULE(IFamily, pKernel, keys::kFamily);
  m_routes.Bind(nullptr, pSafeLock);
  m_state.SetActorMgr(m_host.pActors);
  m_cells.SetItemwise(m_host.pItemwise);
  // A missing rule table is reported but does not stop the module from starting.
  m_pRules = m_host.pResources != nullptr ? m_host.pResources->GetTable(refine_rule::kTable) : nullptr;
  if (m_pRules == nullptr) MV_REPORT_FAILED(pKernel);
  LoadImages();
  if (m_host.pUI != nullptr) RegisterUI();
  return 0;
}

int CEquipRefine::OnRelease(stEvent*) {
  // The UI callbacks go first, so that none is registered any more while the dialog and its cells
  // are taken down.
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  ReleaseImages();
  if (m_bDlgOpen) SetDialogOpen(false);
  // SetDialogOpen has done this and the Leave below if the dialog was open; here they cover a
  // release with the dialog closed.
  m_locks.ReleaseAll();
  m_state.Leave();
  return 0;
}

// ---- opening and closing

void CEquipRefine::OpenRefineDlg(int nMode) {
  const char* szHint = HintCannotRefine();
  if (RefuseWhenBusy(GetOwner(), EquipTool::Refine, nullptr, 0, m_host.pHint, szHint)) return;
  // Without an actor the dialog opens without its state.
  if (m_state.Enter(kState) == CInteractionState::Result::Refused) {
    m_host.Hint(szHint);
    return;
  }
  // Opening over an open dialog first gives back the locks and cells of the equipment placed
  // before.
  if (m_bDlgOpen) ClearDialog();
  m_nMode = nMode;
  m_bDlgOpen = true;
  m_cells.Clear();
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIOpen, "%d", 1);
  // A safe lock check asked for before the reopening is forgotten, so its late pass starts
  // nothing.
  m_bCheckPending = false;
  SetAnimState(kIdle);
}

void CEquipRefine::SetDialogOpen(bool bOpen) {
  // The cells are shared with other tools, so opening is refused while one of them holds them.
  // Closing, or opening what is already open, skips this test.
  if (bOpen && !m_bDlgOpen && FindDialogCellsOwner(GetOwner(), EquipTool::Refine) != nullptr) {
    m_host.Hint(HintCannotRefine());
    return;
  }
  // Has to run before m_bDlgOpen changes: ClearDialog empties the cells under the condition that
  // the dialog is still open, and would leave them filled after a close.
  ClearDialog();
  m_bDlgOpen = bOpen;
  if (bOpen) return;
  m_state.Leave();
  // Forgets the item that waits for an answer from the confirm box.
  m_pending.Reset();
  m_bCheckPending = false;
  // A refine that was not sent yet is not sent any more; one on its way
  // still gets its reply.
  if (m_anim.State() != kIdle && m_anim.State() != kWaiting) {
    // kIdle comes before StopAuto, because SwitchAuto would put the stop off while the state is
    // still kStarting.
    SetAnimState(kIdle);
    SetRefineButtonDisabled(false);
    StopAuto();
  }
}

void CEquipRefine::ClearDialog() {
  // The stones this tool locked are released whatever the cells hold.
  m_locks.ReleaseAll();
  m_picks = {};
  m_bHasRule = false;
  m_nStonesNeeded = 0;
  // The cells are touched only while the dialog is open and cell 0 is filled; with the dialog
  // closed they may belong to another tool.
  if (m_bDlgOpen && m_cells.Holds(0)) {
    m_cells.Clear();
    m_nHoveredCell = -1;
    UpdateDialog();
  }
  // -1 means the player has not been asked about bound stones, so the next equipment can raise the
  // question again.
  m_nBoundChoice = -1;
}

// ---- placing the equipment

bool CEquipRefine::OfferItem(int nContainer, int nIndex) {
  // False tells the caller that the offer was not for this dialog. True means it was dealt with,
  // also when the item was refused.
  if (!m_bDlgOpen) return false;
  if (nContainer == 3) {
    m_host.Remind(kRemindWorn);
    return true;
  }
  if (nContainer != equip::kContainerBag) return false;
  if (TestEquip(nIndex, false)) PlaceEquip(nIndex);
  return true;
}

bool CEquipRefine::TestEquip(int nIndex, bool bConfirmed) {
  if (m_host.pItemwise == nullptr) return false;
  IItemInstance* pItem = m_host.pItemwise->GetContainerItem(equip::kContainerBag, nIndex);
  // An equipment whose stack is placed elsewhere already stays where it is.
  if (pItem == nullptr || IsWholeStackTaken(pItem)) return false;
  const CByteReader record = ItemRecord(pItem);
  IActor* pActor = m_host.pActors != nullptr ? m_host.pActors->GetMainActor() : nullptr;
  // Without an actor the level counts as 0, so an equipment that requires level 6 or more is
  // refused.
  const int nPlayerLevel = pActor != nullptr ? pActor->GetAttribute(kAttrLevel) : 0;
  int nRemind = 0;
  // The first reason that applies is the one shown. The kind is tested first because the later
  // tests read fields of an equipment.
  if (pItem->GetKind() != kItemTypeEquip) {
    nRemind = m_cells.Holds(0) ? kRemindNotEquipReplace : kRemindNotEquip;
  } else if (record.U8(equip_record::kRefinable) == 0) {
    nRemind = kRemindNotRefinable;
  } else if (nPlayerLevel < record.I16(equip_record::kLevelRequirement) - kLevelMargin) {
    nRemind = kRemindLevelTooLow;
  } else if (EquipBlock(pItem).I8(::equip_data::kRefine) >= rules::kMaxLevel) {
    nRemind = kRemindMaxLevel;
  }
  if (nRemind != 0) {
    m_host.Remind(nRemind);
    return false;
  }
  if (record.U8(equip_record::kRepairable) == 0) {
    if (bConfirmed) return true;
    // The bag cell is noted before the box goes up, since the answer comes later and the item has
    // to be found again. Until then the test counts as not passed and nothing is placed.
    m_pending.Set(equip::kContainerBag, nIndex);
    ShowConfirmBox(m_host.pUI, "此装备为不可修理装备，要进行精炼请确认。", "Message", 4, equip::kBoxRefine);
    return false;
  }
  if (m_host.pItemwise->GetTimeLockState(pItem) == kTimeLocked) {
    m_host.Remind(kRemindTimeLocked);
    return false;
  }
  if (m_host.pItemwise->IsItemExpired(pItem, false)) {
    if (m_host.pRemind != nullptr) m_host.pRemind->ShowText(0, kTextStyleExpired, "%s", "装备已过期，不可精炼");
    return false;
  }
  return true;
}

void CEquipRefine::PlaceEquip(int nIndex) {
  // The equipment cannot be swapped while a refine runs: SendRefine reads cell 0, and the reply
  // replaces what lies there.
  if (m_anim.State() != kIdle) return;
  // The stones of the equipment placed before go back first.
  m_locks.ReleaseAll();
  m_picks = {};
  m_bHasRule = false;
  // Empties everything after cell 0, since those stones were picked for the former equipment.
  if (IItemContainer* pCells = m_cells.Container()) m_cells.RemoveRange(1, pCells->GetSize() - 1);
  if (!m_cells.PlaceBagRef(0, nIndex)) return;
  // An answer given for the former equipment does not hold for this one, because using bound
  // stones binds the equipment.
  m_nBoundChoice = -1;
  DecideBoundStones();
}

void CEquipRefine::DecideBoundStones() {
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr) return;
  const CByteReader data = ItemData(pEquip);
  // An equipment that is already bound loses nothing through bound stones, so they are used
  // without asking.
  m_bUseBound = data.U8(::item_data::kBound) != 0 || EquipBlock(pEquip).U8(::equip_data::kBindKind) == 0;
  // From kHighGrade on there is no question either. Passing true does no harm there, since
  // FillStones takes bound stones below that grade alone.
  if (m_bUseBound || Grade() >= rules::kHighGrade) {
    Refresh(true);
  } else if (m_nBoundChoice == -1) {
    // No stones are picked until the answer arrives; meanwhile the equipment lies alone in its
    // cell.
    ShowBoundChoice();
  } else {
    Refresh(m_nBoundChoice == 1);
  }
}

void CEquipRefine::ShowBoundChoice() {
  // Without the hint system the question cannot be put, and the stones stay unpicked.
  if (m_host.pHint == nullptr) return;
  const std::string strTabs(10, '\t');
  const std::string strText = std::string("\\n\\n    使用已绑定的") + BoundStoneName() + "进行装备精炼，" + strTabs +
                              "精炼无论成功与否，装备都将会与您绑定，" + strTabs +
                              "绑定后的装备无法交易，您确定要进行该操作吗？";
  char szYes[64], szNo[64];
  SafeSprintf(szYes, sizeof szYes, MV_TEXT("使用%s"), BoundStoneName());
  SafeSprintf(szNo, sizeof szNo, MV_TEXT("不使用%s"), BoundStoneName());
  // kChoicePrompt comes back with the answer, and the three choice handlers use it to leave the
  // answers to other prompts alone.
  m_host.pHint->ShowChoice(strText.c_str(), szYes, szNo, kChoicePrompt);
}

int CEquipRefine::OnChoicePicked(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  // Picking an option merely notes it and sends the acknowledgement. The stones are filled in once
  // the choice is confirmed.
  m_bUseBound = pEvent->nParam2 == 1;
  PostGlobalEvent(equip::EVC_NPC, equip::EV_CHOICE_ACK, 1, 0, 0, 0, false);
  return 1;
}

int CEquipRefine::OnChoiceConfirmed(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  // Stored as 0 or 1, so DecideBoundStones takes the answer as given and does not ask again for
  // this equipment.
  m_nBoundChoice = pEvent->nParam2 == 1 ? 1 : 0;
  Refresh(m_nBoundChoice == 1);
  return 1;
}

int CEquipRefine::OnChoiceClosed(stEvent* pEvent) {
  if (pEvent->nParam1 != kChoicePrompt) return 0;
  // Closing the prompt without an answer takes the equipment out as well, as its stones could not
  // be decided.
  ClearDialog();
  return 1;
}

// ---- the stones and the dialog's texts

void CEquipRefine::Refresh(bool bUseBound) {
  m_bUseBound = bUseBound;
  // FillStones locks whatever it picks, so the former locks have to go first; otherwise stacks the
  // new pick leaves out would stay locked.
  m_locks.ReleaseAll();
  // FillStones returns false when it has cleared the dialog itself, and ClearDialog has then
  // already updated the texts.
  if (FillStones()) UpdateDialog();
}

bool CEquipRefine::FillStones() {
  // Everything is reset before the first return, so an early exit leaves no stones or counts of
  // the former equipment behind.
  m_picks = {};
  m_bHasRule = false;
  m_nStonesNeeded = 0;
  m_nStonesHeld = 0;
  m_nBoundStonesHeld = 0;
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr) return true;
  // Reached when a refine has just brought the placed equipment to the highest level: there is no
  // next rule, so the dialog is emptied.
  if (RefineLevel() >= rules::kMaxLevel) {
    ClearDialog();
    m_host.Remind(kRemindMaxLevel);
    return false;
  }
  IItemContainer* pCells = m_cells.Container();
  if (pCells != nullptr) m_cells.RemoveRange(1, pCells->GetSize() - 1);
  const int nGrade = Grade();
  m_bGradeBelow13 = nGrade < rules::kHighGrade;
  // The costs stand in the row of the level aimed at: an equipment at level 4 reads the row for 5.
  const CByteReader rule = Rule(RefineLevel() + 1);
  // Without a row m_bHasRule stays false, which makes UpdateDialog report the stones as incomplete
  // and SendRefine refuse.
  if (rule.Size() == 0) {
    MV_REPORT_FAILED(GetKernel());
    return true;
  }
  m_bHasRule = true;
  const int nNeeded = rule.I16(refine_rule::kStones);
  m_nStonesNeeded = nNeeded > 0 ? nNeeded : 0;
  IItemContainer* pBag = m_host.pItemwise != nullptr ? m_host.pItemwise->GetContainer(equip::kContainerBag) : nullptr;
  m_locks.SetContainer(pBag);
  // Bound stones are used up first and ordinary ones fill the gap, both adding to m_picks. With 10
  // needed and 6 bound stones found, the next call asks for 4.
  if (m_bUseBound && m_bGradeBelow13) rules::PickStones(pBag, rules::kBoundStoneId, m_nStonesNeeded, &m_picks);
  rules::PickStones(pBag, StoneId(), m_nStonesNeeded - m_picks.nUnits, &m_picks);
  if (m_host.pItemwise != nullptr) {
    m_nStonesHeld = m_host.pItemwise->GetBagItemCount(StoneId());
    m_nBoundStonesHeld = m_bGradeBelow13 ? m_host.pItemwise->GetBagItemCount(rules::kBoundStoneId) : 0;
  }
  for (int i = 0; i < m_picks.nEntries; ++i) {
    const int nCell = m_picks.entries[i].nCell;
    IItemInstance* pStone = pBag != nullptr ? pBag->GetItem(nCell) : nullptr;
    // The lock covers the whole stack, even if the refine takes just a part of it.
    if (pStone != nullptr) m_locks.Lock(nCell, pStone->GetField(ITEM_FIELD_STACK_COUNT));
    // Pick i always goes to cell 1 + i; UpdateDialog relies on this when it checks that the stones
    // are in place.
    m_cells.PlaceBagRef(1 + i, nCell);
  }
  if (m_picks.nEntries > 0 && m_picks.nUnits < m_nStonesNeeded) {
    // When the stones found are too few, the first stone cell carries the mark for all of them.
    if (IItemInstance* pFirst = m_cells.Item(1)) pFirst->SetField(kFieldShort, 1);
  }
  // With no stone in the bag at all, the cell shows which one is needed. It is not a pick, so
  // nEntries stays 0 and it is not sent.
  if (m_picks.nEntries == 0 && m_nStonesNeeded > 0) m_cells.PlaceDisplay(1, StoneId());
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIStoneNumber, MV_TEXT("%d"), m_nStonesNeeded);
  return true;
}

void CEquipRefine::UpdateDialog() {
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr) {
    FireUpdate(0, 0, nullptr);
    if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIStoneNumber, MV_TEXT("%d"), 0);
    return;
  }
  // A rule that needs no stones counts as complete at once, because 0 units are enough and there
  // are no cells to check.
  bool bAllInPlace = m_bHasRule && m_picks.nUnits >= m_nStonesNeeded;
  for (int i = 0; bAllInPlace && i < m_picks.nEntries; ++i) bAllInPlace = m_cells.Holds(1 + i);
  const CByteReader data = ItemData(pEquip);
  // The count comes from the item's data, so it is clamped to the room in progress before the loop
  // writes there.
  const int nCount = CByteReader::ClampCount(data.U8(refine_progress::kCount), refine_progress::kRoom);
  int progress[refine_progress::kRoom] = {};
  for (int i = 0; i < nCount; ++i) progress[i] = data.I32(refine_progress::kValues + 4 * static_cast<std::size_t>(i));
  FireUpdate(bAllInPlace ? 1 : 0, RefineLevel(), progress);
  if (!bAllInPlace && m_host.pUI != nullptr) {
    m_host.pUI->FireUIEvent(kUIStoneNumber, MV_TEXT("%d"), m_nStonesNeeded);
  }
}

void CEquipRefine::FireUpdate(int nAllInPlace, int nLevel, const int* pProgress) {
  if (m_host.pUI == nullptr) return;
  // Zeroed, so that a null pProgress sends three empty texts. A first value of 3 is shown as 3/8.
  char szProgress[refine_progress::kRoom][32] = {};
  for (int i = 0; pProgress != nullptr && i < refine_progress::kRoom; ++i) {
    SafeSprintf(szProgress[i], sizeof szProgress[i], "%d/%d", pProgress[i], kProgressGoals[i]);
  }
  m_host.pUI->FireUIEvent(kUIUpdate, "%d, '%s', '%s', '%s', %d", nAllInPlace, szProgress[0], szProgress[1],
                         szProgress[2], nLevel);
}

IItemInstance* CEquipRefine::PlacedEquip() const {
  if (!m_bDlgOpen) return nullptr;
  IItemInstance* pItem = m_cells.RefTarget(0);
  // The reference leads to a bag cell whose content can change after placing, so the kind is
  // tested on each call.
  return pItem != nullptr && pItem->GetKind() == kItemTypeEquip ? pItem : nullptr;
}

int CEquipRefine::RefineLevel() const {
  const int nLevel = EquipBlock(PlacedEquip()).I8(::equip_data::kRefine);
  // A negative stored level counts as 0, so the rule looked up next is the one for level 1.
  return nLevel > 0 ? nLevel : 0;
}

int CEquipRefine::Grade() const { return ItemRecord(PlacedEquip()).I16(equip_record::kGrade); }

int CEquipRefine::StoneId() const { return rules::StoneIdFor(Grade()); }

CByteReader CEquipRefine::Rule(int nTarget) const { return rules::FindRule(m_pRules, nTarget, Grade()); }

CEquipRefine::stNeeds CEquipRefine::CurrentNeeds() const {
  stNeeds needs;
  // The stone count dates from the last FillStones, while money and third cost are worked out anew
  // with each call.
  needs.nStones = m_nStonesNeeded;
  needs.nMoney = MoneyCost();
  // The first family skill supplies the third cost; the second one supplies the adjustments used
  // in MoneyCost. With m_nMode 0 neither applies.
  needs.nThird = m_nMode != 0 ? ReadFamilySkills().nThirdCost1 : 0;
  return needs;
}

int CEquipRefine::MoneyCost() const {
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr) return 0;
  const CByteReader rule = Rule(RefineLevel() + 1);
  const stFamilySkills skills = ReadFamilySkills();
  // The cost starts from the equipment's price and the percentage in the rule for the next level.
  // The flat and per-mille values come from the second family skill.
  return rules::MoneyCost(ItemRecord(pEquip).I32(equip_record::kPrice), rule.I16(refine_rule::kMoneyPercent),
                          m_nMode != 0, skills.nFlat2, skills.nPerMille2);
}

CEquipRefine::stFamilySkills CEquipRefine::ReadFamilySkills() const {
  stFamilySkills skills;
  IItemInstance* pEquip = PlacedEquip();
  if (m_nMode == 0 || pEquip == nullptr || m_pSkills == nullptr) return skills;
  const int nPos = ItemRecord(pEquip).I8(equip_record::kWearPos);
  // The position is item data and is used as an index, so anything outside the table yields the
  // default skills.
  if (nPos < 0 || nPos >= static_cast<int>(sizeof kPositionEffects / sizeof kPositionEffects[0])) return skills;
  const stPositionEffects effects = kPositionEffects[nPos];
  if (effects.nFirst == 0) return skills;
  // Starts from the fallback and is replaced if a row names the effect. Position 8 has effect
  // 5108, which picks skills 38925 and 38945 and group 5.
  stFamilySkillPair pair = kFamilySkillOther;
  for (const stFamilySkillPair& row : kFamilySkillPairs) {
    if (effects.nFirst == row.nEffectA || effects.nFirst == row.nEffectB) pair = row;
  }
  skills.nGroup = pair.nGroup;
  if (ISkillObject* pFirst = m_pSkills->GetSkill(pair.nSkill1, 1, 0)) {
    skills.nLevel1 = pFirst->GetLevel();
    // At level 1 the skill is noted but adds no cost and no effect; its level record is read from
    // level 2 on.
    if (skills.nLevel1 > 1) {
      const CByteReader record = SkillLevelRecord(pFirst->GetRecord());
      const stSkillEffectSums sums = SumSkillEffects(record, effects.nFirst);
      skills.nThirdCost1 = SkillThirdCost(record);
      skills.nFlat1 = sums.nFlat;
      skills.nPerMille1 = sums.nPerMille;
    }
  }
  if (ISkillObject* pSecond = m_pSkills->GetSkill(pair.nSkill2, 1, 0)) {
    skills.nLevel2 = pSecond->GetLevel();
    if (skills.nLevel2 > 1) {
      const CByteReader record =
          SkillLevelRecord(m_pSkills->GetSkillRecord(pair.nSkill2 * kSkillRecordKeyFactor + skills.nLevel2));
      const stSkillEffectSums sums = SumSkillEffects(record, effects.nSecond);
      skills.nThirdCost2 = SkillThirdCost(record);
      skills.nFlat2 = sums.nFlat;
      skills.nPerMille2 = sums.nPerMille;
    }
  }
  return skills;
}

int CEquipRefine::ThirdHeld() const {
  const int nValue = m_pFamily != nullptr ? m_pFamily->GetFamilyValue() : 0;
  // A negative value counts as nothing held, and so does a missing family module.
  return nValue > 0 ? nValue : 0;
}

int CEquipRefine::OnItemMessage(stEvent*) {
  // An item message may mean that the bag has changed, so the stones are picked and locked afresh
  // with the same choice. The result 0 leaves the message to other handlers.
  if (m_bDlgOpen) Refresh(m_bUseBound);
  return 0;
}

int CEquipRefine::OnBagChanged(stEvent*) { return 0; }

int CEquipRefine::OnNpcDialog(stEvent*) { return 0; }

// ---- the refine

void CEquipRefine::AskSafeLock() {
  // A second request is dropped while a check is out or a refine runs, so there is one refine at a
  // time.
  if (!m_bDlgOpen || m_anim.State() != kIdle || m_bCheckPending) return;
  // A negative result means the check could not be asked for, so no answer is waited for.
  if (m_routes.CheckSafeLock(equip::kGuardRefineCheck) >= 0) m_bCheckPending = true;
}

int CEquipRefine::OnSafeLockPassed(stEvent* pEvent) {
  // A pass that nobody waits for any more, for instance after the dialog was closed, starts
  // nothing.
  if (pEvent->nParam1 != equip::kGuardRefineCheck || !m_bCheckPending) return 0;
  m_bCheckPending = false;
  // The dialog, the animation and the equipment are tested again because they can change while the
  // check is out. If one fails, the cycle is lost and the automatic mode ends.
  if (m_bDlgOpen && m_anim.State() == kIdle && PlacedEquip() != nullptr) {
    StartRefine();
  } else {
    StopAuto();
  }
  return 1;
}

int CEquipRefine::OnSafeLockRefused(stEvent* pEvent) {
  if (pEvent->nParam1 != equip::kGuardRefineCheck) return 0;
  // A refused check is a cycle that was not sent.
  if (m_bCheckPending) StopAuto();
  m_bCheckPending = false;
  return 1;
}

void CEquipRefine::StartRefine() {
  SetRefineButtonDisabled(true);
  SetAnimState(kStarting);
  PostCue(this, equip::kCueOpStart);
}

void CEquipRefine::SetRefineButtonDisabled(bool bDisabled) {
  IUIControl* pButton = m_host.pUI != nullptr ? m_host.pUI->FindControl(RefineButtonPath()) : nullptr;
  if (pButton == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_MARK;
  var.dValue = bDisabled ? 1.0 : 0.0;
  pButton->SetVar(var);
}

// States are set through here because two of them carry work: kStarting records what the refine
// will cost, and kShowingResult carries out a stop that was put off. Setting m_anim directly would
// skip both.
void CEquipRefine::SetAnimState(int nState) {
  m_anim.SetState(nState);
  switch (nState) {
    case kStarting: m_snapshot = CurrentNeeds(); break;
    case kShowingResult:
      // bStopPending is still true at this point, which is what lets SwitchAuto switch off instead
      // of deferring again.
      if (m_auto.bStopPending) SwitchAuto(false);
      break;
    default: break;
  }
}

void CEquipRefine::OnWorkingBegun() {
  // A refine from a blessing level is a stage of the blessing.
  m_nStageResult = 0;
  const int nLevel = RefineLevel();
  for (int i = 0; i < 3; ++i) {
    if (nLevel == kBlessLevels[i]) {
      m_nStage = i;
      m_nStageResult = 1;
    }
  }
}

void CEquipRefine::BackToIdle() {
  // The state is set before the event, because a script that answers at once with the next cycle
  // would be turned away by AskSafeLock in any other state.
  SetAnimState(kIdle);
  if (m_auto.bOn && m_host.pUI != nullptr) m_host.pUI->FireUIEvent(kUIAutoNext, "%s", "");
}

bool CEquipRefine::SendRefine() {
  if (PlacedEquip() == nullptr || !m_bHasRule || m_host.pItemwise == nullptr) return false;
  // Too few stones stop a refine by hand. In the automatic mode TestCycle decides, as it takes
  // buying the missing stones into account; it runs just when stones are short.
  if (m_picks.nUnits < m_nStonesNeeded && !(m_auto.bOn && TestCycle())) {
    m_host.Hint(HintTooFewStones());
    return false;
  }
  CEquipOpReq req(equip::EQUIP_OP_REFINE);
  if (m_auto.bOn) {
    // Target and buy mark are written in the automatic mode alone.
    req.U8(rf::kAtTarget, m_auto.nTarget).U8(rf::kAtBuy, m_auto.bBuyMissing ? 1 : 0);
  }
  req.Pos(rf::kAtEquip, m_cells.RefBagPos(0));
  // Counts the stacks and not the stones: 10 stones taken as 6 and 4 from two bag cells give 2,
  // and each entry below carries its own amount.
  req.I16(rf::kAtCount, m_picks.nEntries);
  const int nContainer = m_host.pItemwise->MapItemKind(equip::kContainerBag);
  for (int i = 0; i < m_picks.nEntries; ++i) {
    // The entries lie one behind the other, kItemPosSize apart, each with its bag cell and the
    // number of stones taken from it.
    req.Pos(rf::kAtEntries + equip::kItemPosSize * static_cast<std::size_t>(i),
            MakeItemPos(nContainer, m_picks.entries[i].nCell, m_picks.entries[i].nCount));
  }
  if (m_nMode != 0) req.U8(rf::kAtFamily, rf::kFamilyMark);
  // False covers a failed send as well as the refusals above.
  return m_routes.Send(req) >= 0;
}

int CEquipRefine::OnEquipReply(stEvent* pEvent) {
  stEquipReply reply;
  // 0 leaves events that are not equipment replies, and replies to other operations, to the other
  // tools.
  if (!ReadEquipReply(pEvent, &reply)) return 0;
  if (reply.nOp == equip::EQUIP_OP_REFINE_STATE) {
    // Read here and left for the others too.
    if (reply.nErrCode == 0) OnBlessingDue();
    return 0;
  }
  if (reply.nOp != equip::EQUIP_OP_REFINE) return 0;
  OnRefineReply(reply);
  return 1;
}

void CEquipRefine::OnRefineReply(const stEquipReply& reply) {
  // The outcome is shown to the player whatever the dialog is doing, so this stands before the
  // test for kWaiting.
  const bool bError = ShowReplyError(m_host.pRemind, reply);
  if (!bError) m_host.Remind(kRemindSuccess);
  // Only the refine this dialog is waiting for changes the dialog; the
  // cells may be another tool's once it has closed.
  if (m_anim.State() != kWaiting) return;
  // Added up before any state change, since kShowingResult can carry out a pending stop, which
  // shows the remaining budgets and then resets the use.
  if (m_auto.bOn) AddConsumption();
  if (!m_bDlgOpen) {
    // With the dialog closed its cells are left alone; the animation, the button and the automatic
    // mode are put back.
    SetAnimState(kIdle);
    SetRefineButtonDisabled(false);
    StopAuto();
    return;
  }
  PostCue(this, bError ? equip::kCueOpError : equip::kCueOpSuccess);
  m_anim.SetSucceeded(!bError);
  if (m_nStageResult == 1) m_nStageResult = bError ? 2 : 0;
  // Cell 0 is pointed at the refined equipment anew (the old reference
  // goes first, so the stack is free to be referenced).
  const int nCell = reply.body.U8(rf::kReplyAtCell);
  // The cell number comes from the reply, so it has to lie within the bag and hold an item before
  // it is referenced.
  if (nCell < rf::kBagCells && m_host.pItemwise != nullptr && m_host.pItemwise->GetContainerItem(equip::kContainerBag, nCell) != nullptr) {
    m_cells.Remove(0);
    m_cells.PlaceBagRef(0, nCell);
  } else {
    MV_REPORT_FAILED(GetKernel());
  }
  m_cells.RemoveRange(1, 3);
  // The equipment may have a new level now, so the stones for the next one are picked, or the
  // dialog is cleared at the highest level.
  Refresh(m_bUseBound);
  SetAnimState(kShowingResult);
  SetRefineButtonDisabled(false);
  // An error ends the automatic mode, so no further cycle is announced by BackToIdle.
  if (bError) StopAuto();
}

void CEquipRefine::OnBlessingDue() {
  IItemInstance* pEquip = PlacedEquip();
  if (pEquip == nullptr || EquipBlock(pEquip).Size() == 0) return;
  // Only the levels after a blessing stage (9, 11, 13) have one.
  const int nLevel = RefineLevel();
  if (nLevel != 9 && nLevel != 11 && nLevel != 13) return;
  m_bEffectPending = true;
  // Gives the same stage numbers as kBlessLevels: 9 is stage 0, 11 is (11 - 9) / 2 = 1 and 13 is
  // 2.
  m_nStage = (nLevel - 9) / 2;
}
