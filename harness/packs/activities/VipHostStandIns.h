#pragma once
// The host modules only the VIP module finds.
#include "harness/core/AnswerService.h"
#include "host/world/AutoFight.h"

namespace harness {

// Records IsRunning; answers "IsRunning" (default 0: not fighting).
class CAutoFightStandIn : public TAnswerService<IAutoFight> {
 public:
  using TAnswerService::TAnswerService;
  bool IsRunning() override {
    Call("IsRunning");
    return Int("IsRunning") != 0;
  }
};

}  // namespace harness
