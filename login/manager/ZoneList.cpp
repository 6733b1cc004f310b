// The zone list: built from the UI's server-list script, the current zone
// and its names, and the zone server's address reply.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "protocol/Keys.h"
#include "host/net/ConnModule.h"
#include "host/ui/GameUI.h"
#include "protocol/Keys.h"
#include "login/actor/ActorLogin.h"
#include "login/text/CharStr.h"
#include "login/loading/LoadingMgr.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "login/text/ScriptVar.h"

namespace {
const std::string kEmptyString;

// Copies at most nWidth - 1 bytes of a text into a field, terminated.
template <std::size_t N>
void CopyField(char (&field)[N], const std::string& strText) {
  const std::size_t n = strText.size() < N - 1 ? strText.size() : N - 1;
  std::memcpy(field, strText.data(), n);
  field[n] = 0;
}

const CVarString* AsString(const CVar* pVar) {
  return pVar != nullptr && pVar->GetType() == VAR_STRING ? static_cast<const CVarString*>(pVar) : nullptr;
}
}  // namespace

std::unique_ptr<stZoneList> CLoginMgr::BuildZoneListFromScript(const char* szScript, IScript* pScript) {
  auto pList = std::make_unique<stZoneList>();
  CVarArray servers(UnscrambleText(login_texts::kServerListGlobal));
  if (pScript == nullptr || !LoadScriptVar(&servers, szScript, pScript)) {
    ReportAssert(MV_TEXT("server list script did not load"), ".\\LoginMgr", __LINE__);
    return pList;
  }
  const std::string strSeparator = MV_TEXT("_");
  for (int i = 0; i < servers.GetCount(); ++i) {
    const CVar* pElement = servers.GetAt(i);
    if (pElement == nullptr || pElement->GetType() != VAR_TABLE) continue;
    const auto* pTable = static_cast<const CVarTable*>(pElement);
    const CVarString* pGroup = AsString(pTable->GetMember(UnscrambleText(login_texts::kMemberGroup)));
    const CVarString* pName = AsString(pTable->GetMember(UnscrambleText(login_texts::kMemberName)));
    const CVar* pId = pTable->GetMember(UnscrambleText(login_texts::kMemberId));
    const CVar* pAddrs = pTable->GetMember(UnscrambleText(login_texts::kMemberAddr));
    if (pGroup == nullptr || pName == nullptr || pId == nullptr || pId->GetType() != VAR_FLOAT ||
        pAddrs == nullptr || pAddrs->GetType() != VAR_ARRAY) {
      continue;
    }
    const auto* pAddrArray = static_cast<const CVarArray*>(pAddrs);
    const CVarString* pFirstAddr = AsString(pAddrArray->GetAt(0));
    if (pFirstAddr == nullptr) continue;
    stZoneInfo zone;
    CopyField(zone.szGroup, pGroup->GetValue());
    CopyField(zone.szName, pName->GetValue());
    CopyField(zone.szAddr, pFirstAddr->GetValue());
    zone.nZoneId = static_cast<const CVarFloat*>(pId)->GetFloat();
    zone.strKey = std::string(zone.szGroup) + strSeparator + std::to_string(zone.nZoneId);
    pList->zones.push_back(std::move(zone));
  }
  return pList;
}

stZoneInfo* CLoginMgr::CurZone() {
  if (m_pZoneList == nullptr) return nullptr;
  const int n = m_pZoneList->nCurIndex;
  if (n < 0 || n >= static_cast<int>(m_pZoneList->zones.size())) return nullptr;
  return &m_pZoneList->zones[static_cast<std::size_t>(n)];
}

stZoneInfo* CLoginMgr::FindZone(const std::string& strGroup, int nZoneId) {
  if (m_pZoneList == nullptr) return nullptr;
  for (stZoneInfo& zone : m_pZoneList->zones) {
    if (strGroup == zone.szGroup && zone.nZoneId == nZoneId) return &zone;
  }
  return nullptr;
}

void CLoginMgr::SelectZone(const std::string& strGroup, int nZoneId) {
  if (nZoneId == 0 || nZoneId == kNoZone || m_pZoneList == nullptr) return;
  for (std::size_t i = 0; i < m_pZoneList->zones.size(); ++i) {
    const stZoneInfo& zone = m_pZoneList->zones[i];
    if (strGroup == zone.szGroup && zone.nZoneId == nZoneId) {
      m_pZoneList->nCurIndex = static_cast<int>(i);
      return;
    }
  }
  if (m_pUI != nullptr) {
    m_pUI->MessageBox(MV_TEXT("该线路不存在，请选择其他线路。"), "Message", 0, 0, 0, 0, 0, 0, "Check Message");
  }
}

// The current zone's fields; empty texts when there is no current zone.
const char* CLoginMgr::GetCurZoneAddr() {
  const stZoneInfo* pZone = CurZone();
  return pZone ? pZone->szAddr : "";
}

const char* CLoginMgr::GetCurZoneGroup() {
  const stZoneInfo* pZone = CurZone();
  return pZone ? pZone->szGroup : "";
}

const char* CLoginMgr::GetCurZoneName() {
  const stZoneInfo* pZone = CurZone();
  return pZone ? pZone->szName : "";
}

