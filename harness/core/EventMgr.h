#pragma once
// Listener registrations and event delivery. Every listener whose
// registration matches gets the event once, in the order it first
// subscribed; delivery is re-entrant (a handler may send events).
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/Kernel.h"

namespace harness {

class CRecorder;

// Hands one listener the event.
int DispatchTo(IEventListener* pListener, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
               EventParam p4);

class CEventMgr : public IEventMgr {
 public:
  explicit CEventMgr(CRecorder& recorder) : m_recorder(recorder) {}
  int AddListener(int nClass, int nId, int nModuleId, IEventListener* pListener) override;
  int RemoveListener(int nClass, int nId, int nModuleId) override;

  // Drops every registration of a module (when it is unloaded).
  void RemoveModule(int nModuleId);
  // Delivers the event; returns the first result of 1 or 2 any listener
  // gave, otherwise the last non-zero result, otherwise 0.
  int Deliver(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4);

  struct Registration {
    int nClass;
    int nId;
    int nModuleId;
    IEventListener* pListener;
  };
  const std::vector<Registration>& Registrations() const { return m_registrations; }
  // Leaves the recording of registrations out (benchmarks).
  void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }
  // Records, for every delivery of (nClass, nId), each listener's result
  // as "Dispatch" Result (`class`, `id`, `module`, `result`): which module
  // handled a message others also receive.
  void Watch(int nClass, int nId, bool bOn);
  void ClearWatches() { m_watched.clear(); }
  // The host's own handling of (nClass, nId) (an equipment request, the
  // answer to a prompt): the tap sees the event before the modules'
  // listeners, is no module's registration, and its result is not theirs.
  void AddHostTap(int nClass, int nId, IEventListener* pListener);

 private:
  void Forget(IEventListener* pListener);
  int ModuleOf(IEventListener* pListener) const;

  CRecorder& m_recorder;
  std::vector<Registration> m_registrations;
  std::unordered_map<IEventListener*, int> m_liveRegistrations;
  // One scratch list per delivery depth, reused so delivery allocates
  // nothing once warmed up.
  std::vector<std::vector<IEventListener*>> m_scratch;
  int m_nDepth = 0;
  bool m_bQuiet = false;
  std::set<std::pair<int, int>> m_watched;
  struct Tap {
    int nClass;
    int nId;
    IEventListener* pListener;
  };
  std::vector<Tap> m_taps;
};

}  // namespace harness
