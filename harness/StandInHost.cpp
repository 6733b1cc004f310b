/*
 * Puts together a complete host process for tests: services, module manager, Lua state and
 * recorder. The constructor registers the services, then Load opens a deliverable and runs its
 * factories, Start sends the init event, and Frame drives time, posted events and updates. Tests
 * act on the modules through events, messages and Lua chunks, and what happens is written to the
 * one shared recorder. The clock, the shell and exit handlers and the image sink are set outside
 * the object, so the destructor puts them back.
 */
#include "harness/StandInHost.h"

#include <lua.hpp>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "protocol/Keys.h"
#include "harness/image/ImageControl.h"
#include "protocol/Keys.h"
#include "platform/Clock.h"
#include "platform/Library.h"
#include "platform/Process.h"
#include "platform/Shell.h"

namespace harness {
namespace {

// The folder of the running program, where the build puts every library.
std::string ProgramDir() {
  // The environment variable takes precedence over the program's own folder.
  if (const char* szDir = std::getenv("MISTVALE_LIB_DIR")) return szDir;
  char szPath[4096];
  // readlink writes no terminator, so one byte of the buffer is held back for it.
  const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
  if (n <= 0) return ".";
  szPath[n] = 0;
  std::string strPath(szPath);
  const std::size_t nSlash = strPath.rfind('/');
  // "/opt/t/run" gives "/opt/t"; without any slash the current folder is used.
  return nSlash == std::string::npos ? "." : strPath.substr(0, nSlash);
}

lua_State* NewUiState() {
  lua_State* L = luaL_newstate();
  if (L != nullptr) luaL_openlibs(L);
  return L;
}

// The shell's opener records instead of starting a program.
CRecorder* g_pShellRecorder = nullptr;
// Returns true so that the caller goes on as if the target had been opened. The pointer is global
// because the handler is a plain function that carries no host.
bool RecordOpen(const char* szTarget) {
  if (g_pShellRecorder != nullptr) g_pShellRecorder->Call("Shell", "Open").Text("target", szTarget);
  return true;
}

// Ending the process (after handing over to the updater) is recorded; the
// test process goes on.
void RecordExit(int nExitCode) {
  if (g_pShellRecorder != nullptr) g_pShellRecorder->Call("Process", "Exit").Int("code", nExitCode);
}

// Host modules get ids of their own, apart from the plug-ins' ids.
constexpr int kFirstServiceId = 1000;
constexpr int kFirstStandInId = 3000;

}  // namespace

CStandInHost::CStandInHost()
    : m_L(NewUiState()),
      m_eventMgr(m_recorder),
      m_moduleMgr(m_recorder, m_eventMgr),
      m_logCenter(m_recorder),
      m_logger(m_recorder),
      m_window(m_recorder),
      m_kernel(m_recorder, &m_moduleMgr, &m_logCenter, &m_logger, &m_window),
      m_ui(m_recorder, m_L, &m_script),
      m_remind(m_recorder),
      m_serverTime(m_recorder),
      m_recordLoader(m_recorder),
      m_resourceMgr(m_recorder),
      m_drawDevice(m_recorder),
      m_safeLock(m_recorder),
      m_vfile(m_recorder),
      m_autoNavi(m_recorder),
      m_netEngine(m_recorder),
      m_actorMgr(m_recorder),
      m_device(m_recorder, &m_window),
      m_display(&m_recorder),
      m_connModule(m_recorder),
      m_firstDraw(m_recorder),
      m_scenePump(m_recorder),
      m_modelFactory(m_recorder),
      m_gameServices(std::make_unique<CGameServices>(m_recorder, m_drawDevice, m_moduleMgr)),
      m_roleSelect(m_recorder, &m_drawDevice),
      m_strLibDir(ProgramDir()) {
  // The host's clock only moves with the frames, so runs are repeatable.
  platform::SetManualClock(true, 100000);
  // The internet-café gateway stays on this machine: a loopback port where
  // host.start_gateway runs our peer (until then a query fails at once).
  PrepareGatewaySettings();
  m_moduleMgr.SetState(std::string("login"));
  // The handlers reach the recorder through this global, so with several hosts the one constructed
  // last receives the shell and exit records.
  g_pShellRecorder = &m_recorder;
  platform::SetWebOpenerHandler(&RecordOpen);
  platform::SetExitProcessHandler(&RecordExit);
  m_script.SetLuaState(m_L);
  m_script.SetRecorder(&m_recorder);
  // Lets the UI drop what it holds for a module when that module is unloaded.
  m_moduleMgr.SetUnloadHook([this](int nId) { m_ui.DropModule(nId); });
  m_pImages = MediabankStandInControl();
  m_pImages->Reset();
  m_pImages->SetSink(&CStandInHost::OnImageEvent, this);
  RegisterServices();
}

// The order matters. Modules go first, while the Lua state and their code still exist; lua_close
// comes next, as the state may hold functions from the libraries; the libraries are freed last.
// The image sink is cleared because it holds a pointer to this host.
CStandInHost::~CStandInHost() {
  ReleaseModules();
  m_pImages->SetSink(nullptr, nullptr);
  if (m_L != nullptr) lua_close(m_L);
  for (platform::Library* pLibrary : m_libraries) platform::FreeClientLibrary(pLibrary);
  platform::SetManualClock(false);
  // A host constructed later may have taken over the handlers; in that case they are left to it.
  if (g_pShellRecorder == &m_recorder) {
    platform::SetWebOpenerHandler(nullptr);
    platform::SetExitProcessHandler(nullptr);
    g_pShellRecorder = nullptr;
  }
}

void CStandInHost::RegisterServices() {
  struct Service {
    const char* szKey;
    IModule* pModule;
  };
  const Service services[] = {
      {keys::kGameUI, &m_ui},
      {keys::kScript, &m_script},
      {keys::kRemindSystem, &m_remind},
      {keys::kSync, &m_serverTime},
      {keys::kRecordLoader, &m_recordLoader},
      {keys::kResourceMgr, &m_resourceMgr},
      {keys::kSafeLock, &m_safeLock},
      {keys::kVFile, &m_vfile},
      {keys::kAutoNavi, &m_autoNavi},
      {keys::kDrawDevice, &m_drawDevice},
      {keys::kImageLib, &m_imageLib},
      {keys::kNetEngine, &m_netEngine},
      {keys::kActorMgr, &m_actorMgr},
      {keys::kDevice, &m_device},
      {keys::kDisplay, &m_display},
      {keys::kConnModule, &m_connModule},
      {keys::kFirstDraw, &m_firstDraw},
      {UnscrambleText(UnscrambleText(keys::scrambled::kScenePumpTwice)), &m_scenePump},
  };
  // The 18 services get the ids 1000 to 1017, in table order, and the groups registered below
  // start from 1018. Inserting a row shifts the ids after it.
  int nId = kFirstServiceId;
  for (const Service& service : services) {
    service.pModule->SetName(service.szKey);
    service.pModule->SetId(nId++);
    m_moduleMgr.RegisterKey(service.szKey, service.pModule);
  }
  // Registered as an object and not as a module, so it is given no name or id here.
  m_moduleMgr.RegisterObject(keys::kModelFactory, &m_modelFactory);
  m_gameServices->Register(m_moduleMgr, nId);
  m_roleSelect.Register(m_moduleMgr, nId);
}

// Registers the same objects again under the same keys. Ids start over from kFirstServiceId, so
// the services in the table keep theirs.
void CStandInHost::RestoreServices() { RegisterServices(); }

INeighbourStandIn* CStandInHost::AddStandIn(const std::string& strKey) {
  if (INeighbourStandIn* pExisting = StandIn(strKey)) return pExisting;
  std::unique_ptr<INeighbourStandIn> standIn = MakeNeighbourStandIn(m_recorder, strKey);
  if (!standIn) return nullptr;
  standIn->AsModule()->SetName(strKey.c_str());
  standIn->AsModule()->SetId(kFirstStandInId + static_cast<int>(m_standIns.size()));
  if (IEventListener* pListener = standIn->AsListener()) {
    m_moduleMgr.RegisterHostListener(standIn->AsModule()->GetId(), pListener);
  }
  m_moduleMgr.RegisterKey(strKey, standIn->AsModule());
  for (const std::string& strExtra : standIn->ExtraKeys()) m_moduleMgr.RegisterKey(strExtra, standIn->AsModule());
  return (m_standIns[strKey] = std::move(standIn)).get();
}

INeighbourStandIn* CStandInHost::StandIn(const std::string& strKey) {
  auto it = m_standIns.find(strKey);
  return it == m_standIns.end() ? nullptr : it->second.get();
}

IModule* CStandInHost::Module(const std::string& strKey) {
  // Quiet mode covers just this lookup, so that a test's own query is kept apart from those of the
  // plug-ins. It is off afterwards, whatever it was before.
  m_moduleMgr.SetQuiet(true);
  IModule* pModule = m_moduleMgr.FindModule(strKey.c_str());
  m_moduleMgr.SetQuiet(false);
  return pModule;
}

int CStandInHost::Load(const std::string& strDeliverable) {
  const DeliverableSpec* pSpec = FindDeliverable(strDeliverable);
  if (pSpec == nullptr) {
    m_recorder.Call("Host", "LoadFailed").Text("library", strDeliverable).Text("error", "unknown deliverable");
    return -1;
  }
  return LoadLibrary(pSpec->strLibrary, pSpec->modules);
}

// Returns the number of modules created, or -1 when the library or a factory symbol is not found.
// A factory that returns null is skipped and not counted, so six factories with one null give 5. A
// missing symbol ends the loop, but modules added before it stay registered.
int CStandInHost::LoadLibrary(const std::string& strFile, const std::vector<ModuleSpec>& modules) {
  // A path starting with '/' is used as it is; "libPlaycore.so" is looked for in m_strLibDir.
  const std::string strPath = strFile.find('/') == 0 ? strFile : m_strLibDir + "/" + strFile;
  platform::Library* pLibrary = platform::LoadLibraryAbsolute(strPath.c_str());
  if (pLibrary == nullptr) {
    m_recorder.Call("Host", "LoadFailed").Text("library", strPath).Text("error", platform::LastLibraryError());
    return -1;
  }
  // Noted before any factory runs, so the destructor also frees a library whose loading stops
  // halfway.
  m_libraries.push_back(pLibrary);
  using Factory = IModule* (*)(IKernel*, IModuleMgr*, const char*);
  int nCreated = 0;
  for (const ModuleSpec& entry : modules) {
    auto pFactory = reinterpret_cast<Factory>(platform::GetLibrarySymbol(pLibrary, entry.strFactory.c_str()));
    if (pFactory == nullptr) {
      m_recorder.Call("Host", "LoadFailed").Text("library", strPath).Text("error", "no factory " + entry.strFactory);
      return -1;
    }
    IModule* pModule = pFactory(&m_kernel, &m_moduleMgr, entry.strName.c_str());
    m_recorder.Call("Host", "Factory").Text("factory", entry.strFactory).Int("created", pModule != nullptr);
    if (pModule == nullptr) continue;
    m_moduleMgr.AddModule(pModule, entry.strName.c_str(), entry.keys);
    ++nCreated;
  }
  return nCreated;
}

int CStandInHost::Start() { return SendEvent(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID); }

int CStandInHost::Stop() { return SendEvent(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID); }

void CStandInHost::ReleaseModules() { m_moduleMgr.ReleaseAll(); }

// Frame(50, 3) runs three steps of 50 ms. In a step both clocks move first, then posted events are
// flushed, then the updates run, so an update sees the new time and the effects of those events.
void CStandInHost::Frame(std::uint32_t nMs, int nFrames) {
  for (int nFrame = 0; nFrame < nFrames; ++nFrame) {
    platform::AdvanceClock(nMs);
    m_serverTime.Advance(nMs);
    m_moduleMgr.FlushPosted();
    std::vector<LoadedModule>& modules = m_moduleMgr.Modules();
    // By id, not by position: an update may unload modules.
    std::vector<int>& ids = m_tickIds;
    ids.clear();
    // The ids are gathered after the flush. A module added during an update is therefore first
    // updated in the next step, and one unloaded meanwhile is no longer found and is skipped.
    for (const LoadedModule& m : modules) {
      if (m.pUpdater != nullptr) ids.push_back(m.nId);
    }
    for (int nId : ids) {
      for (const LoadedModule& m : modules) {
        if (m.nId == nId) {
          // The break must follow at once: Update may change the list, after which the loop's
          // iterator can no longer be used.
          m.pUpdater->Update(nMs);
          break;
        }
      }
    }
  }
}

int CStandInHost::SendEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
  return m_eventMgr.Deliver(nClass, nId, p1, p2, p3, p4);
}

