#pragma once
// A list of running cool-downs in the order they started. Every cell drawn
// searches it by id, several times a frame, while it changes only when a
// cool-down starts or ends: so it keeps an index from id to the entries'
// positions, rebuilt on the first search after an entry went.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct stCoolDown {
  int nSource = 0;            // the cast serial that started it; 0 from the server
  std::int64_t nOwnerId = 0;  // for group 7 the player's id
  int nId = 0;                // skill id or group id
  std::uint32_t nStart = 0;   // tick
  std::int64_t nLength = 0;   // ms
};

class CCoolDownList {
 public:
  std::size_t Size() const { return m_entries.size(); }
  const stCoolDown& operator[](std::size_t i) const { return m_entries[i]; }
  stCoolDown& operator[](std::size_t i) { return m_entries[i]; }
  std::vector<stCoolDown>::const_iterator begin() const { return m_entries.begin(); }
  std::vector<stCoolDown>::const_iterator end() const { return m_entries.end(); }

  void Add(const stCoolDown& entry) {
    m_entries.push_back(entry);
    if (m_bIndexed) m_byId[entry.nId].push_back(static_cast<std::uint32_t>(m_entries.size() - 1));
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
    const std::vector<std::uint32_t>* pAt = PositionsOf(nId);
    if (pAt == nullptr) return -1;
    for (std::uint32_t i : *pAt) {
      if (m_entries[i].nOwnerId == nOwner) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  stCoolDown* FindEntry(int nId, std::int64_t nOwner) {
    const std::ptrdiff_t i = Find(nId, nOwner);
    return i < 0 ? nullptr : &m_entries[static_cast<std::size_t>(i)];
  }
  // Calls f for each entry whose id is one of the n ids, in the list's
  // order.
  template <class F>
  void ForEachOf(const int* pIds, int n, F f) const {
    m_scratch.clear();
    for (int k = 0; k < n; ++k) {
      const std::vector<std::uint32_t>* pAt = PositionsOf(pIds[k]);
      if (pAt != nullptr && std::find(pIds, pIds + k, pIds[k]) == pIds + k) {
        m_scratch.insert(m_scratch.end(), pAt->begin(), pAt->end());
      }
    }
    std::sort(m_scratch.begin(), m_scratch.end());
    for (std::uint32_t i : m_scratch) f(m_entries[i]);
  }

 private:
  const std::vector<std::uint32_t>* PositionsOf(int nId) const {
    if (!m_bIndexed) {
      for (auto& entry : m_byId) entry.second.clear();
      for (std::size_t i = 0; i < m_entries.size(); ++i) m_byId[m_entries[i].nId].push_back(static_cast<std::uint32_t>(i));
      m_bIndexed = true;
    }
    auto it = m_byId.find(nId);
    return it == m_byId.end() || it->second.empty() ? nullptr : &it->second;
  }

  std::vector<stCoolDown> m_entries;
  mutable std::unordered_map<int, std::vector<std::uint32_t>> m_byId;
  mutable bool m_bIndexed = false;
  mutable std::vector<std::uint32_t> m_scratch;
};
