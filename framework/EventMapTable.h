#pragma once
// An event map's table: its rows, and the index the compiler builds from
// them: for every (class, id) a row names, the rows an event of that class
// and id matches, in table order, in a small hash table. A dispatch finds
// them with one or two probes and looks at no row that cannot match. A row
// (0, id) other than (0, 0) matches by id across classes, which the index
// does not hold: a table with one is walked row by row instead (no map of
// the system has one).
#include <cstddef>
#include <cstdint>

#include "host/core/Kernel.h"

struct stEventMapEntry {
  int nClass;  // 0 matches every class when dispatching
  int nId;     // 0 matches every id of the class
  int (*pfnHandler)(IEventListener* pSelf, stEvent* pEvent);  // null ends the table
};

namespace eventmap_index {

// Rows nBegin..nEnd-1 of the index's row list.
struct Span {
  std::uint32_t nBegin, nEnd;
};

// A key of the index. Only rows whose class is not 0 have one, so 0 marks
// an empty slot.
struct Slot {
  std::uint64_t nKey;
  Span rows;
};

constexpr std::uint64_t Key(int nClass, int nId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nClass)) << 32) | static_cast<std::uint32_t>(nId);
}
constexpr std::uint64_t ClassKey(std::uint64_t nKey) { return nKey & ~std::uint64_t{0xFFFFFFFFu}; }
constexpr std::uint32_t SlotOf(std::uint64_t nKey, int nShift) {
  return static_cast<std::uint32_t>((nKey * 0x9E3779B97F4A7C15u) >> nShift);
}

constexpr bool Matches(const stEventMapEntry& row, int nClass, int nId) {
  return (row.nClass == 0 || row.nClass == nClass) && (row.nId == 0 || row.nId == nId);
}

}  // namespace eventmap_index

// What a dispatch reads. A key's rows are those an event of exactly that
// (class, id) matches; an event whose id the table does not name matches
// what its (class, 0) key holds, or, without one, the (0, 0) rows alone.
// Row numbers count from the table's start.
struct stEventMapIndex {
  bool bWalk;
  int nShift;  // 64 - log2 of the slot count
  std::uint32_t nMask;
  const eventmap_index::Slot* pSlots;
  eventmap_index::Span anyRows;
  const std::uint16_t* pRows;

  eventmap_index::Span Find(int nClass, int nId) const {
    if (nClass == 0) return anyRows;
    const std::uint64_t nKey = eventmap_index::Key(nClass, nId);
    if (const eventmap_index::Slot* pSlot = Probe(nKey)) return pSlot->rows;
    if (const eventmap_index::Slot* pSlot = Probe(eventmap_index::ClassKey(nKey))) return pSlot->rows;
    return anyRows;
  }
  const eventmap_index::Slot* Probe(std::uint64_t nKey) const {
    for (std::uint32_t i = eventmap_index::SlotOf(nKey, nShift);; i = (i + 1) & nMask) {
      if (pSlots[i].nKey == nKey) return &pSlots[i];
      if (pSlots[i].nKey == 0) return nullptr;
    }
  }
};

