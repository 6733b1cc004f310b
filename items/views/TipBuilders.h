#pragma once
// The item tooltip builder: the dispatcher by view kind, class byte and
// sub-type with its composite builders, the skill-record tooltip, and the
// sections item views add to tooltips of their own. The builders that
// return text write into a 1280-byte buffer of their own (1279 bytes kept)
// and return it, "" when there is nothing to show.
#include <string>

class CTipWriter;
class IItemInstance;

namespace item_tips {
// The dispatcher: writes the item's tooltip into out (nothing for a null
// item, for equipment and for battle mounts, whose views write their own).
void WriteItemTip(IItemInstance* pItem, std::string& out);
// The dispatcher into its own buffer.
const char* BuildItemTip(IItemInstance* pItem);
// The list builder: the kind-5 composite of the general view.
const char* BuildKind5Tip(IItemInstance* pItem);
// The skill-record tooltip of kinds 9, 10, 11, 13 and 18.
const char* BuildSkillRecordTip(IItemInstance* pItem);
// The weapon-spirit builder; *pResult receives its integer result.
const char* BuildWeaponSpiritTip(IItemInstance* pItem, int* pResult);
// The generic builder.
const char* BuildGenericTip(IItemInstance* pItem);

// The module-count section: the counting service's count for the item
// (with nFlag); when above 0, header text 6, its label and the count (a
// line end first when bNewLine).
void WriteModuleCount(IItemInstance* pItem, int nFlag, bool bNewLine, CTipWriter& out);
// The common footer: the time-lock line and the unlock date.
void WriteFooter(IItemInstance* pItem, CTipWriter& out);
// A duration in the tooltips' forms (days, hours or minutes rounded up;
// seconds up to 100).
void WriteDuration(int nSeconds, CTipWriter& out);
}  // namespace item_tips
