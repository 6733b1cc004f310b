/*
 * Holds the loaded modules under ids and keys and carries events between them, recording calls as
 * it goes. AddModule gives a module its id, keys and event subscription, and UnloadModule takes
 * them back before the module is destroyed. Sends reach their listeners before they return, while
 * posts wait in a queue until FlushPosted runs. Quiet mode drops the records of some calls, but
 * not those of failed creations, state changes or targeted events. CKernel hands out the managers
 * it was given, records commands without carrying them out and answers them with a preset result.
 */
#include "harness/core/ModuleMgr.h"

#include "harness/core/EventMgr.h"
#include "harness/core/ModuleClass.h"
#include "harness/core/Recorder.h"
#include "platform/Clock.h"

namespace harness {

IModule* CModuleMgr::Lookup(std::string_view key) const { return m_keys.Find(key); }

IModule* CModuleMgr::FindModule(const char* szKey) {
  IModule* pFound = szKey != nullptr ? Lookup(szKey) : nullptr;
  if (!m_bQuiet) m_recorder.Call("ModuleMgr", "FindModule").Text("key", szKey).Int("found", pFound != nullptr);
  return pFound;
}

// Objects made here are numbered from 1000000 and loaded modules from 1, which keeps the two kinds
// of id apart. An unknown name uses up no id and is recorded even in quiet mode, with id -1.
IModule* CModuleMgr::CreateModule(const char* szName) {
  auto it = m_classes.find(szName != nullptr ? szName : "");
  if (it == m_classes.end()) {
    m_recorder.Call("ModuleMgr", "CreateModule").Text("name", szName != nullptr ? szName : "").Int("id", -1);
    return nullptr;
  }
  const int nId = m_nNextObjectId++;
  if (!m_bQuiet) m_recorder.Call("ModuleMgr", "CreateModule").Text("name", szName).Int("id", nId);
  return it->second->Create(nId);
}

// A name with a registered class goes to that class, and the id is then looked for nowhere else.
// Any other name is only recorded: the loaded module is found by its id alone. Gives 0 when
// something was unloaded and -1 otherwise.
int CModuleMgr::UnloadModule(const char* szName, int nId) {
  auto itClass = m_classes.find(szName != nullptr ? szName : "");
  if (itClass != m_classes.end()) {
    if (!m_bQuiet) m_recorder.Call("ModuleMgr", "UnloadModule").Text("name", szName).Int("id", nId);
    return itClass->second->Destroy(nId) ? 0 : -1;
  }
  m_recorder.Call("ModuleMgr", "UnloadModule").Text("name", szName).Int("id", nId);
  for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
    if (it->nId != nId) continue;
    // A copy, since erasing the entry would take away the listener, keys and pointer needed below.
    // The entry goes first, so that a call back into the manager during the unload no longer finds
    // this id.
    LoadedModule entry = *it;
    m_modules.erase(it);
    if (entry.pListener != nullptr) entry.pListener->UnsubscribeEvents(&m_eventMgr);
    m_eventMgr.RemoveModule(nId);
    if (m_fnUnloadHook) m_fnUnloadHook(nId);
    for (const std::string& strKey : entry.keys) {
      // A key that by now leads to another module is left to that one.
      if (m_keys.Find(strKey) == entry.pModule) m_keys.Erase(strKey);
    }
    // Last, because the steps above still call the module and compare its pointer.
    entry.pModule->Destroy();
    return 0;
  }
  return -1;
}

int CModuleMgr::PostEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4, bool bFlag) {
  if (!m_bQuiet) {
    m_recorder.Call("ModuleMgr", "PostEvent")
        .Int("sender", nSenderId).Int("class", nClass).Int("id", nId)
        .Int("p1", p1).Int("p2", p2).Int("p3", p3).Int("p4", p4).Int("flag", bFlag);
  }
  // Target -1 marks the event for general delivery. The sender and the flag are recorded but not
  // queued, so they have no effect on delivery.
  m_posted.push_back({nClass, nId, p1, p2, p3, p4, -1});
  return 0;
}

