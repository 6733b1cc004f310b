// The login manager's operations: the message path, the account and role
// records, the record tables and the small values.
#include <cstdlib>
#include <cstring>

#include "protocol/Keys.h"
#include "host/core/HostObject.h"
#include "host/net/NetEngine.h"
#include "host/net/DownloadLogic.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/net/Sync.h"
#include "login/account/AccountLogin.h"
#include "login/manager/LoginHooks.h"
#include "login/manager/LoginMgr.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Ini.h"

namespace {
// Sends the login modules' requests, keeps the account and role values, looks up table records and
// prepares a chosen role for entering. Requests are written into the shared message buffer first
// and then handed to SendMsg, which stamps them with the server time and picks one of four engine
// calls. The engine is looked up per call, while the record tables are members that may be null,
// so the lookups test them first. CheckRoleResources joins most of these parts: it reads the
// look-part table, makes the role current and moves the zone selection to the role's zone.
constexpr int kProfRecordEntries = 150;
// One leading byte comes before the entries, which is why entry i starts at 1 + i *
// kProfEntrySize.
constexpr int kProfRecordSize = 1 + kProfRecordEntries * static_cast<int>(kProfEntrySize);
}  // namespace

// --- message path ---

int CLoginMgr::SendMsg(int nMsgNo, int nParam, bool bAlt, bool bNoConn) {
  // Looked up on every call: the network module may come and go.
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  INetEngine* pNet = FindModuleQuiet<INetEngine>(pMgr, keys::kNetEngine);
  // Without the engine nothing happens at all: the sync object is neither reset nor marked.
  if (pNet == nullptr) return -1;
  // The reset has to come before the time is read below, so that a role-enter message carries the
  // time as it stands after the reset.
  if (nMsgNo == login_msg::kRoleEnter && m_pSync != nullptr) m_pSync->Reset();
  // Both parts stay 0 when there is no sync object, and the message then goes out with a zero
  // time.
  std::int64_t nSec = 0, nUsec = 0;
  if (m_pSync != nullptr) m_pSync->GetServerTime(&nSec, &nUsec, 1);
  const int nSec32 = static_cast<int>(nSec), nUsec32 = static_cast<int>(nUsec);
  int nResult;
  if (!bAlt) {
    nResult = bNoConn ? pNet->SendNoConn(nMsgNo, m_msgBuffer, nParam, nSec32, nUsec32)
                      : pNet->SendRaw(m_nConnId, nMsgNo, m_msgBuffer, nParam, nSec32, nUsec32);
  } else {
    nResult = bNoConn ? pNet->SendAltNoConn(nMsgNo, m_msgBuffer, nParam, nSec32, nUsec32)
                      : pNet->SendAlt(m_nConnId, nMsgNo, m_msgBuffer, nParam, nSec32, nUsec32);
  }
  // The send is marked whatever the engine answered, a failed one included.
  if (m_pSync != nullptr) m_pSync->MarkSend(platform::GetTickCount());
  // The engine's non-negative results are folded into 0, so callers can only tell failure from
  // success.
  return nResult < 0 ? -1 : 0;
}

int CLoginMgr::SetNetOption(int a, int b) {
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  INetEngine* pNet = FindModuleQuiet<INetEngine>(pMgr, keys::kNetEngine);
  if (pNet == nullptr) return -1;
  pNet->SetOption(a, b);
  return 0;
}

// Lock kind 1 goes straight out through SendMsg; other kinds are passed to the safe lock with the
// same body. Option and value are cut to one byte each, so an option of 300 would travel as 44.
int CLoginMgr::SendOptionSet(int nOption, int nValue, int nLockKind) {
  const auto fill = [&](CByteWriter& w) {
    w.U8(0, 55).U8(1, 2).U8(2, static_cast<std::uint8_t>(nOption)).U8(3, static_cast<std::uint8_t>(nValue));
  };
  // The body is in the buffer before the lock is looked up, sent or not.
  char* pBody = FillRequest(this, fill);
  if (nLockKind == 1) return SendMsg(login_msg::kOptions, kRequestParam, false, false);
  // The lock module is looked up on first need and the pointer is kept for later calls. If it
  // cannot be found the answer is 0 although nothing was sent.
  if (m_pSafeLock == nullptr) m_pSafeLock = FindQuiet<ISafeLock>(keys::kSafeLock);
  if (m_pSafeLock == nullptr) return 0;
  return m_pSafeLock->SendGuarded(nLockKind, login_msg::kOptions, pBody, 1, -1, -1) ? 0 : -1;
}

// Shares the message number and the leading 55 with SendOptionSet; the second byte tells them
// apart, 1 for a query and 2 for a set.
int CLoginMgr::SendOptionQuery(int nOption) {
  return SendRequest(this, login_msg::kOptions,
                     [&](CByteWriter& w) { w.U8(0, 55).U8(1, 1).U8(2, static_cast<std::uint8_t>(nOption)); });
}

