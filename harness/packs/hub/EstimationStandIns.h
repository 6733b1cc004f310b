#pragma once
// The host modules the completion evaluation alone finds.
#include "harness/core/AnswerService.h"
#include "host/world/HubHostModules.h"

namespace harness {

// "Output" is recorded with its text.
class CMessageOutputStandIn : public TAnswerService<IMessageOutput> {
 public:
  using TAnswerService::TAnswerService;
  void Output(const char* szText) override { Call("Output").Text("text", szText != nullptr ? szText : ""); }
};

}  // namespace harness
