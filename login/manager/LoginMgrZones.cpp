// The login manager's zone parts: selecting a zone (with the message of a
// missing line), the switch of line, and the zone server's address reply.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/net/ConnModule.h"
#include "host/ui/GameUI.h"
#include "login/actor/ActorLogin.h"
#include "login/loading/LoadingMgr.h"
#include "login/manager/LoginMgr.h"
#include "login/manager/LoginTexts.h"
#include "login/text/CharStr.h"
#include "protocol/Keys.h"

void CLoginMgr::SelectZone(const std::string& strGroup, int nZoneId) {
  if (!m_zones.Select(strGroup, nZoneId) && m_pUI != nullptr) {
    m_pUI->MessageBox(MV_TEXT("该线路不存在，请选择其他线路。"), "Message", 0, 0, 0, 0, 0, 0, "Check Message");
  }
}


const char* CLoginMgr::GetRoleZoneName() {
  const stRoleInfo* pRole = GetRole(GetCurRoleIndex());
  if (pRole != nullptr && pRole->nCurZoneId != kNoZone) return GetZoneNameById(pRole->nCurZoneId);
  const int nZone = GetCurZoneId();
  return GetZoneNameById(nZone < 0 ? 1 : nZone);
}

bool CLoginMgr::SwitchZoneLine(int nZoneId) {
  m_zones.SetPendingZoneId(nZoneId);
  if (nZoneId != 0) SelectZone(m_zones.CurGroup(), nZoneId);
  Logout(4);
  return true;
}

int CLoginMgr::OnZoneAddrReply(stEvent* pEvent) {
  if (pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), login_msg::kZoneAddrRecordSize);
  const int nCode = body.I16(0);
  CLoadingMgr* pLoading = CLoadingMgr::GetSingleton();
  if (nCode == 0) {
    if (!m_zones.Exists()) return 1;
    std::string strAddr = m_zones.CurAddr();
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
    if (!m_zones.Exists()) return 1;
    SelectZone(m_zones.CurGroup(), pRole->nZoneNumber);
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
