#pragma once
// The contract between the hub and its members. A member is a plain object
// the hub builds, drives and routes to; the hub calls each member by its
// class, so every member declares only the operations it has, with these
// shapes:
//   Init()                       once, from the hub's start, after the host
//                                modules are cached (CPVPBattle and CPreffle
//                                take the host kernel)
//   Release()                    once, from the hub's release
//   Update(int nElapsedMs)       every hub update
//   OnActivityMsg(const char*)   an activity-channel reply (2700, 112)
//   OnMiscMsg(const char*)       a miscellaneous-channel reply (2700, 15)
//   OnPWorldMsg(...)             an instance-channel reply (2700, 43)
//   OnEnterMap(...), OnLeaveMap(...)
//   OnDrawWidget, OnHitWidget, OnWidgetTip, OnDrawPanel, OnConfirm,
//   OnAmountInput, OnItemDrop    UI callbacks: the host's record and its
//                                three values, unchanged; 1 = handled
//   Load(), Save()               a member's own record file
// A member reaches the hub only through Hub() and the hub's accessors,
// fetched again whenever it needs a host service.
#include "host/core/HostTypes.h"

class CRealmworks;

class CHubMember {
 protected:
  // The live hub, or null (script functions may run while none exists);
  // defined with the hub: include instances/hub/core/Realmworks.h to call it.
  static CRealmworks* Hub();
};

