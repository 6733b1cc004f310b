#pragma once
// Texts of the activity modules: fixed-width fields cut on a character
// boundary, free texts shown as texts (never as a format), and rows of the
// host's record tables read within their size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"

class IRemindSystem;

namespace activity {

// At most nMaxBytes of the text, ending on a whole GBK character.
std::string CutText(std::string_view text, std::size_t nMaxBytes);

// IRemindSystem::ShowText of a text from outside (a script, the server):
// passed as the argument of "%s", so its '%' stay text.
void ShowFreeText(IRemindSystem* pRemind, int nStyle, std::string_view text);

// A reader over one row of a host table, bounded by the table's row size
// (an empty reader for a null row or table).
CByteReader RowReader(IRecordTable* pTable, const void* pRow);

// The map type of a map id: id / 10000 above 10000, else 0.
constexpr int MapTypeOf(int nMapId) { return nMapId > 10000 ? nMapId / 10000 : 0; }

// a + b held to int range (counters fed by the server).
constexpr int AddClamped(int a, std::int64_t b) {
  const std::int64_t n = static_cast<std::int64_t>(a) + b;
  return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n);
}

}  // namespace activity
