#pragma once
// The item-logic module's state of the container loaders, the item
// operation request and its replies, the server and host item events, the
// moves, the bag arrangement, the bag expansion and the drag-and-drop
// callbacks (ItemwiseRequests.cpp, ItemwiseServerEvents.cpp,
// ItemwiseBagArrange.cpp, ItemwiseDragDrop.cpp).
struct stContainerState {
  // The cells offered by the last expansion prompt (0: none); the cell
  // drawing highlights them.
  int nOfferedBagCells = 0;
  int nOfferedExtCells = 0;
  // The drag memory: the worn cell the dragged equipment fits (-1 none),
  // the remembered shortcut item and whether a shortcut drag is in
  // progress. The drag's source cell is the shared pending cell
  // (IItemwise::GetPendingCell).
  int nDragWornCell = -1;
  int nShortcutItemId = 0;
  bool bShortcutDrag = false;
};
