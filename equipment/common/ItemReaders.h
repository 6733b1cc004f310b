#pragma once
// Bounded readers over what an item instance carries: its table record
// (as large as the table's rows), its 299-byte data image and the
// equipment block inside it (from byte 16 to the end, 283 bytes).
#include "framework/ByteReader.h"

class IItemInstance;

CByteReader ItemRecord(IItemInstance* pItem);
CByteReader ItemData(IItemInstance* pItem);
CByteReader EquipBlock(IItemInstance* pItem);

class IEquipItem;
// The equipment view of an item (kind 2), or null.
IEquipItem* EquipViewOf(IItemInstance* pItem);
