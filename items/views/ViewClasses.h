#pragma once
// The views of the item types that have a class of their own (reference
// cells, consumables, equipment, pets, cards, item skills, mounts and
// battle mounts); the general view serves every other type.
class IItem;

namespace item_view {
// True for the types served by a class of their own.
bool HasOwnClass(int nType);
// A new view of such a type for the id (its instance made and attached),
// or null when none is made.
IItem* MakeClassView(int nType, int nId);
}  // namespace item_view
