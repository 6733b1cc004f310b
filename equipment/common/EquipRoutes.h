#pragma once
// The three routes an equipment request leaves by: the host request event
// (the record on the caller's stack, zero in every byte not set), the
// login manager's buffer sent directly, and that buffer behind the safe
// lock. Direct and guarded requests write only their own bytes: the
// buffer is never cleared, so the bytes after them keep what it held.
#include "equipment/common/EquipOpReq.h"

class IModule;
class ILoginMgr;
class ISafeLock;

class CEquipRoutes {
 public:
  explicit CEquipRoutes(IModule* pSender) : m_pSender(pSender) {}
  // The login manager and the safe lock found at start (either may be
  // missing; a route that needs a missing one sends nothing).
  void Bind(ILoginMgr* pLoginMgr, ISafeLock* pSafeLock) {
    m_pLoginMgr = pLoginMgr;
    m_pSafeLock = pSafeLock;
  }

  // Sends by the route of the operation table; -1 when nothing was sent
  // (unknown or reply-only code, missing service, a field written outside
  // the record). Guarded operations take the guard's two values.
  int Send(const CEquipOpReq& req, int nGuardA = -1, int nGuardB = -1) const;
  // (3800, 4, route kind, record) with a route kind of the tool's own.
  int SendHostEvent(const CEquipOpReq& req, int nRouteKind) const;
  // Message 22 from the login manager's buffer.
  int SendDirect(const CEquipOpReq& req) const;
  // Any message from the login manager's buffer behind the safe lock.
  int SendGuarded(const CEquipOpReq& req, int nGuardKind, int nMsgNo, int nGuardA, int nGuardB) const;
  // The check-only call: nothing is sent; the host answers (5400, 4, kind)
  // or (5400, 2, kind).
  int CheckSafeLock(int nGuardKind) const;

 private:
  IModule* m_pSender;
  ILoginMgr* m_pLoginMgr = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
};
