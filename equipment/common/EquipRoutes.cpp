#include "equipment/common/EquipRoutes.h"

#include "contracts/Logonry.h"
#include "framework/Request.h"
#include "host/core/Module.h"
#include "host/net/SafeLock.h"

int CEquipRoutes::Send(const CEquipOpReq& req, int nGuardA, int nGuardB) const {
  const equip::stEquipOpInfo* pInfo = equip::FindEquipOp(req.Op());
  if (pInfo == nullptr) return -1;
  switch (pInfo->route) {
    case equip::EquipRoute::HostEvent: return SendHostEvent(req, pInfo->nRouteKind);
    case equip::EquipRoute::Direct: return SendDirect(req);
    case equip::EquipRoute::Guarded:
      return SendGuarded(req, pInfo->nRouteKind, equip::MSG_EQUIP_OP, nGuardA, nGuardB);
    case equip::EquipRoute::None: break;
  }
  return -1;
}

int CEquipRoutes::SendHostEvent(const CEquipOpReq& req, int nRouteKind) const {
  if (m_pSender == nullptr || !req.Ok()) return -1;
  // The host copies the record while the event is delivered.
  return m_pSender->SendGlobalEvent(equip::EVC_HOSTREQUEST, equip::EV_HOSTREQUEST_EQUIP, nRouteKind,
                                    reinterpret_cast<EventParam>(req.Data()), 0, 0);
}

int CEquipRoutes::SendDirect(const CEquipOpReq& req) const {
  if (!req.Ok()) return -1;
  return SendRequest(m_pLoginMgr, equip::MSG_EQUIP_OP, [&req](CByteWriter& writer) { req.WriteTo(writer); });
}

int CEquipRoutes::SendGuarded(const CEquipOpReq& req, int nGuardKind, int nMsgNo, int nGuardA, int nGuardB) const {
  if (m_pSafeLock == nullptr || !req.Ok()) return -1;
  char* pBuffer = FillRequest(m_pLoginMgr, [&req](CByteWriter& writer) { req.WriteTo(writer); });
  if (pBuffer == nullptr) return -1;
  return m_pSafeLock->SendGuarded(nGuardKind, nMsgNo, pBuffer, 1, nGuardA, nGuardB);
}

int CEquipRoutes::CheckSafeLock(int nGuardKind) const {
  if (m_pSafeLock == nullptr) return -1;
  return m_pSafeLock->SendGuarded(nGuardKind, 0, nullptr, 0, 0, -1);
}
