#include "harness/core/Manifest.h"

#include "harness/core/Pack.h"

namespace harness {

const std::vector<DeliverableSpec>& Deliverables() {
  static const std::vector<DeliverableSpec> s_specs = [] {
    std::vector<DeliverableSpec> specs = {
      // The framework's own test plug-in.
      {"TestPlugin",
       "libmistvale_testplugin.so",
       {{"CreateTestTicker", "TestTicker", {"Test.Ticker"}},
        {"CreateTestPlain", "TestPlain", {"Test.Plain"}},
        {"CreateTestFailing", "TestFailing", {"Test.Failing"}}}},
      // The same plug-in built under a second name: two deliverables in one
      // process, each with its own framework statics.
      {"TestPlugin2",
       "libmistvale_testplugin2.so",
       {{"CreateTestTicker", "TestTicker2", {"Test2.Ticker"}},
        {"CreateTestPlain", "TestPlain2", {"Test2.Plain"}},
        {"CreateTestFailing", "TestFailing2", {"Test2.Failing"}}}},
    };
    // Every deliverable's entry comes with its pack.
    for (const stPackEntry* pEntry : PackEntries()) {
      if (pEntry->pManifest != nullptr) pEntry->pManifest(specs);
    }
    return specs;
  }();
  return s_specs;
}

const DeliverableSpec* FindDeliverable(const std::string& strName) {
  for (const DeliverableSpec& entry : Deliverables()) {
    if (entry.strName == strName) return &entry;
  }
  return nullptr;
}

}  // namespace harness
