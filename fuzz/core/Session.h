#pragma once
// One pass of a driver: a fresh client folder beside a folder it must never
// write into, the stand-in host with the deliverable loaded, started and put
// into a client state, the pass's generator, the case being run, and the
// checks made after every case. A finding prints the case and how to run
// it again, and ends the program with status 1.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fuzz/core/Random.h"
#include "fuzz/core/Target.h"
#include "harness/core/StandInHost.h"

namespace fuzz {

// What the modules registered, read from the host's record after the start.
struct stSurfaceMap {
  std::vector<std::string> scriptFuncs;
  std::vector<std::pair<int, int>> callbacks;  // kind, element (0: any)
  std::vector<std::pair<int, int>> listeners;  // class, id
};

class CSession {
 public:
  // strRepro: the command line that runs this segment again.
  CSession(const stTarget& target, const stState& state, std::uint64_t nSeed, std::string strRepro, bool bVerbose);
  ~CSession();
  CSession(const CSession&) = delete;
  CSession& operator=(const CSession&) = delete;

  // Loads and starts the deliverable and enters the state; false (with a
  // message) when the deliverable does not load.
  bool Begin();

  harness::CStandInHost& Host() { return *m_host; }
  CRandom& Rng() { return m_rng; }
  const stTarget& Target() const { return m_target; }
  const stState& State() const { return m_state; }
  const stSurfaceMap& Surfaces() const { return m_surfaces; }
  const std::string& ClientFolder() const { return m_strClient; }
  const std::string& OutsideFolder() const { return m_strOutside; }

  // The case about to run, in words a person can turn into a test (a Lua
  // call, a message number with its body's hex). Printed at once with
  // --verbose, and on a finding or a sanitizer report.
  void Describe(const std::string& strCase);
  // Runs Lua in the UI's state; a Lua error is an answer, not a finding.
  bool Lua(const std::string& strSource, std::string* pError = nullptr);
  // The checks after a case; reports a finding and exits when one fails.
  void Check();
  [[noreturn]] void Finding(const std::string& strWhat);
  // Runs nFrames frames of nMs each (updates, posted events).
  void Frames(std::uint32_t nMs, int nFrames = 1) { m_host->Frame(nMs, nFrames); }

 private:
  void Discover();
  void InstallLuaOracles();
  std::vector<std::string> OutsideEntries() const;

  const stTarget& m_target;
  const stState& m_state;
  CRandom m_rng;
  std::string m_strRepro;
  bool m_bVerbose;
  std::string m_strRoot, m_strClient, m_strOutside, m_strPrevious;
  std::vector<std::string> m_outsideBefore;
  std::unique_ptr<harness::CStandInHost> m_host;
  stSurfaceMap m_surfaces;
  std::string m_strCase;
  // Watchdog: a case that runs longer than the limit is a hang.
  std::atomic<std::uint64_t> m_nCaseStartMs{0};
  std::mutex m_stopMutex;
  std::condition_variable m_stopSignal;
  bool m_bStop = false;
  std::thread m_watchdog;
};

// The per-case time limit of the watchdog, in milliseconds (--hang-ms).
void SetHangLimit(std::uint32_t nMs);

}  // namespace fuzz