int CModuleMgr::SendEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                          EventParam p4) {
  if (!m_bQuiet) {
    m_recorder.Call("ModuleMgr", "SendEvent")
        .Int("sender", nSenderId).Int("class", nClass).Int("id", nId)
        .Int("p1", p1).Int("p2", p2).Int("p3", p3).Int("p4", p4);
  }
  return m_eventMgr.Deliver(nClass, nId, p1, p2, p3, p4);
}

// The pointer is into m_strState and holds only until the state next changes.
const char* CModuleMgr::GetStateName() { return m_strState.c_str(); }

// Takes any name, whatever answer is preset for SetState; null becomes the empty name.
int CModuleMgr::ChangeState(const char* szStateName) {
  m_recorder.Call("ModuleMgr", "ChangeState").Text("state", szStateName);
  m_strState = szStateName ? szStateName : "";
  return 0;
}

int CModuleMgr::SetState(const char* szStateName) {
  m_recorder.Call("ModuleMgr", "SetState").Text("state", szStateName).Int("result", m_nSetStateResult);
  // Only a negative answer refuses the change: with -1 preset the old state stays, with 0 or 1 the
  // new name is taken.
  if (m_nSetStateResult < 0) return m_nSetStateResult;
  m_strState = szStateName ? szStateName : "";
  return m_nSetStateResult;
}

// Loaded modules come before host listeners. A loaded module that takes no events gives null, even
// if a host listener has the same id.
IEventListener* CModuleMgr::ListenerOf(int nModuleId) const {
  for (const LoadedModule& m : m_modules) {
    if (m.nId == nModuleId) return m.pListener;
  }
  auto it = m_hostListeners.find(nModuleId);
  return it == m_hostListeners.end() ? nullptr : it->second;
}

// The key is turned into an id now, not at delivery, so giving the key to another module later
// does not redirect the event. An unknown key queues nothing and gives -1.
int CModuleMgr::PostEventTo(int nSenderId, const char* szTargetKey, int nClass, int nId, EventParam p1,
                            EventParam p2, EventParam p3, EventParam p4, bool bFlag) {
  int nTarget = -1;
  if (szTargetKey != nullptr) {
    if (IModule* pTarget = Lookup(szTargetKey)) nTarget = pTarget->GetId();
  }
  m_recorder.Call("ModuleMgr", "PostEventTo").Int("sender", nSenderId).Text("target", szTargetKey)
      .Int("class", nClass).Int("id", nId).Int("p1", p1).Int("p2", p2).Int("p3", p3).Int("p4", p4)
      .Int("flag", bFlag).Int("found", nTarget != -1);
  if (nTarget == -1) return -1;
  m_posted.push_back({nClass, nId, p1, p2, p3, p4, nTarget});
  return 0;
}

int CModuleMgr::SendEventTo(int nSenderId, int nTargetId, int nClass, int nId, EventParam p1, EventParam p2,
                            EventParam p3, EventParam p4) {
  IEventListener* pListener = ListenerOf(nTargetId);
  m_recorder.Call("ModuleMgr", "SendEventTo").Int("sender", nSenderId).Int("target", nTargetId)
      .Int("class", nClass).Int("id", nId).Int("p1", p1).Int("p2", p2).Int("p3", p3).Int("p4", p4)
      .Int("found", pListener != nullptr);
  if (pListener == nullptr) return -1;
  return DispatchTo(pListener, nClass, nId, p1, p2, p3, p4);
}

IHostObject* CModuleMgr::FindObject(const char* szKey) {
  IHostObject* pFound = szKey != nullptr ? m_objects.Find(szKey) : nullptr;
  if (!m_bQuiet) m_recorder.Call("ModuleMgr", "FindObject").Text("key", szKey).Int("found", pFound != nullptr);
  return pFound;
}

int CModuleMgr::ForwardEvent(stEvent* pEvent, int nFlag) {
  if (pEvent == nullptr) return -1;
  m_recorder.Call("ModuleMgr", "ForwardEvent").Int("class", pEvent->nClass).Int("id", pEvent->nId).Int("flag", nFlag);
  return 0;
}

