#pragma once
// The tooltip builders the general view hands some kinds to: the
// skill-record tooltip and the builders of the item tooltip builder. Each
// writes into a 1280-byte buffer of its own (1279 bytes kept) and returns
// it, "" when there is nothing to show.
class IItemInstance;

namespace item_tips {
// The kind-5 composite (name, class, bind, description, use and price).
const char* BuildKind5Tip(IItemInstance* pItem);
// The skill-record tooltip of kinds 9, 10, 11, 13 and 18.
const char* BuildSkillRecordTip(IItemInstance* pItem);
// The dispatcher by view kind, class byte and sub-type.
const char* BuildItemTip(IItemInstance* pItem);
// The weapon-spirit builder; *pResult receives its integer result.
const char* BuildWeaponSpiritTip(IItemInstance* pItem, int* pResult);
// The generic builder.
const char* BuildGenericTip(IItemInstance* pItem);
}  // namespace item_tips
