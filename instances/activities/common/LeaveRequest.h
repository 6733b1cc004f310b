#pragma once
// The instance message's request of the activity modules: {2, int16 the
// map type or activity number} on message 43 (leave requests and queries).
class ILoginMgr;

namespace activity {

// Sends it through the login manager's buffer (nothing without one); the
// buffer is not cleared first.
void SendPWorldRequest(ILoginMgr* pLogin, int nArg);

}  // namespace activity
