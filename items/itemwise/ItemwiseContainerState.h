#pragma once
// The item-logic module's state of the container loaders, the item
// operation request and its replies, the server and host item events, the
// moves, the bag arrangement, the bag expansion and the drag-and-drop
// callbacks (ItemwiseRequests.cpp, ItemwiseOpReply.cpp,
// ItemwiseLoaders.cpp, ItemwiseReplyLoaders.cpp, ItemwiseServerEvents.cpp,
// ItemwiseMoves.cpp, ItemwiseBagArrange.cpp, ItemwiseExpansion.cpp,
// ItemwiseDragDrop.cpp).
#include <cstdint>

// The equip request kept by every equip attempt; (3000, 2) sends it.
struct stPendingEquip {
  int nSrcContainer = -1;
  int nSrcCell = -1;
  int nWornCell = -1;
};

// What a confirmation of the moves asked about: the equip question keeps
// the source and the worn cell; the destruction question and the drop keep
// the mapped cell, its sub-container and the amount, and the caller's four
// context values.
struct stPendingConfirm {
  int nContainer = -1;
  int nSub = -1;
  int nCell = -1;
  int nCount = 0;
  int nWornCell = -1;
  int anContext[4] = {};
};

// What the record of an item allows when it leaves the bag.
struct stDiscardRule {
  bool bMayDrop = false;      // may be dropped on the ground
  bool bDestroyOnly = false;  // may only be destroyed
  bool bBound = false;        // bound items are destroyed too
};

// The trade pair: a time in server seconds and a value.
struct stTradePair {
  int nTime = 0;
  int nValue = 0;
};

struct stContainerState {
  // Set by every reply of message 8.
  bool bReplyFlag = false;
  // Set by (2700, 110).
  bool bDataReady = false;
  // UI event 460 is fired once, for the first item being unlocked.
  bool bLockButtonOnce = true;
  stTradePair tradePair;
  stPendingEquip pendingEquip;
  stPendingConfirm pendingConfirm;
  // The cells offered by the last expansion prompt (0: none); the cell
  // drawing highlights them.
  int nOfferedBagCells = 0;
  int nOfferedExtCells = 0;
  // The drag memory: the worn cell the dragged equipment fits (-1 none),
  // the item compared with it, the remembered shortcut item and whether a
  // shortcut drag is in progress. The drag's source cell is the shared
  // pending cell (IItemwise::GetPendingCell).
  int nDragWornCell = -1;
  int nShortcutItemId = 0;
  bool bShortcutDrag = false;
};
