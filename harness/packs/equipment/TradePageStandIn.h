#pragma once
// The host's trade NPC page module (key stored scrambled in the plug-ins):
// answers which page is shown, IsPageShown.<page> (0: not shown).
#include <string>

#include "harness/core/AnswerService.h"
#include "host/world/TradePage.h"

namespace harness {

class CTradePageStandIn : public TAnswerService<ITradePage> {
 public:
  using TAnswerService::TAnswerService;
  bool IsPageShown(int nPage) override {
    Call("IsPageShown").Int("page", nPage);
    return Int("IsPageShown." + std::to_string(nPage)) != 0;
  }
};

}  // namespace harness
