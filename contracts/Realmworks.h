#pragma once
// What the other deliverables call of the instance-world deliverable.
#include "host/core/Module.h"

// "Realmworks.MV5VIP"
class IMV5VIP : public IModule {
 public:
  // True while the fish-submit dialog is open.
  virtual bool IsFishSubmitOpen() = 0;
};
