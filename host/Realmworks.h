#pragma once
// What the other deliverables call of the instance-world deliverable.
#include "Module.h"

// "Realmworks.MV5VIP"
class IMV5VIP : public IModule {
 public:
  // True while the fish-submit dialog is open.
  virtual bool IsFishSubmitOpen() = 0;
};

namespace realmworks_keys {
constexpr const char* kMV5VIP = "Realmworks.MV5VIP";
constexpr const char* kRealmworks = "Realmworks.Realmworks";
}  // namespace realmworks_keys
