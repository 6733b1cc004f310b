#pragma once
// The steps of the item use that its files share (ItemwiseUseFlow.cpp,
// ItemwiseItemSkills.cpp, ItemwiseUseChecks.cpp, ItemwiseTools.cpp,
// ItemwiseNameChange.cpp): each works on the item-logic module's singleton
// and its use state (ItemwiseUseState.h).
#include <cstdint>

#include "framework/ByteReader.h"
#include "host/ui/UICallbacks.h"

class IActor;
class IBehaviorState;
class IModule;
class IItem;
class IItemInstance;
class IItemSkillCast;

namespace itemwise_use {

// ---- what the steps share (ItemwiseUse.cpp)

// True when the behaviour states are there and hold the state.
bool InState(IBehaviorState* pStates, int nState);
// The behaviour states of the player's character, or null.
IBehaviorState* PlayerStates();
// The target the actor manager has chosen, or null.
IActor* ChosenTarget();
// A module found through the module directory, or null.
IModule* DirectoryModule(const char* szKey);
// A behaviour state that forbids something, named with what it forbids
// (reminder 53001).
void ShowBlockingState(int nState, const char* szWhat);

// ---- the use checks (ItemwiseUseChecks.cpp)

// False for items that are never used from their cell (kinds 5 and 7, and
// consumables of sub-type 219).
bool IsDirectlyUsable(IItem* pView);
// True when a level-range skill item (class 56, sub-type 23) is out of the
// range its tip module reports.
bool IsOutOfLevelRange(const CByteReader& general);
// The gathering rules of a skill with the gathering flag.
bool CheckGatherLimit(IActor* pTarget, bool bShow, IActor* pPlayer);
// The confirmation asked before an item of resource table 85 is used.
bool GetConfirmRemind(int nItemId, int* pReminder);
// Arms the watch of resource table 85 for the item's next data change.
bool ArmAfterUseWatch(IItemInstance* pItem);
// The use of the level-range items (class 56, sub-types 208 and 209).
void UseLevelRangeItem(int nContainer, const CByteReader& general, int nIndex);
// Reads the state rules of resource table 84 (at the start).
void LoadUseStateTable();
// Watches the next data change of the item with the unique id: the three
// watched fields of a tool rule (their reminders show when a value falls).
void WatchFieldsOf(std::int64_t nUid, const CByteReader& fields);

// ---- the use flow (ItemwiseUseFlow.cpp)

int UseCellItem(const stCellRef& cell);
void UseShortcutCell(const stCellRef& cell);
void LinkCellItem(const stCellRef& cell);

// ---- the item skills and the small use dialog (ItemwiseItemSkills.cpp)

void UseSkillItem(IItemInstance* pItem, int nIndex, int nContainer);
// Stops the toggle effect running and plays it again for the skill.
void RestartToggleEffect(int nSkill);
// The cast module of item skills (through the module directory), or null.
IItemSkillCast* ItemSkillCastModule();
// A bag cell clicked while the small use dialog takes one.
void PutIntoSmallDialog(int nBagIndex);

// ---- the tools and the lock mode (ItemwiseTools.cpp)

// The rule of resource table 105 for a tool held in a container: without a
// target the first row for the tool, with one the first that accepts it
// (a refusal shows its text); null when none.
const void* FindToolRule(IItemInstance* pTool, int nHeldContainer, IItemInstance* pTarget);
// 1 when the item became the held tool.
int TryHoldItem(const stCellRef& cell, IItemInstance* pItem);
// 1 when a request or a confirmation followed.
int ApplyHeldItem(const stCellRef& target);
// 1 when the click was handled.
int LockCellClick(bool bLock, const stCellRef& cell);

}  // namespace itemwise_use
