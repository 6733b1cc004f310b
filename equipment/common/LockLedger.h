#pragma once
// The bag cells a tool has locked (reserved) for the operation it
// prepares. Every lock goes through the ledger, and the ledger releases
// them all on every way out: a close, a clear, a finished operation and
// the module's release.
#include <vector>

class IItemContainer;

class CLockLedger {
 public:
  CLockLedger() = default;
  ~CLockLedger() = default;  // the container may be gone by then: ReleaseAll at (2, 4)
  CLockLedger(const CLockLedger&) = delete;
  CLockLedger& operator=(const CLockLedger&) = delete;

  // The container the cells are locked in (the bag); changing it releases
  // what was locked in the old one.
  void SetContainer(IItemContainer* pContainer);

  // Locks nAmount of the cell (a cell locked already takes the new
  // amount). False when there is no container or no such cell.
  bool Lock(int nIndex, int nAmount);
  void Unlock(int nIndex);
  void ReleaseAll();
  bool Holds(int nIndex) const;
  bool IsEmpty() const { return m_cells.empty(); }
  int Count() const { return static_cast<int>(m_cells.size()); }

 private:
  IItemContainer* m_pContainer = nullptr;
  std::vector<int> m_cells;
};