// --- account and texts ---

void CLoginMgr::SetAccountInfo(const stAccountInfo* pInfo) {
  // The record is copied byte by byte, so stAccountInfo must stay a plain structure without
  // members that own memory. Null keeps the old record.
  if (pInfo != nullptr) std::memcpy(&m_account, pInfo, sizeof m_account);
}

void CLoginMgr::SetLoginText(const char* szText) {
  if (szText == nullptr) return;
  std::strncpy(m_szLoginText, szText, sizeof m_szLoginText - 1);
  // strncpy writes no terminator when the text fills the space, so the last byte is set by hand;
  // at most 255 characters are kept.
  m_szLoginText[sizeof m_szLoginText - 1] = 0;
}

void CLoginMgr::SetLoginString(const char* szText) {
  // Assigning a null pointer to a std::string is undefined, hence the test; null keeps the old
  // text.
  if (szText != nullptr) m_strLoginString = szText;
}

void CLoginMgr::SetLoginServerAddr(const char* szAddr) {
  if (szAddr == nullptr) return;
  std::strncpy(m_szLoginServerAddr, szAddr, sizeof m_szLoginServerAddr - 1);
  m_szLoginServerAddr[sizeof m_szLoginServerAddr - 1] = 0;
}

// The number is worked out once and kept in a static. Only debug modes 1 and 2 fill it; in mode 0
// the answer stays 0. An account that does not start with digits converts to 0, which counts as
// not yet known, so the next call tries again.
unsigned CLoginMgr::GetAccountNumber() {
  if (s_nAccountNumber != 0) return s_nAccountNumber;
  const std::string& strAccount = account_login::g_strAccount;
  if (strAccount.empty()) return 0;
  const int nMode = GetDebugMode(false);
  if (nMode == 1 || nMode == 2) {
    s_nAccountNumber = static_cast<unsigned>(std::atol(strAccount.c_str()));
    return s_nAccountNumber;
  }
  return s_nAccountNumber;
}

int CLoginMgr::GetDebugMode(bool bRefresh) {
  // Calls 1 to 50 use the stored mode and the 51st looks at the files again, so a marker file
  // added or removed while running is noticed without a disk access on each call.
  if (++s_nDebugCalls > 50) {
    s_nDebugCalls = 0;
    bRefresh = true;
  }
  if (bRefresh) {
    m_nDebugMode = 0;
    if (platform::FileExists("#49232")) {
      m_nDebugMode = 1;
      // The second marker counts only when the first one exists; alone it leaves the mode at 0.
      if (platform::FileExists("#FIXPV#")) m_nDebugMode = 2;
    }
  }
  return m_nDebugMode;
}

void CLoginMgr::SetGmLevel(unsigned char n) {
  if (n != 0) {
    IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
    INetEngine* pNet = FindModuleQuiet<INetEngine>(pMgr, keys::kNetEngine);
    // The notice depends on the delay at the moment a non-zero level is set; the level itself is
    // stored below in either case.
    if (pNet != nullptr && pNet->GetMs() > 10000) {
      const char* szText = MV_TEXT("privilege client: network delay above ten seconds");
      const std::size_t nText = std::strlen(szText);
      // The text is limited to 499 bytes so that the zero-filled field of 500 still ends in a
      // zero.
      SendRequest(this, login_msg::kGmText,
                  [&](CByteWriter& w) { w.U8(0, 0).Fill(1, 0, 500).Bytes(1, szText, nText < 499 ? nText : 499); });
    }
  }
  m_nGmLevel = n;
}

void CLoginMgr::SetEnterCount(int n) {
  m_nEnterCount = n;
  // Setting the count to 0 is also the trigger for a quality report of kind 1.
  if (n == 0) SendReport(1);
}

// The second argument matters for types 0, 15 and 1 only, and there just by being 3 or not; types
// 0 and 1 answer with 5 and 6 swapped. Unlisted types give -1.
int CLoginMgr::MapRoleCode(int nType, int n) {
  switch (nType) {
    case 0:
    case 15: return n == 3 ? 5 : 6;
    case 1: return n == 3 ? 6 : 5;
    case 2: return 1;
    case 3:
    case 11: return 0;
    case 6:
    case 16: return 4;
    case 7: return 2;
    default: return -1;
  }
}

int CLoginMgr::GetCodeBucket(int nType, int nCode) {
  // As unsigned, a negative code becomes a huge number and falls through to bucket 0, like codes
  // up to 1000 or from 10000 on. For example, type 1 with code 8000 gets bucket 3 and so 6, while
  // code 5000 gets bucket 2 and so 5.
  const unsigned nUnsigned = static_cast<unsigned>(nCode);
  int k = 0;
  if (nUnsigned >= 1001 && nUnsigned <= 4000) {
    k = 1;
  } else if (nUnsigned >= 4001 && nUnsigned <= 7000) {
    k = 2;
  } else if (nUnsigned >= 7001 && nUnsigned <= 9999) {
    k = 3;
  }
  return MapRoleCode(nType, k);
}

