// The login manager's role parts: the role list block and a new role, the
// last-login text, the role-look table and the portraits.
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
#include "platform/Clock.h"
#include "protocol/login/Messages.h"

namespace {
// Turns the role list block from the server into the login state and answers questions about the
// role-look table. OnRoleList first takes the privilege level, then composes the last-login text,
// and then lets the role list read the same block. The role-look functions all rest on
// ForEachRoleLook, which filters by body type and profession; they differ in whether they pass
// over hidden or invalid rows, so their positions are not interchangeable. Portraits are loaded on
// first request and kept in a map.
constexpr const char* kSource = ".\\RoleList";

// The role-look table's record: profession (0 = any), body type, hidden
// flag, valid flag, then the look number as decimal text.
constexpr std::size_t kLookProf = 32;
constexpr std::size_t kLookBody = 33;
constexpr std::size_t kLookHidden = 38;
constexpr std::size_t kLookValid = 47;
// The text runs from here to the end of the row, directly behind the valid flag; GetRoleLookEntry
// relies on the two being neighbours.
constexpr std::size_t kLookNumber = 48;

// The last-login block's tail.
constexpr std::size_t kPrivilegeAt = 73754;
// Times and addresses take four bytes each: the previous time ends where its address starts (73755
// + 4 = 73759), and the current address ends where its time starts (73787 + 4 = 73791).
constexpr std::size_t kPrevTimeAt = 73755;
constexpr std::size_t kPrevAddrAt = 73759;
constexpr std::size_t kCurAddrAt = 73787;
constexpr std::size_t kCurTimeAt = 73791;

std::string Dotted(const CByteReader& block, std::size_t nOffset) {
  // Sixteen bytes are just enough for the longest result, four three-digit numbers with three dots
  // and the terminator.
  char sz[16];
  std::snprintf(sz, sizeof sz, "%u.%u.%u.%u", block.U8(nOffset), block.U8(nOffset + 1), block.U8(nOffset + 2),
                block.U8(nOffset + 3));
  return sz;
}
}  // namespace

int CLoginMgr::OnRoleList(stEvent* pEvent) {
  // The event carries the block's address as a number, and the sender must provide the full block
  // size behind it. With 0 the reader is empty and is not used.
  const CByteReader block(reinterpret_cast<const void*>(pEvent->nParam1), pEvent->nParam1 ? login_msg::kRoleListBlockSize : 0);
  if (pEvent->nParam1 != 0) {
    const unsigned char nLevel = block.U8(kPrivilegeAt);
    SetGmMode(nLevel != 0);
    SetGmLevel(nLevel);
  }
  m_roleList.SetCurIndex(0);
  if (pEvent->nParam1 != 0) {
    ComposeLastLogin(block);
    m_roleList.ReadBlock(block);
  }
  // An empty list has no role to take a map from, so the event that CheckRoleResources posts with
  // the role's map goes out with 1 in that place.
  if (m_roleList.Empty()) {
    if (IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr) {
      pMgr->PostEventTo(GetId(), keys::kDownloadLogic, 6200, 2, 1, 25, 0, 0, false);
    }
  }
  return 1;
}

int CLoginMgr::OnNewRole(stEvent* pEvent) {
  if (pEvent->nParam1 == 0) return 1;
  m_roleList.AddEntry(CByteReader(reinterpret_cast<const void*>(pEvent->nParam1), login_msg::kRoleEntrySize));
  return 1;
}


// --- the last-login information ---

