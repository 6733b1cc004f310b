#include "harness/Manifest.h"

namespace harness {

const std::vector<DeliverableSpec>& Deliverables() {
  static const std::vector<DeliverableSpec> s_specs = {
      // The framework's own test plug-in.
      {"TestPlugin",
       "libmistvale_testplugin.so",
       {{"CreateTestTicker", "TestTicker", {"Test.Ticker"}},
        {"CreateTestPlain", "TestPlain", {"Test.Plain"}},
        {"CreateTestFailing", "TestFailing", {"Test.Failing"}}}},
      // The game logic.
      {"Playcore", "libPlaycore.so", {{"CreatePlaycore", "Playcore", {"Playcore"}}}},
  };
  return s_specs;
}

const DeliverableSpec* FindDeliverable(const std::string& strName) {
  for (const DeliverableSpec& spec : Deliverables()) {
    if (spec.strName == strName) return &spec;
  }
  return nullptr;
}

}  // namespace harness
