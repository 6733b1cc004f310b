#pragma once
// The role list the login manager holds: the roles of the account (the
// contract's stRoleInfo records), the current one, and the first shown on
// the selection screen.
#include <vector>

#include "contracts/Logonry.h"
#include "framework/ByteReader.h"

class CRoleList {
 public:
  // The usable roles of a role list block, the one logged in last current.
  void ReadBlock(const CByteReader& block);
  // A new role's entry (the creation reply), made current.
  void AddEntry(const CByteReader& entry);
  void Set(std::vector<stRoleInfo> roles, int nCurIndex);
  void SetCurIndex(int n) { m_nCur = n; }

  int Count() const { return static_cast<int>(m_roles.size()); }
  bool Empty() const { return m_roles.empty(); }
  stRoleInfo* Get(int nIndex);
  // The current role's index; out of range it becomes the latest role.
  int CurIndex();
  // The current role as the index stands, or null.
  stRoleInfo* Current() { return Get(m_nCur); }
  // The first role shown: 0 to three below the count.
  void SetTop(int n);
  int Top() const { return m_nTop; }
  // Removes the role of that name (the latest becomes current).
  bool Delete(const char* szName);
  const stRoleInfo* Find(const char* szName) const;

 private:
  int PickLatest() const;

  std::vector<stRoleInfo> m_roles;
  int m_nCur = 0;
  int m_nTop = 0;
};
