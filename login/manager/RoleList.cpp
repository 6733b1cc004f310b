// The role list: the role list block the account login hands over, a
// newly created role, and the operations on the roles.
#include "login/manager/RoleList.h"

#include <cstring>

#include "framework/kernel.h"
#include "login/manager/LoginMgr.h"
#include "protocol/login/Messages.h"

namespace {
constexpr std::size_t kLookItemSize = 319;
constexpr int kLookItems = 19;
constexpr std::size_t kLookNumberAt = 51;

// A role entry read into a record; false when it does not name a usable role.
bool ReadRoleEntry(const CByteReader& entry, stRoleInfo& role, bool bWithLooks) {
  role = stRoleInfo();
  // The name field is read by its width: a name of 32 bytes has no
  // terminator and is kept whole.
  const std::string strName = entry.TextString(0, sizeof role.szName);
  std::memcpy(role.szName, strName.data(), strName.size());
  role.nRoleIdLow = entry.U32(32);
  role.nRoleIdHigh = entry.U32(36);
  role.nValue40 = entry.I32(40);
  role.nZoneNumber = entry.I8(44);
  role.nCurZoneId = entry.I8(45);
  role.nLevel = entry.I16(46);
  role.nProfession = entry.I8(48);
  role.nBodyType = entry.I8(49);
  role.nLastLogin = entry.I32(6124);
  role.nMapId = entry.U16(6142);
  role.nThirdChoice = entry.U8(6144);
  CLoginMgr* pLogin = CLoginMgr::GetSingleton();
  if (pLogin != nullptr) {
    role.nLookIndex = pLogin->FindRoleLookIndex(role.nBodyType, role.nProfession, entry.I32(kLookNumberAt)) + 1;
  }
  if (bWithLooks) {
    const int nItems = CByteReader::ClampCount(entry.I32(55), kLookItems);
    for (int j = 0; j < nItems; ++j) {
      const std::size_t nItem = 59 + static_cast<std::size_t>(j) * kLookItemSize;
      if (entry.U8(nItem + 186) != 0 && entry.I32(nItem + 187) <= 0) continue;
      role.nParts[j] = entry.I32(nItem + 8);
      role.nColours[j] = entry.I8(nItem + 29);
    }
    role.nModelValue = entry.I16(6120);
    role.nFightCap = entry.I32(6128);
    role.nPrivilege = entry.U8(6145);
  }
  const bool bNoId = (role.nRoleIdLow == 0 && role.nRoleIdHigh == 0) ||
                     (role.nRoleIdLow == 0xFFFFFFFFu && role.nRoleIdHigh == 0xFFFFFFFFu);
  return role.szName[0] != 0 && !bNoId && role.nLastLogin > 0 && role.nLevel > 0 &&
         (role.nBodyType == 1 || role.nBodyType == 2);
}

// The name field compared by its width; a longer name is never a match.
bool HasName(const stRoleInfo& role, const char* szName) {
  return strnlen(szName, sizeof role.szName + 1) <= sizeof role.szName &&
         std::strncmp(role.szName, szName, sizeof role.szName) == 0;
}
}  // namespace

void CRoleList::ReadBlock(const CByteReader& block) {
  m_roles.clear();
  const int nCount = CByteReader::ClampCount(block.I16(0), static_cast<int>(login_msg::kMaxRoles));
  for (int i = 0; i < nCount; ++i) {
    stRoleInfo role;
    if (ReadRoleEntry(block.Sub(2 + static_cast<std::size_t>(i) * login_msg::kRoleEntrySize, login_msg::kRoleEntrySize),
                      role, true)) {
      m_roles.push_back(role);
    }
  }
  int nBest = -1;
  for (std::size_t i = 0; i < m_roles.size(); ++i) {
    if (nBest == -1 || m_roles[i].nLastLogin > m_roles[static_cast<std::size_t>(nBest)].nLastLogin) {
      nBest = static_cast<int>(i);
    }
  }
  if (nBest >= 0) m_nCur = nBest;
}

void CRoleList::AddEntry(const CByteReader& entry) {
  stRoleInfo role;
  ReadRoleEntry(entry, role, false);
  m_roles.push_back(role);
  m_nCur = static_cast<int>(m_roles.size()) - 1;
}

void CRoleList::Set(std::vector<stRoleInfo> roles, int nCurIndex) {
  m_roles = std::move(roles);
  m_nCur = nCurIndex;
}

int CRoleList::PickLatest() const {
  int nBest = -1;
  std::int32_t nBestTime = 0;
  for (std::size_t i = 0; i < m_roles.size(); ++i) {
    // While the best is 0 every later role replaces it.
    if (nBest == -1 || nBestTime == 0 || m_roles[i].nLastLogin > nBestTime) {
      nBest = static_cast<int>(i);
      nBestTime = m_roles[i].nLastLogin;
    }
  }
  return nBest;
}

int CRoleList::CurIndex() {
  if (m_nCur < 0 || m_nCur >= static_cast<int>(m_roles.size())) m_nCur = PickLatest();
  return m_nCur;
}

stRoleInfo* CRoleList::Get(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_roles.size())) return nullptr;
  return &m_roles[static_cast<std::size_t>(nIndex)];
}

void CRoleList::SetTop(int n) {
  if (n <= 0) {
    m_nTop = 0;
  } else {
    const int nMax = Count() - 3;
    m_nTop = n < nMax ? n : nMax;
  }
}

bool CRoleList::Delete(const char* szName) {
  if (szName == nullptr) return false;
  for (auto it = m_roles.begin(); it != m_roles.end(); ++it) {
    if (HasName(*it, szName)) {
      m_roles.erase(it);
      m_nCur = PickLatest();
      return true;
    }
  }
  return false;
}

const stRoleInfo* CRoleList::Find(const char* szName) const {
  if (szName == nullptr) return nullptr;
  for (const stRoleInfo& role : m_roles) {
    if (HasName(role, szName)) {
      return &role;
    }
  }
  return nullptr;
}