namespace eventmap_index {

// The index is built for tables whose only null row is their last, as the
// macros build them: every row before it comes from MV_EVENT, whose handler
// is never null. The rows are not checked for it: under the sanitizers the
// compiler does not hold a template's address to be non-null.
template <std::size_t N>
constexpr std::size_t RowCount(const stEventMapEntry (&)[N]) {
  return N - 1;
}

template <std::size_t N>
constexpr bool Walks(const stEventMapEntry (&table)[N]) {
  for (std::size_t k = 0; k < RowCount(table); ++k) {
    if (table[k].nClass == 0 && table[k].nId != 0) return true;
  }
  return false;
}

template <std::size_t N>
constexpr std::size_t CountMatches(const stEventMapEntry (&table)[N], int nClass, int nId) {
  std::size_t nCount = 0;
  for (std::size_t k = 0; k < RowCount(table); ++k) nCount += Matches(table[k], nClass, nId) ? 1 : 0;
  return nCount;
}

// Row k starts a key: its class is not 0 and no earlier row has its key.
template <std::size_t N>
constexpr bool StartsKey(const stEventMapEntry (&table)[N], std::size_t k) {
  if (table[k].nClass == 0) return false;
  for (std::size_t j = 0; j < k; ++j) {
    if (table[j].nClass == table[k].nClass && table[j].nId == table[k].nId) return false;
  }
  return true;
}

// The length of the index's row list (at least 1: no array is empty).
template <std::size_t N>
constexpr std::size_t RowListSize(const stEventMapEntry (&table)[N]) {
  if (Walks(table)) return 1;
  std::size_t nSize = CountMatches(table, 0, 0);
  for (std::size_t k = 0; k < RowCount(table); ++k) {
    if (StartsKey(table, k)) nSize += CountMatches(table, table[k].nClass, table[k].nId);
  }
  return nSize > 0 ? nSize : 1;
}

// A power of two at least twice the number of keys, and at least 2: the
// table stays at most half full, so a probe ends after a slot or two.
template <std::size_t N>
constexpr std::size_t SlotCount(const stEventMapEntry (&table)[N]) {
  std::size_t nKeys = 0;
  for (std::size_t k = 0; k < RowCount(table); ++k) nKeys += StartsKey(table, k) ? 1 : 0;
  std::size_t nSlots = 2;
  while (nSlots < 2 * nKeys) nSlots *= 2;
  return nSlots;
}

// N: the table's length with its end row; M: its RowListSize; P: its
// SlotCount.
template <std::size_t N, std::size_t M, std::size_t P>
struct TIndexData {
  bool bWalk = false;
  Slot slots[P] = {};
  Span anyRows = {};
  std::uint32_t nRows = 0;
  std::uint16_t rows[M] = {};

  static constexpr int Shift() {
    int nShift = 64;
    for (std::size_t n = P; n > 1; n /= 2) --nShift;
    return nShift;
  }
  constexpr Span Append(const stEventMapEntry (&table)[N], int nClass, int nId) {
    Span span{nRows, nRows};
    for (std::size_t k = 0; k < RowCount(table); ++k) {
      if (Matches(table[k], nClass, nId)) rows[nRows++] = static_cast<std::uint16_t>(k);
    }
    span.nEnd = nRows;
    return span;
  }
  constexpr void Insert(std::uint64_t nKey, Span span) {
    std::uint32_t i = SlotOf(nKey, Shift());
    while (slots[i].nKey != 0) i = (i + 1) & static_cast<std::uint32_t>(P - 1);
    slots[i] = {nKey, span};
  }
  constexpr stEventMapIndex View() const {
    return {bWalk, Shift(), static_cast<std::uint32_t>(P - 1), slots, anyRows, rows};
  }
};

template <std::size_t M, std::size_t P, std::size_t N>
constexpr TIndexData<N, M, P> BuildIndex(const stEventMapEntry (&table)[N]) {
  static_assert(N >= 1 && N < 65536, "an event map holds its end row and fewer than 65535 others");
  TIndexData<N, M, P> index{};
  if (Walks(table)) {
    index.bWalk = true;
    return index;
  }
  index.anyRows = index.Append(table, 0, 0);
  for (std::size_t k = 0; k < RowCount(table); ++k) {
    if (StartsKey(table, k)) {
      index.Insert(Key(table[k].nClass, table[k].nId), index.Append(table, table[k].nClass, table[k].nId));
    }
  }
  return index;
}

// The index of a table of static storage whose only null row is its last.
template <const auto& kTable>
struct TIndexOf {
  static_assert(kTable[sizeof kTable / sizeof kTable[0] - 1].pfnHandler == nullptr, "the table ends with its end row");
  static constexpr auto kData = BuildIndex<RowListSize(kTable), SlotCount(kTable)>(kTable);
  static constexpr stEventMapIndex kIndex = kData.View();
};

}  // namespace eventmap_index
