// The item operation request (message 8) and its reply (not built yet:
// nothing is sent, the reply changes nothing).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"

int CItemwise::OnItemOpAck(stEvent*) { return 0; }
int CItemwise::SendItemQuery(int) { return 1; }