const char* CLoginMgr::GetProfessionName(int nType) {
  switch (nType) {
    case 0: return MV_TEXT("不限");
    case 1: return MV_TEXT("剑客");
    case 2: return MV_TEXT("刺客");
    case 3: return MV_TEXT("术士");
    case 9: return MV_TEXT("新手");
    case 91: return MV_TEXT("剑灵");
    case 92: return MV_TEXT("灵狐");
    default: return MV_TEXT("未知");
  }
}

// --- record tables ---

const void* CLoginMgr::FindProfRecord(int nProf, int nKey) {
  ILogCenter* pLog = m_pKernel ? m_pKernel->GetLogCenter() : nullptr;
  // This only logs a profession out of range; the test further down is what rejects it.
  if ((nProf < 1 || nProf > 3) && pLog != nullptr) pLog->Print(kLogChannel, "nProf=%d", nProf);
  if (m_pProfTable == nullptr) {
    if (pLog != nullptr) pLog->Print(kLogChannel, "%s", "职业表格找不到");
    return nullptr;
  }
  if (m_pProfTable->GetCount() <= 0 || nProf < 1 || nProf > 3) return nullptr;
  // Rows are found by position, not by a key: profession 1 is row 0, so the table's order must
  // follow the profession numbers.
  const void* pRecord = m_pProfTable->GetAt(nProf - 1);
  // A table with shorter rows than the record holds fewer entries.
  const int nRowSize = m_pProfTable->GetRowSize();
  if (pRecord == nullptr || nRowSize <= 1) return nullptr;
  const CByteReader record(pRecord, static_cast<std::size_t>(nRowSize < kProfRecordSize ? nRowSize : kProfRecordSize));
  for (int i = 0; i < kProfRecordEntries; ++i) {
    const std::size_t nOffset = 1 + static_cast<std::size_t>(i) * kProfEntrySize;
    if (!record.Has(nOffset, kProfEntrySize)) break;
    // The key is the first 16-bit value of an entry. The result points into the table's own row,
    // so it must not be freed or kept longer than the table.
    if (record.I16(nOffset) == nKey) {
      return static_cast<const unsigned char*>(pRecord) + nOffset;
    }
  }
  return nullptr;
}

const void* CLoginMgr::FindTableRecord(int nKey) {
  if (m_pLookPartTable == nullptr || m_pLookPartTable->GetCount() <= 0) return nullptr;
  return m_pLookPartTable->Find(nKey, 4);
}

int CLoginMgr::RoleTableNumber(int nBodyType, int nProf, int n, bool bSkipHidden) {
  // Callers count from 1 while NthRoleLook counts from 0: n = 1 asks for row 0. Zero means no such
  // row.
  if (m_pRoleLookTable == nullptr || n < 1) return 0;
  return RoleLookNumber(NthRoleLook(bSkipHidden, nBodyType, nProf, n - 1));
}

// --- roles ---

void CLoginMgr::SetCurRoleShort(int n) {
  if (stRoleInfo* pRole = m_roleList.Current()) pRole->nLevel = static_cast<std::int16_t>(n);
}

void CLoginMgr::SetCurRoleInt(int n) {
  if (stRoleInfo* pRole = m_roleList.Current()) pRole->nFightCap = n;
}

IRoleModel* CLoginMgr::GetRoleLookValue(int a, int b, int nKey, int nKey2, const int* pParts, bool bAll,
                                        const int* pColours) {
  if (!login_hooks::HasCharacterSelection() || pParts == nullptr) return nullptr;
  // A model already built for the same values and the same set of parts is handed out again, so
  // callers share one object.
  for (const stModelEntry& entry : m_models) {
    if (entry.a == a && entry.b == b && entry.nKey == nKey && entry.nKey2 == nKey2 &&
        std::memcmp(entry.nParts, pParts, sizeof entry.nParts) == 0) {
      return entry.pModel;
    }
  }
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  IModelFactory* pFactory =
      pMgr ? HostObjectAs<IModelFactory>(pMgr->FindObject(MV_KEY(kModelFactory))) : nullptr;
  IRoleModel* pModel = pFactory ? pFactory->Create(MV_KEY(kRoleModel)) : nullptr;
  if (pModel == nullptr) return nullptr;
  pModel->SetKind(b, a);
  pModel->Reset(0);
  for (int i = 0; i < kRoleParts; ++i) {
    const void* pRecord = FindTableRecord(pParts[i]);
    // A part number without a record leaves that part off the model; the others are still
    // attached.
    if (pRecord == nullptr) continue;
    // FindTableRecord found a record, so the table pointer cannot be null here.
    const CByteReader record(pRecord, static_cast<std::size_t>(m_pLookPartTable->GetRowSize()));
    if (bAll || record.U8(49) != 18) pModel->AttachPart(pRecord, a, b, pColours ? pColours[i] : 0);
  }
  stModelEntry entry{a, b, nKey, nKey2, {}, pModel};
  std::memcpy(entry.nParts, pParts, sizeof entry.nParts);
  m_models.push_back(entry);
  // The model itself, not an int: a pointer does not fit 32 bits here.
  return pModel;
}