int CStandInHost::PostEvent(int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4) {
  return m_moduleMgr.PostEvent(0, nClass, nId, p1, p2, p3, p4, false);
}

int CStandInHost::DeliverMessage(int nMsgNo, const std::string& body, EventParam p1, EventParam p3, EventParam p4) {
  // Listeners get a zero-filled buffer of fixed size, so reading past a short body yields zeros. A
  // longer body is cut to fit, while the record keeps it whole. The buffer ends with this call, so
  // a listener must copy what it wants to keep.
  std::vector<unsigned char> buffer(kMessageBufferSize, 0);
  std::memcpy(buffer.data(), body.data(), body.size() < buffer.size() ? body.size() : buffer.size());
  m_recorder.Call("Host", "DeliverMessage").Int("msg", nMsgNo).Bytes("body", body.data(), body.size());
  return SendEvent(2700, nMsgNo, p1, reinterpret_cast<EventParam>(buffer.data()), p3, p4);
}

bool CStandInHost::RunLua(const std::string& strSource, const std::string& strChunkName, std::string* pError) {
  // When loading fails, the call is not attempted. Either failure leaves one error value on the
  // stack, which is popped after its text has been copied. An error value that is no string or
  // number, such as a table, is reported as "error".
  if (luaL_loadbuffer(m_L, strSource.data(), strSource.size(), strChunkName.c_str()) != 0 ||
      lua_pcall(m_L, 0, 0, 0) != 0) {
    if (pError != nullptr) *pError = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : "error";
    lua_pop(m_L, 1);
    return false;
  }
  return true;
}

bool CStandInHost::RunLuaFile(const std::string& strPath, std::string* pError) {
  if (luaL_loadfile(m_L, strPath.c_str()) != 0 || lua_pcall(m_L, 0, 0, 0) != 0) {
    if (pError != nullptr) *pError = lua_tostring(m_L, -1) ? lua_tostring(m_L, -1) : "error";
    lua_pop(m_L, 1);
    return false;
  }
  return true;
}

// A static function because the sink takes a plain pointer; pUser is the host given to SetSink.
// The record has the same shape for every operation: all seven integers and both floats are
// written, used or not.
void CStandInHost::OnImageEvent(void* pUser, const stImageEvent& event) {
  CStandInHost* pHost = static_cast<CStandInHost*>(pUser);
  CCallBuilder call = pHost->m_recorder.Call("Image", event.szOp);
  call.Int("image", event.nImage).Text("source", event.szSource ? event.szSource : "")
      .Int("device", event.pContext == &pHost->m_drawDevice ? 1 : 0);
  static const char* const kArgNames[7] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  for (int i = 0; i < 7; ++i) call.Int(kArgNames[i], event.nArgs[i]);
  call.Real("f1", event.fArgs[0]).Real("f2", event.fArgs[1]);
}

}  // namespace harness