const std::string& CLoginMgr::GetZoneKey(int nIndex) {
  if (m_pZoneList == nullptr || nIndex < 0 || nIndex >= static_cast<int>(m_pZoneList->zones.size())) {
    return kEmptyString;
  }
  return m_pZoneList->zones[static_cast<std::size_t>(nIndex)].strKey;
}

int CLoginMgr::GetCurZoneId() {
  const stZoneInfo* pZone = CurZone();
  return pZone ? pZone->nZoneId : -1;
}

int CLoginMgr::GetCurZoneWorldId() {
  const stZoneInfo* pZone = CurZone();
  return pZone ? pZone->nWorldZone : -1;
}

const char* CLoginMgr::GetCurZoneFullName() {
  static std::string s_strFullName;
  if (m_pZoneList == nullptr) return nullptr;
  s_strFullName = std::string(GetCurZoneGroup()) + MV_TEXT(" - ") + GetCurZoneName();
  return s_strFullName.c_str();
}

const char* CLoginMgr::GetCurZoneGroupName() {
  if (m_pZoneList == nullptr) return nullptr;
  const char* szGroup = GetCurZoneGroup();
  const char* pSep = std::strpbrk(szGroup, ";:");
  return pSep ? pSep + 1 : szGroup;
}

const char* CLoginMgr::GetZoneName(int nZoneId) {
  if (m_pZoneList == nullptr) return nullptr;
  if ((GetCurZoneWorldId() & 0xFF) == 3 && nZoneId == 3) nZoneId = 2;
  const std::string strGroup = GetCurZoneGroup();
  const stZoneInfo* pZone = FindZone(strGroup, nZoneId);
  return pZone ? pZone->szName : nullptr;
}

const char* CLoginMgr::GetRoleZoneName() {
  const stRoleInfo* pRole = GetRole(GetCurRoleIndex());
  if (pRole != nullptr && pRole->nCurZoneId != kNoZone) return GetZoneNameById(pRole->nCurZoneId);
  const int nZone = GetCurZoneId();
  return GetZoneNameById(nZone < 0 ? 1 : nZone);
}

bool CLoginMgr::SwitchZoneLine(int nZoneId) {
  s_nPendingZoneId = nZoneId;
  if (nZoneId != 0) SelectZone(GetCurZoneGroup(), nZoneId);
  Logout(4);
  return true;
}

int CLoginMgr::OnZoneAddrReply(stEvent* pEvent) {
  if (pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kZoneAddrRecordSize);
  const int nCode = body.I16(0);
  CLoadingMgr* pLoading = CLoadingMgr::GetSingleton();
  if (nCode == 0) {
    if (m_pZoneList == nullptr) return 1;
    std::string strAddr = GetCurZoneAddr();
    if (strAddr.empty()) return 1;
    const int nPort = body.U16(78);
    char szJoined[260];
    if (body.U8(80) == 1) {
      // The three texts are read within their 48 bytes, terminated or not.
      const std::string strDomain = body.TextString(81, 48);
      const std::string strText1 = body.TextString(129, 48);
      const std::string strText2 = body.TextString(177, 48);
      char szDomain[260] = {}, szHost1[260] = {}, szHost2[260] = {};
      StripTcpPrefix(strDomain.c_str(), szDomain, sizeof szDomain);
      StripTcpPrefix(strText1.c_str(), szHost1, sizeof szHost1);
      StripTcpPrefix(strText2.c_str(), szHost2, sizeof szHost2);
      const char* szChosen = ChooseResolvedAddr(szDomain, szHost1, szHost2);
      const std::string& strRaw = szChosen == szHost1 ? strText1 : strText2;
      SafeSprintf(szJoined, sizeof szJoined, MV_TEXT("%s:%d"), strRaw.c_str(), nPort);
      strAddr = szJoined;
      SetZoneConnected(true);
    } else if (body.U32(74) != 0) {
      SafeSprintf(szJoined, sizeof szJoined, MV_TEXT("%d.%d.%d.%d:%d"), body.U8(74), body.U8(75), body.U8(76),
                  body.U8(77), nPort);
      strAddr = szJoined;
      SetZoneConnected(true);
    }
    if (IConnModule* pConn = FindConnModule()) {
      unsigned char zoneData[72] = {};
      body.Copy(2, zoneData, sizeof zoneData);
      pConn->ConnectZone(zoneData, strAddr.c_str());
    }
    if (pLoading != nullptr) pLoading->SetZoneWait(false);
    return 0;
  }
  if (nCode == 1037) {
    if (pLoading != nullptr) pLoading->SetZoneWait(false);
    const stRoleInfo* pRole = GetRole(GetCurRoleIndex());
    if (pRole == nullptr) return 0;
    if (m_pZoneList == nullptr) return 1;
    SelectZone(GetCurZoneGroup(), pRole->nZoneNumber);
    IConnModule* pConn = FindConnModule();
    SendRequest(this, login_msg::kRoleEnter, [&](CByteWriter& w) {
      w.U32(0, pRole->nRoleIdLow)
          .U32(4, pRole->nRoleIdHigh)
          .I32(8, pConn ? pConn->GetEnterParam() : 0)
          .U8(12, static_cast<std::uint32_t>(GetNetBarLevel()))
          .U8(13, GetQualityCode(m_pKernel));
    });
  }
  return 0;
}
