#pragma once
// Gems (item kind 7) as the inlay, composing and decomposing read them:
// the level from the gem's record and the costs of the gem-level table.
#include "framework/ByteReader.h"

class IItemInstance;
class IResourceMgr;

constexpr int kItemKindGem = 7;

bool IsGem(IItemInstance* pItem);
// The gem's level (int16 of its record); 0 for no gem or no record.
int GemLevel(IItemInstance* pItem);
// The gem-level row of a level (table 22), or an empty reader.
CByteReader GemLevelRow(IResourceMgr* pResourceMgr, int nLevel);
// One cost of that row (an int32 field), 0 without a row.
int GemLevelCost(IResourceMgr* pResourceMgr, int nLevel, std::size_t nField);
