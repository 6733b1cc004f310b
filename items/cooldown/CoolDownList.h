#pragma once
// A list of running cool-downs in the order they started. Every cell drawn
// searches it by id and owner, several times a frame, while it changes only
// when a cool-down starts or ends: so it keeps an index from (id, owner) to
// the first of its entries, each entry linked to the next one of the same
// key, rebuilt on the first search after an entry went.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/RecordIndex.h"
#include "items/cooldown/CoolDownSweep.h"

struct stCoolDown {
  int nSource = 0;            // the cast serial that started it; 0 from the server
  std::int64_t nOwnerId = 0;  // for group 7 the player's id
  int nId = 0;                // skill id or group id
  std::uint32_t nStart = 0;   // tick
  std::int64_t nLength = 0;   // ms
};

struct stCoolDownKey {
  int nId = 0;
  std::int64_t nOwner = 0;
  bool operator==(const stCoolDownKey& other) const { return nId == other.nId && nOwner == other.nOwner; }
};
// True when b ends strictly later than a (end ticks compared across the wrap).
inline bool EndsLater(const stCoolDown& b, const stCoolDown& a) {
  const std::uint32_t nEndA = a.nStart + static_cast<std::uint32_t>(a.nLength);
  const std::uint32_t nEndB = b.nStart + static_cast<std::uint32_t>(b.nLength);
  return static_cast<std::int32_t>(nEndB - nEndA) > 0;
}

// What the queries compute of an entry's length, once per entry: the
// length in single precision and the sweep speed it gives.
struct stCoolDownTiming {
  float fLength = 0;
  float fSpeed = 0;
};

inline std::uint32_t KeyHash(const stCoolDownKey& key) {
  const std::uint64_t n = static_cast<std::uint64_t>(key.nOwner) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.nId);
  return static_cast<std::uint32_t>((n * 0x9E3779B97F4A7C15ull) >> 32);
}

class CCoolDownList {
 public:
  std::size_t Size() const { return m_entries.size(); }
  const stCoolDown& operator[](std::size_t i) const { return m_entries[i]; }
  // An entry to change in place: the index is made afresh afterwards.
  stCoolDown& Mutable(std::size_t i) {
    m_bIndexed = false;
    return m_entries[i];
  }
  std::vector<stCoolDown>::const_iterator begin() const { return m_entries.begin(); }
  std::vector<stCoolDown>::const_iterator end() const { return m_entries.end(); }

