#pragma once
// Busy checks between the equipment tools: each tool's busy query (its
// dialog or tool mode is in use), asked through the owner's module
// manager before another tool opens. The tools that show their cells in
// the shared dialog container (type 7) have it one at a time.
#include <cstddef>

class IModule;
class IModuleMgr;
class IHintSystem;

enum class EquipTool {
  Refine,
  Beset,
  CardCompose,
  CardDecompose,
  Embroider,
  GodBlessCast,
  Exchange,
  AttrMerge,
  Raise,
  FightingCapability,
  HpMpContainer,
  Reputation,
  Suit,
  Split,
  StoneSplit,
  UpdateSkill,
  Xianli,
  Other,
  AttrRepair,
  Lock,
};

struct stEquipToolInfo {
  EquipTool tool;
  const char* szScrambledKey;       // the module key, stored scrambled
  bool (*pfnIsBusy)(IModule*);      // null: the module has no busy query
  bool bUsesDialogCells;            // shows its cells in container 7
};

// The row of a tool.
const stEquipToolInfo& EquipToolInfo(EquipTool tool);

// Asks the tool registered under its key; false when it is not loaded or
// has no busy query.
bool IsToolBusy(IModuleMgr* pMgr, EquipTool tool);
// The first of the listed tools that answers busy, or null.
const stEquipToolInfo* FindBusyTool(IModuleMgr* pMgr, const EquipTool* pTools, std::size_t nTools);
// The dialog-cell tool other than self that has the cells now, or null.
const stEquipToolInfo* FindDialogCellsOwner(IModuleMgr* pMgr, EquipTool self);

// The opening rule: when one of the listed tools is busy, or (for a
// dialog-cell tool) another one has the cells, shows the hint and answers
// true (the tool stays closed).
bool RefuseWhenBusy(IModuleMgr* pMgr, EquipTool self, const EquipTool* pTools, std::size_t nTools,
                    IHintSystem* pHint, const char* szHint);
