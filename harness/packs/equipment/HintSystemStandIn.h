#pragma once
// The host's hint service (key stored scrambled in the plug-ins): records
// its hints and choice prompts.
#include "harness/core/AnswerService.h"
#include "host/ui/HintSystem.h"

namespace harness {

class CHintSystemStandIn : public TAnswerService<IHintSystem> {
 public:
  using TAnswerService::TAnswerService;
  void ShowHint(const char* szText) override { Call("ShowHint").Text("text", szText); }
  void ShowChoice(const char* szText, const char* szChoice1, const char* szChoice2, int nPromptId) override {
    Call("ShowChoice").Text("text", szText).Text("choice1", szChoice1).Text("choice2", szChoice2).Int("id", nPromptId);
  }
};

}  // namespace harness
