#pragma once
// Listener registrations and event delivery. Every listener whose
// registration matches gets the event once, in the order of its first
// matching registration; delivery is re-entrant (a handler may send events).
#include <cstdint>
#include <memory>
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
  // In subscription order.
  std::vector<Registration> Registrations() const;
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
  // One per listener ever subscribed, kept for the host's life (a delivery
  // in progress may still point at it): how many registrations it has, and
  // the delivery that last took it, so a delivery takes it once.
  struct Listener {
    IEventListener* pListener;
    int nRegistrations = 0;
    std::uint64_t nTakenBy = 0;
  };
  struct Entry {
    std::uint64_t nSeq;  // subscription order
    Listener* pListener;
  };
  struct Record {
    Registration reg;
    Entry entry;
  };
  static std::uint64_t Key(int nClass, int nId) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nClass)) << 32) | static_cast<std::uint32_t>(nId);
  }
  void Forget(std::vector<Record>::iterator it);
  // The listeners an event reaches, in order, each once, into targets.
  void Gather(int nClass, int nId, std::vector<Listener*>& targets);
  int ModuleOf(IEventListener* pListener) const;

  CRecorder& m_recorder;
  std::vector<Record> m_records;
  // Per registered (class, id) (0 included, as registered), the entries
  // in subscription order; an event merges the lists of (class, id),
  // (class, 0), (0, id) and (0, 0).
  std::unordered_map<std::uint64_t, std::vector<Entry>> m_byKey;
  std::unordered_map<IEventListener*, std::unique_ptr<Listener>> m_listeners;
  std::uint64_t m_nNextSeq = 1;
  std::uint64_t m_nDeliveries = 0;
  // One target list per delivery depth, reused so delivery allocates
  // nothing once warmed up.
  std::vector<std::vector<Listener*>> m_scratch;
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
