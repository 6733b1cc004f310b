#include "fuzz/core/Session.h"

#include <dirent.h>
#include <dlfcn.h>
#include <lua.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "framework/UIEventTable.h"
#include "fuzz/core/Values.h"
#include "harness/core/LuaHostApi.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#define MV_FUZZ_HAS_DEATH_CALLBACK 1
#endif

namespace fuzz {
namespace {

std::atomic<bool> g_bCanary{false};
std::atomic<std::uint32_t> g_nHangMs{20000};
// The case and the command that repeats it, kept where a crash report can
// print them without allocating.
char g_szCase[8192];
char g_szRepro[2048];

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void CopyOut(char* pOut, std::size_t nSize, const std::string& str) {
  const std::size_t n = str.size() < nSize - 1 ? str.size() : nSize - 1;
  std::memcpy(pOut, str.data(), n);
  pOut[n] = 0;
}

void PrintCase(const char* szWhat) {
  std::fprintf(stderr, "\n== fuzz finding: %s\n== case: %s\n== again: %s --verbose\n", szWhat, g_szCase, g_szRepro);
  std::fflush(stderr);
}

#ifdef MV_FUZZ_HAS_DEATH_CALLBACK
void OnSanitizerDeath() { PrintCase("the sanitizer report above"); }
#endif

int L_canary(lua_State*) {
  g_bCanary = true;
  return 0;
}

}  // namespace

void SetHangLimit(std::uint32_t nMs) { g_nHangMs = nMs; }

CSession::CSession(const stTarget& target, const stState& state, std::uint64_t nSeed, std::string strRepro,
                   bool bVerbose)
    : m_target(target), m_state(state), m_rng(nSeed), m_strRepro(std::move(strRepro)), m_bVerbose(bVerbose) {
  CopyOut(g_szRepro, sizeof g_szRepro, m_strRepro);
  g_szCase[0] = 0;
#ifdef MV_FUZZ_HAS_DEATH_CALLBACK
  __sanitizer_set_death_callback(&OnSanitizerDeath);
  // GCC links the undefined-behaviour runtime as a library of its own, with
  // its own callback.
  if (void* pUbsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using SetCallback = void (*)(void (*)());
    if (auto set = reinterpret_cast<SetCallback>(dlsym(pUbsan, "__sanitizer_set_death_callback"))) set(&OnSanitizerDeath);
    dlclose(pUbsan);
  }
#endif
  char szCwd[4096];
  if (getcwd(szCwd, sizeof szCwd) != nullptr) m_strPrevious = szCwd;
  const char* szTmp = std::getenv("TMPDIR");
  std::string strTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/mistvale-fuzz-XXXXXX";
  if (mkdtemp(&strTemplate[0]) == nullptr) {
    std::fprintf(stderr, "fuzz: no temporary folder\n");
    std::exit(2);
  }
  m_strRoot = strTemplate;
  m_strClient = m_strRoot + "/client";
  m_strOutside = m_strRoot + "/outside";
  std::filesystem::create_directories(m_strClient);
  std::filesystem::create_directories(m_strOutside);
  // Something outside to point at, and a link inside the client folder
  // that leads out: a write through either is a finding.
  std::ofstream(m_strOutside + "/kept.ini") << "[Keep]\nValue=1\n";
  std::error_code ec;
  std::filesystem::create_directory_symlink("../outside", m_strClient + "/link", ec);
  std::filesystem::create_symlink("../outside/kept.ini", m_strClient + "/kept.ini", ec);
  if (chdir(m_strClient.c_str()) != 0) {
    std::fprintf(stderr, "fuzz: cannot enter %s\n", m_strClient.c_str());
    std::exit(2);
  }
  m_outsideBefore = OutsideEntries();
  setenv("TZ", "CST-8", 1);
  tzset();
  m_watchdog = std::thread([this] {
    std::unique_lock<std::mutex> lock(m_stopMutex);
    while (!m_stopSignal.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_bStop; })) {
      const std::uint64_t nStart = m_nCaseStartMs;
      if (nStart != 0 && NowMs() - nStart > g_nHangMs) {
        PrintCase("a case ran longer than the hang limit");
        std::_Exit(1);
      }
    }
  });
}

