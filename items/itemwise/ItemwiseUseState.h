#pragma once
// The item-logic module's state of the bag click and use flow, the item
// skills and the small use dialog, the use checks, the item-on-item tools
// and the lock mode, the script functions and the name change
// (ItemwiseUseFlow.cpp, ItemwiseItemSkills.cpp, ItemwiseUseChecks.cpp,
// ItemwiseTools.cpp, ItemwiseScriptFunctions.cpp, ItemwiseNameChange.cpp).
struct stUseState {};
