#pragma once
// What the hub's events need of the host beyond the other packs: another
// client process holding a record file's named mutex.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/core/Pack.h"

namespace harness {

class CStandInHost;

// A named mutex held by someone else for a while: a thread of its own
// takes it (the platform's mutex is recursive for the thread that owns it,
// so the host's thread cannot stand in for another client) and lets it go
// after a time on the wall clock.
class CMutexHolder {
 public:
  CMutexHolder(std::string strName, unsigned nHoldMs);
  ~CMutexHolder();
  CMutexHolder(const CMutexHolder&) = delete;
  CMutexHolder& operator=(const CMutexHolder&) = delete;

  // Waits until the holder has the mutex; false when it could not take it.
  bool WaitHeld();
  bool Done() const { return m_nPhase.load() == kReleased; }

 private:
  enum : int { kWaiting, kHolding, kReleased, kFailed };
  std::atomic<int> m_nPhase{kWaiting};
  std::thread m_thread;
};

class CEventsPack : public IPack {
 public:
  explicit CEventsPack(CStandInHost& host);
  void Register(CRegistry& registry) override;
  void Reset() override;

  // Another client holds the mutex for nHoldMs from now; false when it
  // could not take it.
  bool HoldMutex(const std::string& strName, unsigned nHoldMs);
  // Waits until every holder has let go.
  void WaitReleased();

 private:
  std::vector<std::unique_ptr<CMutexHolder>> m_holders;
};

}  // namespace harness
