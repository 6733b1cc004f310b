#pragma once
// The UI callbacks the item-logic module registers at its start, with the
// file of each: the cursor query and cancel (ItemwiseTools.cpp), the cell
// drawing (ItemwiseCellDrawing.cpp), hover, tooltip, pick-up, drag end,
// drop, drop with an amount and the message-box answers
// (ItemwiseDragDrop.cpp), the cell click and use (ItemwiseUseFlow.cpp) and
// the custom drawing with the control (Itemwise.cpp).
#include "host/core/HostTypes.h"

namespace itemwise_callbacks {
int OnCursorQuery(void* pRecord, EventParam, EventParam, EventParam);    // kind 1
int OnDrawCell(void* pRecord, EventParam, EventParam, EventParam);       // kind 17
int OnCellHover(void* pRecord, EventParam, EventParam, EventParam);      // kind 10
int OnCellTip(void* pRecord, EventParam, EventParam, EventParam);        // kind 31
int OnCellClick(void* pRecord, EventParam, EventParam, EventParam);      // kind 13
int OnCellUse(void* pRecord, EventParam, EventParam, EventParam);        // kind 15
int OnCellCancel(void* pRecord, EventParam, EventParam, EventParam);     // kind 36
int OnCellDrop(void* pRecord, EventParam, EventParam, EventParam);       // kind 16
int OnCellPickUp(void* pRecord, EventParam, EventParam, EventParam);     // kind 18
int OnCellDragEnd(void* pRecord, EventParam, EventParam, EventParam);    // kind 19
int OnCellDropAmount(void* pRecord, EventParam, EventParam, EventParam); // kind 34
int OnBoxAnswerCell(void* pRecord, EventParam, EventParam, EventParam);  // kind 33
int OnDrawWithControl(void* pRecord, EventParam, EventParam, EventParam); // kind 22
}  // namespace itemwise_callbacks

// What the custom drawing with the control draws: the overlay of the cell
// drawing (ItemwiseCellDrawing.cpp) and the ground-target marker of the
// item skills (ItemwiseItemSkills.cpp).
class IUIControl;
void DrawCellOverlayEffect(IUIControl* pControl);
void DrawGroundMarker();
