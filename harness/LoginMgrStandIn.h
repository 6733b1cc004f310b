#pragma once
// A recording login manager for tests of deliverables that do not load
// Logonry: host.add_standin("LoginMgr") registers it under "LoginMgr" and
// the second key. It owns a zeroed message buffer, records every SendMsg
// with a copy of the body (harness/MessageSizes.h), and answers every
// other operation from values set by operation name (0, or the empty
// text, when unset).
#include <memory>
#include <string>

#include "harness/NeighbourStandIns.h"

namespace harness {

std::unique_ptr<INeighbourStandIn> MakeLoginMgrStandIn(CRecorder& recorder, const std::string& strKey);

}  // namespace harness
