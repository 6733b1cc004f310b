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
  m_registrations.push_back({nClass, nId, nModuleId, pListener});
  ++m_liveRegistrations[pListener];
  return 0;
}

int CEventMgr::RemoveListener(int nClass, int nId, int nModuleId) {
  if (!m_bQuiet) {
    m_recorder.Call("EventMgr", "RemoveListener").Int("class", nClass).Int("id", nId).Int("module", nModuleId);
  }
  for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
    if (it->nClass == nClass && it->nId == nId && it->nModuleId == nModuleId) {
      Forget(it->pListener);
      m_registrations.erase(it);
      return 0;
    }
  }
  return -1;
}

void CEventMgr::RemoveModule(int nModuleId) {
  for (auto it = m_registrations.begin(); it != m_registrations.end();) {
    if (it->nModuleId == nModuleId) {
      Forget(it->pListener);
      it = m_registrations.erase(it);
    } else {
      ++it;
    }
  }
}

void CEventMgr::Forget(IEventListener* pListener) {
  auto it = m_liveRegistrations.find(pListener);
  if (it != m_liveRegistrations.end() && --it->second <= 0) m_liveRegistrations.erase(it);
}

int CEventMgr::Deliver(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
  for (const Tap& tap : m_taps) {
    if (tap.nClass == nClass && tap.nId == nId) DispatchTo(tap.pListener, nClass, nId, p1, p2, p3, p4);
  }
  if (static_cast<int>(m_scratch.size()) <= m_nDepth) m_scratch.resize(m_nDepth + 1);
  std::vector<IEventListener*>& targets = m_scratch[m_nDepth];
  targets.clear();
  for (const Registration& reg : m_registrations) {
    if (reg.nClass != 0 && reg.nClass != nClass) continue;
    if (reg.nId != 0 && reg.nId != nId) continue;
    if (std::find(targets.begin(), targets.end(), reg.pListener) == targets.end()) targets.push_back(reg.pListener);
  }

  const bool bWatched = !m_watched.empty() && m_watched.count({nClass, nId}) != 0;
  ++m_nDepth;
  int nHandled = 0, nLast = 0;
  // Indexed: a nested delivery may grow m_scratch and move this list.
  for (std::size_t i = 0; i < m_scratch[m_nDepth - 1].size(); ++i) {
    IEventListener* pListener = m_scratch[m_nDepth - 1][i];
    // A handler may have unloaded a module that is still in the list.
    if (m_liveRegistrations.find(pListener) == m_liveRegistrations.end()) continue;
    const int nResult = DispatchTo(pListener, nClass, nId, p1, p2, p3, p4);
    if (bWatched) {
      m_recorder.Call("Dispatch", "Result").Int("class", nClass).Int("id", nId).Int("module", ModuleOf(pListener))
          .Int("result", nResult);
    }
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

int CEventMgr::ModuleOf(IEventListener* pListener) const {
  for (const Registration& reg : m_registrations) {
    if (reg.pListener == pListener) return reg.nModuleId;
  }
  return -1;
}

}  // namespace harness
