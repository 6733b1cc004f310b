#include "items/views/TipBuilders.h"

// The builders of the skill-record tooltip and of the item tooltip builder
// come with those tooltips; until then every kind they serve shows no text.
namespace item_tips {
const char* BuildKind5Tip(IItemInstance*) { return ""; }
const char* BuildSkillRecordTip(IItemInstance*) { return ""; }
const char* BuildItemTip(IItemInstance*) { return ""; }
const char* BuildWeaponSpiritTip(IItemInstance*, int* pResult) {
  if (pResult != nullptr) *pResult = 0;
  return "";
}
const char* BuildGenericTip(IItemInstance*) { return ""; }
}  // namespace item_tips
