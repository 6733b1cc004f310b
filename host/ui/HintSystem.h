#pragma once
// The host's hint service (key stored scrambled): short hints, and the
// choice prompt some tools ask before an operation.
#include "host/core/Module.h"

class IHintSystem : public IModule {
 public:
  virtual void ShowHint(const char* szText) = 0;
  // A prompt with two choices; the host answers with (3100, 5, id,
  // choice), then (3100, 7, id, choice) or (3100, 8, id).
  virtual void ShowChoice(const char* szText, const char* szChoice1, const char* szChoice2, int nPromptId) = 0;

 protected:
  ~IHintSystem() = default;
};
