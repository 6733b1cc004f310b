#pragma once
// The host's server-time module ("Sync").
#include <cstdint>
#include "Module.h"

class ISync : public IModule {
 public:
  // Seconds since 1970 and microseconds of the server's clock.
  virtual int GetServerTime(std::int64_t* pSeconds, std::int64_t* pMicroseconds, int nReserved) = 0;

 protected:
  ~ISync() = default;
};
