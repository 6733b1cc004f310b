#include "harness/core/StandInHost.h"

#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "protocol/Keys.h"
#include "harness/core/LuaHostApi.h"
#include "harness/image/ImageControl.h"
#include "protocol/Events.h"
#include "protocol/Keys.h"
#include "platform/Clock.h"
#include "platform/Library.h"
#include "platform/Process.h"
#include "platform/Shell.h"

namespace harness {
namespace {

// The folder of the running program, where the build puts every library.
std::string ProgramDir() {
  // The environment variable wins over the program's own folder and is taken as it is, without a
  // check that the folder exists.
  if (const char* szDir = std::getenv("MISTVALE_LIB_DIR")) return szDir;
  char szPath[4096];
  // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
  if (n <= 0) return ".";
  szPath[n] = 0;
  std::string strPath(szPath);
  const std::size_t nSlash = strPath.rfind('/');
  // "/opt/run/tests" gives "/opt/run". A program directly under the root gives an empty string,
  // which still works because LoadLibrary puts a "/" between folder and file.
  return nSlash == std::string::npos ? "." : strPath.substr(0, nSlash);
}

lua_State* NewUiState() {
  lua_State* L = luaL_newstate();
  if (L != nullptr) luaL_openlibs(L);
  return L;
}

// The shell's opener records instead of starting a program.
CRecorder* g_pShellRecorder = nullptr;
// A plain function without a user pointer, so it reaches the recorder through the global above. It
// answers true, and the caller goes on as if the target had opened.
bool RecordOpen(const char* szTarget) {
  if (g_pShellRecorder != nullptr) g_pShellRecorder->Call("Shell", "Open").Text("target", szTarget);
  return true;
}

// Ending the process (after handing over to the updater) is recorded; the
// test process goes on.
void RecordExit(int nExitCode) {
  if (g_pShellRecorder != nullptr) g_pShellRecorder->Call("Process", "Exit").Int("code", nExitCode);
}

// The host's tick count at its start.
constexpr std::uint32_t kStartClockMs = 100000;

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
      m_kernel(m_recorder, &m_moduleMgr, &m_logCenter, &m_logger),
      m_ui(m_recorder, m_L, &m_script),
      m_recordLoader(m_recorder),
      m_resourceMgr(m_recorder),
      m_drawDevice(m_recorder),
      m_vfile(m_recorder),
      m_strLibDir(ProgramDir()) {
  // The host's clock only moves with the frames, so runs are repeatable.
  platform::SetManualClock(true, kStartClockMs);
  m_moduleMgr.SetState(std::string("login"));
  g_pShellRecorder = &m_recorder;
  platform::SetWebOpenerHandler(&RecordOpen);
  platform::SetExitProcessHandler(&RecordExit);
  m_script.SetLuaState(m_L);
  m_script.SetRecorder(&m_recorder);
  // Drops what the UI holds for a module when the manager unloads it, by the module's id.
  m_moduleMgr.SetUnloadHook([this](int nId) { m_ui.DropModule(nId); });
  m_pImages = MediabankStandInControl();
  m_pImages->Reset();
  m_pImages->SetSink(&CStandInHost::OnImageEvent, this);
  RegisterServices();
  RegisterCoreHostFunctions(m_registry);
  // Every pack is made before the first one registers, so Register can reach any other pack
  // through the host, while a pack's maker finds only the packs made before it.
  for (const stPackEntry* pEntry : PackEntries()) m_packs.push_back(pEntry->pMake(*this));
  for (const std::unique_ptr<IPack>& pPack : m_packs) pPack->Register(m_registry);
  // A refused second registration does not stop the host. It goes to stderr and into the record,
  // where it stays until the recorder is cleared.
  for (const std::string& strRefusal : m_registry.Refusals()) {
    std::fprintf(stderr, "stand-in host: refused a second %s\n", strRefusal.c_str());
    m_recorder.Call("Host", "Refused").Text("what", strRefusal);
  }
  // Comes last because it passes on whatever the core and the packs have put into the registry by
  // now.
  ApplyRegistrations();
}

CStandInHost::~CStandInHost() {
  ReleaseModules();
  m_standIns.clear();
  m_packs.clear();
  // The sink holds a raw pointer to this host, so it is taken back before the recorder it writes
  // to is destroyed.
  m_pImages->SetSink(nullptr, nullptr);
  if (m_L != nullptr) lua_close(m_L);
  for (platform::Library* pLibrary : m_libraries) platform::FreeClientLibrary(pLibrary);
  platform::SetManualClock(false);
  // The handlers belong to the host constructed last. If another host has taken them over since,
  // they are left alone.
  if (g_pShellRecorder == &m_recorder) {
    platform::SetWebOpenerHandler(nullptr);
    platform::SetExitProcessHandler(nullptr);
    g_pShellRecorder = nullptr;
  }
}

// The core's own host modules; the packs register theirs after these.
void CStandInHost::RegisterServices() {
  m_registry.AddModule(keys::kGameUI, &m_ui);
  m_registry.AddModule(keys::kScript, &m_script);
  m_registry.AddModule(keys::kRecordLoader, &m_recordLoader);
  m_registry.AddModule(keys::kResourceMgr, &m_resourceMgr);
  m_registry.AddModule(keys::kVFile, &m_vfile);
  m_registry.AddModule(keys::kDrawDevice, &m_drawDevice);
  m_registry.AddModule(keys::kImageLib, &m_imageLib);
}

// Every registered host module gets its name, an id of the host's range
// and its key with the module manager; host objects their key.
void CStandInHost::ApplyRegistrations() {
  // Ids are counted from the start on every run, so restoring the same registry gives each module
  // the id it had before.
  int nId = kFirstServiceId;
  for (const auto& entry : m_registry.Modules()) {
    entry.second->SetName(entry.first.c_str());
    entry.second->SetId(nId++);
    m_moduleMgr.RegisterKey(entry.first, entry.second);
  }
  for (const auto& entry : m_registry.Objects()) m_moduleMgr.RegisterObject(entry.first, entry.second);
  for (const auto& entry : m_registry.ModuleClasses()) m_moduleMgr.RegisterModuleClass(entry.first, entry.second);
}

void CStandInHost::RestoreServices() { ApplyRegistrations(); }

// In the order a host unloads: the modules go, then what the plug-ins
// made and the host still holds (item views in the item storage, icons,
// images) is released while their code is loaded, then the libraries.
void CStandInHost::Reset() {
  ReleaseModules();
  while (!m_standIns.empty()) RemoveStandIn(m_standIns.begin()->first);
  ResetPacks();
  m_recordLoader.Clear();
  m_resourceMgr.Clear();
  m_ui.Reset();
  m_drawDevice.SetZoom(256);
  m_pImages->Reset();
  for (platform::Library* pLibrary : m_libraries) platform::FreeClientLibrary(pLibrary);
  m_libraries.clear();
  m_kernel.Reset();
  m_logCenter.Clear();
  m_moduleMgr.SetSetStateResult(0);
  m_moduleMgr.SetState(std::string("login"));
  RestoreServices();
  platform::SetManualClock(true, kStartClockMs);
  // Last, so that the calls recorded by the releases and resets above do not show up in the next
  // test.
  m_recorder.Clear();
}

void CStandInHost::ResetPacks() {
  for (const std::unique_ptr<IPack>& pPack : m_packs) pPack->Reset();
}

INeighbourStandIn* CStandInHost::AddStandIn(const std::string& strKey) {
  if (INeighbourStandIn* pExisting = StandIn(strKey)) return pExisting;
  const StandInFactory factory = m_registry.StandInOf(strKey);
  std::unique_ptr<INeighbourStandIn> standIn = factory ? factory(*this, strKey) : nullptr;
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

bool CStandInHost::RemoveStandIn(const std::string& strKey) {
  auto it = m_standIns.find(strKey);
  if (it == m_standIns.end()) return false;
  m_moduleMgr.RemoveKey(strKey);
  for (const std::string& strExtra : it->second->ExtraKeys()) m_moduleMgr.RemoveKey(strExtra);
  m_moduleMgr.RegisterHostListener(it->second->AsModule()->GetId(), nullptr);
  // Reset passes the map's own key by reference, so strKey may be gone after this erase and must
  // not be read below it.
  m_standIns.erase(it);
  return true;
}

IModule* CStandInHost::Module(const std::string& strKey) { return m_moduleMgr.Lookup(strKey); }

int CStandInHost::Load(const std::string& strDeliverable) {
  const DeliverableSpec* pSpec = FindDeliverable(strDeliverable);
  if (pSpec == nullptr) {
    m_recorder.Call("Host", "LoadFailed").Text("library", strDeliverable).Text("error", "unknown deliverable");
    return -1;
  }
  return LoadLibrary(pSpec->strLibrary, pSpec->modules);
}

int CStandInHost::LoadLibrary(const std::string& strFile, const std::vector<ModuleSpec>& modules) {
  // "/tmp/a.so" is used unchanged, while "a.so" is looked up in the library folder.
  const std::string strPath = strFile.find('/') == 0 ? strFile : m_strLibDir + "/" + strFile;
  platform::Library* pLibrary = platform::LoadLibraryAbsolute(strPath.c_str());
  if (pLibrary == nullptr) {
    m_recorder.Call("Host", "LoadFailed").Text("library", strPath).Text("error", platform::LastLibraryError());
    return -1;
  }
  // Kept before any factory is called, so Reset and the destructor free the library even when
  // creating its modules fails.
  m_libraries.push_back(pLibrary);
  using Factory = IModule* (*)(IKernel*, IModuleMgr*, const char*);
  int nCreated = 0;
  for (const ModuleSpec& entry : modules) {
    auto pFactory = reinterpret_cast<Factory>(platform::GetLibrarySymbol(pLibrary, entry.strFactory.c_str()));
    if (pFactory == nullptr) {
      m_recorder.Call("Host", "LoadFailed").Text("library", strPath).Text("error", "no factory " + entry.strFactory);
      // Modules created earlier in this loop stay with the manager although the result is -1.
      // ReleaseModules takes them down.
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

int CStandInHost::Start() { return SendEvent(events::kModule, events::kStart); }

int CStandInHost::Stop() { return SendEvent(events::kModule, events::kRelease); }

void CStandInHost::ReleaseModules() { m_moduleMgr.ReleaseAll(); }

// nMs is the length of one frame, so Frame(16, 3) moves the clock by 48 ms. Packs run first, then
// posted events, then updates, all at the same clock time.
void CStandInHost::Frame(std::uint32_t nMs, int nFrames) {
  for (int nFrame = 0; nFrame < nFrames; ++nFrame) {
    platform::AdvanceClock(nMs);
    for (const std::unique_ptr<IPack>& pPack : m_packs) pPack->OnFrame(nMs);
    m_moduleMgr.FlushPosted();
    std::vector<LoadedModule>& modules = m_moduleMgr.Modules();
    // By id, not by position: an update may unload modules.
    std::vector<int>& ids = m_tickIds;
    ids.clear();
    for (const LoadedModule& m : modules) {
      if (m.pUpdater != nullptr) ids.push_back(m.nId);
    }
    for (int nId : ids) {
      for (const LoadedModule& m : modules) {
        if (m.nId == nId) {
          m.pUpdater->Update(nMs);
          // Update may have changed the module list, which makes the loop's iterator unusable, so
          // the search stops here and starts afresh for the next id.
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
  std::vector<unsigned char> buffer(kMessageBufferSize, 0);
  // A body longer than the buffer is cut to its size, while the record below keeps the whole body.
  std::memcpy(buffer.data(), body.data(), body.size() < buffer.size() ? body.size() : buffer.size());
  m_recorder.Call("Host", "DeliverMessage").Int("msg", nMsgNo).Bytes("body", body.data(), body.size());
  // The buffer lives only for this call, so a receiver that needs the body later has to copy it.
  return SendEvent(events::kServerMessage, nMsgNo, p1, reinterpret_cast<EventParam>(buffer.data()), p3, p4);
}

bool CStandInHost::RunLua(const std::string& strSource, const std::string& strChunkName, std::string* pError) {
  if (luaL_loadbuffer(m_L, strSource.data(), strSource.size(), strChunkName.c_str()) != 0 ||
      lua_pcall(m_L, 0, 0, 0) != 0) {
    // Loading and running both leave one error value on the stack. lua_tostring gives null for a
    // value such as a table, hence the fixed text, and the pop leaves the shared state's stack as
    // it was.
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

// The image module calls this with the host given to SetSink. "device" is 1 only when the event's
// context is this host's own draw device.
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
