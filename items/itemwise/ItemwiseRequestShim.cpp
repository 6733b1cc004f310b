// Temporary: what the cell drawing's and the moves' branches bring.
#include "items/itemwise/Itemwise.h"

void CItemwise::ShowGemNotice(IItemInstance*) {}
const char* CItemwise::GetFashionAttrColor(int, int) { return ""; }
int CItemwise::MoveItem(int, int, int, int, const int*, int) { return 0; }
bool CItemwise::IsFreeToAct() { return true; }
