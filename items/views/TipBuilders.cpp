#include "items/views/TipBuilders.h"

#include "items/views/TipWriter.h"

// The tooltip builder comes with the tooltips; until then every kind it
// serves shows no text.
namespace item_tips {
void WriteItemTip(IItemInstance*, std::string& out) { out.clear(); }
const char* BuildItemTip(IItemInstance*) { return ""; }
const char* BuildKind5Tip(IItemInstance*) { return ""; }
const char* BuildSkillRecordTip(IItemInstance*) { return ""; }
const char* BuildWeaponSpiritTip(IItemInstance*, int* pResult) {
  if (pResult != nullptr) *pResult = 0;
  return "";
}
const char* BuildGenericTip(IItemInstance*) { return ""; }
void WriteModuleCount(IItemInstance*, int, bool, CTipWriter&) {}
void WriteFooter(IItemInstance*, CTipWriter&) {}
void WriteDuration(int, CTipWriter&) {}
}  // namespace item_tips
