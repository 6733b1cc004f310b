#include "equipment/common/BusyCheck.h"

#include "equipment/GearwrightDraft.h"
#include "host/core/Kernel.h"
#include "host/ui/HintSystem.h"

namespace {
template <class I, bool (I::*Query)()>
bool AskBusy(IModule* pModule) {
  return (ModuleAs<I>(pModule)->*Query)();
}

bool AskOtherBusy(IModule* pModule) {
  IEquipOther* pOther = ModuleAs<IEquipOther>(pModule);
  return pOther->IsWareMode() || pOther->IsEquipSkillMode();
}

// In EquipTool order.
const stEquipToolInfo kTools[] = {
    {EquipTool::Refine, "Gearwright.EquipRefine", &AskBusy<IEquipRefine, &IEquipRefine::IsRefineDlgOpen>, true},
    {EquipTool::Beset, "Gearwright.EquipBeset", &AskBusy<IEquipBeset, &IEquipBeset::IsBesetMode>, true},
    {EquipTool::CardCompose, "Gearwright.EquipCardCompose",
     &AskBusy<IEquipCardCompose, &IEquipCardCompose::IsComposeDlgOpen>, true},
    {EquipTool::CardDecompose, "Gearwright.EquipCardDecompose",
     &AskBusy<IEquipCardDecompose, &IEquipCardDecompose::IsDecomposeDlgOpen>, true},
    {EquipTool::Embroider, "Gearwright.EquipEmbroider", &AskBusy<IEquipEmbroider, &IEquipEmbroider::IsDlgOpen>, true},
    {EquipTool::GodBlessCast, "Gearwright.EquipGodBlessCast",
     &AskBusy<IEquipGodBlessCast, &IEquipGodBlessCast::IsDlgOpen>, false},
    {EquipTool::Exchange, "Gearwright.EquipExchange", nullptr, false},
    {EquipTool::AttrMerge, "Gearwright.EquipAttrMerge", &AskBusy<IEquipAttrMerge, &IEquipAttrMerge::IsDlgOpen>, false},
    {EquipTool::Raise, "Gearwright.EquipRaise", &AskBusy<IEquipRaise, &IEquipRaise::IsDlgOpen>, false},
    {EquipTool::FightingCapability, "Gearwright.FightingCapabilitySystem", nullptr, false},
    {EquipTool::HpMpContainer, "Gearwright.HpMpContainer", nullptr, false},
    {EquipTool::Reputation, "Gearwright.ReputationSystem", nullptr, false},
    {EquipTool::Suit, "Gearwright.EquipSuitSystem", nullptr, false},
    {EquipTool::Split, "Gearwright.EquipSplit", &AskBusy<IEquipSplit, &IEquipSplit::IsDlgOpen>, false},
    {EquipTool::StoneSplit, "Gearwright.StoneSplit", &AskBusy<IStoneSplit, &IStoneSplit::IsDlgOpen>, true},
    {EquipTool::UpdateSkill, "Gearwright.EquipUpdateSkill",
     &AskBusy<IEquipUpdateSkill, &IEquipUpdateSkill::IsUpdateSkillDlgOpen>, false},
    {EquipTool::Xianli, "Gearwright.EquipXianli", &AskBusy<IEquipXianli, &IEquipXianli::IsXianliDlgOpen>, false},
    {EquipTool::Other, "Gearwright.EquipOther", &AskOtherBusy, false},
    {EquipTool::AttrRepair, "Gearwright.EquipAttrRepair", &AskBusy<IEquipAttrRepair, &IEquipAttrRepair::IsDlgOpen>,
     true},
    {EquipTool::Lock, "Gearwright.EquipLock", &AskBusy<IEquipLock, &IEquipLock::IsLockMode>, false},
};
static_assert(sizeof kTools / sizeof kTools[0] == static_cast<std::size_t>(EquipTool::Lock) + 1,
              "one row per tool, in order");
}  // namespace

const stEquipToolInfo& EquipToolInfo(EquipTool tool) { return kTools[static_cast<std::size_t>(tool)]; }

bool IsToolBusy(IModuleMgr* pMgr, EquipTool tool) {
  const stEquipToolInfo& info = EquipToolInfo(tool);
  if (pMgr == nullptr || info.pfnIsBusy == nullptr) return false;
  IModule* pModule = pMgr->FindModule(info.szKey);
  return pModule != nullptr && info.pfnIsBusy(pModule);
}

const stEquipToolInfo* FindBusyTool(IModuleMgr* pMgr, const EquipTool* pTools, std::size_t nTools) {
  for (std::size_t i = 0; pTools != nullptr && i < nTools; ++i) {
    if (IsToolBusy(pMgr, pTools[i])) return &EquipToolInfo(pTools[i]);
  }
  return nullptr;
}

const stEquipToolInfo* FindDialogCellsOwner(IModuleMgr* pMgr, EquipTool self) {
  for (const stEquipToolInfo& info : kTools) {
    if (info.tool != self && info.bUsesDialogCells && IsToolBusy(pMgr, info.tool)) return &info;
  }
  return nullptr;
}

bool RefuseWhenBusy(IModuleMgr* pMgr, EquipTool self, const EquipTool* pTools, std::size_t nTools,
                    IHintSystem* pHint, const char* szHint) {
  const bool bBusy = FindBusyTool(pMgr, pTools, nTools) != nullptr ||
                     (EquipToolInfo(self).bUsesDialogCells && FindDialogCellsOwner(pMgr, self) != nullptr);
  if (bBusy && pHint != nullptr && szHint != nullptr) pHint->ShowHint(szHint);
  return bBusy;
}
