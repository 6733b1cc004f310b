/*
 * Writes a three-byte body, the operation and then the argument narrowed to 16 bits, and sends it
 * through SendRequest.
 */
#include "instances/activities/common/LeaveRequest.h"

#include <cstdint>

#include "framework/Request.h"
#include "protocol/activities/Messages.h"

namespace activity {

void SendPWorldRequest(ILoginMgr* pLogin, int nArg) {
  SendRequest(pLogin, panel_msg::kMsgPWorld, [nArg](CByteWriter& w) {
    w.U8(0, panel_msg::kPWorldLeaveOp);
    w.I16(1, static_cast<std::int16_t>(nArg));
  });
}

}  // namespace activity
