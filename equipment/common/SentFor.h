#pragma once
// The bag item a request (or a confirmation) was made for: its cell and
// its unique id. A late reply or answer acts only while the dialog still
// shows that item; another item in the same cell is not it.
#include <cstdint>

#include "host/data/ItemSystem.h"

class CSentFor {
 public:
  // Remembers the item of the cell; a null item forgets.
  void Set(int nIndex, IItemInstance* pItem) {
    m_bActive = pItem != nullptr;
    m_nIndex = pItem != nullptr ? nIndex : -1;
    m_nUid = pItem != nullptr ? pItem->GetUid() : 0;
  }
  void Clear() { Set(-1, nullptr); }
  bool IsSet() const { return m_bActive; }
  bool Matches(int nIndex, IItemInstance* pItem) const {
    return m_bActive && pItem != nullptr && nIndex == m_nIndex && pItem->GetUid() == m_nUid;
  }

 private:
  bool m_bActive = false;
  int m_nIndex = -1;
  std::int64_t m_nUid = 0;
};