std::string CLoginMgr::RelativeLoginText(std::int64_t nNow, std::int64_t nThen) {
  const std::time_t tNow = static_cast<std::time_t>(nNow), tThen = static_cast<std::time_t>(nThen);
  std::tm now{}, then{};
  if (!platform::LocalTime(tNow, now) || !platform::LocalTime(tThen, then)) return std::string();
  // A time of zero, meaning no login on record, falls in 1970 or just before it and gives no text.
  if (then.tm_year + 1900 <= 1970) return std::string();
  std::string out;
  // The year is compared first: a login on the last day of December seen on the first of January
  // is already in the past-year group.
  if (then.tm_year < now.tm_year) {
    out = MV_TEXT("往年");
  } else if (then.tm_year == now.tm_year) {
    // Calendar days are compared, not elapsed hours: a login at 23:55 seen at 00:05 has a
    // difference of 1 and counts as yesterday.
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
  const std::string strPrev = m_ipLocations.Text(strPrevAddr.c_str());
  const std::string strCur = m_ipLocations.Text(strCurAddr.c_str());
  // With only one of the two places known the texts differ, and that counts as a change.
  m_bLoginPlaceChanged = strPrev != strCur;
  // Two unknown places would compare equal, so the first two address bytes decide instead: 10 and
  // 1 against 10 and 2 is a change, while a difference in the last two bytes is not.
  if (strPrev.empty() && strCur.empty()) {
    m_bLoginPlaceChanged = block.U8(kPrevAddrAt) != block.U8(kCurAddrAt) ||
                           block.U8(kPrevAddrAt + 1) != block.U8(kCurAddrAt + 1);
  }
  if (CAccountLogin* pAccount = CAccountLogin::GetSingleton()) {
    m_nNetBarLevel = pAccount->QueryNetBarLevel(strCurAddr.c_str());
  }
  // Runs after the query so that the connection module gets the fresh level; GetNetBarLevel turns
  // the unset -1 into 0.
  if (IConnModule* pConn = FindConnModule()) pConn->SetNetBarLevel(GetNetBarLevel());
  const char* szNoPlace = MV_TEXT("未知地点");
  const char* szPrefix = MV_TEXT("（");
  const char* szSuffix = MV_TEXT("）\n");
  const std::uint32_t nPrevTime = block.U32(kPrevTimeAt);
  const std::uint32_t nCurTime = block.U32(kCurTimeAt);
  if (nPrevTime != 0) {
    m_strExtraText += MV_TEXT("上次登录：");
    // Today and yesterday are judged from the login time in the block, not from this machine's
    // clock.
    m_strExtraText += RelativeLoginText(nCurTime, nPrevTime);
    m_strExtraText += MV_TEXT("登录地点：");
    m_strExtraText += strPrev.empty() ? szNoPlace : strPrev;
    m_strExtraText += szPrefix + strPrevAddr + szSuffix;
  }
  m_strExtraText += MV_TEXT("本次登录地点：");
  m_strExtraText += strCur.empty() ? szNoPlace : strCur;
  m_strExtraText += szPrefix + strCurAddr + szSuffix;
  // Without a current login time the whole text is dropped, but the changed-place flag and the net
  // bar level set above remain.
  if (nCurTime == 0) m_strExtraText.clear();
}

// --- the role-look table ---

template <class F>
void CLoginMgr::ForEachRoleLook(int nBodyType, int nProf, F fnVisit) {
  // Without the table the visitor is not called, so a caller's starting value becomes its answer:
  // a count of 0 or a null row.
  if (m_pRoleLookTable == nullptr) return;
  // A negative size would become a huge one as size_t, so it is taken as 0.
  const std::size_t nRowSize = static_cast<std::size_t>(m_pRoleLookTable->GetRowSize() > 0 ? m_pRoleLookTable->GetRowSize() : 0);
  const int nCount = m_pRoleLookTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CByteReader row(m_pRoleLookTable->GetAt(i), nRowSize);
    const int nRowProf = row.I8(kLookProf);
    // A row for profession 0 fits everyone: asking for profession 2 visits the rows marked 0 and
    // 2.
    if (row.I8(kLookBody) != nBodyType || (nRowProf != 0 && nRowProf != nProf)) continue;
    if (!fnVisit(row)) return;
  }
}

const unsigned char* CLoginMgr::NthRoleLook(bool bSkipHidden, int nBodyType, int nProf, int n) {
  const unsigned char* pFound = nullptr;
  int nSeen = 0;
  ForEachRoleLook(nBodyType, nProf, [&](const CByteReader& row) {
    // A skipped row does not use up a position. With rows A, hidden B and C, n = 1 gives C when
    // hidden rows are skipped and B when they are not.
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
  // The size test keeps the subtraction from wrapping round on short rows. Text without leading
  // digits gives 0.
  return std::atoi(row.TextString(kLookNumber, row.Size() > kLookNumber ? row.Size() - kLookNumber : 0).c_str());
}

int CLoginMgr::CountRoleLooks(int nBodyType, int nProf) {
  int nCount = 0;
  ForEachRoleLook(nBodyType, nProf, [&](const CByteReader& row) {
    // Hidden rows are left out, so the count matches the positions GetRoleLookEntry accepts when
    // asked to skip them.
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
    // Only valid rows take a position, hidden or not. With valid 101, invalid 102 and valid 103,
    // looking for 103 gives 1.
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
  // The key alone decides: nNumber matters only for the call that loads the image.
  if (it != m_portraits.end()) return it->second;
  // Leaving before anything is stored lets a later call try again once the display module is
  // there.
  if (FindQuiet<IModule>(keys::kDisplay) == nullptr) return nullptr;
  char szPath[260];
  SafeSprintf(szPath, sizeof szPath, MV_TEXT("res\\uires\\login\\portrait_%d.tga"), nNumber);
  auto* pDraw = FindQuiet<IDrawDevice>(MV_KEY(kDrawDevice));
  IImage* pImage = CreateIImageByPath(pDraw, szPath, 0, 0, 0);
  m_portraits[nKey] = pImage;
  return pImage;
}
