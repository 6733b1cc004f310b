#pragma once
// The host module manager: modules by key and id, the post queue flushed
// each frame, synchronous sends, the state name, and unloading.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "harness/core/KeyTable.h"
#include "host/core/Kernel.h"

namespace harness {

class CRecorder;
class IModuleClass;
class CEventMgr;

struct LoadedModule {
  IModule* pModule = nullptr;
  std::string strName;
  int nId = -1;
  IEventListener* pListener = nullptr;
  IUpdateAble* pUpdater = nullptr;
  std::vector<std::string> keys;
};

class CModuleMgr : public IModuleMgr {
 public:
  CModuleMgr(CRecorder& recorder, CEventMgr& eventMgr) : m_recorder(recorder), m_eventMgr(eventMgr) {}

  IModule* FindModule(const char* szKey) override;
  int UnloadModule(const char* szName, int nId) override;
  IModule* CreateModule(const char* szName) override;
  int PostEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4,
                bool bFlag) override;
  int SendEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                EventParam p4) override;
  const char* GetStateName() override;
  int ChangeState(const char* szStateName) override;
  int SetState(const char* szStateName) override;
  int PostEventTo(int nSenderId, const char* szTargetKey, int nClass, int nId, EventParam p1, EventParam p2,
                  EventParam p3, EventParam p4, bool bFlag) override;
  int SendEventTo(int nSenderId, int nTargetId, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3,
                  EventParam p4) override;
  IHostObject* FindObject(const char* szKey) override;
  // Recorded with the event's class, id, message number (the event id) and
  // flag; the stand-in host has no further handling to hand it to.
  int ForwardEvent(stEvent* pEvent, int nFlag) override;

  // Host side.
  // The module registered under a key, or null; nothing recorded.
  IModule* Lookup(std::string_view key) const;
  void RegisterKey(const std::string& strKey, IModule* pModule);
  void RemoveKey(const std::string& strKey);
  // Gives the module its id, subscribes its events and records its keys.
  LoadedModule& AddModule(IModule* pModule, const char* szName, const std::vector<std::string>& keys);
  std::vector<LoadedModule>& Modules() { return m_modules; }
  // Releases every module, newest first, through IModule::Release.
  void ReleaseAll();
  // Delivers the events posted before this call.
  void FlushPosted();
  std::size_t PostedCount() const { return m_posted.size(); }
  // Host side: the state name, nothing recorded (the interface's
  // SetState takes a const char*).
  void SetState(const std::string& strState) { m_strState = strState; }
  // Called when a module goes away, to drop what it registered elsewhere.
  void SetUnloadHook(std::function<void(int)> fnHook) { m_fnUnloadHook = std::move(fnHook); }
  void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }
  void RegisterObject(const std::string& strKey, IHostObject* pObject) { m_objects.Set(strKey, pObject); }
  // A host module that takes events sent to its id (SendEventTo).
  void RegisterHostListener(int nModuleId, IEventListener* pListener) { m_hostListeners[nModuleId] = pListener; }
  void RemoveObject(const std::string& strKey) { m_objects.Erase(strKey); }
  // The host module classes CreateModule makes objects of.
  void RegisterModuleClass(const std::string& strName, IModuleClass* pClass) { m_classes[strName] = pClass; }
  // What SetState answers (the real host refuses unknown names).
  void SetSetStateResult(int n) { m_nSetStateResult = n; }

 private:
  struct PostedEvent {
    int nClass, nId;
    EventParam p1, p2, p3, p4;
    int nTargetId;  // -1: every listener
  };
  IEventListener* ListenerOf(int nModuleId) const;

  CRecorder& m_recorder;
  CEventMgr& m_eventMgr;
  TKeyTable<IModule*> m_keys;
  TKeyTable<IHostObject*> m_objects;
  std::unordered_map<int, IEventListener*> m_hostListeners;
  std::unordered_map<std::string, IModuleClass*> m_classes;
  // Ids of the objects CreateModule makes: a range of their own.
  int m_nNextObjectId = 1000000;
  int m_nSetStateResult = 0;
  std::vector<LoadedModule> m_modules;
  std::deque<PostedEvent> m_posted;
  std::string m_strState;
  std::function<void(int)> m_fnUnloadHook;
  int m_nNextId = 1;
  bool m_bQuiet = false;
};

class CKernel : public IKernel {
 public:
  CKernel(CRecorder& recorder, IModuleMgr* pModuleMgr, ILogCenter* pLogCenter, ILogger* pLogger,
          IHostWindow* pMainWnd = nullptr)
      : m_recorder(recorder), m_pModuleMgr(pModuleMgr), m_pLogCenter(pLogCenter), m_pLogger(pLogger),
        m_pMainWnd(pMainWnd) {}
  IModuleMgr* GetModuleMgr() override { return m_bNoModuleMgr ? nullptr : m_pModuleMgr; }
  ILogCenter* GetLogCenter() override { return m_pLogCenter; }
  ILogger* GetLogger() override { return m_pLogger; }
  int PostCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                  EventParam a6, EventParam a7, bool bFlag) override;
  int SendCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3, EventParam a4, EventParam a5,
                  EventParam a6, EventParam a7) override;
  IHostWindow* GetMainWnd() override { return m_pMainWnd; }
  // The main window is the UI pack's.
  void SetMainWnd(IHostWindow* pMainWnd) { m_pMainWnd = pMainWnd; }
  void PostQuitMessage(int nExitCode) override;

  std::uint32_t GetMilliseconds() override;
  bool GetFlag(int nFlag) override;
  void SetFlag(int nFlag, bool bValue) override;
  void PresetFlag(int nFlag, bool bValue) { m_flags[nFlag] = bValue; }
  // Tests: a kernel that gives no module manager.
  void SetNoModuleMgr(bool b) { m_bNoModuleMgr = b; }
  void SetCommandResult(int n) { m_nCommandResult = n; }
  // Flags and answers back to the start.
  void Reset() {
    m_flags.clear();
    m_bNoModuleMgr = false;
    m_nCommandResult = 0;
  }

 private:
  CRecorder& m_recorder;
  IModuleMgr* m_pModuleMgr;
  ILogCenter* m_pLogCenter;
  ILogger* m_pLogger;
  IHostWindow* m_pMainWnd;
  bool m_bNoModuleMgr = false;
  int m_nCommandResult = 0;
  std::unordered_map<int, bool> m_flags;
};

}  // namespace harness
