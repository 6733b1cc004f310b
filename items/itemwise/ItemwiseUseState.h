#pragma once
// The item-logic module's state of the bag click and use flow, the item
// skills and the small use dialog, the use checks, the item-on-item tools
// and the lock mode, the script functions and the name change
// (ItemwiseUseFlow.cpp, ItemwiseItemSkills.cpp, ItemwiseUseChecks.cpp,
// ItemwiseTools.cpp, ItemwiseScriptFunctions.cpp, ItemwiseNameChange.cpp).
#include "host/ui/UICallbacks.h"

// A cell remembered for a later answer: {container, sub-container, index}.
struct stRememberedCell {
  int nContainer = -1;
  int nSubContainer = -1;
  int nIndex = -1;
};

struct stUseState {
  // The use flow.
  stCellRef lastUsedCell;        // the cell-use callback's last record
  int nConfirmCell = -1;         // the bag cell reserved while a confirmation is asked
  int nConfirmRemind = 0;
  int nLastSkill = 0;            // the last skill cast from a shortcut
  // The use checks.
  stRememberedCell rememberedCell;
};
