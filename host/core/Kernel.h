#pragma once
// The host kernel and its core services: module manager, event manager,
// log centre and file logger.
#include "host/core/Module.h"

class ILogCenter;
class ILogger;
class IHostWindow;  // host/ui/Device.h
class IHostObject;  // host/core/HostObject.h

// Kernel flags. 1: the renderer's plain mode, kept the inverse of the
// device's second flag.
enum : int { KERNEL_FLAG_PLAIN_RENDER = 1 };

class IModuleMgr {
 public:
  // The module registered under the key, or null. Callers keep the pointer
  // until the module's release event.
  virtual IModule* FindModule(const char* szKey) = 0;
  virtual int UnloadModule(const char* szName, int nId) = 0;
  // A new object of the host module class registered under szName, with
  // an id of its own; unloaded with UnloadModule (szName, its id). Null
  // when there is no such class.
  virtual IModule* CreateModule(const char* szName) = 0;
  // Delivered later, on a following frame; plain values only.
  virtual int PostEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2,
                        EventParam p3, EventParam p4, bool bFlag) = 0;
  // Delivered before it returns; parameters may point to the caller's stack.
  virtual int SendEvent(int nSenderId, int nClass, int nId, EventParam p1, EventParam p2,
                        EventParam p3, EventParam p4) = 0;
  virtual const char* GetStateName() = 0;
  virtual int ChangeState(const char* szStateName) = 0;
  // Sets the state at once, without the change-over a ChangeState runs
  // (used when the connection drops); negative when the name is unknown.
  virtual int SetState(const char* szStateName) = 0;
  // An event for one module only: posted to the module under szTargetKey,
  // or sent now to the module with id nTargetId. -1 when there is none.
  virtual int PostEventTo(int nSenderId, const char* szTargetKey, int nClass, int nId, EventParam p1,
                          EventParam p2, EventParam p3, EventParam p4, bool bFlag) = 0;
  virtual int SendEventTo(int nSenderId, int nTargetId, int nClass, int nId, EventParam p1, EventParam p2,
                          EventParam p3, EventParam p4) = 0;
  // A host object that is not a module (factories, directories), or null.
  virtual IHostObject* FindObject(const char* szKey) = 0;
  // Hands an event on to the host's own handling (server messages that
  // arrive for the game while the role-selection state is still on);
  // nFlag 0 is the only value the modules pass.
  virtual int ForwardEvent(stEvent* pEvent, int nFlag) = 0;

 protected:
  ~IModuleMgr() = default;
};

class IEventMgr {
 public:
  // Matching events reach pListener->DispatchEvent; 0 in class or id
  // matches every value.
  virtual int AddListener(int nClass, int nId, int nModuleId, IEventListener* pListener) = 0;
  virtual int RemoveListener(int nClass, int nId, int nModuleId) = 0;

 protected:
  ~IEventMgr() = default;
};

class ILogCenter {
 public:
  virtual void Print(const char* szChannel, const char* szFormat, ...) MV_PRINTF_METHOD(3, 4) = 0;
  // The host's operation 0: the log lines kept in memory, as one text valid
  // until the next Print; null when the host keeps none.
  virtual const char* GetLogText() = 0;

 protected:
  ~ILogCenter() = default;
};

class ILogger {
 public:
  // nLevel is 2, 3 or 4.
  virtual void Write(int nLevel, const char* szFile, int nLine, const char* szFormat, ...)
      MV_PRINTF_METHOD(5, 6) = 0;

 protected:
  ~ILogger() = default;
};

class IKernel {
 public:
  virtual IModuleMgr* GetModuleMgr() = 0;
  virtual ILogCenter* GetLogCenter() = 0;
  virtual ILogger* GetLogger() = 0;
  virtual int PostCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3,
                          EventParam a4, EventParam a5, EventParam a6, EventParam a7,
                          bool bFlag) = 0;
  virtual int SendCommand(int nSenderId, EventParam a1, EventParam a2, EventParam a3,
                          EventParam a4, EventParam a5, EventParam a6, EventParam a7) = 0;
  // The client's main window; null before it exists.
  virtual IHostWindow* GetMainWnd() = 0;
  // Ends the host's message loop with the exit code (the process quits
  // after the current frame).
  virtual void PostQuitMessage(int nExitCode) = 0;
  // The kernel's millisecond time.
  virtual std::uint32_t GetMilliseconds() = 0;
  // Kernel flags by number (KERNEL_FLAG_...).
  virtual bool GetFlag(int nFlag) = 0;
  virtual void SetFlag(int nFlag, bool bValue) = 0;

 protected:
  ~IKernel() = default;
};
