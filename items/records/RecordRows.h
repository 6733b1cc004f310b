#pragma once
// Reading the rows of a host record table: each within the row size the
// table really has.
#include <cstddef>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"

// A reader over one row of the table (empty without table or row).
inline CByteReader RowReader(IRecordTable* pTable, const void* pRow) {
  return pTable != nullptr && pRow != nullptr ? CByteReader(pRow, static_cast<std::size_t>(pTable->GetRowSize()))
                                              : CByteReader();
}

// Calls fn(pRow, reader) for every row of the table, in order.
template <class Fn>
void ForEachRow(IRecordTable* pTable, Fn&& fn) {
  if (pTable == nullptr) return;
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow != nullptr) fn(pRow, RowReader(pTable, pRow));
  }
}
