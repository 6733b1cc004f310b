#pragma once
// The host's background download module ("DownloadLogic"), made when a
// scenario asks for it (host.add_standin("DownloadLogic")): answers
// IsEnabled, records RequestResources and the events sent to it; a login
// step (2200, 4) whose first parameter points to a flag gets the answer
// "LoginStepFlag" there.
#include <memory>
#include <string>

#include "harness/core/StandIn.h"

namespace harness {
class CStandInHost;

std::unique_ptr<INeighbourStandIn> MakeDownloadLogicStandIn(CStandInHost& host, const std::string& strKey);

}  // namespace harness
