#pragma once
// The item-logic module's state of the bag click and use flow, the item
// skills and the small use dialog, the use checks, the item-on-item tools
// and the lock mode, the script functions and the name change
// (ItemwiseUseFlow.cpp, ItemwiseItemSkills.cpp, ItemwiseUseChecks.cpp,
// ItemwiseTools.cpp, ItemwiseScriptFunctions.cpp, ItemwiseNameChange.cpp).
#include <cstdint>
#include <map>
#include <vector>

#include "host/ui/UICallbacks.h"

class ISkillSet;

// The lock mode of the cell clicks.
enum ItemLockMode : int { LOCK_MODE_NONE = 0, LOCK_MODE_LOCK = 1, LOCK_MODE_UNLOCK = 2 };

// A behaviour state that refuses items of a sub-type, with its reminder
// (resource table 84).
struct stStateRule {
  int nState = 0;
  int nReminder = 0;
};

// A cell remembered for a later answer: {container, sub-container, index}.
struct stRememberedCell {
  int nContainer = -1;
  int nSubContainer = -1;
  int nIndex = -1;
};

// The item of group 8 that waits for its target (a rune that flies the
// player to a map): kept by its use, cast by the teleport check once the
// target map is chosen and its resources are there. One record serves
// both: the use fills it, the teleport check reads and clears it.
struct stPendingTeleport {
  int nItemId = 0;     // 0: nothing waits
  int nSkill = 0;      // the item's use-skill
  int nContainer = 0;  // the cast's mode: the item's container
  int nIndex = -1;     // its cell
  int nValue = 0;      // the record's teleport value (+700)
  int nExtra = 0;
  int nTargetMap = 0;  // the map of the last check
};

// The item a tool was applied to: the tool rule's watch description and
// the target's unique id.
constexpr int kWatchDescriptionSize = 387;
struct stWatchedItem {
  unsigned char description[kWatchDescriptionSize] = {};
  std::int64_t nUid = 0;
};

struct stUseState {
  // The use flow.
  stCellRef lastUsedCell;        // the cell-use callback's last record
  int nLockMode = LOCK_MODE_NONE;
  int nConfirmCell = -1;         // the bag cell reserved while a confirmation is asked
  int nConfirmRemind = 0;
  int nLinkIndex = 0;            // remembered for record sub-type 74
  int nLastSkill = 0;            // the last skill cast from a shortcut
  bool bNameChecked = false;     // the kept name text passed its check
  // The use checks.
  std::map<int, std::vector<stStateRule>> stateRules;  // by item sub-type
  stRememberedCell rememberedCell;
  // The item skills.
  ISkillSet* pSkillSet = nullptr;  // cached after first use
  bool bGroundTarget = false;
  int nGroundSkill = 0;
  stPendingTeleport teleport;
  // The small use dialog.
  int nDialogKind = -1;
  bool bDialogDoing = false;
  int nDialogReservedCell = -1;
  // The held tool.
  stWatchedItem watchedItem;
};
