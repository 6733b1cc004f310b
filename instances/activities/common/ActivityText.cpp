/*
 * Small helpers that bound text and table rows before other code uses them.
 */
#include "instances/activities/common/ActivityText.h"

#include "framework/GbkText.h"
#include "host/ui/RemindSystem.h"

namespace activity {

std::string CutText(std::string_view text, std::size_t nMaxBytes) {
  return std::string(GbkWholePrefix(text, nMaxBytes));
}

void ShowFreeText(IRemindSystem* pRemind, int nStyle, std::string_view text) {
  if (pRemind == nullptr) return;
  // A string_view need not end in a zero byte, which "%s" requires, hence the copy.
  const std::string strText(text);
  pRemind->ShowText(0, nStyle, "%s", strText.c_str());
}

CByteReader RowReader(IRecordTable* pTable, const void* pRow) {
  if (pTable == nullptr || pRow == nullptr) return CByteReader();
  // A row size of zero or less gives a reader of no bytes.
  const int nSize = pTable->GetRowSize();
  return CByteReader(pRow, nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
}

}  // namespace activity
