// mistvale-host [--trace FILE] [--lib-dir DIR] SCENARIO.lua
// Plays a Lua scenario in the stand-in host's UI state.
#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "harness/core/LuaHostApi.h"
#include "harness/core/StandInHost.h"

// Reads the options, sets up one host and runs the scenario file in its Lua state. The library
// directory, the trace, the host API and SCENARIO_DIR are all in place before RunLuaFile, since
// the script may use them from its first line. The exit code is 0 on success, 1 when the script
// fails and 2 for bad arguments or a trace that cannot be written.
int main(int argc, char** argv) {
  std::string strTrace, strScenario, strLibDir;
  for (int i = 1; i < argc; ++i) {
    // An option given last, with no value after it, fails this test and reaches the usage branch
    // through its leading dash.
    if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
      strTrace = argv[++i];
    } else if (std::strcmp(argv[i], "--lib-dir") == 0 && i + 1 < argc) {
      strLibDir = argv[++i];
    } else if (argv[i][0] == '-' || !strScenario.empty()) {
      std::fprintf(stderr, "usage: mistvale-host [--trace FILE] [--lib-dir DIR] SCENARIO.lua\n");
      return 2;
    } else {
      strScenario = argv[i];
    }
  }
  if (strScenario.empty()) {
    std::fprintf(stderr, "usage: mistvale-host [--trace FILE] [--lib-dir DIR] SCENARIO.lua\n");
    return 2;
  }

  harness::CStandInHost host;
  if (!strLibDir.empty()) host.SetLibraryDir(strLibDir);
  if (!strTrace.empty() && !host.Recorder().OpenTrace(strTrace.c_str())) {
    std::fprintf(stderr, "mistvale-host: cannot write the trace %s\n", strTrace.c_str());
    return 2;
  }
  harness::RegisterLuaHostApi(host.Lua(), &host);
  // Scenarios find the files beside them through SCENARIO_DIR.
  const std::size_t nSlash = strScenario.rfind('/');
  // The path tests/a.lua gives tests, and a bare a.lua gives a dot.
  const std::string strDir = nSlash == std::string::npos ? "." : strScenario.substr(0, nSlash);
  lua_pushstring(host.Lua(), strDir.c_str());
  lua_setglobal(host.Lua(), "SCENARIO_DIR");
  std::string strError;
  if (!host.RunLuaFile(strScenario, &strError)) {
    std::fprintf(stderr, "mistvale-host: %s\n", strError.c_str());
    return 1;
  }
  return 0;
}
