#pragma once
// Lookups by key that cost the same however many rows a table has: a flat
// open-addressing map from a 32-bit key to a value, and on it the index of a
// host record table (the first row of each key, as IRecordTable::Find
// answers). Both are built once from the rows and only read afterwards; the
// owner rebuilds them whenever it fetches its tables again, since the host
// never says when a table it handed out changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/data/RecordTable.h"

// The spread of a key over the slots; a key type of its own brings its own
// KeyHash, found beside the type.
inline std::uint32_t KeyHash(std::uint32_t nKey) { return nKey * 0x9E3779B1u; }
inline std::uint32_t KeyHash(std::uint64_t nKey) { return static_cast<std::uint32_t>((nKey * 0x9E3779B97F4A7C15ull) >> 32); }

template <class V, class K = std::uint32_t>
class TKeyIndex {
 public:
  void Clear() {
    m_slots.clear();
    m_nShift = 32;
    m_nCount = 0;
  }
  // Room for nCount keys without growing; drops what the index held.
  void Reserve(std::size_t nCount) {
    std::size_t nSlots = 16;
    m_nShift = 28;
    while (nSlots < 2 * nCount) nSlots *= 2, --m_nShift;
    m_slots.assign(nSlots, stSlot());
    m_nCount = 0;
  }
  // Adds the key unless it is there already (the first value of a key
  // stays); false when it was there.
  bool Insert(const K& nKey, const V& value) {
    if (2 * (m_nCount + 1) > m_slots.size()) Grow();
    stSlot& slot = m_slots[IndexOf(nKey)];
    if (slot.bUsed) return false;
    slot.bUsed = true;
    slot.nKey = nKey;
    slot.value = value;
    ++m_nCount;
    return true;
  }
  const V* Find(const K& nKey) const {
    if (m_slots.empty()) return nullptr;
    const stSlot& slot = m_slots[IndexOf(nKey)];
    return slot.bUsed ? &slot.value : nullptr;
  }
  V* Find(const K& nKey) { return const_cast<V*>(static_cast<const TKeyIndex*>(this)->Find(nKey)); }
  std::size_t Size() const { return m_nCount; }

 private:
  struct stSlot {
    K nKey{};
    bool bUsed = false;
    V value{};
  };
  // The slot of the key, or the free slot where it would go.
  std::size_t IndexOf(const K& nKey) const {
    const std::size_t nMask = m_slots.size() - 1;
    std::size_t i = KeyHash(nKey) >> m_nShift;
    while (m_slots[i].bUsed && !(m_slots[i].nKey == nKey)) i = (i + 1) & nMask;
    return i;
  }
  void Grow() {
    std::vector<stSlot> old;
    old.swap(m_slots);
    Reserve(old.size() < 8 ? 8 : old.size());
    for (const stSlot& slot : old) {
      if (slot.bUsed) Insert(slot.nKey, slot.value);
    }
  }

  std::vector<stSlot> m_slots;
  int m_nShift = 32;
  std::size_t m_nCount = 0;
};

// The first row of each key of a host table, keyed by the row's first 1, 2
// or 4 bytes (little-endian). Keys the width cannot hold are passed to the
// host's own Find, so every answer is the one the table gives.
class CRecordIndex {
 public:
  // Indexes the table's rows now; a null table, a key wider than its rows
  // or a width other than 1, 2 and 4 leaves an index that finds nothing.
  void Build(IRecordTable* pTable, int nKeyWidth) {
    m_pTable = nullptr;
    m_rows.Clear();
    if (pTable == nullptr || (nKeyWidth != 1 && nKeyWidth != 2 && nKeyWidth != 4)) return;
    m_pTable = pTable;
    m_nKeyWidth = nKeyWidth;
    const int nRowSize = pTable->GetRowSize();
    if (nRowSize < nKeyWidth) return;
    const int nCount = pTable->GetCount();
    m_rows.Reserve(nCount > 0 ? static_cast<std::size_t>(nCount) : 0);
    for (int i = 0; i < nCount; ++i) {
      const unsigned char* pRow = static_cast<const unsigned char*>(pTable->GetAt(i));
      if (pRow == nullptr) continue;
      std::uint32_t nKey = 0;
      for (int b = 0; b < nKeyWidth; ++b) nKey |= static_cast<std::uint32_t>(pRow[b]) << (8 * b);
      m_rows.Insert(nKey, pRow);
    }
  }
  void Clear() {
    m_pTable = nullptr;
    m_rows.Clear();
  }
  IRecordTable* Table() const { return m_pTable; }
  // The first row whose key is nKey, or null.
  const void* Find(int nKey) const {
    if (m_pTable == nullptr) return nullptr;
    const std::uint32_t nUnsigned = static_cast<std::uint32_t>(nKey);
    if (m_nKeyWidth < 4 && nUnsigned >> (8 * m_nKeyWidth) != 0) return m_pTable->Find(nKey, m_nKeyWidth);
    const void* const* ppRow = m_rows.Find(nUnsigned);
    return ppRow != nullptr ? *ppRow : nullptr;
  }

 private:
  IRecordTable* m_pTable = nullptr;
  int m_nKeyWidth = 4;
  TKeyIndex<const void*> m_rows;
};