  void Add(const stCoolDown& entry) {
    m_entries.push_back(entry);
    if (m_bIndexed) Link(m_entries.size() - 1);
  }
  void EraseAt(std::size_t i) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    m_bIndexed = false;
  }
  void Clear() {
    m_entries.clear();
    m_bIndexed = false;
  }
  // Removes every entry the predicate takes, keeping the order.
  template <class Pred>
  void EraseIf(Pred pred) {
    const auto it = std::remove_if(m_entries.begin(), m_entries.end(), pred);
    if (it == m_entries.end()) return;
    m_entries.erase(it, m_entries.end());
    m_bIndexed = false;
  }
  // The first entry of the id and owner, or -1.
  std::ptrdiff_t Find(int nId, std::int64_t nOwner) const {
    const stChain* pChain = ChainOf({nId, nOwner});
    return pChain != nullptr ? static_cast<std::ptrdiff_t>(pChain->nFirst) : -1;
  }
  const stCoolDown* FindEntry(int nId, std::int64_t nOwner) const {
    const std::ptrdiff_t i = Find(nId, nOwner);
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)];
  }
  // The timing of an entry FindEntry or LatestEndingOf gave, valid as the entry is.
  const stCoolDownTiming& TimingOf(const stCoolDown* pEntry) const {
    return m_timing[static_cast<std::size_t>(pEntry - m_entries.data())];
  }
  // Of the entries of the n keys (at most four) with a length, the one that
  // ends latest, taken in the list's order (a later entry replaces an
  // earlier one only when it ends strictly later); null when none. For one
  // key it is kept with the key as entries come.
  const stCoolDown* LatestEndingOf(const stCoolDownKey* pKeys, int n) const {
    bool bOneKey = n > 0;
    for (int k = 1; k < n && bOneKey; ++k) bOneKey = pKeys[k] == pKeys[0];
    if (bOneKey) {
      const stChain* pChain = ChainOf(pKeys[0]);
      return pChain != nullptr && pChain->nLatest != kEnd ? &m_entries[pChain->nLatest] : nullptr;
    }
    const stCoolDown* pLatest = nullptr;
    ForEachOf(pKeys, n, [&](const stCoolDown& entry) {
      if (entry.nLength != 0 && (pLatest == nullptr || EndsLater(entry, *pLatest))) pLatest = &entry;
    });
    return pLatest;
  }
  // Calls f for each entry whose id and owner are one of the n keys (at
  // most four), in the list's order.
  template <class F>
  void ForEachOf(const stCoolDownKey* pKeys, int n, F f) const {
    constexpr int kMaxKeys = 4;
    std::uint32_t anAt[kMaxKeys];
    int nChains = 0;
    for (int k = 0; k < n && k < kMaxKeys; ++k) {
      const stChain* pChain = std::find(pKeys, pKeys + k, pKeys[k]) == pKeys + k ? ChainOf(pKeys[k]) : nullptr;
      if (pChain != nullptr) anAt[nChains++] = pChain->nFirst;
    }
    // The chains run in list order: the smallest head is the next entry.
    while (nChains > 0) {
      int nNext = 0;
      for (int c = 1; c < nChains; ++c) nNext = anAt[c] < anAt[nNext] ? c : nNext;
      const std::uint32_t i = anAt[nNext];
      f(m_entries[i]);
      if (m_next[i] != kEnd) {
        anAt[nNext] = m_next[i];
      } else {
        anAt[nNext] = anAt[--nChains];
      }
    }
  }

 private:
  static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
  struct stChain {
    std::uint32_t nFirst = kEnd;
    std::uint32_t nLast = kEnd;
    std::uint32_t nLatest = kEnd;  // see LatestEndingOf
  };

  const stChain* ChainOf(const stCoolDownKey& key) const {
    if (!m_bIndexed) {
      m_byKey.Reserve(m_entries.size());
      m_next.clear();
      m_timing.clear();
      for (std::size_t i = 0; i < m_entries.size(); ++i) Link(i);
      m_bIndexed = true;
    }
    return m_byKey.Find(key);
  }
  // Adds entry i, the newest, to the index.
  void Link(std::size_t i) const {
    const std::uint32_t nAt = static_cast<std::uint32_t>(i);
    m_next.push_back(kEnd);
    m_timing.push_back(TimingFor(m_entries[i].nLength));
    const stCoolDownKey key{m_entries[i].nId, m_entries[i].nOwnerId};
    const bool bCounts = m_entries[i].nLength != 0;
    if (stChain* pChain = m_byKey.Find(key)) {
      m_next[pChain->nLast] = nAt;
      pChain->nLast = nAt;
      if (bCounts && (pChain->nLatest == kEnd || EndsLater(m_entries[i], m_entries[pChain->nLatest]))) pChain->nLatest = nAt;
    } else {
      m_byKey.Insert(key, {nAt, nAt, bCounts ? nAt : kEnd});
    }
  }

  static stCoolDownTiming TimingFor(std::int64_t nLength) {
    const float fLength = static_cast<float>(nLength);
    // An entry without a length is never measured.
    return {fLength, nLength != 0 ? cooldown_sweep::kSpeedScale / fLength : 0.0f};
  }

  std::vector<stCoolDown> m_entries;
  mutable TKeyIndex<stChain, stCoolDownKey> m_byKey;
  // For each entry the next one of its key, or kEnd.
  mutable std::vector<std::uint32_t> m_next;
  // For each entry its timing.
  mutable std::vector<stCoolDownTiming> m_timing;
  mutable bool m_bIndexed = false;
};
