#pragma once
// The quality report: a record of the current zone and the network delay
// handed to an outside library on a thread of its own. The login manager
// owns one and waits for its threads at the stop.
#include <thread>
#include <vector>

class CQualityReport {
 public:
  CQualityReport() = default;
  CQualityReport(const CQualityReport&) = delete;
  CQualityReport& operator=(const CQualityReport&) = delete;
  ~CQualityReport() { Join(); }

  // Starts a report of that kind (0: the plain entry of the library).
  void Send(int nKind, int nNetMs, const char* szGroup, const char* szZone);
  // Waits for every report started so far.
  void Join();

 private:
  std::vector<std::thread> m_threads;
};
