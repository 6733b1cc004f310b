// Temporary: what the cell drawing's branch (Part 4.109) brings.
#include "items/itemwise/Itemwise.h"

void CItemwise::ShowGemNotice(IItemInstance*) {}
const char* CItemwise::GetFashionAttrColor(int, int) { return ""; }
