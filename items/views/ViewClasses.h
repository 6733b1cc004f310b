#pragma once
// The views of the item types that have a class of their own (reference
// cells, consumables, equipment, pets, cards, item skills, mounts and
// battle mounts); the general view serves every other type.
class IItem;
class IItemInstance;

namespace item_view {
// True for the types served by a class of their own.
bool HasOwnClass(int nType);
// A new view of such a type for the id, with the instance it made and
// attached in *ppInstance (a reference's own instance); null when none is
// made (an item skill needs its general record).
IItem* MakeClassView(int nType, int nId, IItemInstance** ppInstance);
// The name and quality tag of a view (its GetNameAndQuality), chosen by
// the kind of its instance: each kind's view is of its type's class.
// Nothing for a view without a name (a skill shortcut's).
void ViewNameAndQuality(IItem* pView, int nKind, char* pName, int nNameLen, char* pTag, int nTagLen);
}  // namespace item_view
