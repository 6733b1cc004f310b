/*
 * Stores event subscriptions and delivers events to them. Each registration is held twice: in
 * m_records, which is searched for removal, and in m_byKey, whose lists a delivery merges; one
 * sequence number links the two, so Forget can find an entry from its record. Deliver runs the
 * matching host taps, has Gather fill the target list of the current depth, then calls those
 * targets in turn. The Listener state shared by all registrations of one pointer outlives them, so
 * a list being delivered stays valid while handlers remove registrations.
 */
#include "harness/core/EventMgr.h"

#include <algorithm>

#include "harness/core/Recorder.h"

namespace harness {

int DispatchTo(IEventListener* pListener, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
               EventParam p4) {
  stEvent event;
  event.nClass = nClass;
  event.nId = nId;
  event.nParam1 = p1;
  event.nParam2 = p2;
  event.nParam3 = p3;
  event.nParam4 = p4;
  return pListener->DispatchEvent(&event);
}

int CEventMgr::AddListener(int nClass, int nId, int nModuleId, IEventListener* pListener) {
  if (!m_bQuiet) {
    m_recorder.Call("EventMgr", "AddListener").Int("class", nClass).Int("id", nId).Int("module", nModuleId);
  }
  if (pListener == nullptr) return -1;
  // The map owns each Listener through a pointer, so its address stays the same when the map
  // rehashes; entries and target lists hold that address.
  std::unique_ptr<Listener>& pState = m_listeners[pListener];
  if (!pState) pState = std::make_unique<Listener>(Listener{pListener});
  // Sequence numbers only grow, so appending keeps every key list sorted. The binary search in
  // Forget and the merge in Gather both depend on that.
  const Entry entry{m_nNextSeq++, pState.get()};
  m_records.push_back({{nClass, nId, nModuleId, pListener}, entry});
  m_byKey[Key(nClass, nId)].push_back(entry);
  ++pState->nRegistrations;
  return 0;
}

// Removes only the oldest registration with this class, id and module, so a triple added twice
// needs two calls. Gives -1 when none matches.
int CEventMgr::RemoveListener(int nClass, int nId, int nModuleId) {
  if (!m_bQuiet) {
    m_recorder.Call("EventMgr", "RemoveListener").Int("class", nClass).Int("id", nId).Int("module", nModuleId);
  }
  for (auto it = m_records.begin(); it != m_records.end(); ++it) {
    if (it->reg.nClass == nClass && it->reg.nId == nId && it->reg.nModuleId == nModuleId) {
      // Forget reads the record through the iterator, so it must run before the erase.
      Forget(it);
      m_records.erase(it);
      return 0;
    }
  }
  return -1;
}

void CEventMgr::RemoveModule(int nModuleId) {
  for (auto it = m_records.begin(); it != m_records.end();) {
    if (it->reg.nModuleId == nModuleId) {
      Forget(it);
      it = m_records.erase(it);
    } else {
      ++it;
    }
  }
}

// Takes the registration out of the key index and the listener's count; erasing the record itself
// is left to the caller.
void CEventMgr::Forget(std::vector<Record>::iterator it) {
  auto list = m_byKey.find(Key(it->reg.nClass, it->reg.nId));
  if (list != m_byKey.end()) {
    std::vector<Entry>& entries = list->second;
    const std::uint64_t nSeq = it->entry.nSeq;
    auto at = std::lower_bound(entries.begin(), entries.end(), nSeq,
                               [](const Entry& e, std::uint64_t n) { return e.nSeq < n; });
    if (at != entries.end() && at->nSeq == nSeq) entries.erase(at);
    // Erasing the map node destroys the vector that entries refers to, so this comes last.
    if (entries.empty()) m_byKey.erase(list);
  }
  --it->entry.pListener->nRegistrations;
}

std::vector<CEventMgr::Registration> CEventMgr::Registrations() const {
  std::vector<Registration> regs;
  regs.reserve(m_records.size());
  for (const Record& r : m_records) regs.push_back(r.reg);
  return regs;
}

// Merges up to four sorted lists by sequence number. For event (5, 7) with (5, 7) holding 3, (5,
// 0) holding 1 and 4, and (0, 0) holding 2, entries are taken as 1, 2, 3, 4.
void CEventMgr::Gather(int nClass, int nId, std::vector<Listener*>& targets) {
  const std::vector<Entry>* lists[4];
  int nLists = 0;
  const std::uint64_t keys[4] = {Key(nClass, nId), Key(nClass, 0), Key(0, nId), Key(0, 0)};
  for (int k = 0; k < 4; ++k) {
    // An event with class or id 0 names some lists twice.
    if (std::find(keys, keys + k, keys[k]) != keys + k) continue;
    auto it = m_byKey.find(keys[k]);
    if (it != m_byKey.end()) lists[nLists++] = &it->second;
  }
  // Counting starts at 1 because a nTakenBy of 0 means not yet taken.
  const std::uint64_t nDelivery = ++m_nDeliveries;
  std::size_t pos[4] = {0, 0, 0, 0};
  for (;;) {
    int nNext = -1;
    for (int k = 0; k < nLists; ++k) {
      if (pos[k] < lists[k]->size() &&
          (nNext < 0 || (*lists[k])[pos[k]].nSeq < (*lists[nNext])[pos[nNext]].nSeq))
        nNext = k;
    }
    if (nNext < 0) break;
    Listener* pListener = (*lists[nNext])[pos[nNext]++].pListener;
    if (pListener->nTakenBy != nDelivery) {
      pListener->nTakenBy = nDelivery;
      targets.push_back(pListener);
    }
  }
}

int CEventMgr::Deliver(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
  for (const Tap& tap : m_taps) {
    // A tap must match exactly; 0 is no wildcard here as it is for listeners.
    if (tap.nClass == nClass && tap.nId == nId) DispatchTo(tap.pListener, nClass, nId, p1, p2, p3, p4);
  }
  if (static_cast<int>(m_scratch.size()) <= m_nDepth) m_scratch.resize(m_nDepth + 1);
  m_scratch[m_nDepth].clear();
  // The targets are fixed before any of them runs, so a listener first added by a handler waits
  // for the next event.
  Gather(nClass, nId, m_scratch[m_nDepth]);

  const bool bWatched = !m_watched.empty() && m_watched.count({nClass, nId}) != 0;
  // Raised before the calls so that a nested Deliver fills the next list; this delivery's own list
  // is therefore at m_nDepth - 1.
  ++m_nDepth;
  int nHandled = 0, nLast = 0;
  // Indexed: a nested delivery may grow m_scratch and move this list.
  for (std::size_t i = 0; i < m_scratch[m_nDepth - 1].size(); ++i) {
    Listener* pListener = m_scratch[m_nDepth - 1][i];
    // A handler may have unloaded a module that is still in the list.
    if (pListener->nRegistrations <= 0) continue;
    const int nResult = DispatchTo(pListener->pListener, nClass, nId, p1, p2, p3, p4);
    if (bWatched) {
      m_recorder.Call("Dispatch", "Result").Int("class", nClass).Int("id", nId)
          .Int("module", ModuleOf(pListener->pListener)).Int("result", nResult);
    }
    // A result of 1 or 2 does not stop the loop. Results 0, 5, 2, 1 return 2, and 0, 5, 3 return
    // 3.
    if ((nResult == 1 || nResult == 2) && nHandled == 0) nHandled = nResult;
    if (nResult != 0) nLast = nResult;
  }
  --m_nDepth;
  return nHandled != 0 ? nHandled : nLast;
}

void CEventMgr::AddHostTap(int nClass, int nId, IEventListener* pListener) {
  if (pListener != nullptr) m_taps.push_back({nClass, nId, pListener});
}

void CEventMgr::Watch(int nClass, int nId, bool bOn) {
  if (bOn) {
    m_watched.insert({nClass, nId});
  } else {
    m_watched.erase({nClass, nId});
  }
}

// Names the module of the listener's oldest remaining registration, or -1 if a handler has just
// removed the last one.
int CEventMgr::ModuleOf(IEventListener* pListener) const {
  for (const Record& r : m_records) {
    if (r.reg.pListener == pListener) return r.reg.nModuleId;
  }
  return -1;
}

}  // namespace harness
