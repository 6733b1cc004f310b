// The role list the account login hands over, and a newly created role.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "protocol/Keys.h"
#include "host/net/ConnModule.h"
#include "host/net/DownloadLogic.h"
#include "host/ui/DrawDevice.h"
#include "protocol/Keys.h"
#include "host/libs/ImageLib.h"
#include "host/data/RecordTable.h"
#include "login/account/AccountLogin.h"
#include "login/text/CharStr.h"
#include "login/manager/LoginMgr.h"

namespace {
constexpr std::size_t kRoleEntrySize = 6146;
constexpr int kRoleEntries = 12;
constexpr std::size_t kRoleListBlockSize = 73795;
constexpr std::size_t kLookItemSize = 319;
constexpr int kLookItems = 19;
constexpr std::size_t kLookNumberAt = 51;
constexpr const char* kSource = ".\\RoleList";

// The role-look table's record: profession (0 = any), body type, hidden
// flag, valid flag, then the look number as decimal text.
constexpr std::size_t kLookProf = 32;
constexpr std::size_t kLookBody = 33;
constexpr std::size_t kLookHidden = 38;
constexpr std::size_t kLookValid = 47;
constexpr std::size_t kLookNumber = 48;

// The last-login block's tail.
constexpr std::size_t kPrivilegeAt = 73754;
constexpr std::size_t kPrevTimeAt = 73755;
constexpr std::size_t kPrevAddrAt = 73759;
constexpr std::size_t kCurAddrAt = 73787;
constexpr std::size_t kCurTimeAt = 73791;

std::string Dotted(const CByteReader& block, std::size_t nOffset) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%u.%u.%u.%u", block.U8(nOffset), block.U8(nOffset + 1), block.U8(nOffset + 2),
                block.U8(nOffset + 3));
  return sz;
}

// A role entry read into a record; false when it does not name a usable role.
bool ReadRoleEntry(const CByteReader& entry, stRoleInfo& role, bool bWithLooks) {
  role = stRoleInfo();
  // A name that fills all 32 bytes loses its end, never half a character.
  const std::string strName = entry.TextString(0, 32);
  TruncateText(role.szName, static_cast<int>(sizeof role.szName) - 1,
               reinterpret_cast<const unsigned char*>(strName.c_str()), false);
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
}  // namespace

int CLoginMgr::OnRoleList(stEvent* pEvent) {
  const CByteReader block(reinterpret_cast<const void*>(pEvent->nParam1), pEvent->nParam1 ? kRoleListBlockSize : 0);
  if (pEvent->nParam1 != 0) {
    const unsigned char nLevel = block.U8(kPrivilegeAt);
    SetGmMode(nLevel != 0);
    SetGmLevel(nLevel);
  }
  m_nCurRoleIndex = 0;
  if (pEvent->nParam1 != 0) {
    ComposeLastLogin(block);
    m_roles.clear();
    const int nCount = CByteReader::ClampCount(block.I16(0), kRoleEntries);
    for (int i = 0; i < nCount; ++i) {
      stRoleInfo role;
      if (ReadRoleEntry(block.Sub(2 + static_cast<std::size_t>(i) * kRoleEntrySize, kRoleEntrySize), role, true)) {
        m_roles.push_back(role);
      }
    }
    int nBest = -1;
    for (std::size_t i = 0; i < m_roles.size(); ++i) {
      if (nBest == -1 || m_roles[i].nLastLogin > m_roles[static_cast<std::size_t>(nBest)].nLastLogin) {
        nBest = static_cast<int>(i);
      }
    }
    if (nBest >= 0) m_nCurRoleIndex = nBest;
  }
  if (m_roles.empty()) {
    if (IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr) {
      pMgr->PostEventTo(GetId(), keys::kDownloadLogic, 6200, 2, 1, 25, 0, 0, false);
    }
  }
  return 1;
}

int CLoginMgr::OnNewRole(stEvent* pEvent) {
  if (pEvent->nParam1 == 0) return 1;
  const CByteReader entry(reinterpret_cast<const void*>(pEvent->nParam1), kRoleEntrySize);
  stRoleInfo role;
  ReadRoleEntry(entry, role, false);
  m_roles.push_back(role);
  m_nCurRoleIndex = static_cast<int>(m_roles.size()) - 1;
  return 1;
}

// --- the last-login information ---

std::string CLoginMgr::RelativeLoginText(std::int64_t nNow, std::int64_t nThen) {
  const std::time_t tNow = static_cast<std::time_t>(nNow), tThen = static_cast<std::time_t>(nThen);
  std::tm now{}, then{};
  if (localtime_r(&tNow, &now) == nullptr || localtime_r(&tThen, &then) == nullptr) return std::string();
  if (then.tm_year + 1900 <= 1970) return std::string();
  std::string out;
  if (then.tm_year < now.tm_year) {
    out = MV_TEXT("往年");
  } else if (then.tm_year == now.tm_year) {
    const int nDays = now.tm_yday - then.tm_yday;
    if (nDays == 0) {
      out = MV_TEXT("今天");
    } else if (nDays == 1) {
      out = MV_TEXT("昨天");
    } else if (nDays == 2) {
      out = MV_TEXT("前天");
    } else if (nDays >= 3 && nDays <= 29) {
      out = MV_TEXT("几天前");
    } else if (nDays > 30) {
      out = MV_TEXT("很久以前");
    }
  }
  char szTime[64] = {};
  std::strftime(szTime, sizeof szTime, MV_TEXT(" %Y-%m-%d %H:%M"), &then);
  return out + szTime + "\n";
}

