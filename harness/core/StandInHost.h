#pragma once
// The stand-in host: loads plug-ins the way the real host does, runs the
// UI's Lua state, plays the server through scripted messages and records
// everything. The core holds the kernel, module and event managers, the
// recorder, the UI and its script helper, record tables, files and the draw
// device; every other host service comes from a pack (harness/packs/,
// harness/neighbours/), reached with Pack<T>().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/core/EventMgr.h"
#include "harness/core/GameUI.h"
#include "harness/core/LogCenter.h"
#include "harness/core/Manifest.h"
#include "harness/core/ModuleMgr.h"
#include "harness/core/Pack.h"
#include "harness/core/RecordTables.h"
#include "harness/core/Recorder.h"
#include "harness/core/Registry.h"
#include "harness/core/Script.h"
#include "harness/core/Services.h"
#include "harness/core/StandIn.h"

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
  // of another deliverable's module (or a host module made on demand).
  void RemoveKey(const std::string& strKey) { m_moduleMgr.RemoveKey(strKey); }
  void RestoreServices();
  INeighbourStandIn* AddStandIn(const std::string& strKey);
  INeighbourStandIn* StandIn(const std::string& strKey);
  // Takes a stand-in away again; false when none is under that key.
  bool RemoveStandIn(const std::string& strKey);

  // Core services, for tests and packs.
  CRecorder& Recorder() { return m_recorder; }
  CRegistry& Registry() { return m_registry; }
  CKernel& Kernel() { return m_kernel; }
  CModuleMgr& ModuleMgr() { return m_moduleMgr; }
  CEventMgr& EventMgr() { return m_eventMgr; }
  CGameUI& UI() { return m_ui; }
  CScript& Script() { return m_script; }
  CRecordLoader& RecordLoader() { return m_recordLoader; }
  CResourceMgr& ResourceMgr() { return m_resourceMgr; }
  CDrawDevice& DrawDevice() { return m_drawDevice; }
  CVFile& VFile() { return m_vfile; }
  IImageLibControl* Images() { return m_pImages; }
  // The module registered under a key, or null (nothing recorded).
  IModule* Module(const std::string& strKey);

  // The pack of type T (harness/packs/<area>/), or null.
  template <class T>
  T* FindPack() {
    for (const std::unique_ptr<IPack>& pPack : m_packs) {
      if (T* p = dynamic_cast<T*>(pPack.get())) return p;
    }
    return nullptr;
  }
  // The pack of type T; every pack of the build is always there.
  template <class T>
  T& Pack() {
    return *FindPack<T>();
  }
  // Puts every pack's state back to how the host starts.
  void ResetPacks();
  // The host as it starts: modules released, libraries unloaded, stand-ins,
  // tables and controls gone, packs reset, the clock at its start, nothing
  // recorded.
  void Reset();

 private:
  void RegisterServices();
  void ApplyRegistrations();
  static void OnImageEvent(void* pUser, const ::stImageEvent& event);

  CRecorder m_recorder;
  lua_State* m_L = nullptr;
  CEventMgr m_eventMgr;
  CModuleMgr m_moduleMgr;
  CLogCenter m_logCenter;
  CLogger m_logger;
  CKernel m_kernel;
  CScript m_script;
  CGameUI m_ui;
  CRecordLoader m_recordLoader;
  CResourceMgr m_resourceMgr;
  CDrawDevice m_drawDevice;
  CVFile m_vfile;
  // The host's image module: only looked up, never called.
  TStandInModule<IModule> m_imageLib;
  IImageLibControl* m_pImages = nullptr;
  CRegistry m_registry;
  std::vector<std::unique_ptr<IPack>> m_packs;
  std::map<std::string, std::unique_ptr<INeighbourStandIn>> m_standIns;
  std::vector<platform::Library*> m_libraries;
  std::string m_strLibDir;
  // Ids of the modules a frame ticks, kept so frames allocate nothing.
  std::vector<int> m_tickIds;
};

}  // namespace harness
