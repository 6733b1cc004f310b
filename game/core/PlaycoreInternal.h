#pragma once
// What the parts of the game-logic module share: the script functions and
// UI callbacks of PlaycoreScript.cpp and the drawing of PlaycoreDraw.cpp.
#include <cstddef>
#include <string>

#include "host/ui/GameUI.h"

class CPlaycore;

// Registers the module's script functions (not those of its companions).
void RegisterPlaycoreScriptFuncs(IGameUI* pUI, int nModuleId);
// The UI-state callbacks (kinds 24, 23, 25) and the info line (kind 31).
int OnUiStateWrite(void* pRecord, EventParam, EventParam, EventParam);
int OnUiStateRead(void* pRecord, EventParam, EventParam, EventParam);
int OnUiStateLoad(void* pRecord, EventParam, EventParam, EventParam);
int OnInfoTooltip(void* pRecord, EventParam, EventParam, EventParam);
// Custom drawing: kind 22 (record {element}, nArg1 the control) and kind
// 17 (the award name labels).
int OnDrawDialog(void* pRecord, EventParam nControl, EventParam, EventParam);
int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);
// Starts an attribute allocation from the character's values.
void BeginAttributeAllocation(CPlaycore& core);
// The developer keys; true when the key was one of them.
bool HandleDeveloperKey(CPlaycore& core, int nKey);
// The name label of an award: longer than 20 bytes is cut after at most
// 16 bytes, never inside a double-byte character, and "..." appended.
std::string ShortenLabel(const std::string& strName);
// The model preview's angle in degrees (script function, drawing).
int PreviewAngle();