void CModuleMgr::RegisterKey(const std::string& strKey, IModule* pModule) { m_keys.Set(strKey, pModule); }

void CModuleMgr::RemoveKey(const std::string& strKey) { m_keys.Erase(strKey); }

// The id is set and the entry listed before SubscribeEvents runs, so a module can already be found
// by id and key while it subscribes. The reference points into m_modules and does not outlast the
// next change to that list.
LoadedModule& CModuleMgr::AddModule(IModule* pModule, const char* szName, const std::vector<std::string>& keys) {
  LoadedModule entry;
  entry.pModule = pModule;
  entry.strName = szName ? szName : "";
  entry.nId = m_nNextId++;
  entry.keys = keys;
  // The host reaches the listener and tick sides by a typed lookup.
  entry.pListener = dynamic_cast<IEventListener*>(pModule);
  entry.pUpdater = dynamic_cast<IUpdateAble*>(pModule);
  pModule->SetId(entry.nId);
  for (const std::string& strKey : keys) m_keys.Set(strKey, pModule);
  m_modules.push_back(entry);
  if (entry.pListener != nullptr) entry.pListener->SubscribeEvents(&m_eventMgr);
  return m_modules.back();
}

void CModuleMgr::ReleaseAll() {
  while (!m_modules.empty()) {
    const std::size_t nBefore = m_modules.size();
    // A copy, because Release may lead back to UnloadModule, which erases the entry. The count has
    // then dropped and the second unload is skipped.
    LoadedModule entry = m_modules.back();
    entry.pModule->Release();
    // A module whose Release did not unload it is unloaded here, so that no
    // module outlives the host.
    if (m_modules.size() == nBefore) UnloadModule(entry.strName.c_str(), entry.nId);
  }
}

// Swapping the queue out first means that events posted by a handler wait for the next flush, so
// two modules answering each other cannot keep this loop running. With three events queued and one
// more posted by a handler, three are delivered and one remains.
void CModuleMgr::FlushPosted() {
  std::deque<PostedEvent> batch;
  batch.swap(m_posted);
  for (const PostedEvent& e : batch) {
    // A targeted event looks up its listener only now; if the target was unloaded since the post,
    // the event is dropped without a record.
    if (e.nTargetId == -1) {
      m_eventMgr.Deliver(e.nClass, e.nId, e.p1, e.p2, e.p3, e.p4);
    } else if (IEventListener* pListener = ListenerOf(e.nTargetId)) {
      DispatchTo(pListener, e.nClass, e.nId, e.p1, e.p2, e.p3, e.p4);
    }
  }
}

void CKernel::PostQuitMessage(int nExitCode) {
  m_recorder.Call("Kernel", "PostQuitMessage").Int("code", nExitCode);
}

int CKernel::PostCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                         EventParam a6, EventParam a7, bool bFlag) {
  m_recorder.Call("Kernel", "PostCommand")
      .Int("sender", nSenderId).Int("a1", a1).Int("a2", a2).Int("a3", a3).Int("a4", a4)
      .Int("a5", a5).Int("a6", a6).Int("a7", a7).Int("flag", bFlag);
  return m_nCommandResult;
}

int CKernel::SendCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                         EventParam a6, EventParam a7) {
  m_recorder.Call("Kernel", "SendCommand")
      .Int("sender", nSenderId).Int("a1", a1).Int("a2", a2).Int("a3", a3).Int("a4", a4)
      .Int("a5", a5).Int("a6", a6).Int("a7", a7);
  return m_nCommandResult;
}

std::uint32_t CKernel::GetMilliseconds() { return platform::GetTickCount(); }

// A flag that was never set reads as false, and asking for it adds no entry.
bool CKernel::GetFlag(int nFlag) {
  auto it = m_flags.find(nFlag);
  return it != m_flags.end() && it->second;
}

void CKernel::SetFlag(int nFlag, bool bValue) {
  m_recorder.Call("Kernel", "SetFlag").Int("flag", nFlag).Int("value", bValue);
  m_flags[nFlag] = bValue;
}

}  // namespace harness
