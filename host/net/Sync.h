#pragma once
// The host's server-time module ("Sync").
#include <cstdint>
#include "host/core/Module.h"

class ISync : public IModule {
 public:
  // Seconds since 1970 and microseconds of the server's clock. nFlag: 1
  // when the time goes out with a request (the message path), 0 otherwise.
  virtual int GetServerTime(std::int64_t* pSeconds, std::int64_t* pMicroseconds, int nFlag) = 0;
  // Starts the clock synchronisation afresh (before a role enters).
  virtual void Reset() = 0;
  // Told the tick count after every request sent.
  virtual void MarkSend(unsigned nTick) = 0;
  // The server's time in seconds from its time message.
  virtual void SetServerSeconds(std::int64_t nSeconds) = 0;
  // Carries whole seconds out of the microseconds (and borrows for
  // negative microseconds).
  virtual void Normalize(std::int64_t* pSeconds, std::int64_t* pMicroseconds) = 0;

 protected:
  ~ISync() = default;
};
