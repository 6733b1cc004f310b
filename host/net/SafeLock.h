#pragma once
// The player's safe lock ("SafeLock"): actions behind it are sent only
// after the lock check.
#include "host/core/Module.h"

class ISafeLock : public IModule {
 public:
  // Sends the prepared body as message nMsgNo after the safe-lock check of
  // guard kind nGuardKind.
  virtual int SendGuarded(int nGuardKind, int nMsgNo, const void* pBody, int nFlag, int nParamA,
                          int nParamB) = 0;

 protected:
  ~ISafeLock() = default;
};
