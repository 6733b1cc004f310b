#pragma once
// What the map gain trackers share: the in-map gain total and the server
// seconds they keep their enter time in.
#include <cstdint>

#include "framework/kernel.h"
#include "host/net/Sync.h"

namespace tracker {

// The total after a gain: amounts of 0 or less are ignored.
inline std::int64_t AddGain(std::int64_t nTotal, EventParam nAmount) {
  const auto n = static_cast<std::int32_t>(nAmount);
  return n > 0 ? nTotal + n : nTotal;
}

// The server's seconds (microseconds dropped); 0 without the service.
inline std::int64_t ServerSeconds(ISync* pSync) {
  std::int64_t nSec = 0, nUsec = 0;
  if (pSync != nullptr) pSync->GetServerTime(&nSec, &nUsec, 0);
  return nSec;
}

// The map type of a map event's first parameter.
int MapTypeOfEvent(const stEvent* pEvent);

}  // namespace tracker
