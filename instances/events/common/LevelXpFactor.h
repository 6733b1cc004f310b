#pragma once
// The experience factor of a character level: row 3242 of data table 73
// holds an int32 per level from byte 4. A missing table, row or level
// entry gives factor 1.
#include "host/data/RecordTable.h"

int LevelXpFactor(IResourceMgr* pTables, int nLevel);
