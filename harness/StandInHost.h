#pragma once
// The stand-in host: loads plug-ins the way the real host does, plays the
// host's part of every interface they call, runs the UI's Lua state, plays
// the server through scripted messages and records everything.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/Actors.h"
#include "harness/AutoNavi.h"
#include "harness/ConnModule.h"
#include "harness/Device.h"
#include "harness/EventMgr.h"
#include "harness/GameServices.h"
#include "harness/GameUI.h"
#include "harness/GatewayPeer.h"
#include "harness/LoadingServices.h"
#include "harness/LogCenter.h"
#include "harness/Manifest.h"
#include "harness/ModuleMgr.h"
#include "harness/NeighbourStandIns.h"
#include "harness/NetEngine.h"
#include "harness/RecordTables.h"
#include "harness/Recorder.h"
#include "harness/RoleSelectServices.h"
#include "harness/Script.h"
#include "harness/Services.h"

class IImageLibControl;
struct stImageEvent;
namespace platform {
struct Library;
}

namespace harness {

// Every server message body is delivered in a zero-filled buffer of this
// size, larger than any record of the system.
constexpr std::size_t kMessageBufferSize = 256 * 1024;

class CStandInHost {
 public:
  CStandInHost();
  ~CStandInHost();
  CStandInHost(const CStandInHost&) = delete;
  CStandInHost& operator=(const CStandInHost&) = delete;

  // Loading. A deliverable known to the manifest, or a library file of the
  // library folder with the modules to create. Returns the number of
  // modules created (a factory that returns null counts as none), -1 when
  // the library or a factory is missing.
  int Load(const std::string& strDeliverable);
  int LoadLibrary(const std::string& strFile, const std::vector<ModuleSpec>& modules);
  const std::string& LibraryDir() const { return m_strLibDir; }
  void SetLibraryDir(const std::string& strDir) { m_strLibDir = strDir; }

  // Lifecycle: (2, 1) and (2, 4) to every module, release newest first.
  int Start();
  int Stop();
  void ReleaseModules();

  // Advances the clock by nMs and runs nFrames frames: posted events are
  // delivered, then every ticking module gets Update(nMs).
  void Frame(std::uint32_t nMs, int nFrames = 1);

  // Events and server messages.
  int SendEvent(int nClass, int nId, EventParam p1 = 0, EventParam p2 = 0, EventParam p3 = 0, EventParam p4 = 0);
  int PostEvent(int nClass, int nId, EventParam p1 = 0, EventParam p2 = 0, EventParam p3 = 0, EventParam p4 = 0);
  // (2700, nMsgNo) with the body at the start of a zero-filled buffer.
  int DeliverMessage(int nMsgNo, const std::string& body, EventParam p1 = 0, EventParam p3 = 0, EventParam p4 = 0);
  int Callback(int nKind, int nElement, void* pRecord, EventParam a1 = 0, EventParam a2 = 0, EventParam a3 = 0) {
    return m_ui.InvokeCallback(nKind, nElement, pRecord, a1, a2, a3);
  }

  // Lua: the UI's state; scenarios run in it.
  lua_State* Lua() const { return m_L; }
  bool RunLua(const std::string& strSource, const std::string& strChunkName, std::string* pError);
  bool RunLuaFile(const std::string& strPath, std::string* pError);

  // Host modules: remove one to test a missing service, or add a stand-in
  // of another deliverable's module.
  void RemoveKey(const std::string& strKey) { m_moduleMgr.RemoveKey(strKey); }
  void RestoreServices();
  INeighbourStandIn* AddStandIn(const std::string& strKey);
  INeighbourStandIn* StandIn(const std::string& strKey);

  // Services, for tests.
  CRecorder& Recorder() { return m_recorder; }
  CKernel& Kernel() { return m_kernel; }
  CModuleMgr& ModuleMgr() { return m_moduleMgr; }
  CEventMgr& EventMgr() { return m_eventMgr; }
  CGameUI& UI() { return m_ui; }
  CScript& Script() { return m_script; }
  CServerTime& ServerTime() { return m_serverTime; }
  CRecordLoader& RecordLoader() { return m_recordLoader; }
  CResourceMgr& ResourceMgr() { return m_resourceMgr; }
  CDrawDevice& DrawDevice() { return m_drawDevice; }
  CSafeLock& SafeLock() { return m_safeLock; }
  CNetEngine& NetEngine() { return m_netEngine; }
  CActorMgrStandIn& ActorMgr() { return m_actorMgr; }
  CHostWindow& Window() { return m_window; }
  CDisplayStandIn& Display() { return m_display; }
  CConnModuleStandIn& ConnModule() { return m_connModule; }
  CInputMgrStandIn& InputMgr() { return m_gameServices->input; }
  CModelFactoryStandIn& ModelFactory() { return m_modelFactory; }
  CDeviceStandIn& Device() { return m_device; }
  CVFile& VFile() { return m_vfile; }
  CAutoNaviStandIn& AutoNavi() { return m_autoNavi; }
  // The internet-café level gateway on loopback (harness/GatewayPeer.h).
  CGatewayPeerService& GatewayPeer() { return m_gatewayPeer; }
  // The services of the game world (harness/GameServices.h).
  CGameServices& GameServices() { return *m_gameServices; }
  // The character screen's host modules and element blocks.
  CRoleSelectServices& RoleSelect() { return m_roleSelect; }
  IImageLibControl* Images() { return m_pImages; }
  // The module registered under a key, or null (nothing recorded).
  IModule* Module(const std::string& strKey);

 private:
  void RegisterServices();
  static void OnImageEvent(void* pUser, const ::stImageEvent& event);

  CRecorder m_recorder;
  lua_State* m_L = nullptr;
  CEventMgr m_eventMgr;
  CModuleMgr m_moduleMgr;
  CLogCenter m_logCenter;
  CLogger m_logger;
  CHostWindow m_window;
  CKernel m_kernel;
  CScript m_script;
  CGameUI m_ui;
  CRemindSystem m_remind;
  CServerTime m_serverTime;
  CRecordLoader m_recordLoader;
  CResourceMgr m_resourceMgr;
  CDrawDevice m_drawDevice;
  CSafeLock m_safeLock;
  CVFile m_vfile;
  CAutoNaviStandIn m_autoNavi;
  // The host's image module: only looked up, never called.
  TStandInModule<IModule> m_imageLib;
  CNetEngine m_netEngine;
  CActorMgrStandIn m_actorMgr;
  CDeviceStandIn m_device;
  CDisplayStandIn m_display;
  CConnModuleStandIn m_connModule;
  CFirstDrawStandIn m_firstDraw;
  CScenePumpStandIn m_scenePump;
  CModelFactoryStandIn m_modelFactory;
  std::unique_ptr<CGameServices> m_gameServices;
  CGatewayPeerService m_gatewayPeer;
  CRoleSelectServices m_roleSelect;
  IImageLibControl* m_pImages = nullptr;
  std::map<std::string, std::unique_ptr<INeighbourStandIn>> m_standIns;
  std::vector<platform::Library*> m_libraries;
  std::string m_strLibDir;
  // Ids of the modules a frame ticks, kept so frames allocate nothing.
  std::vector<int> m_tickIds;
};

}  // namespace harness
