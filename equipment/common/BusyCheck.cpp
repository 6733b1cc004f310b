/*
 * Answers whether one equipment tool may open while others are in use. A static table ties each
 * tool to its module key, its busy query and whether it uses the shared dialog cells. IsToolBusy
 * finds the module and runs the query, the two Find functions apply it to a caller's list or to
 * the dialog-cell tools, and RefuseWhenBusy combines both and shows the hint. Nothing is cached,
 * so each call asks the modules anew.
 */
#include "equipment/common/BusyCheck.h"

#include "contracts/Gearwright.h"
#include "host/core/Kernel.h"
#include "protocol/Keys.h"
#include "host/ui/HintSystem.h"

namespace {
// Taking the query as a template argument gives every interface method a plain function of one
// signature, which the table can store as a pointer.
template <class I, bool (I::*Query)()>
bool AskBusy(IModule* pModule) {
  return (ModuleAs<I>(pModule)->*Query)();
}

// Two modes count as busy here, so the single-query template does not fit.
bool AskOtherBusy(IModule* pModule) {
  IEquipOther* pOther = ModuleAs<IEquipOther>(pModule);
  return pOther->IsWareMode() || pOther->IsEquipSkillMode();
}

// In EquipTool order.
const stEquipToolInfo kTools[] = {
    {EquipTool::Refine, keys::scrambled::kEquipRefine.text, &AskBusy<IEquipRefine, &IEquipRefine::IsRefineDlgOpen>, true},
    {EquipTool::Beset, keys::scrambled::kEquipBeset.text, &AskBusy<IEquipBeset, &IEquipBeset::IsBesetMode>, true},
    {EquipTool::CardCompose, keys::scrambled::kEquipCardCompose.text,
     &AskBusy<IEquipCardCompose, &IEquipCardCompose::IsComposeDlgOpen>, true},
    {EquipTool::CardDecompose, keys::scrambled::kEquipCardDecompose.text,
     &AskBusy<IEquipCardDecompose, &IEquipCardDecompose::IsDecomposeDlgOpen>, true},
    {EquipTool::Embroider, keys::scrambled::kEquipEmbroider.text, &AskBusy<IEquipEmbroider, &IEquipEmbroider::IsDlgOpen>, true},
    {EquipTool::GodBlessCast, keys::scrambled::kEquipGodBlessCast.text,
     &AskBusy<IEquipGodBlessCast, &IEquipGodBlessCast::IsDlgOpen>, false},
    {EquipTool::Exchange, keys::scrambled::kEquipExchange.text, nullptr, false},
    {EquipTool::AttrMerge, keys::scrambled::kEquipAttrMerge.text, &AskBusy<IEquipAttrMerge, &IEquipAttrMerge::IsDlgOpen>, false},
    {EquipTool::Raise, keys::scrambled::kEquipRaise.text, &AskBusy<IEquipRaise, &IEquipRaise::IsDlgOpen>, false},
    {EquipTool::FightingCapability, keys::scrambled::kFightingCapabilitySystem.text, nullptr, false},
    {EquipTool::HpMpContainer, keys::scrambled::kHpMpContainer.text, nullptr, false},
    {EquipTool::Reputation, keys::scrambled::kReputationSystem.text, nullptr, false},
    {EquipTool::Suit, keys::scrambled::kEquipSuitSystem.text, nullptr, false},
    {EquipTool::Split, keys::scrambled::kEquipSplit.text, &AskBusy<IEquipSplit, &IEquipSplit::IsDlgOpen>, false},
    {EquipTool::StoneSplit, keys::scrambled::kStoneSplit.text, &AskBusy<IStoneSplit, &IStoneSplit::IsDlgOpen>, true},
    {EquipTool::UpdateSkill, keys::scrambled::kEquipUpdateSkill.text,
     &AskBusy<IEquipUpdateSkill, &IEquipUpdateSkill::IsUpdateSkillDlgOpen>, false},
    {EquipTool::Xianli, keys::scrambled::kEquipXianli.text, &AskBusy<IEquipXianli, &IEquipXianli::IsXianliDlgOpen>, false},
    {EquipTool::Other, keys::scrambled::kEquipOther.text, &AskOtherBusy, false},
    {EquipTool::AttrRepair, keys::scrambled::kEquipAttrRepair.text, &AskBusy<IEquipAttrRepair, &IEquipAttrRepair::IsDlgOpen>,
     true},
    {EquipTool::Lock, keys::scrambled::kEquipLock.text, &AskBusy<IEquipLock, &IEquipLock::IsLockMode>, false},
};
// This compares the row count with the last enumerator, not the order of the rows. A tool added
// after Lock needs its row and a new last name here.
static_assert(sizeof kTools / sizeof kTools[0] == static_cast<std::size_t>(EquipTool::Lock) + 1,
              "one row per tool, in order");
}  // namespace

// Indexes by the enum value without a range check, so the argument must be a real enumerator and
// the rows must keep enum order.
const stEquipToolInfo& EquipToolInfo(EquipTool tool) { return kTools[static_cast<std::size_t>(tool)]; }

bool IsToolBusy(IModuleMgr* pMgr, EquipTool tool) {
  const stEquipToolInfo& info = EquipToolInfo(tool);
  // Tools without a query, such as Exchange, are never busy and cost no module lookup.
  if (pMgr == nullptr || info.pfnIsBusy == nullptr) return false;
  IModule* pModule = pMgr->FindModule(UnscrambleText(info.szScrambledKey));
  // The query functions use the module without a null test, so it has to be tested here first.
  return pModule != nullptr && info.pfnIsBusy(pModule);
}

const stEquipToolInfo* FindBusyTool(IModuleMgr* pMgr, const EquipTool* pTools, std::size_t nTools) {
  // A null list counts as empty whatever nTools says. The caller's order decides which busy tool
  // is returned.
  for (std::size_t i = 0; pTools != nullptr && i < nTools; ++i) {
    if (IsToolBusy(pMgr, pTools[i])) return &EquipToolInfo(pTools[i]);
  }
  return nullptr;
}

const stEquipToolInfo* FindDialogCellsOwner(IModuleMgr* pMgr, EquipTool self) {
  for (const stEquipToolInfo& info : kTools) {
    // The cheap tests come first, so only other dialog-cell tools are looked up. For Refine, the
    // first one asked is Beset.
    if (info.tool != self && info.bUsesDialogCells && IsToolBusy(pMgr, info.tool)) return &info;
  }
  return nullptr;
}

bool RefuseWhenBusy(IModuleMgr* pMgr, EquipTool self, const EquipTool* pTools, std::size_t nTools,
                    IHintSystem* pHint, const char* szHint) {
  // Self is skipped only in the dialog-cell search; a caller that lists it is refused while it is
  // busy itself. With an empty list, Lock is never refused, while StoneSplit is refused when Beset
  // is busy.
  const bool bBusy = FindBusyTool(pMgr, pTools, nTools) != nullptr ||
                     (EquipToolInfo(self).bUsesDialogCells && FindDialogCellsOwner(pMgr, self) != nullptr);
  if (bBusy && pHint != nullptr && szHint != nullptr) pHint->ShowHint(szHint);
  return bBusy;
}
