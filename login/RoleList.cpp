// The role list the account login hands over, and a newly created role.
#include <cstring>

#include "host/HostKeys.h"
#include "host/DownloadLogic.h"
#include "login/LoginMgr.h"

namespace {
// Entries follow a 2-byte count: 2 + 12 * 6146 = 73754, which is the offset of the level byte read
// in OnRoleList.
constexpr std::size_t kRoleEntrySize = 6146;
constexpr int kRoleEntries = 12;
constexpr std::size_t kRoleListBlockSize = 73795;
constexpr std::size_t kLookItemSize = 319;
constexpr int kLookItems = 19;

// A role entry read into a record; false when it does not name a usable role.
bool ReadRoleEntry(const CByteReader& entry, stRoleInfo& role, bool bWithLooks) {
  // The record is zeroed first, so copying at most 31 name bytes leaves it terminated.
  role = stRoleInfo();
  const std::string strName = entry.TextString(0, 32);
  std::memcpy(role.szName, strName.data(), strName.size() < 31 ? strName.size() : 31);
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
  if (bWithLooks) {
    const int nItems = CByteReader::ClampCount(entry.I32(55), kLookItems);
    for (int j = 0; j < nItems; ++j) {
      // Look items start at byte 59: item 2 is at 59 + 2 * 319 = 697 and its part id at 705. All
      // 19 end at 6120, where the model value begins.
      const std::size_t nItem = 59 + static_cast<std::size_t>(j) * kLookItemSize;
      // A skipped item keeps its slot with part and colour 0, so later items do not move up.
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
}  // namespace

int CLoginMgr::OnRoleList(stEvent* pEvent) {
  const CByteReader block(reinterpret_cast<const void*>(pEvent->nParam1), pEvent->nParam1 ? kRoleListBlockSize : 0);
  if (pEvent->nParam1 != 0) {
    const unsigned char nLevel = block.U8(73754);
    SetGmMode(nLevel != 0);
    SetGmLevel(nLevel);
  }
  m_nCurRoleIndex = 0;
  if (pEvent->nParam1 != 0) {
    m_roles.clear();
    // The count comes from the block, so it is clamped to 12 to keep every entry inside it.
    const int nCount = CByteReader::ClampCount(block.I16(0), kRoleEntries);
    for (int i = 0; i < nCount; ++i) {
      stRoleInfo role;
      if (ReadRoleEntry(block.Sub(2 + static_cast<std::size_t>(i) * kRoleEntrySize, kRoleEntrySize), role, true)) {
        m_roles.push_back(role);
      }
    }
    int nBest = -1;
    for (std::size_t i = 0; i < m_roles.size(); ++i) {
      // The role with the latest login becomes current. The strict comparison keeps the earlier
      // one on a tie: times 50, 90, 90 choose index 1.
      if (nBest == -1 || m_roles[i].nLastLogin > m_roles[static_cast<std::size_t>(nBest)].nLastLogin) {
        nBest = static_cast<int>(i);
      }
    }
    if (nBest >= 0) m_nCurRoleIndex = nBest;
  }
  // This also runs for an event without a block, when the roles kept from before are empty.
  if (m_roles.empty()) {
    if (IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr) {
      pMgr->PostEventTo(GetId(), host_keys::kDownloadLogic, 6200, 2, 1, 25, 0, 0, false);
    }
  }
  return 1;
}

int CLoginMgr::OnNewRole(stEvent* pEvent) {
  if (pEvent->nParam1 == 0) return 1;
  const CByteReader entry(reinterpret_cast<const void*>(pEvent->nParam1), kRoleEntrySize);
  stRoleInfo role;
  // The result is not used: the new role is appended even if it fails the usable-role test, for
  // instance with no last login yet. Its looks, model value, fight cap and privilege stay 0.
  ReadRoleEntry(entry, role, false);
  m_roles.push_back(role);
  m_nCurRoleIndex = static_cast<int>(m_roles.size()) - 1;
  return 1;
}
