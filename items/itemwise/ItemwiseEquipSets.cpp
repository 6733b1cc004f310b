// Equipment skills and set bonuses (not built yet: no set is known).
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"

// The set member map of resource table 9, built at the start.
void CItemwise::BuildEquipSetMembers() {}
bool CItemwise::CheckEquipRequest(stEquipSetRequest) { return false; }
void CItemwise::ApplyEquipSkills(IItemInstance*, int, bool, int) {}
bool CItemwise::CheckEquipRequestSimple(int, std::vector<int>*, std::vector<int>*, std::vector<int>*, std::vector<int>*,
                                        int) {
  return false;
}