CSession::~CSession() {
  m_host.reset();
  {
    std::lock_guard<std::mutex> lock(m_stopMutex);
    m_bStop = true;
  }
  m_stopSignal.notify_all();
  if (m_watchdog.joinable()) m_watchdog.join();
  if (!m_strPrevious.empty() && chdir(m_strPrevious.c_str()) != 0) {
    // The process keeps the folder it is in.
  }
  std::error_code ec;
  std::filesystem::permissions(m_strRoot, std::filesystem::perms::all, ec);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           m_strRoot, std::filesystem::directory_options::skip_permission_denied, ec)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
  }
  std::filesystem::remove_all(m_strRoot, ec);
}

bool CSession::Begin() {
  m_host = std::make_unique<harness::CStandInHost>();
  harness::RegisterLuaHostApi(m_host->Lua(), m_host.get());
  InstallLuaOracles();
  Describe("prepare, load and start " + m_target.strDeliverable + ", enter state " + m_state.strName);
  if (m_target.prepare) m_target.prepare(*this);
  if (m_host->Load(m_target.strDeliverable) <= 0) {
    std::fprintf(stderr, "fuzz: %s does not load from %s\n", m_target.strDeliverable.c_str(),
                 m_host->LibraryDir().c_str());
    return false;
  }
  m_host->Start();
  if (m_state.enter) m_state.enter(*this);
  Discover();
  Check();
  return true;
}

void CSession::InstallLuaOracles() {
  lua_State* L = m_host->Lua();
  lua_pushcfunction(L, &L_canary);
  lua_setglobal(L, "fuzz_canary");
  RegisterLuaValues(L, m_bVerbose);
  // A handler for every UI event, so that each fired text runs as the UI
  // would run it.
  for (const stUIEventRow& row : kUIEventTable) {
    lua_getglobal(L, row.szName);
    const bool bDefined = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!bDefined) Lua(std::string("function ") + row.szName + "(...) end");
  }
}

void CSession::Discover() {
  m_surfaces = stSurfaceMap();
  for (const harness::RecordedCall& call : m_host->Recorder().Calls("UI", "RegisterScriptFunc")) {
    const std::string& strName = call.Text("name");
    if (!strName.empty() && m_host->UI().HasScriptFunc(strName)) m_surfaces.scriptFuncs.push_back(strName);
  }
  for (const harness::RecordedCall& call : m_host->Recorder().Calls("UI", "RegisterCallback")) {
    m_surfaces.callbacks.push_back({static_cast<int>(call.Int("kind")), static_cast<int>(call.Int("element"))});
  }
  for (const harness::RecordedCall& call : m_host->Recorder().Calls("EventMgr", "AddListener")) {
    m_surfaces.listeners.push_back({static_cast<int>(call.Int("class")), static_cast<int>(call.Int("id"))});
  }
}

void CSession::Describe(const std::string& strCase) {
  m_strCase = strCase;
  CopyOut(g_szCase, sizeof g_szCase, strCase);
  if (m_bVerbose) std::fprintf(stderr, "case: %s\n", strCase.c_str());
  m_nCaseStartMs = NowMs();
}

bool CSession::Lua(const std::string& strSource, std::string* pError) {
  lua_State* L = m_host->Lua();
  const int nTop = lua_gettop(L);
  const bool bOk = luaL_loadbuffer(L, strSource.data(), strSource.size(), "=fuzz") == 0 && lua_pcall(L, 0, 0, 0) == 0;
  if (!bOk && pError != nullptr) *pError = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error";
  if (!bOk && m_bVerbose) std::fprintf(stderr, "  lua: %s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "error");
  lua_settop(L, nTop);
  return bOk;
}

std::vector<std::string> CSession::OutsideEntries() const {
  std::vector<std::string> entries;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_strOutside, ec)) {
    std::error_code sizeError;
    const auto nSize = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
    entries.push_back(entry.path().string() + ":" + std::to_string(nSize));
  }
  return entries;
}

void CSession::Check() {
  m_nCaseStartMs = 0;
  if (g_bCanary.exchange(false)) Finding("script text from outside ran in the UI (the canary was called)");
  for (const harness::RecordedCall& call : m_host->Recorder().Calls("UI", "ScriptError")) {
    if (call.Text("error") == "not an argument list") {
      Finding("a UI event text left its argument list: " + call.Text("text").substr(0, 300));
    }
  }
  if (OutsideEntries() != m_outsideBefore) Finding("a file outside the client folder was written");
  lua_State* L = m_host->Lua();
  if (lua_gettop(L) != 0) Finding("the Lua stack was left with " + std::to_string(lua_gettop(L)) + " values");
  m_host->Recorder().Clear();
}

void CSession::Finding(const std::string& strWhat) {
  PrintCase(strWhat.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace fuzz
