#pragma once
// The item-logic module's state of the container loaders, the item
// operation request and its replies, the server and host item events, the
// moves, the bag arrangement, the bag expansion and the drag-and-drop
// callbacks (ItemwiseRequests.cpp, ItemwiseServerEvents.cpp,
// ItemwiseBagArrange.cpp, ItemwiseDragDrop.cpp).
struct stContainerState {};
