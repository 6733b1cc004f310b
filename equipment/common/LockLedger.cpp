/*
 * Remembers which cells it has reserved in one container, each index once, so that a release sets
 * exactly those back to 0 and leaves other reservations alone.
 */
#include "equipment/common/LockLedger.h"

#include <algorithm>

#include "host/data/ItemSystem.h"

void CLockLedger::SetContainer(IItemContainer* pContainer) {
  if (pContainer == m_pContainer) return;
  // Has to run before the pointer changes: the indices in m_cells mean cells of the old container.
  ReleaseAll();
  m_pContainer = pContainer;
}

bool CLockLedger::Lock(int nIndex, int nAmount) {
  if (m_pContainer == nullptr || nIndex < 0 || nIndex >= m_pContainer->GetSize()) return false;
  m_pContainer->SetReserved(nIndex, nAmount);
  if (!Holds(nIndex)) m_cells.push_back(nIndex);
  return true;
}

void CLockLedger::Unlock(int nIndex) {
  auto it = std::find(m_cells.begin(), m_cells.end(), nIndex);
  if (it == m_cells.end()) return;
  m_cells.erase(it);
  if (m_pContainer != nullptr) m_pContainer->SetReserved(nIndex, 0);
}

void CLockLedger::ReleaseAll() {
  if (m_pContainer != nullptr) {
    for (int nIndex : m_cells) m_pContainer->SetReserved(nIndex, 0);
  }
  m_cells.clear();
}

bool CLockLedger::Holds(int nIndex) const { return std::find(m_cells.begin(), m_cells.end(), nIndex) != m_cells.end(); }