int CLoginMgr::CheckRoleResources(int nRoleIndex) {
  if (m_bRoleCheckOff) return 0;
  stRoleInfo* pRole = GetRole(nRoleIndex);
  if (pRole == nullptr || !m_zones.Exists()) return -1;
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  if (pMgr != nullptr) {
    pMgr->PostEventTo(GetId(), keys::kDownloadLogic, 6200, 2, pRole->nMapId, 25, 0, 0, false);
  }
  auto* pDownload = FindQuiet<IDownloadLogic>(keys::kDownloadLogic);
  if (pDownload != nullptr && pDownload->IsEnabled()) {
    int ids[kRoleParts] = {};
    for (int i = 0; i < kRoleParts; ++i) {
      const void* pRecord = FindTableRecord(pRole->nParts[i]);
      if (pRecord == nullptr) continue;
      const CByteReader record(pRecord, static_cast<std::size_t>(m_pLookPartTable->GetRowSize()));
      const int nProf = pRole->nProfession;
      std::size_t nOffset = 0;
      // Each profession has a 32-byte text field, with one group of three per body type.
      // Profession 2 reads at 55 + 32 = 87 for body type 1 and at 151 + 32 = 183 otherwise.
      if (nProf >= 1 && nProf <= 3) nOffset = (pRole->nBodyType == 1 ? 55 : 151) + static_cast<std::size_t>(nProf - 1) * 32;
      // A profession outside 1 to 3 asks for -1, while a part without a record keeps the 0 from
      // the initialisation.
      ids[i] = nOffset ? std::atoi(record.TextString(nOffset, 32).c_str()) : -1;
    }
    pDownload->RequestResources(ids, kRoleParts);
  }
  // Must come before the zone switch below, because CommitZoneSwitch works on the current role.
  m_roleList.SetCurIndex(nRoleIndex);
  // Address and group are copied now, since SelectZone makes another zone current and the
  // comparison below needs the old one.
  const std::string strAddr = m_zones.CurAddr();
  const std::string strGroup = m_zones.CurGroup();
  // The zone the role is in now wins over its own zone number, which serves only while nCurZoneId
  // is not positive.
  const int z = pRole->nCurZoneId > 0 ? pRole->nCurZoneId : pRole->nZoneNumber;
  std::string strRoleAddr;
  if (const stZoneInfo* pZone = m_zones.Find(strGroup, z)) {
    strRoleAddr = pZone->szAddr;
    SelectZone(strGroup, z);
  }
  if (strAddr == strRoleAddr) return 0;
  const bool bWasPending = m_zones.PendingZoneId() != 0;
  // A zone already pending takes precedence over the role's own: with 7 pending and z = 3 the
  // target is 7, the role is moved to 7, and the result is 1 without a commit. With nothing
  // pending, 3 becomes pending, is committed, and the result is 2.
  const int nTarget = bWasPending ? m_zones.PendingZoneId() : z;
  if (!bWasPending) {
    m_zones.SetPendingZoneId(z);
    if (z != 0) pRole->nCurZoneId = z;
  } else {
    pRole->nCurZoneId = m_zones.PendingZoneId();
  }
  SelectZone(strGroup, nTarget);
  if (!bWasPending) {
    // Zero stands for nothing pending, so a role without a zone number skips the commit.
    if (m_zones.PendingZoneId() != 0) CommitZoneSwitch();
    return 2;
  }
  return 1;
}

// --- the quality report ---

int CLoginMgr::SendReport(int nKind) {
  if (m_zones.Empty()) return 1;
  // The default of 1 means a missing setting leaves reporting on; it takes a value of 0 or less to
  // turn it off.
  if (platform::GetProfileInt("SystemConfig", "nIsSendRSInfo", 1, ".\\config\\systemconfig.ini") <= 0) return 1;
  IModuleMgr* pMgr = m_pKernel ? m_pKernel->GetModuleMgr() : nullptr;
  INetEngine* pNet = FindModuleQuiet<INetEngine>(pMgr, keys::kNetEngine);
  m_quality.Send(nKind, pNet ? pNet->GetMs() : 0, m_zones.CurGroup(), m_zones.CurName());
  return 1;
}
