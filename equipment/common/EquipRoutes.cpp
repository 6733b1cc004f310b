#include "equipment/common/EquipRoutes.h"

#include "contracts/Logonry.h"
#include "host/core/Module.h"
#include "host/net/SafeLock.h"

namespace {
// The login manager's message body.
constexpr std::size_t kLoginBufferSize = 15210;
constexpr int kSendParam = 10000;
}  // namespace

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

unsigned char* CEquipRoutes::WriteToLoginBuffer(const CEquipOpReq& req) const {
  if (m_pLoginMgr == nullptr || !req.Ok()) return nullptr;
  unsigned char* pBuffer = reinterpret_cast<unsigned char*>(m_pLoginMgr->GetMsgBuffer());
  if (pBuffer == nullptr) return nullptr;
  req.CopyWrittenTo(pBuffer, kLoginBufferSize);
  return pBuffer;
}

int CEquipRoutes::SendDirect(const CEquipOpReq& req) const {
  if (WriteToLoginBuffer(req) == nullptr) return -1;
  return m_pLoginMgr->SendMsg(equip::MSG_EQUIP_OP, kSendParam, false, false);
}

int CEquipRoutes::SendGuarded(const CEquipOpReq& req, int nGuardKind, int nMsgNo, int nGuardA, int nGuardB) const {
  if (m_pSafeLock == nullptr) return -1;
  unsigned char* pBuffer = WriteToLoginBuffer(req);
  if (pBuffer == nullptr) return -1;
  return m_pSafeLock->SendGuarded(nGuardKind, nMsgNo, pBuffer, 1, nGuardA, nGuardB);
}

int CEquipRoutes::CheckSafeLock(int nGuardKind) const {
  if (m_pSafeLock == nullptr) return -1;
  return m_pSafeLock->SendGuarded(nGuardKind, 0, nullptr, 0, 0, -1);
}