void CLoginMgr::ComposeLastLogin(const CByteReader& block) {
  m_strExtraText.clear();
  const std::string strPrevAddr = Dotted(block, kPrevAddrAt);
  const std::string strCurAddr = Dotted(block, kCurAddrAt);
  const std::string strPrev = IpLocationText(strPrevAddr.c_str());
  const std::string strCur = IpLocationText(strCurAddr.c_str());
  m_bLoginPlaceChanged = strPrev != strCur;
  if (strPrev.empty() && strCur.empty()) {
    m_bLoginPlaceChanged = block.U8(kPrevAddrAt) != block.U8(kCurAddrAt) ||
                           block.U8(kPrevAddrAt + 1) != block.U8(kCurAddrAt + 1);
  }
  if (CAccountLogin* pAccount = CAccountLogin::GetSingleton()) {
    m_nNetBarLevel = pAccount->QueryNetBarLevel(strCurAddr.c_str());
  }
  if (IConnModule* pConn = FindConnModule()) pConn->SetNetBarLevel(GetNetBarLevel());
  const char* szNoPlace = MV_TEXT("未知地点");
  const char* szPrefix = MV_TEXT("（");
  const char* szSuffix = MV_TEXT("）\n");
  const std::uint32_t nPrevTime = block.U32(kPrevTimeAt);
  const std::uint32_t nCurTime = block.U32(kCurTimeAt);
  if (nPrevTime != 0) {
    m_strExtraText += MV_TEXT("上次登录：");
    m_strExtraText += RelativeLoginText(nCurTime, nPrevTime);
    m_strExtraText += MV_TEXT("登录地点：");
    m_strExtraText += strPrev.empty() ? szNoPlace : strPrev;
    m_strExtraText += szPrefix + strPrevAddr + szSuffix;
  }
  m_strExtraText += MV_TEXT("本次登录地点：");
  m_strExtraText += strCur.empty() ? szNoPlace : strCur;
  m_strExtraText += szPrefix + strCurAddr + szSuffix;
  if (nCurTime == 0) m_strExtraText.clear();
}

// --- the role-look table ---

template <class F>
void CLoginMgr::ForEachRoleLook(int nBodyType, int nProf, F fnVisit) {
  if (m_pRoleLookTable == nullptr) return;
  const std::size_t nRowSize = static_cast<std::size_t>(m_pRoleLookTable->GetRowSize() > 0 ? m_pRoleLookTable->GetRowSize() : 0);
  const int nCount = m_pRoleLookTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CByteReader row(m_pRoleLookTable->GetAt(i), nRowSize);
    const int nRowProf = row.I8(kLookProf);
    if (row.I8(kLookBody) != nBodyType || (nRowProf != 0 && nRowProf != nProf)) continue;
    if (!fnVisit(row)) return;
  }
}

const unsigned char* CLoginMgr::NthRoleLook(bool bSkipHidden, int nBodyType, int nProf, int n) {
  const unsigned char* pFound = nullptr;
  int nSeen = 0;
  ForEachRoleLook(nBodyType, nProf, [&](const CByteReader& row) {
    if (bSkipHidden && row.U8(kLookHidden) != 0) return true;
    if (nSeen++ == n) {
      pFound = row.Data();
      return false;
    }
    return true;
  });
  return pFound;
}

int CLoginMgr::RoleLookNumber(const unsigned char* pRow) const {
  if (pRow == nullptr || m_pRoleLookTable == nullptr) return 0;
  const CByteReader row(pRow, static_cast<std::size_t>(m_pRoleLookTable->GetRowSize()));
  return std::atoi(row.TextString(kLookNumber, row.Size() > kLookNumber ? row.Size() - kLookNumber : 0).c_str());
}

int CLoginMgr::CountRoleLooks(int nBodyType, int nProf) {
  int nCount = 0;
  ForEachRoleLook(nBodyType, nProf, [&](const CByteReader& row) {
    if (row.U8(kLookHidden) == 0) ++nCount;
    return true;
  });
  return nCount;
}

const char* CLoginMgr::GetRoleLookEntry(bool bSkipHidden, int nBodyType, int nProf, int n) {
  const unsigned char* pRow = n >= 0 ? NthRoleLook(bSkipHidden, nBodyType, nProf, n) : nullptr;
  // The entry is the valid flag and the text after it: rows too short to
  // hold them have none.
  if (pRow == nullptr || m_pRoleLookTable->GetRowSize() <= static_cast<int>(kLookNumber)) return nullptr;
  return reinterpret_cast<const char*>(pRow + kLookValid);
}

int CLoginMgr::FindRoleLookIndex(int nBodyType, int nProf, int nNumber) {
  if (m_pRoleLookTable == nullptr) {
    ReportFailedCheck(m_pKernel, kSource, __LINE__);
    return -1;
  }
  int nPosition = 0, nFound = -1;
  ForEachRoleLook(nBodyType, nProf, [&](const CByteReader& row) {
    if (row.U8(kLookValid) == 0) return true;
    if (RoleLookNumber(row.Data()) == nNumber) {
      nFound = nPosition;
      return false;
    }
    ++nPosition;
    return true;
  });
  return nFound;
}

IImage* CLoginMgr::GetRolePortrait(int nKey, int nNumber) {
  auto it = m_portraits.find(nKey);
  if (it != m_portraits.end()) return it->second;
  if (FindQuiet<IModule>(keys::kDisplay) == nullptr) return nullptr;
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, MV_TEXT("res\\uires\\login\\portrait_%d.tga"), nNumber);
  auto* pDraw = FindQuiet<IDrawDevice>(MV_KEY(kDrawDevice));
  IImage* pImage = CreateIImageByPath(pDraw, szPath, 0, 0, 0);
  m_portraits[nKey] = pImage;
  return pImage;
}
