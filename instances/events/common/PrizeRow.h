#pragma once
// A prize row of data table 78: found by its 4-byte key, then up to 32
// entries of {int32 item id, uint8 count} from byte 5.
#include <vector>

class IResourceMgr;

struct stPrizeEntry {
  int nItemId = 0;
  int nCount = 0;
};

// The row's entries in order, zero ids included (each owner reads them
// its way); empty without the table or the row.
std::vector<stPrizeEntry> ReadPrizeRow(IResourceMgr* pTables, int nRowKey);
// Only the entries with an item id, in order.
std::vector<int> ReadPrizeIds(IResourceMgr* pTables, int nRowKey);
